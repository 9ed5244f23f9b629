#pragma once

#include "Acquisition/Inrush/nxwriterinrush.h"
#include "ConfigurationEnums/nxchannel.h"
#include "FrameRaw/nxblockclock.h"

namespace NxAcquisition {

// The waveform file of one channel of a capture ("L1.icw" to "N.icw"): one record per
// sample frame of the channel, its two signals' samples and its block times; positions
// are sample numbers. Links itself to the frame source for its sample frames.
class NxWriterInrushWaveForm : public NxWriterInrush {
    Q_OBJECT
public:
    static constexpr unsigned PAYLOAD_SIZE = 74016;
    static constexpr unsigned TIME_SIZE = 192;

    NxWriterInrushWaveForm(NxProcessorSrcBase* source, NxConf::NxConfProgInrush* programmed,
                           NxConf::NxChannel const& channel, NxConf::NxDistributionSystem const& system,
                           NxConf::NxNominalFreq const& frequency, QObject* parent = nullptr);
    ~NxWriterInrushWaveForm() override;

    NxConf::NxChannel channel() const { return m_channel; }
    // The sample nearest to t (a block's stamp is the time of its sample 511), kept within
    // the record: its first sample for a time before it, its last for one after it.
    int16_t timeToIndex(NxFrame& frame, Nx::NxTimeSpec const& t) const;

protected:
    void init() override;
    bool getStartAndStop(NxFrame& frame, NxConf::NxCurrentFilter channel, Nx::NxTimeSpec& start,
                         Nx::NxTimeSpec& stop) override;
    bool getStop(NxFrame& frame, Nx::NxTimeSpec& stop) override;
    void buildFileName(QString const& captureFolder) override;
    void setPayloadToContainer(NxFrame& frame, NxWriterReaderStorage::NxContainerStorage& container) override;
    int16_t FindIndexRecordStart(NxFrame& frame, NxInrushTrig& capture) override;
    int16_t FindIndexRecordTrigger(NxFrame& frame, NxInrushTrig& capture) override;
    int16_t FindIndexRecordStop(NxFrame& frame, NxInrushTrig& capture) override;

private:
    NxFrameRaw::NxBlockClock clock(NxFrame const& frame) const;
    Nx::NxTimeSpec const* getTimeStamping(NxFrame const& frame) const;
    Nx::NxTimeSpec const* getTimeStep(NxFrame const& frame) const;

    NxConf::NxChannel m_channel;
    uint32_t m_timeOffset = 0;
    uint32_t m_timeSize = TIME_SIZE;
    bool m_linked = false;
};

} // namespace NxAcquisition
