#include "nxmodelsource.h"

#include <QMutex>

#include <utility>

namespace NxConf {

namespace {
QMutex l_g_mutex;
NxModelSource::Source l_g_source;
} // namespace

void NxModelSource::set(Source source)
{
    QMutexLocker lock(&l_g_mutex);
    l_g_source = std::move(source);
}

uint16_t NxModelSource::model()
{
    Source source;
    {
        QMutexLocker lock(&l_g_mutex);
        source = l_g_source;
    }
    return source ? source() : 0;
}

} // namespace NxConf
