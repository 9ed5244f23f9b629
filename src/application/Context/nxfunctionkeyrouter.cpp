#include "Context/nxfunctionkeyrouter.h"

#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"

#include <algorithm>

namespace NxCtx {

namespace {

// The function opens in the sub-mode it was left in.
template <class C> std::function<QVariant()> keepSubMode(C* context)
{
    return [context] { return QVariant::fromValue(context->subMode()); };
}

// The function starts again in its default sub-mode, its lists read afresh when it has any.
template <bool Reinit, class C> std::function<QVariant()> defaultSubMode(C* context)
{
    return [context] {
        context->setSubMode(C::defaultSubMode);
        if constexpr (Reinit)
            context->init();
        return QVariant::fromValue(C::defaultSubMode);
    };
}

} // namespace

NxFunctionKeyRouter::NxFunctionKeyRouter(NxContextMgr& manager) : m_manager(manager)
{
    NxContextMonitor* monitor = manager.contextMonitor();
    m_routes = {
        {CONTEXT_ALARM,
         HOME_BUTTON_ALARM,
         {},
         manager.contextAlarm(),
         defaultSubMode<true>(manager.contextAlarm()),
         manager.contextAlarm(),
         QStringLiteral("Alarm"),
         NxContextMgr::RESCAN_ALARM},
        {CONTEXT_WAVEFORM,
         HOME_BUTTON_WAVEFORM,
         {},
         manager.contextWaveform(),
         keepSubMode(manager.contextWaveform()),
         nullptr,
         {},
         -1},
        {CONTEXT_POWER,
         HOME_BUTTON_POWER,
         {},
         manager.contextPower(),
         keepSubMode(manager.contextPower()),
         nullptr,
         {},
         -1},
        {CONTEXT_ENERGY,
         HOME_BUTTON_ENERGY,
         {},
         manager.contextEnergy(),
         defaultSubMode<false>(manager.contextEnergy()),
         nullptr,
         {},
         -1},
        {CONTEXT_TREND,
         HOME_BUTTON_TREND,
         {},
         manager.contextTrend(),
         defaultSubMode<true>(manager.contextTrend()),
         manager.contextTrend(),
         QStringLiteral("Trend"),
         NxContextMgr::RESCAN_TREND},
        {CONTEXT_TRANSIENT,
         HOME_BUTTON_TRANSIENT,
         {},
         manager.contextTransient(),
         defaultSubMode<true>(manager.contextTransient()),
         manager.contextTransient(),
         QStringLiteral("Transient"),
         NxContextMgr::RESCAN_TRANSIENT},
        {CONTEXT_INRUSH,
         HOME_BUTTON_INRUSH,
         {},
         manager.contextInrush(),
         defaultSubMode<true>(manager.contextInrush()),
         nullptr,
         {},
         -1},
        // The monitoring key opens the list of campaigns, and leaves a session's outcome and
        // its sub-recordings' screens alone.
        {CONTEXT_MONITOR,
         HOME_BUTTON_MONITORING,
         {CONTEXT_MONITOR_OUTCOME, CONTEXT_MONITOR_ALARM, CONTEXT_MONITOR_TRANSIENT, CONTEXT_MONITOR_TREND},
         monitor,
         [monitor] {
             const NxMonitorSubMode mode = NxMonitorSubMode(2);
             monitor->setSubMode(mode);
             monitor->init();
             return QVariant::fromValue(mode);
         },
         nullptr,
         {},
         -1},
        {CONTEXT_HARMONIC,
         HOME_BUTTON_HARMONIC,
         {},
         manager.contextHarmonic(),
         keepSubMode(manager.contextHarmonic()),
         nullptr,
         {},
         -1},
    };
}

NxFunctionKeyRouter::Route const* NxFunctionKeyRouter::route(NxContextId target) const
{
    auto it = std::find_if(m_routes.begin(), m_routes.end(), [target](Route const& r) { return r.target == target; });
    return it == m_routes.end() ? nullptr : &*it;
}

void NxFunctionKeyRouter::pressed(NxContextId target)
{
    Route const* r = route(target);
    if (r == nullptr)
        return;
    emit m_manager.buttonSelectedInHomeView(HomeButtonId(r->homeButton), true);
    NxContext* under = m_manager.contextUnderMessage();
    if (m_manager.messagesCurrent() && under != nullptr && under->type() == target)
        m_manager.contextMessages()->simulateKeyPressed();
}

void NxFunctionKeyRouter::released(NxContextId target)
{
    Route const* r = route(target);
    if (r == nullptr)
        return;
    emit m_manager.buttonSelectedInHomeView(HomeButtonId(r->homeButton), false);
    const NxContextId shown = m_manager.currentType();
    if (shown == target || std::find(r->inert.begin(), r->inert.end(), shown) != r->inert.end())
        return;
    if (m_manager.messagesCurrent()) {
        NxContext* under = m_manager.contextUnderMessage();
        if (under != nullptr && under->type() == target)
            m_manager.contextMessages()->simulateKeyReleased();
        return;
    }
    m_manager.clearHistoryUntil(m_manager.contextHome(), QVariant());
    const QVariant subMode = r->enter();
    if (r->recording != nullptr)
        m_manager.fixRecordingPath(r->recording, r->recordingFolder, NxContextMgr::RescanKind(r->rescan));
    m_manager.switchDisplayContext(r->context, subMode, 0, true);
}

} // namespace NxCtx
