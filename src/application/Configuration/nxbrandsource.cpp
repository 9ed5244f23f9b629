/*
 * Keeps the brand callback behind a mutex and runs a copy of it unlocked, so a source may itself
 * call set or brand.
 */
#include "Configuration/nxbrandsource.h"

#include <QMutex>

#include <utility>

namespace NxConf {

namespace {
QMutex l_g_mutex;
NxBrandSource::Source l_g_source;
} // namespace

void NxBrandSource::set(Source source)
{
    QMutexLocker lock(&l_g_mutex);
    l_g_source = std::move(source);
}

uint8_t NxBrandSource::brand()
{
    Source source;
    {
        QMutexLocker lock(&l_g_mutex);
        source = l_g_source;
    }
    return source ? source() : 0;
}

} // namespace NxConf
