#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Acquisition/nxstatusrec.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxconnectfinished.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QMap>
#include <QString>

#include <memory>

namespace NxConf {
class NxConfProgTrend;
class NxConfTrend;
class NxStopType;
} // namespace NxConf
namespace NxTools {
class NxThreadJsonBinary;
class NxWorkerJsonBinary;
} // namespace NxTools
namespace NxWriterReaderStorage {
class NxWriter;
class NxWriterIcp;
class NxWriterJson;
} // namespace NxWriterReaderStorage

namespace NxAcquisition {

class NxProcessorSrcBase;

// The monitoring session: a folder in which the alarm, transient and trend recordings
// record, with its marker, identity, state and settings documents. It records nothing
// itself; it follows the three recordings' status and ends once all three have ended,
// stopped with the most severe of their stop types.
class NxProcessorMonitor : public NxConnectFinished, public NxProcessorSinkBase {
    Q_OBJECT
public:
    NxProcessorMonitor(NxProcessorSrcBase* source, QObject* parent, QObject* receiver);
    ~NxProcessorMonitor() override;

    bool startMonitor(NxConf::NxConfProgMonitor& programmed, QString const& folder, NxProcessorSrcBase* source);
    // What a session's start takes of the card from its acceptance to its first record, by the
    // sizes its documents are built to from the live configuration, each file with its
    // allocation unit: the kind's marker (counted whether or not the card has it), the room
    // held for its stop state and the one for its start documents. Its recordings count
    // their own. Takes the configuration's lock: called without it.
    static uint64_t startBytes(NxConf::NxConfProgMonitor const& programmed);
    // What a session's start takes of the card besides what its trend's estimate counts: its
    // own, its alarm's, its transient's and its trend's start room, for the session's and its
    // alarm's and transient's programmes of the live configuration and the trend's programme
    // and set-up it records with. Takes the configuration's lock: called without it.
    static uint64_t sessionStartBytes(NxConf::NxConfProgTrend const& trendProgramme, NxConf::NxConfTrend const& trend);
    bool stopMonitor(NxConf::NxStopType const& stopType);
    bool process(NxFrame& frame) override;
    void moveStopProgrammed(Nx::NxTimeSpec const& stop);
    NxStatusRec statusMonitor() const { return m_status; }
    // A session is under way whose own documents are not all written yet: the records of
    // its campaigns wait for sessionDocumentsWritten.
    bool sessionDocumentsPending() const
    {
        return (m_status == RecWaiting || m_status == RecRunning) && !m_documentsWritten;
    }
    Nx::NxAdvancedTimeSpec getConfProgStart() const { return m_programmed.getStart(); }

    // The more severe of two stop types: "Date_Reached" < "Manual" < "Max Number Campaign"
    // < "Memory Full" < "Error" < "Automatic shutdown"; anything else counts as "Date_Reached".
    static NxConf::NxStopType cmpStopType(NxConf::NxStopType const& a, NxConf::NxStopType const& b);

signals:
    void startBuildSerializerJsonSignal();
    // The session's start documents are on the medium (or failed), or the session ended.
    void sessionDocumentsWritten();

public slots:
    void connectFinished() override;
    void newStatusRecAlarm(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
    void newStatusRecTransient(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
    void newStatusRecTrend(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
    void syncBuildJsonSlot();
    void closeStaticFileSlot(QString path);
    void removeStaticDirSync(QString path);
    void errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false);
    void syncCreatDirSlot(QString path);

private:
    enum SubRecording { SUB_ALARM, SUB_TRANSIENT, SUB_TREND, SUB_COUNT };

    void startDocumentEnded(QString const& path);
    void documentsWritten();

    void setMonitorStatus(NxStatusRec status);
    void newStatusRecSub(SubRecording sub, NxStatusRec status, NxConf::NxConfProgRec const& programmed);
    void updateMonitorStatus();
    bool validateEnd();
    void initThreadJson();
    void buildHeaderFile();
    void writeJson();
    // The start documents, in the room held for them once it is given back.
    void writeStartDocuments();
    void writeStopFile();
    void manageError(NxErrorAcq code, QString const& path);
    void linkFrame();
    void unlinkFrame();
    QString base() const { return m_dir + m_programmed.getName(); }
    // The rooms held from the acceptance, from the sizes of the built documents: the stop
    // state's, and the start documents' (their marker, identity and settings, `others`).
    static uint64_t stopRoomSize(uint64_t stateSize) { return NxRecordingCampaign::stopReservationSize(stateSize, 1); }
    static uint64_t startRoomSize(uint64_t stateSize, uint64_t others)
    {
        return NxRecordingCampaign::stopReservationSize(stateSize, 4, others);
    }
    QString stopPath() const { return base() + QStringLiteral("_stop.mss"); }
    QString reservationPath() const { return stopPath() + QStringLiteral(".tmp"); }

    NxStatusRec m_status = RecIdle;
    NxErrorAcq m_error = ErrorNone;
    NxConf::NxConfProgMonitor m_programmed;
    // What the worker thread serializes into the start state: a copy taken when the build
    // is asked for, so that stops and sub-recording reports may change the programme meanwhile.
    NxConf::NxConfProgMonitor m_startState;
    // The programme as the first record found it: what the start state says.
    NxConf::NxConfProgMonitor m_recordedState;
    NxWriterReaderStorage::NxWriterIcp* m_folderMarker = nullptr;
    NxWriterReaderStorage::NxWriterIcp* m_campaignMarker = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_ssiWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_startWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_stopWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_confWriter = nullptr;
    NxWriterReaderStorage::NxWriter* m_reservationWriter = nullptr;
    NxWriterReaderStorage::NxWriter* m_startRoomWriter = nullptr;
    NxWriterReaderStorage::NxWriter* m_removalWriter = nullptr;
    std::unique_ptr<NxTools::NxThreadJsonBinary> m_thread;
    NxTools::NxWorkerJsonBinary* m_worker = nullptr;
    NxConf::NxConfSsiSerializer m_ssiSerializer;
    NxConf::NxConfMonitorSerializer m_monitorSerializer;
    QMap<QString, bool> m_pending;
    NxRecordingCampaign::StartDocuments m_startDocuments;
    bool m_documentsWritten = true;
    QObject* m_receiver = nullptr;
    NxProcessorSrcBase* m_linked = nullptr;
    QString m_folder;
    QString m_dir;
    Nx::NxTimeSpec m_lastTime;
    NxStatusRec m_sub[SUB_COUNT] = {RecIdle, RecIdle, RecIdle};
    bool m_removalPending = false;
    bool m_removing = false;
    bool m_building = false;
    // A sub-recording has recorded: the start documents are due.
    bool m_recorded = false;
    // The campaign folder was there before this session: a stop before the start files
    // leaves it in place.
    bool m_dirFound = false;
    // Room held on the card from the start acceptance: for the start documents until the
    // first record, for the stop state until every recording of the session has ended. A
    // card another file fills in the meantime still takes what lists the session. Both
    // wait in the kind folder; the stop's goes into the session's folder at the first record.
    NxRecordingCampaign::StopDocuments m_stopDocuments;
    NxRecordingCampaign::StartRoom m_startRoom;
};

} // namespace NxAcquisition
