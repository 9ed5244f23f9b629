#pragma once

#include "Monitor/Dashboard/nxmonitordivisiontype.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QString>

namespace NxMonit {

// One event or out-of-limit aggregation period of a judged session. Shared by the result that
// found it and by every issues model that lists it: each holder takes a share and releases
// it; the last release destroys the issue. A copy starts with no share of its own.
class NxMonitoringIssue {
public:
    // An empty channels text is derived from the channel: "1", "2", "3", "N".
    NxMonitoringIssue(NxMonitorDivisionType type, NxTimeAndOffset const& start, double duration, ChanIndexType channel,
                      double residual, double error, QString const& channels);
    NxMonitoringIssue(NxMonitoringIssue const& other);
    NxMonitoringIssue& operator=(NxMonitoringIssue const& other);
    virtual ~NxMonitoringIssue();

    NxMonitorDivisionType type() const { return m_type; }
    NxTimeAndOffset started() const { return m_start; }
    double duration() const { return m_duration; }
    ChanIndexType relevantChannel() const { return m_channel; }
    double residualValue() const { return m_residual; }
    double error() const { return m_error; }
    QString channels() const { return m_channels; }

    void setResidualValue(double value) { m_residual = value; }
    void setError(double value) { m_error = value; }

    // Shares are counted on const issues too: the models list them const.
    void takeShare() const;
    // Drops one share; destroys the issue when it was the last. Null is ignored.
    static void releaseShare(NxMonitoringIssue const* issue);

private:
    NxMonitorDivisionType m_type;
    NxTimeAndOffset m_start;
    double m_duration;
    ChanIndexType m_channel;
    double m_residual;
    double m_error;
    QString m_channels;
    mutable int m_shares = 0;
};

// The label of a channel in the issue lists: "1" to "3", "N", empty for any other.
QString monitoringIssueChannelText(ChanIndexType channel);

} // namespace NxMonit
