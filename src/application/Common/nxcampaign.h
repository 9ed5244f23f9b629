#pragma once

#include <QDateTime>
#include <QString>

#include <utility>

namespace NxCamp {

// Kind of a recorded campaign; 0 for lists that hold no campaigns.
enum NxCampaignType : int {
    CAMPAIGN_NONE = 0,
    CAMPAIGN_ALARM = 1,
    CAMPAIGN_INRUSH = 2,
    CAMPAIGN_MONITORING = 3,
    CAMPAIGN_TRANSIENT = 4,
    CAMPAIGN_TREND = 5,
    CAMPAIGN_SNAPSHOTS = 6
};

// One campaign found on a medium: its reference text and its folder.
class NxCampaign {
public:
    NxCampaign(QString reference, QString directory)
        : m_reference(std::move(reference)), m_directory(std::move(directory))
    {
    }
    virtual ~NxCampaign() = default;
    NxCampaign(NxCampaign const&) = default;
    NxCampaign& operator=(NxCampaign const&) = default;

    QString reference() const { return m_reference; }
    QString directory() const { return m_directory; }

    // What the campaign recorded about itself: its name, its start (UTC) and the time zone
    // and daylight-saving flag of the instrument at that start.
    QString name() const { return m_name; }
    QDateTime start() const { return m_start; }
    QString timeZone() const { return m_timeZone; }
    bool daylightSavingTime() const { return m_daylightSaving; }
    void setName(QString name) { m_name = std::move(name); }
    void setStart(QDateTime start) { m_start = std::move(start); }
    void setTimeZone(QString zone, bool daylightSaving)
    {
        m_timeZone = std::move(zone);
        m_daylightSaving = daylightSaving;
    }

private:
    QString m_reference;
    QString m_directory;
    QString m_name;
    QDateTime m_start;
    QString m_timeZone = QStringLiteral("(GMT) Coordinated Universal Time");
    bool m_daylightSaving = false;
};

} // namespace NxCamp
