/*
 * Holds the data common to all issues and the share count that decides how long an issue lives.
 * The count starts at zero, rises with takeShare and falls with releaseShare, which deletes the
 * issue at the last release; a shared issue must therefore be created with new.
 */
#include "Monitor/Dashboard/nxmonitoringissue.h"

namespace NxMonit {

QString monitoringIssueChannelText(ChanIndexType channel)
{
    // Channel numbers start at zero while the labels start at one.
    switch (channel) {
    case 0:
        return QStringLiteral("1");
    case 1:
        return QStringLiteral("2");
    case 2:
        return QStringLiteral("3");
    case 3:
        return QStringLiteral("N");
    default:
        return QString();
    }
}

NxMonitoringIssue::NxMonitoringIssue(NxMonitorDivisionType type, NxTimeAndOffset const& start, double duration,
                                     ChanIndexType channel, double residual, double error, QString const& channels)
    : m_type(type), m_start(start), m_duration(duration), m_channel(channel), m_residual(residual), m_error(error),
      m_channels(channels.isEmpty() ? monitoringIssueChannelText(channel) : channels)
{
}

// The share count is left out of the list on purpose for the copy to begin at its default of 0.
NxMonitoringIssue::NxMonitoringIssue(NxMonitoringIssue const& other)
    : m_type(other.m_type), m_start(other.m_start), m_duration(other.m_duration), m_channel(other.m_channel),
      m_residual(other.m_residual), m_error(other.m_error), m_channels(other.m_channels)
{
}

NxMonitoringIssue& NxMonitoringIssue::operator=(NxMonitoringIssue const& other)
{
    // The share count belongs to this object, not to its contents.
    m_type = other.m_type;
    m_start = other.m_start;
    m_duration = other.m_duration;
    m_channel = other.m_channel;
    m_residual = other.m_residual;
    m_error = other.m_error;
    m_channels = other.m_channels;
    return *this;
}

NxMonitoringIssue::~NxMonitoringIssue() = default;

void NxMonitoringIssue::takeShare() const
{
    ++m_shares;
}

void NxMonitoringIssue::releaseShare(NxMonitoringIssue const* issue)
{
    if (issue == nullptr)
        return;
    // With two holders the count goes from 2 to 1 and the issue stays; the next release reaches 0
    // and deletes it. An issue nobody took a share of goes at the first release.
    if (--issue->m_shares <= 0)
        delete issue;
}

} // namespace NxMonit
