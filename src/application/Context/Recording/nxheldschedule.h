#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxsettingreader.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "StateMachines/nxrecordingstatus.h"

#include <QDateTime>
#include <QJsonObject>

#include <type_traits>

namespace NxConf {
class NxConfProgInrush;
class NxConfProgMonitor;
class NxConfProgRec;
} // namespace NxConf

// The schedule of a campaign that waits for its start or records: it runs by the programme it
// took, whose start, name and settings the records already written carry. Only its end may
// still move, to after its start and not into the past; a campaign that stops keeps its whole
// programme, its stop document being on its way. The schedule pages and the remote schedule
// commands of every kind go by this one rule.

namespace NxCtx {

// Why the held campaign's end may not move to end, or nullptr when it may (or when the
// status holds nothing).
const char* heldEndRefusal(NxRecordingStatus status, NxConf::NxConfProgRec const& held,
                           Nx::NxAdvancedTimeSpec const& end, QDateTime const& now);

// Why wanted may not replace the held programme of the same kind, or nullptr when it may: at
// most its end moved, as heldEndRefusal lets it.
const char* heldScheduleRefusal(NxRecordingStatus status, NxConf::NxConfProgRec const& held,
                                NxConf::NxConfProgRec const& wanted, QDateTime const& now);

// Whether two instants are one, whatever their spelling.
bool sameInstant(Nx::NxAdvancedTimeSpec const& a, Nx::NxAdvancedTimeSpec const& b);

void logHeldScheduleRefusal(const char* kind, const char* refusal);

// The kind's status from the state machines, or the context's own copy of it without them.
inline NxRecordingStatus heldStatus(NxRecordingState* (NxContextStateMachines::*state)(), NxRecordingStatus copy)
{
    if (!Nx::NxLocatorMt<NxContextStateMachines>::isProvided())
        return copy;
    return ((*Nx::NxLocatorMt<NxContextStateMachines>::get()).*state)()->status();
}

// A remote schedule document for a kind, answered as a SCPI error index. While the kind runs
// by its schedule, only a later end is taken, and the kind's context carries it out as its
// schedule page does (storeProgrammedEnd: the settings, unmarked as every remote set form leaves
// them, the board; then newStopProgrammed for the screens); anything else is refused with nothing changed. A kind no
// longer running by it reads the document as any idle schedule does.
template <class Programme, class Context>
int heldScheduleRequest(Context& context, Programme* (NxConf::NxConfigurationWithoutMonitorMgnt::*section)(bool),
                        NxRecordingState* (NxContextStateMachines::*state)(), const char* kind,
                        QJsonObject const& document, QDateTime const& now)
{
    Nx::NxAdvancedTimeSpec end;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        const NxRecordingStatus status = ((*machines).*state)()->status();
        // The alarm, transient and trend recordings of a monitoring session end with it: its own
        // schedule moves them.
        const bool session = !std::is_same<Programme, NxConf::NxConfProgMonitor>::value &&
                             !std::is_same<Programme, NxConf::NxConfProgInrush>::value &&
                             scheduleHeld(machines->monitorState()->status());
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        Programme* live = ((*configuration).*section)(false);
        NxConf::NxStrictReading strict;
        if (!scheduleHeld(status) && !session)
            return live->read(document) == 0 ? SCPI_NO_ERROR : SCPI_ILLEGAL_PARAMETER;
        Programme wanted;
        wanted = *live;
        if (wanted.read(document) != 0)
            return SCPI_ILLEGAL_PARAMETER;
        const char* refusal = heldScheduleRefusal(status, *live, wanted, now);
        if (refusal == nullptr && sameInstant(wanted.getStopProgrammed(), live->getStopProgrammed()))
            return SCPI_NO_ERROR;
        if (refusal == nullptr && session)
            refusal = "a monitoring session runs it";
        if (refusal != nullptr) {
            logHeldScheduleRefusal(kind, refusal);
            return SCPI_SETTINGS_CONFLICT;
        }
        end = wanted.getStopProgrammed();
    }
    if (!context.storeProgrammedEnd(end, false)) {
        logHeldScheduleRefusal(kind, "its schedule page would not take that end");
        return SCPI_SETTINGS_CONFLICT;
    }
    emit context.newStopProgrammed();
    return SCPI_NO_ERROR;
}

} // namespace NxCtx
