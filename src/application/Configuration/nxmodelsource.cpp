/*
 * Keeps one process-wide model callback behind a mutex; the callback is copied under the lock and
 * called after release, so it may itself use set() or model().
 */
#include "Configuration/nxmodelsource.h"

#include <QMutex>

#include <utility>

namespace NxConf {

namespace {
QMutex l_g_modelMutex;
NxModelSource::Source l_g_modelSource;
} // namespace

void NxModelSource::set(Source source)
{
    QMutexLocker lock(&l_g_modelMutex);
    l_g_modelSource = std::move(source);
}

uint16_t NxModelSource::model()
{
    Source source;
    {
        QMutexLocker lock(&l_g_modelMutex);
        source = l_g_modelSource;
    }
    return source ? source() : 0;
}

} // namespace NxConf
