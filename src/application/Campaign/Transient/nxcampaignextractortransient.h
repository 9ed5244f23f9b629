#pragma once

#include "Campaign/Transient/nxpayloadarray.h"
#include "Campaign/nxcampaignextractor.h"
#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxglobaltype.h"

#include <QByteArray>
#include <QVector>

#include <QJsonObject>

#include <array>
#include <cstdint>
#include <memory>

#include <log4cplus/logger.h>

namespace NxTools::NxTransient {
class NxFrameTransientMeasure;
class NxFrameSurgeMeasure;
} // namespace NxTools::NxTransient

namespace NxTools::NxBinaryFiles {
class NxFrameBinary;
}

namespace NxCamp {

class NxCampaignTransient;
struct NxTransientCaptureParamsStruct;

// The curves of one channel of a transient capture, in place in a retained ".ctw" payload,
// each array with the element count its layout gives. Samples come in blocks of 512, each
// with its scale factor, time stamp and sampling step.
struct NxTransientChannelData {
    int16_t present = 0;
    // Index of the first zero crossing; 0xFFFF none.
    NxPayloadArray<uint16_t> zeroCrossing;
    NxPayloadArray<int16_t> rawSamples;
    NxPayloadArray<float> scaleSamples;
    NxPayloadArray<int16_t> rawMin;
    NxPayloadArray<float> scaleMin;
    NxPayloadArray<int16_t> rawMax;
    NxPayloadArray<float> scaleMax;
    NxPayloadArray<Nx::NxTimeSpec> utcStep;
    NxPayloadArray<Nx::NxTimeSpec> utc;
    // Index of the trigger sample.
    NxPayloadArray<uint32_t> firstSample;
};

// The samples of one voltage-to-earth channel of a surge capture and their scale factor.
struct NxSamplesSurge {
    QVector<short> samples;
    float scale = 0.0f;
};

// Reads the binary files of one transient and surge campaign: the capture files of every
// capture (trigger channel and characteristics into the capture records), or the curve
// files of one capture (its channels' curves, or a surge's samples and time step).
class NxCampaignExtractorTransient : public NxCampaignExtractor {
    Q_OBJECT
public:
    // Earth channels of a surge capture, in the order of its records.
    enum SurgeChannel : int { SURGE_V1E = 0, SURGE_V2E = 1, SURGE_V3E = 2, SURGE_VNE = 3, SURGE_CHANNELS = 4 };

    NxCampaignExtractorTransient();
    ~NxCampaignExtractorTransient() override;

    // Index -1: the capture files of every capture; else the curve files of that capture.
    // Refused (false, nothing happens) unless idle or without a campaign.
    bool getTransientData(NxCampaignTransient* campaign, int captureIndex);
    // The 11 channel records, in NxContainer::ChannelIndex order.
    NxTransientChannelData const* extractedTransientData() const { return m_channels.data(); }
    // The four surge sample records, V1E first.
    NxSamplesSurge const* extractedTransientDataSurge() const { return m_surgeSamples.data(); }
    // Sampling period of the surge samples; (0, 0) until a surge curve file is read.
    Nx::NxTimeSpec surgeTimeStep() const { return m_surgeTimeStep; }

    NxReadIterator manageFileOpen(NxFileReader* reader) override;
    NxReadIterator manageFileRead(NxFileReader* reader) override;
    void clearExtractedData() override;
    // Every file is read once, its whole payload in one read.
    bool readsOnce(NxFileReader* reader) const override;
    // A file of a capture that fails is that capture's damage.
    bool keepsFileDamage(NxFileReader* reader) override;
    // The capture files of the others are read on; a capture's curves end with their damage.
    bool readsOnAfterDamage() const override;

    void manageGetTransientData(NxCampaignTransient* campaign);
    void manageGetTransientDataCurve(NxCampaignTransient* campaign, int index);

private:
    NxCampaignTransient* transientCampaign() const;
    // Each false marks the file failed.
    bool readTransientCapture(NxCampaignTransient* campaign, NxTransientCaptureParamsStruct* capture,
                              QByteArray payload);
    bool readSurgeCapture(NxCampaignTransient* campaign, NxTransientCaptureParamsStruct* capture, QByteArray payload);
    bool readTransientCurves(NxCampaignTransient* campaign, QString const& path, QByteArray const& payload);
    bool readSurgeCurves(NxCampaignTransient* campaign, QByteArray const& payload);
    bool extractSurgeChannel(NxTools::NxBinaryFiles::NxFrameBinary const& layout, QByteArray const& payload,
                             NxConf::GlobalType raw, NxSamplesSurge* out) const;
    void queueCaptureFile(NxCampaignTransient* campaign, QString const& path, bool always);
    // Records the damage of the file's capture, with a log line; no further read.
    NxReadIterator damaged(NxFileReader* reader, char const* reason);
    // A curve file the capture lacks is its damage, told once; the files it has are read on.
    void tellMissingCurveFile(NxCampaignTransient* campaign, NxTransientCaptureParamsStruct const* capture);

    // The layout of the capture files read from a campaign's descriptor, read again only when
    // the descriptor changes: its reading costs more than the capture file it decodes.
    template <typename Layout> struct CachedLayout {
        QJsonObject descriptor;
        bool known = false;
        std::unique_ptr<Layout> layout; // null when the descriptor does not read
    };
    template <typename Layout> static Layout* layoutOf(CachedLayout<Layout>& cache, QJsonObject const& descriptor);

    std::array<NxTransientChannelData, NxContainer::CHANNEL_COUNT> m_channels{};
    // Deep copies of the ".ctw" payloads the channel records point into; never written.
    QVector<QByteArray> m_retainedPayloads;
    std::array<NxSamplesSurge, SURGE_CHANNELS> m_surgeSamples{};
    Nx::NxTimeSpec m_surgeTimeStep = Nx::DEFAULT_TIME;
    // The curve files of one capture are read, not the capture files of all.
    bool m_curvePass = false;
    uint16_t m_fileMajor = 0;
    uint16_t m_fileMinor = 0;
    CachedLayout<NxTools::NxTransient::NxFrameTransientMeasure> m_ctcLayout;
    CachedLayout<NxTools::NxTransient::NxFrameSurgeMeasure> m_stcLayout;
    log4cplus::Logger m_logger;
};

} // namespace NxCamp
