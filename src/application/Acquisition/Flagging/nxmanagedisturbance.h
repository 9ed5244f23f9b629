#pragma once

#include "Acquisition/Flagging/nxdisturbance.h"
#include "Acquisition/Flagging/nxdisturbancesig.h"
#include "Acquisition/Flagging/nxmanagedisturbancesig.h"
#include "Common/nxtimestamp.h"

#include <list>

namespace NxAcquisition {

// Turns the channel events of one kind and measure into polyphase events: OR for dips,
// swells and rapid voltage changes, AND for interruptions, one event per channel for mains
// signalling.
class NxManageDisturbance {
public:
    // Records a channel's start, new extreme or end; a notice in state 0 is refused.
    bool push(NxDisturbanceSig const& notice);
    // Appends the events finished up to horizon (every channel analysed until then) and drops
    // the records consumed.
    void disturbanceAnalize(NxDisturbance& aggregate, std::list<NxDisturbance>& finished, Nx::NxTimeSpec const& horizon);
    void reset() { m_records.clear(); }

private:
    void analyseOr(NxDisturbance& aggregate, std::list<NxDisturbance>& finished, Nx::NxTimeSpec const& horizon);
    void analyseAnd(NxDisturbance& aggregate, std::list<NxDisturbance>& finished, Nx::NxTimeSpec const& horizon);
    void analyseMsv(NxDisturbance& aggregate, std::list<NxDisturbance>& finished);
    static void setDisturbanceStop(NxDisturbance& aggregate, std::list<NxDisturbance>& finished);
    static void setDisturbanceInterruptStop(NxDisturbance& aggregate, std::list<NxDisturbance>& finished);
    static void pushDisturbanceMsv(NxDisturbance& aggregate, std::list<NxDisturbance>& finished);

    std::list<NxManageDisturbanceSig> m_records;
};

} // namespace NxAcquisition
