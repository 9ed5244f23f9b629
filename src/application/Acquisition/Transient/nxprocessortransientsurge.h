#pragma once

#include "Acquisition/Tools/nxfifoframe.h"
#include "Acquisition/Transient/nxwritertransientsurge.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Acquisition/nxstatusrec.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxconnectfinished.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Capture/nxframesurgemeasure.h"
#include "Configuration/Capture/nxframetransientmeasure.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconftransient.h"
#include "Configuration/Serializers/nxconftransientserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QMap>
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
class NxWriterIcp;
class NxWriterJson;
class NxWriterJsonSuperHeader;
} // namespace NxWriterReaderStorage

namespace NxAcquisition {

class NxWriterSurge;
class NxWriterTransient;

// The transient-and-surge campaign: the frames the FPGA marks with a capture number become
// one capture writer each, up to the programmed count; sample frames stay queued (three a
// type) so that a capture also gets the frame before its trigger. The campaign's marker,
// identity, state, configuration and descriptor files are written here.
class NxProcessorTransientSurge : public NxConnectFinished, public NxProcessorSrcBase, public NxProcessorSinkBase {
    Q_OBJECT
public:
    NxProcessorTransientSurge(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr);
    ~NxProcessorTransientSurge() override;

    void startTransient(NxConf::NxConfProgTransient& programmed, NxConf::NxConfTransient& transient,
                        QString const& kindFolder, NxProcessorSrcBase* source);
    // What the campaign's start takes of the card from its acceptance to its first record, by
    // the sizes its documents are built to from the live configuration, each file with its
    // allocation unit: its kind's marker (counted whether or not the card has it) and the room
    // held for its start documents and its stop's reservation. Takes the configuration's
    // lock: called without it.
    static uint64_t startBytes(NxConf::NxConfProgTransient const& programmed);
    bool stop(NxConf::NxStopType const& stopType);
    void moveStopProgrammed(Nx::NxTimeSpec const& stop);
    NxStatusRec statusTransient() const { return m_status; }
    // The campaign runs inside a monitoring session whose documents are not all written: its
    // captures wait for sessionDocumentsWritten too.
    void awaitSessionDocuments() { m_startDocuments.awaitSession(); }
    uint32_t getNbTransientAndSurgeEventsDetected() const { return m_transientCreated + m_surgeCreated; }
    uint32_t getNbTransientAndSurgeEventsRecorded() const { return m_transientRecorded + m_surgeRecorded; }

    bool process(NxFrame& frame) override;

signals:
    void startBuildSerializerJsonSignal();
    void newStatusRec(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);

public slots:
    void sessionDocumentsWritten();
    void connectFinished() override;
    void errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false);
    void destroyWriterTransientSurgeSlot(QObject* writer);
    void closeStaticFileSlot(QString path);
    void syncCloseFileSlot(QString path);
    void syncCreatDirSlot(QString path);
    void syncBuildJsonSlot();

private:
    // What the end of a writer needs once the writer itself is gone.
    struct WriterRecord {
        NxWriterTransientType kind = WRITER_TRANSIENT;
        short capture = 0;
        int surges = 0;
        NxProcessorSink* sink = nullptr;
    };

    bool testFrame(NxFrameRaw::NxFrameType type) const;
    int sampleMask() const;
    void linkFrame();
    void unlinkFrame();
    void getStartAndStop(NxFrame const& frame, Nx::NxTimeSpec* start, Nx::NxTimeSpec* end) const;
    void manageFrame0x(NxFrame& frame);
    void manageNumCamp(NxFrame& frame, uint16_t capture);
    void manageFrameCapture(NxFrame& frame);
    NxWriterTransientSurge* creatWriterTransientSurge(uint16_t capture, bool transient, int surgeCount);
    void setStatusRec(NxStatusRec status);
    void manageError(NxErrorAcq code, QString const& path);
    void validateEnd();
    void buildHeaderFile();
    void initThreadJson();
    void initLayouts();
    // The capture layouts of a distribution system, in the descriptors' order.
    struct Layouts {
        NxTools::NxBinaryFiles::NxFrameBinary wave;
        NxTools::NxBinaryFiles::NxFrameBinary waveNeutral;
        NxTools::NxBinaryFiles::NxFrameBinary surgeWave;
        NxTools::NxTransient::NxFrameTransientMeasure meas;
        NxTools::NxTransient::NxFrameSurgeMeasure surgeMeas;
    };
    static void initLayouts(NxTools::NxBinaryFiles::NxFrameBinary* const (&layouts)[5],
                            NxConf::NxDistributionSystem system);
    // The room of the start documents: the state, and the markers, identity, settings and
    // `descriptors` layout descriptors in `others`.
    static uint64_t startRoomSize(uint64_t stateSize, int descriptors, uint64_t others)
    {
        return NxRecordingCampaign::stopReservationSize(stateSize, 5 + descriptors, others);
    }
    void writeJson();
    // The start documents, in the room held for them once it is given back.
    void writeStartDocuments();
    void writeStopFile();
    QString reservationPath() const;
    // The capture writers hand their requests on once the last start document is written.
    void startDocumentEnded(QString const& path);
    void releaseWriters();
    void releaseQueues();

