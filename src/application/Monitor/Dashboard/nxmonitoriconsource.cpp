/*
 * Keeps a single resolver for the whole process in a function-local static, created on first use,
 * which the setter replaces and the path lookup calls, answering an empty string while none is
 * set.
 */
#include "Monitor/Dashboard/nxmonitoriconsource.h"

#include <utility>

namespace NxMonit {

namespace {
NxMonitorIconResolver& monitorIconResolverSlot()
{
    static NxMonitorIconResolver o_g_resolver;
    return o_g_resolver;
}
} // namespace

void setMonitorIconResolver(NxMonitorIconResolver resolver)
{
    monitorIconResolverSlot() = std::move(resolver);
}

QString monitorIconPath(int iconId, int background)
{
    NxMonitorIconResolver const& resolver = monitorIconResolverSlot();
    return resolver ? resolver(iconId, background) : QString();
}

} // namespace NxMonit
