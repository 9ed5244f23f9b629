#pragma once

#include "Context/nxcontextfilter.h"
#include "StateMachines/nxrecordingstatus.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <string>

namespace NxCamp {
class NxCampaign;
class NxCampaignParser;
class NxCampaignReader;
class NxCampaignRemover;
} // namespace NxCamp

namespace Nx {
class NxAdvancedTimeSpec;
}

namespace NxConf {
class NxConfigurationWithoutMonitorMgnt;
class NxConfProgRec;
} // namespace NxConf

namespace NxCtx {

// Base of the recording screen contexts: the storage folder word of the kind, the campaign
// reader with its parser and remover, the recording status and the checks of programmed
// dates and quick starts. Times are milliseconds since 1970 UTC, periods milliseconds.
class NxContextRecording : public NxContextFilter {
    Q_OBJECT
public:
    // Result bits of the date-time check.
    static constexpr int DATES_ACCEPTED = 0;
    static constexpr int START_MOVED = 1;
    static constexpr int STOP_MOVED = 2;
    static constexpr unsigned long long PROGRAMME_PERIOD_MS = 60000;

    // The start key of a schedule page: what a press on it does now, and so how it is drawn.
    enum NxStartKey { START_KEY_REFUSED = 0, START_KEY_START = 1, START_KEY_STOP = 2 };
    // Sub-commands of the start and stop entry.
    static constexpr int REQUEST_STOP_RECORDING = 0;
    static constexpr int REQUEST_START_RECORDING = 1;

    NxContextRecording(NxContextMgr* manager, QString const& recordingPath);
    ~NxContextRecording() override;

    virtual int checkDateTime(NxConf::NxConfProgRec* programme, QDateTime const& now);
    virtual NxCamp::NxCampaign* getCampaign(int index) const = 0;
    virtual void manageParserError() = 0;

    QString getRecordingPath() const { return m_recordingPath; }
    void setRecordingPath(QString const& path) { m_recordingPath = path; }
    NxRecordingStatus getRecordingStatus() const { return m_recordingStatus; }
    NxCamp::NxCampaignReader* getCampaignReader() const { return m_campaignReader; }
    bool scheduleDisplayStatus() const { return m_scheduleDisplay; }
    void setScheduleDisplayStatus(bool on) { m_scheduleDisplay = on; }

    // Restart of the kind's recording after a power-off, by its programme through the
    // screen's own start, once the card is announced (its announcement sets every recording
    // idle) and after the state notices already queued. One that does not start says why in
    // the log and the system log, and its programme is left as it was. 0: what happens comes
    // later.
    int restartRecording();
    // The restart of a power-off still waits for the card: the recording counts as running at
    // a power-off meanwhile.
    bool restartPending() const { return m_restartPending; }
    // A remote schedule document while the kind may run by its schedule (a SCPI error index):
    // only a later end is taken, carried out as the schedule page does.
    virtual int moveHeldSchedule(QJsonObject const& document) = 0;

    // The schedule's start key: the programmed start when the kind's own start request would
    // carry it out now (its checks, the programme's times against the clock as they stand),
    // else the stop of the kind's running recording, else refused. The page draws the key from
    // it and a press acts by it.
    virtual NxStartKey startKey() = 0;
    // The sub-command a press on the start key sends: the start or the stop it shows; a key
    // shown refused sends the start when startWhenRefused, else the stop, which its checks
    // refuse in turn (a start with the warnings that tell why, or the programme's times
    // corrected), so that it starts nothing.
    int startKeyRequest(bool startWhenRefused);
    // The first instant at which the clock alone refuses the programmed start (its start would
    // be moved, less than a period ahead): the start key drawn as a start turns then.
    virtual QDateTime startKeyLapses() = 0;
    // The programme's times checked against now as a start checks them, without moving them.
    static int checkProgrammeNow(NxConf::NxConfProgRec* programme, unsigned long long period, QDateTime const& now);
    static QDateTime startCheckLapses(NxConf::NxConfProgRec* programme, unsigned long long period);

    bool isCampaignReading() const;
    void stopCampaignScan();
    void setEditionMode(bool on);

    // Moves value down to a whole multiple of period, then steps periods on; returns the
    // remainder. A period of 0 leaves the value alone.
    static unsigned long long roundToSharpPeriod(unsigned long long period, long long& value, unsigned char steps);
    // Quick-start mode when duration is not 0, check mode otherwise (codes 0 to 3).
    static int checkDateTime(QDateTime* start, QDateTime* stop, unsigned long long period, unsigned long long duration,
                             bool apply, QDateTime const& now);
    // Check mode with apply: corrects the programme, copies the dates out when asked.
    static int checkDateTimeValidity(NxConf::NxConfProgRec* programme, QDateTime* startOut, QDateTime* stopOut,
                                     unsigned long long period, QDateTime const& now);

public slots:
    // The kind's status copy, fed by its recording state.
    void updateRecordingStatus(NxCtx::NxRecordingStatus status) { m_recordingStatus = status; }

protected:
    // What the restart of a power-off asks of the kind: its name in the log lines ("the alarm
    // recording"), its programme, the period its dates are checked on, the kind's clock, and
    // why its last start was refused (result, the start's answer, and the warnings it left).
    virtual const char* restartName() const = 0;
    virtual NxConf::NxConfProgRec* restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration) = 0;
    virtual unsigned long long restartPeriodMs(NxConf::NxConfigurationWithoutMonitorMgnt& configuration);
    virtual QDateTime restartClock() const = 0;
    virtual std::string startRefusal(int result) const = 0;
    // Runs call after what is queued already.
    virtual void postRestart(std::function<void()> call);

    // The campaign list's row step, once the list is read and a row selected: reload loads a
    // turned page, and the soft keys follow a change of the selected campaign's state.
    void stepRecordListRow(bool up, int rowsPerPage, std::function<void()> const& reload);
    // The end a schedule page takes when it lies at least a minute past the next whole one:
    // stored into the programme that section gives when it does and the rule of a held
    // schedule lets it (status, the kind's), marked changed when mark is set. The date check's
    // result is kept.
    bool storeEndAhead(NxRecordingStatus status,
                       NxConf::NxConfProgRec* (*section)(NxConf::NxConfigurationWithoutMonitorMgnt&, bool),
                       Nx::NxAdvancedTimeSpec const& end, QDateTime const& now, bool mark);

    NxCamp::NxCampaignReader* m_campaignReader = nullptr;
    NxCamp::NxCampaignParser* m_campaignParser = nullptr;
    NxCamp::NxCampaignRemover* m_campaignRemover = nullptr;
    QString m_recordingPath;
    NxRecordingStatus m_recordingStatus = RECORDING_NOT_READY;
    bool m_scheduleDisplay = true;
    int m_dateTimeCheck = DATES_ACCEPTED;

private:
    void restartNow();
    void refuseRestart(std::string const& why);

    bool m_restartPending = false; // the recording of the power-off waits for the card
    QMetaObject::Connection m_restartConnection;
};

} // namespace NxCtx
