/*
 * Records the raw samples of one channel for an inrush capture and finds the sample nearest to a
 * given time. init picks the frame type from the channel and links to it at the source, and the
 * destructor undoes that link. A record is the sample payload followed by the frame's time block.
 * Time lookups go through a block clock built afresh from the stamps and steps inside the frame,
 * and its half steps set both the frame's limits and the choice of block.
 */
#include "Acquisition/Inrush/nxwriterinrushwaveform.h"

#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlog.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"
#include "FrameRaw/nxblockclock.h"
#include "FrameRaw/nxframeraw0x.h"

#include <algorithm>
#include <cstddef>

namespace NxAcquisition {

namespace {

constexpr unsigned tc_c_inrushWaveSamplesPerBlock = 512;

bool inrushWaveNoNeutral(NxConf::NxDistributionSystem const& system)
{
    return system.value() == NxConf::DISTRIBUTION_SPLIT_2W || system.value() == NxConf::DISTRIBUTION_3P_3W;
}

} // namespace

NxWriterInrushWaveForm::NxWriterInrushWaveForm(NxProcessorSrcBase* source, NxConf::NxConfProgInrush* programmed,
                                               NxConf::NxChannel const& channel,
                                               NxConf::NxDistributionSystem const& system,
                                               NxConf::NxNominalFreq const& frequency, QObject* parent)
    : NxWriterInrush(source, programmed, system, frequency, ".icw", NxTools::NxBinaryFiles::InrushWaveform,
                     tc_c_inrushWaveSamplesPerBlock, parent),
      m_channel(channel)
{
    setProcessorName("NxWriterInrushWaveForm");
    init();
}

NxWriterInrushWaveForm::~NxWriterInrushWaveForm()
{
    if (m_linked && source())
        source()->unlink(m_expectedFrameType, *this);
}

void NxWriterInrushWaveForm::init()
{
    NxWriterInrush::init();
    const int c = int(m_channel.value());
    if (c >= NxConf::CHANNEL_L1 && c <= NxConf::CHANNEL_N) {
        // Relies on channel and frame type numbers running in step, one apart, from L1 up to N.
        m_expectedFrameType = NxFrameRaw::NxFrameType(c - 1);
        if (!m_linked && source())
            m_linked = source()->link(m_expectedFrameType, *this);
    } else {
        logError(fmt::format("func {},thread ID {} the channel {} is not supported", Q_FUNC_INFO, threadId(), c));
    }
    const int s = int(m_system.value());
    if (s >= NxConf::DISTRIBUTION_1P_2W && s <= NxConf::DISTRIBUTION_3P_5W) {
        const NxConf::NxGlobalType measure(inrushWaveNoNeutral(m_system) ? NxConf::GT_AxRawSamples
                                                                         : NxConf::GT_VxRawSamples);
        NxFrameRaw::NxFrameType type = NxFrameRaw::FRAME_NONE;
        uint32_t offset = 0;
        NxFrameSomType som = FRAME_SOM_NONE;
        // Of the values this call fills in, only the offset is kept; the frame type to link was
        // already settled by the channel.
        NxTools::NxTrend::MeasToFrameOffset(measure, m_channel, NxConf::NxPeriod(NxConf::PERIOD_10_12C), m_frequency, 0,
                                            NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_FUNDAMENTAL), m_system,
                                            &type, &offset, &som, NxConf::HARMONIC_RAPPORT_RATIO, nullptr, nullptr,
                                            nullptr);
        m_payloadOffset = offset;
        m_payloadSize = PAYLOAD_SIZE;
    }
    // 0B and 0C share the offset of 0A, while 0D has its own. getTimeStamping makes the same
    // split, so the two must change together.
    m_timeOffset = m_expectedFrameType == NxFrameRaw::FRAME_0D
                       ? uint32_t(offsetof(NxFrameRaw::NxFrameRaw0D, LxUtcSamples))
                       : uint32_t(offsetof(NxFrameRaw::NxFrameRaw0A, LxUtcSamples));
    m_timeSize = TIME_SIZE;
    resetToRun();
}

// The result points into the frame's own data, so it must not outlive it. Another frame type gives
// null.
Nx::NxTimeSpec const* NxWriterInrushWaveForm::getTimeStamping(NxFrame const& frame) const
{
    auto const* data = static_cast<unsigned char const*>(frame.data());
    switch (frame.frameType()) {
    case NxFrameRaw::FRAME_0A:
    case NxFrameRaw::FRAME_0B:
    case NxFrameRaw::FRAME_0C:
        return reinterpret_cast<Nx::NxTimeSpec const*>(data + offsetof(NxFrameRaw::NxFrameRaw0A, LxUtcSamples));
    case NxFrameRaw::FRAME_0D:
        return reinterpret_cast<Nx::NxTimeSpec const*>(data + offsetof(NxFrameRaw::NxFrameRaw0D, LxUtcSamples));
    default:
        logError(fmt::format("func {},thread ID {} the channel {} is not supported", Q_FUNC_INFO, threadId(),
                             int(m_channel.value())));
        return nullptr;
    }
}

