#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Common/nxadvancedtimestamp.h"
#include "Configuration/Trend/nxframetrend.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "FrameRaw/nxframetype.h"
#include "WriterReaderStorage/Writer/nxwriterbinary.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace NxConf {
class NxConfTrend;
} // namespace NxConf
namespace NxTools {
class NxThreadJsonBinary;
class NxWorkerJsonBinary;
} // namespace NxTools
namespace NxWriterReaderStorage {
class NxWriterJsonBinary;
} // namespace NxWriterReaderStorage

namespace NxAcquisition {

enum NxStateFileWriterTrend : int32_t { FileOpen = 0, FileClosing = 1 };

// Writes the records of one trend frame type into numbered files of a period folder, with
// the record layout's descriptor beside them. Records go through a small ring of buffers
// to the storage thread, one write per buffer; a file is "NNNN.trd~" while open and
// "NNNN.trd" once closed.
class NxWriterTrend : public NxWriterReaderStorage::NxWriterBinary, public NxProcessorSinkBase {
    Q_OBJECT
public:
    enum State : int32_t { WaitingFirstFrame = 0, Writing = 1, Stopping = 2, Idle = 3 };

    NxWriterTrend(NxProcessorSrcBase* source, NxConf::NxConfTrend* configuration, NxFrameRaw::NxFrameType type,
                  NxConf::AggregationPeriod period, QString const& folder, QObject* parent = nullptr);
    ~NxWriterTrend() override;

    bool initWriterTrend(NxConf::NxConfTrend* configuration, NxFrameRaw::NxFrameType type,
                         NxConf::AggregationPeriod period, QString folder);
    bool process(NxFrame& frame) override;
    void stopWriter();
    // Whether the campaign's own start documents (its extremes layout among them) are on
    // the medium. Records wait for them and for this writer's descriptor: a cut never leaves a
    // record the reader cannot place. A writer left alone by its campaign waits only for its
    // descriptor.
    void setCampaignDescribed(bool described);
    // Deletes the closed files that end before the new start; answers with
    // syncRemoveFileTrend and the bytes freed.
    void removeFile(Nx::NxAdvancedTimeSpec const& newStart);

    uint32_t nbMaxFrame() const;
    double duringMaxTime() const;
    unsigned long long getSizeMax() const;
    uint32_t getSizeFrame() const { return m_recordSize; }
    static constexpr uint32_t getSizeMaxJsonFile() { return 1500000; }
    NxTools::NxTrend::NxFrameTrend& getFrameTrend() { return m_layout; }
    int getNbContainerFree() const;
    NxFrameRaw::NxFrameType frameType() const { return m_frameType; }

    // Full-file size of the frame type's records in files of the largest data part; fullDuring
    // (seconds), recordSize and records per file are written where asked.
    static uint32_t getSizeMaxFiletrdAndDuring(NxConf::NxConfTrend* configuration, NxFrameRaw::NxFrameType type,
                                               NxConf::AggregationPeriod period, double* fullDuring,
                                               uint32_t* recordSize, uint32_t* records);

    using NxWriterReaderStorage::NxWriter::close;
    using NxWriterReaderStorage::NxWriter::open;

signals:
    void syncRemoveFileTrend(uint64_t bytes, NxAcquisition::NxWriterTrend* writer);
    void syncCreatDirectory(QString path);
    void startBuildSerializerJsonBinary();

public slots:
    void closeSyncFileJson(QString path);
    void closeSyncFileBinary(QString path);
    void errorFileJson(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false);
    void removeSyncFile(QString path);
    void errorRemove(QString path, NxWriterReaderStorage::NxStorageMsgValue code);
    void syncBuildJsonDesc();
    void eventStorage(Nx::NxEvent* event) override;

private:
    // What a data file was planned to hold, for dating and sizing it when it is removed.
    struct PlannedFile {
        uint32_t records = 0;
    };
    // The header and footer of a file being closed, until its close completes.
    struct FileEnds {
        QByteArray headerBytes;
        QByteArray footerBytes;
        NxWriterReaderStorage::NxContainerStorage header{true};
        NxWriterReaderStorage::NxContainerStorage footer{true};
    };

    void buildWriterTrend();
    void initThreadJsonBinary();
    void startNewFile();
    bool writeData(NxFrame& frame);
    void sendBuffer();
    void ringWriteDone();
    void finishFile();
    // A data file a write failed in: cut back to the records the card took whole and left
    // open-named, which the reader reads as a file cut short; removed when it holds none.
    void keepWholeRecords(QString const& path);
    void validateEndWriterTrend();
    void releaseWhenReadable();
    void removalDone(QString const& path, bool removed);
    QString dataPath(uint32_t number, bool closed) const;
    uint32_t plannedRecords(uint32_t number) const;
    uint64_t plannedFileSize(uint32_t number) const;
    double plannedDuring(uint32_t number) const;

    NxTools::NxTrend::NxFrameTrend m_layout;
    uint32_t m_recordSize = 0;
    Nx::NxAdvancedTimeSpec m_start;
    std::vector<std::unique_ptr<NxWriterReaderStorage::NxContainerStorage>> m_ring;
    uint32_t m_index = 0;
    uint16_t m_count = 0;
    uint32_t m_perBuffer = 1;
    uint16_t m_inFlight = 0; // ring buffers handed to the storage thread
    // The header each file opens with (payload number still unknown), overwritten at close.
    NxWriterReaderStorage::NxContainerStorage m_openingHeader{true};
    unsigned char m_openingHeaderBytes[16] = {};
    NxWriterReaderStorage::NxWriterJsonBinary* m_descriptor = nullptr;
    NxWriterReaderStorage::NxWriter* m_removal = nullptr;
    QString m_folder;
    QString m_periodFolder;
    QString m_currentPath;
    QString m_descriptorPath;
    QMap<QString, NxStateFileWriterTrend> m_pending;
    State m_state = Idle;
    NxFrameRaw::NxFrameType m_frameType = NxFrameRaw::FRAME_NONE;
    NxConf::AggregationPeriod m_period = NxConf::AGGREGATION_NONE;
    uint32_t m_payloadNumber = 0;
    uint32_t m_crc = 0;
    uint32_t m_fileNumber = 1;
    uint32_t m_oldestFile = 1;
    QVector<uint32_t> m_removals;
    uint64_t m_removedBytes = 0;
    QVector<uint32_t> m_plan;
    uint32_t m_largestData = 0;
    std::vector<PlannedFile> m_files; // index = file number - 1
    std::map<QString, std::unique_ptr<FileEnds>> m_fileEnds;
    // Per data file not yet closed: its records the card took, counted until one of its
    // writes fails.
    QMap<QString, uint32_t> m_onCard;
    QSet<QString> m_failed;  // a write failed: its whole records are kept at its close
    QSet<QString> m_cutBack; // cut back to them: closed under its open name
    std::unique_ptr<NxTools::NxThreadJsonBinary> m_thread;
    NxTools::NxWorkerJsonBinary* m_worker = nullptr;
    bool m_descriptorPending = false;
    bool m_descriptorWritten = false;
    bool m_campaignDescribed = true;
};

} // namespace NxAcquisition
