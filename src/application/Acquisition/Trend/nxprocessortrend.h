#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Acquisition/nxstatusrec.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxconnectfinished.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Serializers/nxconftrendserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/Trend/nxframetrendminmax.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace NxConf {
class NxStopType;
} // namespace NxConf
namespace NxTools {
class NxThreadJsonBinary;
class NxWorkerJsonBinary;
} // namespace NxTools
namespace NxWriterReaderStorage {
class NxWriter;
class NxWriterBinary;
class NxWriterIcp;
class NxWriterJson;
class NxWriterJsonBinary;
} // namespace NxWriterReaderStorage

namespace NxAcquisition {

class NxWriterTrend;

// The trend campaign: one data writer per programmed trend frame type, the campaign's
// minima and maxima, and its marker, identity, state, configuration and min/max files. The
// space of the whole programmed duration is reserved on the SD card before recording.
class NxProcessorTrend : public NxConnectFinished, public NxProcessorSrcBase, public NxProcessorSinkBase {
    Q_OBJECT
public:
    NxProcessorTrend(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr);
    ~NxProcessorTrend() override;

    bool startTrend(NxConf::NxConfProgTrend& programmed, NxConf::NxConfTrend& trend, QString const& kindFolder);
    // The campaign runs inside a monitoring session whose documents are not all written: its
    // records wait for sessionDocumentsWritten too.
    void awaitSessionDocuments() { m_startDocuments.awaitSession(); }
    bool stopTrend(NxConf::NxStopType const& stopType);
    bool process(NxFrame& frame) override;
    NxStatusRec statusTrend() const { return m_status; }
    bool moveStartTrend(Nx::NxTimeSpec const& newStart);
    bool moveStopTrendProgmmed(NxConf::NxConfProgTrend& newSettings, Nx::NxTimeSpec* result);

    // Whether the programmed trend fits on the SD card: its estimated size, and when it does
    // not fit the duration that would (either pointer may be null). The size counts what its
    // start writes (startBytes) and `alongside`, what other starts write with it (a session's).
    static bool DuringToSize(NxConf::NxConfProgTrend& programmed, NxConf::NxConfTrend& trend, uint64_t* size,
                             Nx::NxTimeSpec* duration, uint64_t alongside = 0);
    uint32_t CalculateSizeHeaderFile(NxConf::NxConfTrend& trend);
    // What the trend's start takes of the card from its acceptance, besides its records and
    // documents, by the sizes its documents are built to from the programme and set-up, each
    // file with its allocation unit: its kind's marker (counted whether or not the card has
    // it; the estimated size holds it too) and the room held for its stop documents.
    static uint64_t startBytes(NxConf::NxConfProgTrend const& programmed, NxConf::NxConfTrend const& trend);
    // The room held for its start documents until its first record. It lies in the estimated
    // size's allowance for the documents, but other starts beside it (a session's) meet it on
    // the card. Takes the configuration's lock: called without it.
    static uint64_t startRoomBytes(NxConf::NxConfProgTrend const& programmed, NxConf::NxConfTrend const& trend);

signals:
    void disconnectAllFrameTrend(uint16_t mask);
    void startBuildSerializerJson();
    void newStatusRec(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& end);

public slots:
    void sessionDocumentsWritten();
    void connectFinished() override;
    void errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false);
    void destroyedTrend(QObject* writer);
    void closeSlotFileStatic(QString path);
    void syncRemoveFileTrend(uint64_t bytes, NxAcquisition::NxWriterTrend* writer);
    void syncWriteFile(QString path);
    void syncCreatDir(QString path);
    void syncBuildJson();

private:
    void setStatusRec(NxStatusRec status);
    void ManageErrorTrend(NxErrorAcq code, QString const& path);
    void validateEndTrend();
    void BuildHeaderFile();
    void initThreadJson();
    void writeJson();
    // Releases the writers' records once the last start document is written.
    void startDocumentEnded(QString const& path);
    void describeWriters();
    void writeStopFiles();
    QString reservationPath() const;
    // The rooms held from the acceptance, from the sizes of the built documents: the stop
    // documents' (the state and the extremes), the start documents' (the state, and the
    // markers, identity, settings and `writers` + 1 layout descriptors in `others`).
    // The layout of the campaign's minima and maxima for a set-up.
    static void extremesOf(NxConf::NxConfTrend const& trend, NxTools::NxTrend::NxFrameTrendMinMax* extremes);
    // The data writers a programme makes: one per frame type it lists.
    static int writersOf(NxConf::NxConfProgTrend const& programmed);
    static uint64_t stopRoomSize(uint64_t stateSize, uint64_t extremesSize)
    {
        return NxRecordingCampaign::stopReservationSize(stateSize, 2, extremesSize);
    }
    static uint64_t startRoomSize(uint64_t stateSize, int writers, uint64_t others)
    {
        return NxRecordingCampaign::stopReservationSize(stateSize, 5 + writers, others);
    }
    QString startRoomPath() const;
    void reserve(QString const& path, uint64_t size, bool checkSpace);
    void reservationRemoved(QString const& path);
    // The start documents, in the room held for them once it is given back.
    void writeStartDocuments();
    uint64_t bytesFor(double seconds, bool shrinking) const;
    double byteRate() const;
    bool anyWriter() const;

    NxErrorAcq m_error = ErrorNone;
    std::array<NxWriterTrend*, 8> m_writers{};
    NxTools::NxTrend::NxFrameTrendMinMax m_minMax;
    // The same layout without records: all the ".tred" builder reads.
    NxTools::NxTrend::NxFrameTrendMinMax m_minMaxLayout;
    NxConf::NxConfProgTrend m_programmed;
    NxConf::NxConfTrend m_trend;
    NxWriterReaderStorage::NxWriterIcp* m_kindMarker = nullptr;
    NxWriterReaderStorage::NxWriterIcp* m_campaignMarker = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_ssiWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_startWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_stopWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_confWriter = nullptr;
    NxWriterReaderStorage::NxWriterBinary* m_minMaxWriter = nullptr;
    NxWriterReaderStorage::NxWriterJsonBinary* m_minMaxDescriptor = nullptr;
    NxWriterReaderStorage::NxContainerStorage m_minMaxPayload{true};
    QMap<QString, bool> m_pending;
    NxRecordingCampaign::StartDocuments m_startDocuments;
    Nx::NxAdvancedTimeSpec m_lastFrameTime;
    NxConf::NxConfSsiSerializer m_ssiSerializer;
    NxConf::NxConfTrendSerializer m_trendSerializer;
    NxStatusRec m_status = RecIdle;
    QString m_kindFolder;
    QString m_folder;
    QObject* m_contextMgr = nullptr;
    uint16_t m_lowestType = 15;
    int8_t m_removing = 0;
    std::unique_ptr<NxTools::NxThreadJsonBinary> m_thread;
    NxTools::NxWorkerJsonBinary* m_worker = nullptr;
    bool m_jsonPending = false;
    // Room held on the card from before the first record: for the start documents until
    // they are written, for the stop state and the extremes until every data file is
    // closed. A card another file fills in the meantime still takes what makes the
    // campaign readable.
    NxWriterReaderStorage::NxWriter* m_stopReservation = nullptr;
    QSet<QString> m_reservations;
    bool m_reservationRemoving = false;
    QString m_stopRoom;
    QString m_startRoom;
    bool m_startRoomDue = false;
    // The start documents go into the room held for them.
    bool m_startRoomHeld = false;
    bool m_recorded = false;
    // The stop documents go on the card once every data file is closed under its name.
    bool m_stopFilesDue = false;
};

} // namespace NxAcquisition
