#include "nxssisources.h"

#include <QMutex>

#include <utility>

namespace NxConf {

namespace {
QMutex l_g_mutex;
NxSsiSources l_g_sources;
} // namespace

void NxSsiSources::install(NxSsiSources sources)
{
    QMutexLocker lock(&l_g_mutex);
    l_g_sources = std::move(sources);
}

NxSsiSources NxSsiSources::installed()
{
    QMutexLocker lock(&l_g_mutex);
    return l_g_sources;
}

} // namespace NxConf