Nx::NxTimeSpec const* NxWriterInrushWaveForm::getTimeStep(NxFrame const& frame) const
{
    Nx::NxTimeSpec const* times = getTimeStamping(frame);
    // The steps start CYCLES entries after the first stamp, whatever number of blocks is in use.
    return times ? times + NxFrameRaw::NxFrameSample::CYCLES : nullptr;
}

NxFrameRaw::NxBlockClock NxWriterInrushWaveForm::clock(NxFrame const& frame) const
{
    return NxFrameRaw::NxBlockClock(getTimeStamping(frame), getTimeStep(frame), m_blocksPerFrame);
}

// A frame reaches half a step past its first and its last samples: a time belongs to the
// frame that holds its nearest sample.
bool NxWriterInrushWaveForm::getStartAndStop(NxFrame& frame, NxConf::NxCurrentFilter channel, Nx::NxTimeSpec& start,
                                             Nx::NxTimeSpec& stop)
{
    Q_UNUSED(channel)
    const NxFrameRaw::NxBlockClock c = clock(frame);
    Nx::NxTimeSpec first;
    long long half = 0;
    // getStop comes last and writes only on success, so on false neither output has been touched.
    if (!c.sampleTime(0, 0, &first) || !c.halfStep(0, &half) || !getStop(frame, stop))
        return false;
    // With samples 40 apart, a first sample at 1000 gives a start of 980, and a last one at 5000
    // gives a stop of 5020, exactly where a following frame with its first sample at 5040 starts.
    start = first - half;
    return true;
}

bool NxWriterInrushWaveForm::getStop(NxFrame& frame, Nx::NxTimeSpec& stop)
{
    const NxFrameRaw::NxBlockClock c = clock(frame);
    const int last = m_blocksPerFrame - 1;
    long long half = 0;
    if (!c.halfStep(last, &half))
        return false;
    stop = c.stamp(last) + half;
    return true;
}

void NxWriterInrushWaveForm::buildFileName(QString const& captureFolder)
{
    static const char* const names[] = {"L1.icw", "L2.icw", "L3.icw", "N.icw"};
    const int c = int(m_channel.value());
    if (c >= NxConf::CHANNEL_L1 && c <= NxConf::CHANNEL_N) {
        m_currentFile = captureFolder + QLatin1String(names[c - 1]);
    } else {
        logError(fmt::format("func {},thread ID {} the channel {} is not supported", Q_FUNC_INFO, threadId(), c));
        m_currentFile = captureFolder;
    }
}

void NxWriterInrushWaveForm::setPayloadToContainer(NxFrame& frame, NxWriterReaderStorage::NxContainerStorage& container)
{
    auto const* data = static_cast<unsigned char const*>(frame.data());
    // The order is the record layout: samples first, then times. Both offsets were set by init and
    // hold for the expected frame type only.
    container.append(data + m_payloadOffset, m_payloadSize);
    container.append(data + m_timeOffset, m_timeSize);
}

// The nearest sample to t: in the first block that reaches half a step past its stamp.
int16_t NxWriterInrushWaveForm::timeToIndex(NxFrame& frame, Nx::NxTimeSpec const& t) const
{
    const NxFrameRaw::NxBlockClock c = clock(frame);
    // Highest sample index of the frame: 10 blocks of 512 give 5119. The int16_t result has room
    // for up to 64 blocks.
    const long long last = (long long)(m_blocksPerFrame) * tc_c_inrushWaveSamplesPerBlock - 1;
    for (int i = 0; i < m_blocksPerFrame; ++i) {
        long long half = 0, k = 0;
        // Blocks are tried in order and the first one reaching t wins, so a time before the frame
        // falls to block 0. A block without a usable half step is passed over.
        if (!c.halfStep(i, &half) || !(t <= c.stamp(i) + half))
            continue;
        if (!c.nearestSample(i, t, &k))
            return -1;
        // k counts within the block: sample 5 of block 2 is 512 * 2 + 5 = 1029. The clamp keeps a
        // k lying before block 0 or past the last block inside the frame.
        return int16_t(std::clamp<long long>(tc_c_inrushWaveSamplesPerBlock * i + k, 0, last));
    }
    // No block reaches t, so the last sample stands for it.
    return int16_t(last);
}

// The capture's channel plays no part in these lookups, because the writer's own channel already
// decides which frames it links to.
int16_t NxWriterInrushWaveForm::FindIndexRecordStart(NxFrame& frame, NxInrushTrig& capture)
{
    return timeToIndex(frame, capture.windowStart);
}

int16_t NxWriterInrushWaveForm::FindIndexRecordTrigger(NxFrame& frame, NxInrushTrig& capture)
{
    return timeToIndex(frame, capture.triggerTime);
}

// endTime has to be filled in before this lookup, so the capture's end must be known.
int16_t NxWriterInrushWaveForm::FindIndexRecordStop(NxFrame& frame, NxInrushTrig& capture)
{
    return timeToIndex(frame, capture.endTime);
}

} // namespace NxAcquisition
