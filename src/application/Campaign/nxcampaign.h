#pragma once

#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxcampaigntype.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "ConfigurationEnums/nxtimesynchrosrc.h"
#include "ConfigurationEnums/nxtimesynchrostate.h"

#include <QDateTime>
#include <QObject>
#include <QString>

namespace NxCamp {

enum NxCampaignState : uint8_t { CampaignStopped = 0, CampaignInProgress = 1 };

enum NxCampaignErr : int {
    CampaignNoError = 0,
    CampaignFileError = 1,
    CampaignDirError = 2,
    CampaignContentError = 3,
    CampaignPropertyFilesMissing = 4,
    CampaignDataFilesMissing = 5
};

// A campaign directory is named by its start time and UTC offset; used unanchored on any
// path, its first (leftmost) match names the campaign a path belongs to.
inline const QString DIR_NAME_PATTERN =
    QStringLiteral("[0-9]{4}[-][0-9]{2}[-][0-9]{2}[_][0-9]{2}[h][0-9]{2}[ms0-9]*[+-][0-9]{2}[h][0-9]{2}");

// First match of the pattern in the path, empty when none.
QString firstMatch(QString const& path, QString const& pattern = DIR_NAME_PATTERN);

// One recorded campaign found on a medium; each kind adds its files and content.
class NxCampaign : public QObject {
    Q_OBJECT
public:
    NxCampaign();
    ~NxCampaign() override;

    QString name() const { return m_name; }
    void setName(QString const& name) { m_name = name; }
    QDateTime start() const { return m_start; }
    void setStart(QDateTime const& start) { m_start = start; }
    QDateTime stop() const { return m_stop; }
    void setStop(QDateTime const& stop) { m_stop = stop; }
    Nx::NxTimeSpec firstUTC() const { return m_firstUTC; }
    void setFirstUTC(Nx::NxTimeSpec const& time) { m_firstUTC = time; }
    Nx::NxTimeSpec lastUTC() const { return m_lastUTC; }
    void setLastUTC(Nx::NxTimeSpec const& time) { m_lastUTC = time; }
    QString timeZone() const { return m_timeZone; }
    void setTimeZone(QString const& label) { m_timeZone = label; }
    bool daylightSavingTime() const { return m_daylightSavingTime; }
    void setDaylightSavingTime(bool on) { m_daylightSavingTime = on; }
    QString directory() const { return m_directory; }
    void setDirectory(QString const& directory) { m_directory = directory; }
    QString reference() const { return m_reference; }
    void setReference(QString const& reference) { m_reference = reference; }
    NxConf::NxStopType abort() const { return m_abort; }
    // Knowing how it ended means the campaign has stopped.
    void setAbort(NxConf::NxStopType const& abort);
    // A campaign found without its stop record that nothing records any more was cut short (a
    // crash, a power cut): it ends as an error stop, at its last record read when one was,
    // and reads as far as its files go. False when it is not such a campaign. Once judged, a
    // later call only moves the stop to the last record read since.
    bool judgeCutShort(bool beingWritten);
    // Judged cut short: its data file still open at the cut is read with the closed ones.
    bool cutShort() const { return m_cutShort; }
    NxConf::NxTimeSynchroSrc startTimeType() const { return m_startTimeType; }
    void setStartTimeType(NxConf::NxTimeSynchroSrc const& type) { m_startTimeType = type; }
    NxConf::NxTimeSynchroState startTimeSync() const { return m_startTimeSync; }
    void setStartTimeSync(NxConf::NxTimeSynchroState const& sync) { m_startTimeSync = sync; }
    NxCampaignState state() const { return m_state; }
    // A campaign judged cut short stays stopped whatever its start file says.
    void setState(NxCampaignState state);
    bool valid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }
    NxCampaignErr getError() const { return m_error; }
    void setError(NxCampaignErr error) { m_error = error; }

    // Number of the capture folder (four digits) a path lies in, -1 when none.
    static short captureNumber(QString const& path);

public slots:
    virtual void checkPropertyFilesPath() = 0;
    virtual void checkDataFilesPath() = 0;
    virtual void flushData() = 0;

private:
    QString m_name = QStringLiteral("---");
    QDateTime m_start;
    QDateTime m_stop;
    Nx::NxTimeSpec m_firstUTC = Nx::ERROR_TIME;
    Nx::NxTimeSpec m_lastUTC = Nx::ERROR_TIME;
    QString m_timeZone = QStringLiteral("(GMT) Coordinated Universal Time");
    bool m_daylightSavingTime = false;
    QString m_directory;
    QString m_reference;
    NxConf::NxStopType m_abort{NxConf::STOP_TYPE_DATE_REACHED};
    NxConf::NxTimeSynchroSrc m_startTimeType{NxConf::TIME_SYNCHRO_SRC_MANUAL};
    NxConf::NxTimeSynchroState m_startTimeSync{NxConf::TIME_SYNCHRO_STATE_UNSYNCHRONIZED};
    NxCampaignState m_state = CampaignStopped;
    bool m_cutShort = false;
    bool m_valid = false;
    NxCampaignErr m_error = CampaignNoError;
};

} // namespace NxCamp
