#pragma once

#include "ConfigurationEnums/nxdateformat.h"
#include "Monitor/Dashboard/nxmonitordivisionsmodel.h"
#include "Monitor/Dashboard/nxmonitordivisiontype.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace NxCamp {
class NxCampaignMonitor;
}

namespace NxMonit {

class NxMonitorDivision;
class NxMonitoringIssuesModel;
class NxSessionMonitoring;

// The dashboard of the monitoring campaign last opened: the eleven divisions in type order,
// the global status derived from theirs, the campaign shown with its start and end texts and
// the time zone and date format the issue tables show times in. Reached through
// Nx::NxLocatorMt<NxMonitor>; GUI thread.
class NxMonitor : public QObject {
    Q_OBJECT
public:
    NxMonitor();
    ~NxMonitor() override;

    NxMonitor* globalMonitor() { return this; }
    // Types 0 to 10; null for any other.
    NxMonitorDivision* getMonitorDivision(NxMonitorDivisionType type) const;
    NxMonitoringIssuesModel* getDivisionIssuesModel(NxMonitorDivisionType type) const;
    NxMonitorDivisionsModel* getMonitorDivisionsModel() { return &m_divisionsModel; }

    NxMonitorDivisionStatus::Status getGlobalStatus() const { return m_globalStatus; }
    // Emits on every call, changed or not.
    void setGlobalStatus(NxMonitorDivisionStatus::Status status);
    // The divisions are left as they are.
    void clearStatus();
    void evaluateGlobalStatus();

    // Null until a campaign is set, and again once the campaign object is deleted (a flushing
    // scan deletes it while the dashboard may still show it).
    NxCamp::NxCampaignMonitor* getCampaign() const;
    QString getCampaignStart() const { return m_campaignStart; }
    QString getCampaignEnd() const { return m_campaignEnd; }

    // A new parentless division; null for a type outside 0 to 10.
    static NxMonitorDivision* createMonitorDivision(NxMonitorDivisionType type);

    // Takes the configuration's lock while reading the date and time settings.
    void setCurrentCampaign(NxCamp::NxCampaignMonitor* campaign);
    void fillMonitorDivisions(NxSessionMonitoring* session);
    void clearMonitorDivisions(NxSessionMonitoring* session);
    void setAllSettings(QMap<NxMonitorDivisionType, QList<QVariant>> const& settings);

signals:
    void globalStatusChanged(NxMonit::NxMonitorDivisionStatus::Status status);

private:
    NxMonitorDivisionsModel m_divisionsModel;
    QList<NxMonitorDivision*> m_divisions;
    NxMonitorDivisionStatus::Status m_globalStatus = NxMonitorDivisionStatus::UNKNOWN;
    QPointer<NxCamp::NxCampaignMonitor> m_campaign;
    QString m_campaignStart;
    QString m_campaignEnd;
    QString m_timeZone = QStringLiteral("(GMT) Coordinated Universal Time");
    bool m_daylightSaving = false;
    NxConf::NxDateFormat m_dateFormat{NxConf::DATE_FORMAT_DMY};
};

} // namespace NxMonit
