#pragma once

#include "Monitor/Params/nxmonitoringreporttype.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace NxMonit {

class NxMonitoringParams;

// The read-only monitoring profiles the instrument ships in "/tmp/Monitor_part": one per
// report standard and voltage level of the built-in limits, each judged with exactly the
// built-in defaults. The documents are made from those defaults, never written by hand.
class NxFactoryProfiles {
public:
    struct Profile {
        const char* name; // the profile's file name without ".mup"
        MonitoringReportType report;
        bool phaseToNeutral; // the nominal is of V (else of U)
        unsigned nominal;    // volts
    };

    static std::vector<Profile> const& list();
    // The profile of that name, or null.
    static Profile const* find(QString const& name);

    // params emptied and given the profile's built-in defaults and nominal voltages.
    static void defaults(Profile const& profile, NxMonitoringParams& params);
    // The whole ".mup" document: alarm, transient and surge, trend set-up 1 recording what
    // the conditions judge, and the "MonitorExtraParameters" of defaults().
    static QJsonObject document(Profile const& profile);
    // Every profile into folder as "<name>.mup", replacing only files whose text differs;
    // other "*.mup" files of the folder are removed. False, with the reason, on a failure.
    static bool writeAll(QString const& folder, QString* error);
};

} // namespace NxMonit
