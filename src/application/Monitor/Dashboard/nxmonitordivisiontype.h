#pragma once

#include <QMetaType>
#include <QObject>

namespace NxMonit {

// The tiles of the monitoring dashboard, in the order the monitoring model appends them.
enum NxMonitorDivisionType : int {
    DIV_DIPS = 0,
    DIV_INTERRUPTIONS = 1,
    DIV_SWELLS = 2,
    DIV_RVC = 3,
    DIV_UNBALANCE = 4,
    DIV_HARMONICS = 5,
    DIV_FLICKER = 6,
    DIV_VRMS = 7,
    DIV_FREQUENCY = 8,
    DIV_ARMS = 9,
    DIV_HARMONICS_CURRENT = 10,
    DIV_NONE = 11,
};

// Carries the status enumeration and its names in a meta-object.
class NxMonitorDivisionStatus {
    Q_GADGET
public:
    enum Status : int {
        UNKNOWN = 0, // not monitored, or no session loaded
        WORKING = 1,
        CLEAN = 2,
        ISSUES = 3,
        // Monitored, no value out of its limits, but a condition had no value of its period:
        // not passed, its statistics not available.
        NOT_AVAILABLE = 4,
    };
    Q_ENUM(Status)
};

// Registers the division type and the status under their qualified names; idempotent.
void registerMonitorDivisionMetaTypes();

} // namespace NxMonit

Q_DECLARE_METATYPE(NxMonit::NxMonitorDivisionType)
