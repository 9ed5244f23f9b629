#pragma once

#include "Acquisition/Alarm/nxalarmtarget.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Acquisition/nxstatusrec.h"
#include "Common/nxconnectfinished.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Serializers/nxconfalarmserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <cstdint>

namespace NxConf {
class NxStopType;
} // namespace NxConf
namespace NxWriterReaderStorage {
class NxWriter;
class NxWriterIcp;
class NxWriterJson;
} // namespace NxWriterReaderStorage

namespace NxAcquisition {

class NxAlarmDetection;
class NxWriterAlarm;

// The alarm campaign: waits for its programmed start, feeds the frames of its window to the
// alarm detection, tells the screens of every alarm that becomes active, logs every ended
// alarm in the campaign's event log and writes the marker, identity, state and settings
// documents. It stops at the programmed stop, at its maximum number of alarms, at shutdown
// or on request, and finishes once every file is closed and the log writer is gone.
class NxProcessorAlarm : public NxConnectFinished, public NxProcessorSrcBase, public NxProcessorSinkBase {
    Q_OBJECT
public:
    static constexpr int STORAGE_PRIORITY = 25;

    NxProcessorAlarm(NxProcessorSrcBase* source, QObject* parent, QObject* receiver);
    ~NxProcessorAlarm() override;

    bool startAlarm(NxConf::NxConfProgAlarm const& programmed, QString const& folder);
    // What the alarm's start takes of the card from its acceptance to its first record, by
    // the sizes its documents are built to from the live configuration, each file with its
    // allocation unit: its kind's marker (counted whether or not the card has it) and the room
    // held for its start documents, their stop reservations and its event log's first room.
    // Takes the configuration's lock: called without it.
    static uint64_t startBytes(NxConf::NxConfProgAlarm const& programmed);
    // The campaign runs inside a monitoring session whose documents are not all written: its
    // log waits for sessionDocumentsWritten too.
    void awaitSessionDocuments() { m_startDocuments.awaitSession(); }
    bool stopAlarm(NxConf::NxStopType const& stopType);
    bool process(NxFrame& frame) override;
    void moveStopProgrammed(Nx::NxTimeSpec const& stop);
    NxStatusRec statusAlarm() const { return m_status; }

    void setAlarmConf(unsigned char slot, NxConf::NxAlarmParameters const& parameters);
    void setNominalFreq(NxConf::NxNominalFreq const& frequency);
    void setHarmonicRatioRef(NxConf::NxHarmRatiosRef const& reference);
    void setDistributionSystem(NxConf::NxDistributionSystem const& system);
    NxConf::NxNominalFreq nominalFreq() const;
    NxConf::NxHarmRatiosRef harmonicRatioRef() const;
    NxConf::NxDistributionSystem distributionSystem() const;

    bool event(QEvent* event) override;

signals:
    void newStatusRec(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
    void disconnectAllFrameAlarm();

public slots:
    void sessionDocumentsWritten();
    void connectFinished() override;
    void newStartAlarm(NxAcquisition::NxAlarmTarget target);
    void newAlarm(NxAcquisition::NxAlarmTarget target);
    void errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false);
    void closeSlotFileStatic(QString path);
    void removeSlotFileStatic(QString path);
    void destroyedAlarm(QObject* object);

private:
    void setStatusRec(NxStatusRec status);
    int BuildHeaderFile();
    // The start documents once their room is given back; a stop that came meanwhile follows.
    void writeStartDocuments();
    // The start room for documents of these sizes and an event log of `detectors` records.
    static uint64_t startRoomSize(uint64_t settingsSize, uint64_t stateSize, uint64_t others, int detectors);
    // The event log's requests go on once the last start document is written.
    void startDocumentEnded(QString const& path);
    void releaseLog();
    bool validateEndAlarm();
    void ManageErrorAlarm(NxErrorAcq code, QString const& path);
    void writeStopFiles();
    void reservationRemoved(QString const& reserved);
    // Once the reservations are gone and the log closed.
    void writeStopDocuments();
    // A start document, then the reservation of its stop document: three times its size and
    // the extra bytes.
    int writeStartDocument(NxWriterReaderStorage::NxWriterJson& writer,
                           NxSerializer::NxObjectSerializer const& document, QString const& path,
                           QString const& stopPath, uint64_t extra = 0);

    NxStatusRec m_status = RecIdle;
    NxErrorAcq m_error = ErrorNone;
    NxConf::NxConfProgAlarm m_programmed;
    NxConf::NxConfSsiSerializer m_ssiSerializer;
    NxConf::NxConfAlarmSerializer m_alarmSerializer;
    NxWriterReaderStorage::NxWriterIcp* m_kindMarker = nullptr;
    NxWriterReaderStorage::NxWriterIcp* m_campaignMarker = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_ssiWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_startStateWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_stopStateWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_startSettingsWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_stopSettingsWriter = nullptr;
    NxWriterReaderStorage::NxWriter* m_stopStateReservation = nullptr;
    NxWriterReaderStorage::NxWriter* m_stopSettingsReservation = nullptr;
    NxWriterReaderStorage::NxWriter* m_startRoomWriter = nullptr;
    QObject* m_receiver = nullptr;
    QMap<QString, bool> m_pending;
    NxRecordingCampaign::StartDocuments m_startDocuments;
    // Reservations whose removal is queued and not yet done.
    QSet<QString> m_removals;
    NxAlarmDetection* m_detection = nullptr;
    QString m_kindFolder;
    QString m_folder;
    NxWriterAlarm* m_writer = nullptr;
    Nx::NxTimeSpec m_last;
    uint32_t m_alarmCount = 0;
    // The maximum was reached while the detection was running through a frame: the stop
    // comes once the frame is through, not from inside the detection.
    bool m_inDetection = false;
    bool m_maxReached = false;
    // The stop documents are to be written at this stop.
    bool m_stopDocumentsDue = false;
    // A stop came while the start documents waited for their room: its files follow them.
    bool m_stopFilesWaiting = false;
    // Room held on the card from the start acceptance for the start documents and their stop
    // reservations: a card another file fills before the first record still takes what
    // lists the campaign. It waits in the kind folder and is given back at the first record.
    NxRecordingCampaign::StartRoom m_startRoom;
};

} // namespace NxAcquisition
