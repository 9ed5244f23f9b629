#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Capture/nxframebinary.h"
#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "FrameRaw/nxframe.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QMap>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <log4cplus/logger.h>

namespace NxConf {
class NxConfProgInrush;
}

namespace NxAcquisition {

// Length of the window recorded before the trigger.
inline constexpr Nx::NxTimeSpec Nx_INRUSH_DEFAULT_PRETRIG{0, 100000000};

// One announced capture.
struct NxInrushTrig {
    QString captureFolder; // with its final "/"
    int32_t ended = 0;     // 1 once its end is known
    NxConf::NxCurrentFilter channel{NxConf::CURRENT_FILTER_A1};
    Nx::NxTimeSpec windowStart;
    Nx::NxTimeSpec triggerTime;
    Nx::NxTimeSpec endTime;
    uint32_t triggerHalfCycle = 0;
    int32_t reserved = 0;
    uint32_t endHalfCycle = 0;
};

enum NxStateInrushWriter : int32_t {
    InrushWait = 0,    // no capture file open
    InrushRec = 1,     // a capture file is being written
    InrushEndRec = 2,  // the capture has ended, its file is being completed
    InrushStop = 3,    // stopping
    InrushFinished = 4 // finished emitted
};

// A capture or campaign file with a request in flight.
enum class NxStateFileInrush : int32_t { FileOpen = 0, FileWriting = 1, FileClosing = 2 };

// What the inrush capture files share: the frames of one stream are held for the
// pre-trigger window, and each announced capture becomes one file of fixed-size records
// from the frame holding the window start on, with its window positions, record count and CRCs
// in the header rewritten at the end. One capture file at a time; later ones wait.
class NxWriterInrush : public NxWriterReaderStorage::NxWriter, public NxProcessorSinkBase {
    Q_OBJECT
public:
    static constexpr int CONTAINERS = 10;
    static constexpr unsigned RECORDS_PER_CONTAINER = 5;
    static constexpr int PRIORITY = 3;

    NxWriterInrush(NxProcessorSrcBase* source, NxConf::NxConfProgInrush* programmed,
                   NxConf::NxDistributionSystem const& system, NxConf::NxNominalFreq const& frequency,
                   const char* extension, NxTools::NxBinaryFiles::NxMeasurementBinary kind,
                   unsigned int samplesPerBlock, QObject* parent);
    ~NxWriterInrush() override;

    bool process(NxFrame& frame) override;
    // Once per half-cycle frame, after it was pushed: the processor's clock.
    void endFrame1B(Nx::NxTimeSpec frameTime);
    void stop(bool flush);

    int getNbContainerFree() const;
    unsigned int recordSize() const { return m_layout.getAllSize(); }
    NxStateInrushWriter state() const { return m_state; }

public slots:
    void startInrush(Nx::NxTimeSpec trigger, QString captureFolder, NxConf::NxCurrentFilter channel,
                     uint32_t halfCycle);
    void stopInrush(Nx::NxTimeSpec trigger, Nx::NxTimeSpec end, uint32_t halfCycle);

    void open(QString const& name, unsigned long long size, bool allocate, bool truncate, bool checkSpace,
              QObject* requester = nullptr) override;
    void write(QString const& name, NxWriterReaderStorage::NxContainerStorage* buffer,
               QObject* requester = nullptr) override;
    void close(QString const& name, QObject* requester = nullptr, int finalLength = 0) override;
    void eventStorage(Nx::NxEvent* event) override;

protected:
    using Frames = std::vector<NxFrame>;

    virtual void init();
    void resetToRun();

    // Times of the first and last position of a record held by the frame.
    virtual bool getStartAndStop(NxFrame& frame, NxConf::NxCurrentFilter channel, Nx::NxTimeSpec& start,
                                 Nx::NxTimeSpec& stop) = 0;
    // The time after which the frame is no longer needed.
    virtual bool getStop(NxFrame& frame, Nx::NxTimeSpec& stop) = 0;
    virtual void buildFileName(QString const& captureFolder) = 0;
    virtual void setPayloadToContainer(NxFrame& frame, NxWriterReaderStorage::NxContainerStorage& container) = 0;
    virtual int16_t FindIndexRecordStart(NxFrame& frame, NxInrushTrig& capture) = 0;
    virtual int16_t FindIndexRecordTrigger(NxFrame& frame, NxInrushTrig& capture) = 0;
    virtual int16_t FindIndexRecordStop(NxFrame& frame, NxInrushTrig& capture) = 0;

    void logError(std::string const& line) const;
    void logWarning(std::string const& line) const;
    static std::string threadId();

    QString m_currentFile;
    NxConf::NxDistributionSystem m_system;
    NxConf::NxNominalFreq m_frequency;
    uint8_t m_blocksPerFrame = 10;
    uint32_t m_payloadOffset = 0;
    uint32_t m_payloadSize = 0;
    NxFrameRaw::NxFrameType m_expectedFrameType = NxFrameRaw::FRAME_NONE;
    log4cplus::Logger m_logger;

private:
    bool stopTime(NxFrame& frame, NxConf::NxCurrentFilter channel, Nx::NxTimeSpec* start, Nx::NxTimeSpec* stop);
    void startFirstQueued();
    void endFirstQueued(bool containing);
    void validateEndInrush();
    void freeFrames(size_t count);
    void TestFreeFrame();
    void EmptyContainer();
    void startRec(size_t index, NxInrushTrig& capture);
    bool askEndRec(size_t index, NxInrushTrig& capture, NxStateInrushWriter next);
    bool writeData(NxFrame& frame);
    void close();
    void failInternal();
    bool isRecordContainer(NxWriterReaderStorage::NxContainerStorage const* container) const;

    NxWriterReaderStorage::NxContainerStorage m_headerContainer{false};
    std::array<std::unique_ptr<NxWriterReaderStorage::NxContainerStorage>, CONTAINERS> m_recordContainers;
    int m_containerIndex = 0;
    Frames m_bufferedFrames;
    std::vector<NxInrushTrig> m_pendingTriggers;
    Nx::NxTimeSpec m_lastEndTime;
    NxTools::NxBinaryFiles::NxFrameBinary m_layout;
    NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile m_header;
    QMap<QString, NxStateFileInrush> m_fileStates;
    NxStateInrushWriter m_state = InrushWait;
    uint32_t m_recordsAppended = 0;
    uint32_t m_recordsWritten = 0;
    uint32_t m_payloadCrc = 0;
    QString m_extension;
    NxTools::NxBinaryFiles::NxMeasurementBinary m_kind;
    unsigned int m_samplesPerBlock;
    bool m_initialised = false;
};

} // namespace NxAcquisition
