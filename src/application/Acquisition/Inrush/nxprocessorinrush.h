#pragma once

#include "Acquisition/Inrush/nxinrushdetection.h"
#include "Acquisition/Inrush/nxwriterinrush.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Acquisition/nxstatusrec.h"
#include "Common/nxconnectfinished.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Serializers/nxconfinrushserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace NxTools {
class NxThreadJsonBinary;
class NxWorkerJsonBinary;
} // namespace NxTools
namespace NxWriterReaderStorage {
class NxWriter;
class NxWriterIcp;
class NxWriterJson;
class NxWriterJsonSuperHeaderInrush;
} // namespace NxWriterReaderStorage

namespace NxAcquisition {

class NxWriterInrushRMS;
class NxWriterInrushWaveForm;

// The inrush campaign: watches the half-cycle currents, opens a numbered capture folder
// for every inrush current with an RMS file and, in waveform mode, one waveform file per
// channel, counts the captures and stops at the programmed count, at the programmed stop
// or when a capture lasts too long. Also writes the campaign's marker, identity, state,
// settings and layout descriptor files.
class NxProcessorInrush : public NxConnectFinished, public NxProcessorSrcBase, public NxProcessorSinkBase {
    Q_OBJECT
public:
    NxProcessorInrush(NxProcessorSrcBase* source, QObject* parent, QObject* eventReceiver);
    ~NxProcessorInrush() override;

    int startInrush(NxConf::NxConfProgInrush& programmed, NxConf::NxConfInrush& settings, QString const& folder);
    bool stopInrush(NxConf::NxStopType const& stopType);
    void moveStopProgrammed(Nx::NxTimeSpec const& stop);
    bool process(NxFrame& frame) override;
    NxStatusRec statusInrush() const { return m_status; }
    // The inrush campaign announces no size estimate.
    static uint32_t calculateSizeHeaderFile(NxConf::NxConfInrush& settings);

signals:
    void startBuildSerializerJsonSignal();
    void startInrushSignal(Nx::NxTimeSpec trigger, QString captureFolder, NxConf::NxCurrentFilter channel,
                           uint32_t halfCycle);
    void stopInrushSignal(Nx::NxTimeSpec trigger, Nx::NxTimeSpec end, uint32_t halfCycle);
    void disconnectFrameInrushSignal();
    void newStatusRec(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);

public slots:
    void connectFinished() override;
    void errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false);
    void destroyInrushSlot(QObject* writer);
    void closeStaticFileSlot(QString path);
    void closeInrushFileSlot(QString path);
    void syncWriteFileSlot(QString path);
    void syncCreatDirSlot(QString path);
    void syncBuildJsonSlot();

private:
    void initThreadJson();
    void setStatusRec(NxStatusRec status);
    void buildHeaderFile();
    void writeJson();
    // The start documents, in the room held for them once it is given back.
    void writeStartDocuments();
    void writeStopFile();
    // The capture writers hand their requests on once the last start document is written.
    void releaseWriters();
    void startDocumentEnded(QString const& path);
    bool validateEndInrush();
    void manageErrorInrush(NxErrorAcq code, QString const& path);
    void inrushProcess(NxFrame& frame);
    void connectWriter(NxWriterInrush* writer);
    bool anyWriter() const;
    QString stopPath() const;
    QString reservationPath() const { return stopPath() + QStringLiteral(".tmp"); }
    // A capture file met by a close or an error; `cut`: the capture is not whole.
    void noteCaptureFile(QString const& path, bool cut);
    void removeCutCaptures();
    void captureFileGone(QString const& path);

    NxConf::NxConfProgInrush m_programmed;
    NxConf::NxConfInrush m_settings;
    QString m_kindFolder;
    QString m_campaignFolder;
    QString m_captureFolder;
    int32_t m_captureNumber = 1;
    int32_t m_capturesToEnd = 0;
    int32_t m_capturesToClose = 0;
    NxStatusRec m_status = RecIdle;
    NxErrorAcq m_errorCode = ErrorNone;
    NxWriterReaderStorage::NxWriterIcp* m_kindMarker = nullptr;
    NxWriterReaderStorage::NxWriterIcp* m_campaignMarker = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_ssiWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_startWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_stopWriter = nullptr;
    NxWriterReaderStorage::NxWriterJson* m_settingsWriter = nullptr;
    NxWriterReaderStorage::NxWriterJsonSuperHeaderInrush* m_rmsDescriptor = nullptr;
    NxWriterReaderStorage::NxWriterJsonSuperHeaderInrush* m_waveDescriptor = nullptr;
    NxTools::NxBinaryFiles::NxFrameBinary m_rmsLayout;
    NxTools::NxBinaryFiles::NxFrameBinary m_waveLayout;
    NxWriterReaderStorage::NxWriter* m_reservation = nullptr;
    NxWriterReaderStorage::NxWriter* m_startRoomWriter = nullptr;
    NxWriterReaderStorage::NxWriter* m_captureRemover = nullptr;
    // Each capture folder's files, the captures cut short, and the removals on their way.
    QMap<QString, QSet<QString>> m_captureFiles;
    QSet<QString> m_cutCaptures;
    QSet<QString> m_removals;
    std::unique_ptr<NxTools::NxThreadJsonBinary> m_thread;
    NxTools::NxWorkerJsonBinary* m_worker = nullptr;
    NxConf::NxConfSsiSerializer m_ssiSerializer;
    NxConf::NxConfInrushSerializer m_settingsSerializer;
    bool m_jsonPending = false;
    // The room of the stop document, held from the start documents until every file is closed,
    // and the stop that writes the document once the room is given back.
    NxRecordingCampaign::StopDocuments m_stopDocuments;
    // Room held on the card from the start acceptance for the start documents and the stop's
    // reservation, in the kind folder until the first record gives it back: a card another
    // file fills meanwhile still takes what lists the campaign.
    NxRecordingCampaign::StartRoom m_startRoom;
    // The first record came: the start documents are due.
    bool m_recorded = false;
    QMap<QString, NxStateFileInrush> m_stateFiles;
    NxRecordingCampaign::StartDocuments m_startDocuments;
    QMap<QString, unsigned char> m_captureFolders;
    unsigned char m_writersPerCapture = 1;
    QObject* m_eventReceiver = nullptr;
    Nx::NxTimeSpec m_lastFrameTime;
    float m_trigThreshold = 0.0f;
    float m_backThreshold = 0.0f;
    NxConf::NxDistributionSystem m_system{NxConf::DISTRIBUTION_3P_5W};
    NxConf::NxNominalFreq m_frequency{NxConf::NOMINAL_FREQ_50HZ};
    NxInrushDetection m_detector;
    uint32_t m_captureState = 0;
    Nx::NxTimeSpec m_triggerTime;
    Nx::NxTimeSpec m_frameTime;
    NxWriterInrushRMS* m_rmsWriter = nullptr;
    std::array<NxWriterInrushWaveForm*, 4> m_waveWriters{};
};

} // namespace NxAcquisition
