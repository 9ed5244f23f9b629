#pragma once

namespace NxMonit {

// The standard a monitoring report is judged against; it chooses the built-in limits and the
// highest harmonic counted in a THD.
enum MonitoringReportType : int {
    EN50160 = 0,
    IEC62749 = 1,
    PowerReport = 2,
    // The names the profile's readers were written with.
    ReportEN50160 = EN50160,
    ReportIEC62749 = IEC62749,
    ReportPower = PowerReport,
};

} // namespace NxMonit
