#pragma once

#include "Campaign/nxcampaignextractor.h"
#include "Configuration/Capture/nxframebinary.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

#include <log4cplus/logger.h>

namespace NxCamp {

class NxCampaignInrush;
class NxInrushMinMax;

// One point of a curve page: the payload and the index in it of its first sample.
struct NxInrushPagePoint {
    int32_t payload;
    int32_t index;
};

// A page of an inrush curve, filled by the inrush screen; the extractor moves its payload
// counters while it reads the page.
struct NxInrushCurvesParams {
    static constexpr int32_t END_OF_PAGE = 0xFFFF;
    static constexpr int POINTS = 512;

    int32_t firstPayload = 0;
    int32_t lastPayload = 0;
    int32_t currentPayload = 0;
    int32_t pointsFilled = 0;
    int32_t sampleCount = 0;
    int32_t step = 1;
    int32_t maxStep = 1;
    int32_t cyclesPerPayload = 10;
    // 4 the RMS curve; for a waveform file its channel (1, 2, 3, or 0 for N).
    int8_t curveKind = 4;
    int8_t filesLeft = 0;
    // POINTS + 1 entries; the one after the last point holds END_OF_PAGE twice.
    NxInrushPagePoint* pageTable = nullptr;
};

// What the bytes of the next read of an inrush file are (the file reader's user data).
enum NxInrushReadStep : int {
    ReadHeader = 0,
    ReadRmsHeader = 1,
    ReadRmsStart = 2,
    ReadRmsStop = 3,
    ReadRmsTrigger = 4,
    ReadRmsData = 5,
    ReadWaveHeader = 6,
    ReadWaveStart = 7,
    ReadWaveStop = 8,
    ReadWaveTrigger = 9,
    ReadWaveData = 10,
    // Refused as too large: its error is told, its close ends nothing more.
    ReadRefused = 11
};

// Reads the captures of an inrush campaign: their characteristics (payload positions,
// start, trigger and end times of each curve) from the headers and three payloads of
// their files, and the up to 512 points of one RMS or waveform page with, on the first
// full read, the capture's significant measures. Every value taken from the card that
// indexes a payload is checked against the bytes read: a file that points outside fails.
class NxCampaignExtractorInrush : public NxCampaignExtractor {
    Q_OBJECT
public:
    static constexpr int BUFFERS = 25;
    static constexpr int BUFFER_ENTRIES = 514;
    static constexpr unsigned long long MAX_PAYLOAD_BYTES = 150000000ULL;

    NxCampaignExtractorInrush();
    ~NxCampaignExtractorInrush() override;

    // The payload layout of the view about to be read (0 RMS, 1 waveform).
    void initFrameBinary(NxTools::NxBinaryFiles::NxMeasurementBinary kind);
    void abort();
    // With params: the page of that capture; without: the missing characteristics of
    // every capture. Ignored unless idle.
    void manageGetInrushData(NxCampaignInrush* campaign, NxInrushCurvesParams* params, short capture);
    // The characteristics still missing, but for the files already refused: a reading that
    // stopped on a file it could not read goes on with the others.
    void resumeInrushCaptureData(NxCampaignInrush* campaign);

    NxReadIterator manageFileOpen(NxFileReader* reader) override;
    NxReadIterator manageFileRead(NxFileReader* reader) override;
    bool flushData() override;
    void clearExtractedData() override;
    void removeFileReader(unsigned int index, bool openNext) override;
    // A file of a capture that the reader could not place or the storage could not read is
    // that capture's damage.
    bool keepsFileDamage(NxFileReader* reader) override;

    // The 25 curve buffers of the page, BUFFER_ENTRIES doubles each.
    QVector<double*> measures;

private:
    NxCampaignInrush* inrush() const;
    bool getInrushCaptureData(NxCampaignInrush* campaign);
    bool getInrushCurvesData(short capture, NxCampaignInrush* campaign);
    NxReadIterator initInrushReader(NxCampaignInrush* campaign, NxFileReader* reader, NxInrushReadStep step);
    NxReadIterator readHeaderRest(NxCampaignInrush* campaign, NxFileReader* reader, bool rms);
    NxReadIterator readCurveData(NxCampaignInrush* campaign, NxFileReader* reader, NxInrushReadStep step);
    bool updateMeasurePointers(uint8_t* payload, int size, void** pointers, NxInrushReadStep step);
    // The page is done; stampsRight goes false when a sample's time stamp cannot be right.
    bool getInrushData(void** pointers, NxCampaignInrush* campaign, NxInrushReadStep step, bool* stampsRight);
    bool getRmsMeasures(void** pointers);
    bool getWaveMeasures(void** pointers, NxCampaignInrush* campaign, bool* stampsRight);
    void getRmsSignificantMeasures(void** pointers, NxCampaignInrush* campaign);
    void getWaveSignificantMeasures(void** pointers, NxCampaignInrush* campaign);
    // False when a sample's time stamp cannot be right.
    bool getAMinMax(int start, int count, void** pointers, NxInrushMinMax& acc) const;
    bool getVMinMax(int start, int count, void** pointers, NxInrushMinMax& acc) const;
    // The stamp at a byte of the payload read; false when it does not lie inside.
    static bool stampAt(QByteArray const& payload, long long at, Nx::NxTimeSpec* out);
    bool rmsStamp(NxCampaignInrush* campaign, QByteArray const& payload, int sample, Nx::NxTimeSpec* out) const;
    bool waveStamp(NxCampaignInrush* campaign, QByteArray const& payload, int sample, Nx::NxTimeSpec* out) const;
    NxReadIterator payloadRead(NxFileReader* reader, long long payload, NxInrushReadStep step) const;
    NxReadIterator fail(NxFileReader* reader, char const* why);
    void allocateMeasures();

    NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile m_inrushHeader;
    NxInrushCurvesParams* m_curveParams = nullptr;
    std::unique_ptr<NxTools::NxBinaryFiles::NxFrameBinary> m_recordLayout;
    std::unique_ptr<double[]> m_measureBlock;
    // The extraction under way asked for a page (not only characteristics).
    bool m_pageRequested = false;
    bool m_leaveRefused = false;
    // Values per payload of the file being read.
    int m_valuesPerPayload = 0;
    // A payload copied here when its bytes are not aligned for its values.
    std::vector<double> m_aligned;
    log4cplus::Logger m_logger;
};

} // namespace NxCamp
