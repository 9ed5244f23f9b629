/*
 * Decides whether a schedule may change while a recording runs by it. Each refusal is a short
 * reason text and null means accepted; a schedule that is not held is always accepted. A held one
 * may change only its end, and heldScheduleRefusal leaves the judgement of that new end to
 * heldEndRefusal.
 */
#include "Context/Recording/nxheldschedule.h"

#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfprogrec.h"

namespace NxCtx {

namespace {

const auto heldLogger = NX_LOGGER("NxHeldSchedule");

const QString tc_c_startKey = QStringLiteral("Start");
const QString tc_c_endKey = QStringLiteral("StopProgrammed");

// Every member but the two instants, which are compared as instants.
QJsonObject heldMembers(NxConf::NxConfProgRec const& programme)
{
    // The members are taken from what write() produces, so one added there later is compared
    // without a change here.
    QJsonObject members;
    programme.write(members);
    members.remove(tc_c_startKey);
    members.remove(tc_c_endKey);
    return members;
}

} // namespace

bool sameInstant(Nx::NxAdvancedTimeSpec const& a, Nx::NxAdvancedTimeSpec const& b)
{
    return a.toNanoSeconds() == b.toNanoSeconds();
}

const char* heldEndRefusal(NxRecordingStatus status, NxConf::NxConfProgRec const& held,
                           Nx::NxAdvancedTimeSpec const& end, QDateTime const& now)
{
    if (!scheduleHeld(status))
        return nullptr;
    if (status != RECORDING_STANDBY && status != RECORDING_IN_PROGRESS)
        return "it is stopping";
    // Its end reached, it stops, though its status may not say so yet: the board and the
    // recording have ended it at that end.
    const long long nowNs = now.toMSecsSinceEpoch() * 1000000LL;
    // Equality counts as reached: at 12:00:00 exactly, an end of 12:00:00 can no longer be moved.
    if (held.getStopProgrammed().toNanoSeconds() <= nowNs)
        return "it is stopping";
    if (end.toNanoSeconds() <= held.getStart().toNanoSeconds())
        return "an end not after its start";
    if (end.toNanoSeconds() <= nowNs)
        return "an end already past";
    return nullptr;
}

const char* heldScheduleRefusal(NxRecordingStatus status, NxConf::NxConfProgRec const& held,
                                NxConf::NxConfProgRec const& wanted, QDateTime const& now)
{
    if (!scheduleHeld(status))
        return nullptr;
    if (!sameInstant(wanted.getStart(), held.getStart()))
        return "its start";
    if (heldMembers(wanted) != heldMembers(held))
        return "more than its end";
    // This comes before heldEndRefusal so that an unchanged schedule is accepted even while the
    // recording is stopping.
    if (sameInstant(wanted.getStopProgrammed(), held.getStopProgrammed()))
        return nullptr;
    return heldEndRefusal(status, held, wanted.getStopProgrammed(), now);
}

void logHeldScheduleRefusal(const char* kind, const char* refusal)
{
    NX_INFO(heldLogger, "remote {} schedule refused while the campaign runs by it: {}", kind, refusal);
}

} // namespace NxCtx
