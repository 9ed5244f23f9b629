/*
 * Gathers one snapshot of values for a help page by walking from the context manager to the help
 * context, then to the navigation step before it, and last to the configuration. The calling
 * context is probed with casts, so whatever does not apply to it keeps the default from the
 * struct. Its warnings are looked up by type through the manager's own contexts. The order is part
 * of the contract: contexts first, then the state machines, and the configuration last, because
 * its handle stays in scope until the function returns.
 */
#include "View/Display/Help/nxhelpfacts.h"

#include "Campaign/nxcampaign.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfabout.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Network/nxcontextnetworktcpip.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/Screen/nxcontexthelp.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Context/nxcontextrecording.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxView {
namespace NxDisp {

namespace NxHelpFactsReading {

// The manager's context whose warnings a calling screen of this type shows; null for the
// monitoring outcome (global warnings only) and for screens without a help page.
NxCtx::NxContext* warningContext(NxCtx::NxContextMgr* manager, int type)
{
    // The monitoring variants of trend, alarm and transient share the context of the plain screen,
    // so CONTEXT_MONITOR_ALARM and CONTEXT_ALARM both give contextAlarm().
    switch (type) {
    case NxCtx::CONTEXT_HOME:
        return manager->contextHome();
    case NxCtx::CONTEXT_WAVEFORM:
        return manager->contextWaveform();
    case NxCtx::CONTEXT_HARMONIC:
        return manager->contextHarmonic();
    case NxCtx::CONTEXT_POWER:
        return manager->contextPower();
    case NxCtx::CONTEXT_ENERGY:
        return manager->contextEnergy();
    case NxCtx::CONTEXT_TREND:
    case NxCtx::CONTEXT_MONITOR_TREND:
        return manager->contextTrend();
    case NxCtx::CONTEXT_ALARM:
    case NxCtx::CONTEXT_MONITOR_ALARM:
        return manager->contextAlarm();
    case NxCtx::CONTEXT_TRANSIENT:
    case NxCtx::CONTEXT_MONITOR_TRANSIENT:
        return manager->contextTransient();
    case NxCtx::CONTEXT_INRUSH:
        return manager->contextInrush();
    case NxCtx::CONTEXT_MONITOR:
        return manager->contextMonitor();
    case NxCtx::CONTEXT_PHOTO:
        return manager->contextPhoto();
    case NxCtx::CONTEXT_CONFIGURATION:
        return manager->contextConfiguration();
    // Null makes read() leave callerWarnings empty; the global warnings are stored separately and
    // are not affected.
    default:
        return nullptr;
    }
}

// Called by read() when the caller casts to a recording context, which must not be null here. The
// record count has to be stored before the campaign is fetched, since it decides whether
// getCampaign() is called at all.
void readRecording(NxHelpFacts& facts, NxCtx::NxContextRecording* context)
{
    facts.recordingStatus = context->getRecordingStatus();
    facts.recordCount = context->recordList().size();
    facts.deleteSelected = context->deleteSelected();
    // Only a list that holds records has a selected campaign to ask about.
    NxCamp::NxCampaign* campaign = facts.recordCount > 0 ? context->getCampaign(-1) : nullptr;
    // Without a campaign the state falls back to 0, so campaignState means something only while
    // campaignSelected is true.
    facts.campaignSelected = campaign != nullptr;
    facts.campaignState = campaign != nullptr ? uint8_t(campaign->state()) : 0;
}

} // namespace NxHelpFactsReading

// Each source that can be missing is tested on its own, so a missing help context, step or caller
// leaves its group of fields at the defaults and the rest is still read.
NxHelpFacts NxHelpFacts::read(NxCtx::NxContextMgr* manager)
{
    NxHelpFacts facts;
    // No manager gives pure defaults, for example callerType -1 and nbPages 1, and the
    // configuration is not touched either.
    if (manager == nullptr)
        return facts;
    using namespace NxHelpFactsReading;
    if (NxCtx::NxContextHelp* help = manager->contextHelp()) {
        facts.displayedPage = help->displayedPage();
        facts.nbPages = help->nbPages();
        // A help context without a record-list page set counts as one page, the same as the
        // field's default.
        facts.listPages = help->recordListPage() != nullptr ? help->recordListPage()->count() : 1;
    }
    // The sub-mode comes from the current step, whereas subMenu further down comes from the
    // previous one; the two must not be swapped.
    if (NxCtx::NxContextHistoryItem* step = manager->getCurrentHistoryItem())
        facts.subMode = step->getSubMode();
    facts.globalWarnings = manager->getGlobalWarnings();

    NxCtx::NxContextHistoryItem* previous = manager->getPreviousHistoryContext();
    // A missing previous step and a step without a context both end as a null caller, which keeps
    // callerType at -1.
    NxCtx::NxContext* caller = previous != nullptr ? previous->getContext() : nullptr;
    if (caller != nullptr) {
        facts.callerType = caller->type();
        // The warnings are taken from the manager's instance for this type, not from the caller
        // object, and are copied into the snapshot.
        if (NxCtx::NxContext* owner = warningContext(manager, facts.callerType))
            facts.callerWarnings = *owner->getWarnings();
        // These casts are separate tests rather than an else chain, so a caller that derives from
        // several of the classes fills every group that fits. A cast that does not match gives
        // null and skips its group.
        if (auto* filter = qobject_cast<NxCtx::NxContextFilter*>(caller)) {
            facts.filterMap = filter->filterMap();
            facts.filterSelected = filter->filterSelected();
        }
        if (auto* recording = qobject_cast<NxCtx::NxContextRecording*>(caller))
            readRecording(facts, recording);
        if (auto* harmonic = qobject_cast<NxCtx::NxContextHarmonic*>(caller))
            facts.msvSpan = harmonic->msvSpan();
        if (auto* energy = qobject_cast<NxCtx::NxContextEnergy*>(caller)) {
            facts.countingStatus = energy->countingStatus();
            facts.resetSelected = energy->resetEnergySelected();
            facts.displayMethod = energy->displayMethod();
        }
        if (auto* alarm = qobject_cast<NxCtx::NxContextAlarm*>(caller))
            facts.enabledAlarms = alarm->enabledAlarmCount();
        if (auto* inrush = qobject_cast<NxCtx::NxContextInrush*>(caller))
            facts.captureCount = inrush->captureList().size();
        if (auto* transient = qobject_cast<NxCtx::NxContextTransient*>(caller)) {
            facts.filterActivated = transient->filterActivated();
            facts.tubeAvailable = transient->tubeAvailable();
            facts.tubeSelected = transient->tubeSelected();
        }
        if (auto* outcome = qobject_cast<NxCtx::NxContextMonitorOutcome*>(caller))
            facts.menuShift = outcome->getMenuShift();
        if (auto* trend = qobject_cast<NxCtx::NxContextTrend*>(caller)) {
            // As with the help list, a trend context without a data page set is reported as one
            // page.
            facts.recordDataPages = trend->recordDataPage() != nullptr ? trend->recordDataPage()->count() : 1;
            facts.energyAvailable = trend->isAvailableEnergy();
        }
    }

    // Read outside the caller block because a previous step can exist without a context and still
    // carry a sub-menu.
    if (previous != nullptr)
        facts.subMenu = previous->getSubMenu();
    // qobject_cast returns null for a null caller, so no extra test is needed. The fields of this
    // block are read for a configuration caller alone; for another screen, operationInProgress
    // being false does not tell that nothing is running.
    if (auto* setup = qobject_cast<NxCtx::NxContextConfiguration*>(caller)) {
        facts.configSubPage = setup->subPage();
        facts.selectedObjColumn = setup->selectedObjColumn();
        facts.interfaceInUse = int(NxCtx::NxContextNetworkTcpIp::interfaceInUse());
        // The state machines' lock comes before the configuration's, never under it.
        facts.operationInProgress =
            Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
    }

    // The contexts are read first: none of their getters may run under the configuration lock.
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    // From here to the return the configuration handle is alive, so a new fact that comes from a
    // context or the state machines belongs above the line that obtains it.
    facts.neutral = configuration->hookUp(false)->neutral();
    facts.nextAdjustmentDefined = configuration->about(false)->isNextAdjustmentDateDefined();
    facts.ethernetEnabled = configuration->ethernet(false)->enable();
    facts.wapEnabled = configuration->wap(false)->enable();
    facts.wifiEnabled = configuration->wifi(false)->enable();
    facts.hrxEnabled = configuration->hrx(false)->enable();
    facts.flagging = configuration->rtValues(false)->flagging();
    facts.powerFactorSymbol = configuration->rtValues(false)->powerFactorSymbol().value();
    facts.dcCalcMethod = configuration->waveform(false)->dcCalcMethod().value();
    facts.distributionSystem = configuration->hookUp(false)->distributionSystem().value();
    // The array size sets the bound, so with three entries channels 0, 1 and 2 are asked for their
    // sensor type.
    for (uint8_t channel = 0; channel < facts.sensorTypes.size(); ++channel)
        facts.sensorTypes[channel] = configuration->sensorsRatios(false)->sensorType(channel);
    facts.energyUnit = configuration->energy(false)->energyUnit().value();
    facts.currency = configuration->energy(false)->currency();
    return facts;
}

} // namespace NxDisp
} // namespace NxView
