#pragma once

#include "Campaign/nxcampaign.h"
#include "ConfigurationEnums/nxstoptype.h"

#include <QDateTime>
#include <QString>

namespace NxCamp {

// A monitoring campaign: its state and configuration files and the folders of the alarm,
// transient and trend recordings it ran, with how and when each of them stopped.
class NxCampaignMonitor : public NxCampaign {
    Q_OBJECT
public:
    NxCampaignMonitor();
    ~NxCampaignMonitor() override;

    QDateTime stopProgramed() const { return m_stopProgramed; }
    int setStopProgramed(QDateTime const& stop);
    QString startMssFilePath() const { return m_startMssFilePath; }
    int setStartMssFilePath(QString const& path);
    QString stopMssFilePath() const { return m_stopMssFilePath; }
    int setStopMssFilePath(QString const& path);
    QString msupFilePath() const { return m_msupFilePath; }
    int setMsupFilePath(QString const& path);
    QDateTime alarmStop() const { return m_alarmStop; }
    int setAlarmStop(QDateTime const& stop);
    NxConf::NxStopType alarmAbort() const { return m_alarmAbort; }
    int setAlarmAbort(NxConf::NxStopType abort);
    QDateTime transientStop() const { return m_transientStop; }
    int setTransientStop(QDateTime const& stop);
    NxConf::NxStopType transientAbort() const { return m_transientAbort; }
    int setTransientAbort(NxConf::NxStopType abort);
    QDateTime trendStop() const { return m_trendStop; }
    int setTrendStop(QDateTime const& stop);
    NxConf::NxStopType trendAbort() const { return m_trendAbort; }
    int setTrendAbort(NxConf::NxStopType abort);
    QString campaignAlarmPath() const { return m_campaignAlarmPath; }
    int setCampaignAlarmPath(QString const& path);
    QString campaignTransientPath() const { return m_campaignTransientPath; }
    int setCampaignTransientPath(QString const& path);
    QString campaignTrendPath() const { return m_campaignTrendPath; }
    int setCampaignTrendPath(QString const& path);

public slots:
    // Complete with its three files and its three sub-recording folders.
    void checkPropertyFilesPath() override;
    // The campaign has no data file of its own.
    void checkDataFilesPath() override;
    void flushData() override;

private:
    QDateTime m_stopProgramed;
    QString m_startMssFilePath;
    QString m_stopMssFilePath;
    QString m_msupFilePath;
    QDateTime m_alarmStop;
    NxConf::NxStopType m_alarmAbort{NxConf::STOP_TYPE_DATE_REACHED};
    QDateTime m_transientStop;
    NxConf::NxStopType m_transientAbort{NxConf::STOP_TYPE_DATE_REACHED};
    QDateTime m_trendStop;
    NxConf::NxStopType m_trendAbort{NxConf::STOP_TYPE_DATE_REACHED};
    QString m_campaignAlarmPath;
    QString m_campaignTransientPath;
    QString m_campaignTrendPath;
};

} // namespace NxCamp