    NxConf::NxConfProgTransient m_programmed;
    NxConf::NxConfTransient m_transient;
    NxStatusRec m_status = RecIdle;
    NxErrorAcq m_error = ErrorNone;
    uint32_t m_transientCreated = 0;
    uint32_t m_transientRecorded = 0;
    uint32_t m_surgeCreated = 0;
    uint32_t m_surgeRecorded = 0;
    QString m_kindFolder;
    QString m_folder;
    NxConf::NxDistributionSystem m_system{NxConf::DISTRIBUTION_3P_5W};
    NxConf::NxNominalFreq m_frequency{NxConf::NOMINAL_FREQ_50HZ};
    int m_cycles = 10;
    NxProcessorSrcBase* m_upstream = nullptr;
    std::array<std::unique_ptr<NxTools::NxFifoFrame>, 4> m_queues;
    Nx::NxTimeSpec m_lastFrameEnd;
    QMap<short, NxWriterTransient*> m_transients;
    QMap<short, NxWriterSurge*> m_surges;
    QMap<QObject*, WriterRecord> m_records;
    QMap<QString, int> m_pending;
    NxRecordingCampaign::StartDocuments m_startDocuments;
    bool m_jsonPending = false;
    // The room of the stop document, held from the start documents until every file is closed,
    // and the stop that writes the document once the room is given back.
    NxRecordingCampaign::StopDocuments m_stopDocuments;
    NxWriterReaderStorage::NxWriter* m_stopReservation = nullptr;
    // Room held on the card from the start acceptance for the start documents and the stop's
    // reservation, in the kind folder until the first record gives it back: a card another
    // file fills meanwhile still takes what lists the campaign.
    NxRecordingCampaign::StartRoom m_startRoom;
    NxWriterReaderStorage::NxWriter* m_startRoomWriter = nullptr;
    // The first record came: the start documents are due.
    bool m_recorded = false;
    NxWriterReaderStorage::NxWriterIcp* m_kindMarker = nullptr;
    NxWriterReaderStorage::NxWriterIcp* m_campaignMarker = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_ssiWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_startWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_stopWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_confWriter = nullptr;
    // Phase waveform, neutral waveform, surge waveform, transient measures, surge measures.
    std::array<NxWriterReaderStorage::NxWriterJsonSuperHeader*, 5> m_descriptors{};
    NxTools::NxBinaryFiles::NxFrameBinary m_waveLayout;
    NxTools::NxBinaryFiles::NxFrameBinary m_waveNeutralLayout;
    NxTools::NxBinaryFiles::NxFrameBinary m_surgeWaveLayout;
    NxTools::NxTransient::NxFrameTransientMeasure m_measLayout;
    NxTools::NxTransient::NxFrameSurgeMeasure m_surgeMeasLayout;
    NxConf::NxConfSsiSerializer m_ssiSerializer;
    NxConf::NxConfTransientSerializer m_transientSerializer;
    NxFileSystem::NxFileSystem m_fs;
    QObject* m_contextMgr = nullptr;
    std::unique_ptr<NxTools::NxThreadJsonBinary> m_thread;
    NxTools::NxWorkerJsonBinary* m_worker = nullptr;
};

} // namespace NxAcquisition
