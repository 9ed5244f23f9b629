#pragma once

#include "Campaign/Alarm/nxalarmstruct.h"
#include "Campaign/nxcampaign.h"
#include "ConfigurationEnums/nxdistributionsystem.h"

#include <QString>
#include <QVector>

namespace NxCamp {

// One alarm recording on a medium: its state, configuration and event-log files, the
// distribution system it recorded and its alarms in the order of their numbers.
class NxCampaignAlarm : public NxCampaign {
    Q_OBJECT
public:
    NxCampaignAlarm();
    ~NxCampaignAlarm() override;

    QString startAcsFilePath() const { return m_startAcsFilePath; }
    void setStartAcsFilePath(QString const& path) { m_startAcsFilePath = path; }
    QString stopAcsFilePath() const { return m_stopAcsFilePath; }
    void setStopAcsFilePath(QString const& path) { m_stopAcsFilePath = path; }
    QString startAcupFilePath() const { return m_startAcupFilePath; }
    void setStartAcupFilePath(QString const& path) { m_startAcupFilePath = path; }
    QString stopAcupFilePath() const { return m_stopAcupFilePath; }
    void setStopAcupFilePath(QString const& path) { m_stopAcupFilePath = path; }
    // The event log.
    QString caFilePath() const { return m_caFilePath; }
    void setCaFilePath(QString const& path) { m_caFilePath = path; }
    NxConf::NxDistributionSystem distributionSystem() const { return m_distributionSystem; }
    void setDistributionSystem(NxConf::NxDistributionSystem const& system) { m_distributionSystem = system; }

    int getAlarmCount() const { return m_alarms.size(); }
    // Null outside 0 to count - 1.
    NxAlarmStruct* getAlarm(int i) const;
    // Takes ownership.
    void addAlarm(NxAlarmStruct* alarm);

public slots:
    // The event log is not required.
    void checkPropertyFilesPath() override;
    void checkDataFilesPath() override;
    void flushData() override;

private:
    QVector<NxAlarmStruct*> m_alarms;
    QString m_startAcsFilePath;
    QString m_stopAcsFilePath;
    QString m_startAcupFilePath;
    QString m_stopAcupFilePath;
    QString m_caFilePath;
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_3P_5W};
};

} // namespace NxCamp
