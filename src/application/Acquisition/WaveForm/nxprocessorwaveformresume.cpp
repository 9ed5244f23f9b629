#include "Acquisition/WaveForm/nxprocessorwaveformresume.h"

#include "Common/nxlog.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"
#include "Container/Waveform/nxcontwavesummary.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframefill.h"
#include "FrameRaw/nxframeraw10min.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw3.h"
#include "FrameRaw/nxframeraw4.h"

#include <utility>

namespace NxAcquisition {

namespace {

const auto processorWaveFormResumeLogger = NX_LOGGER("NxProcessorWaveFormResume");

struct WaveFormResumeOffsets {
    unsigned rms;
    unsigned thdf;
    unsigned thdr;
    unsigned cf;
    unsigned fhl;
    unsigned kf;
    unsigned fk;
};
const WaveFormResumeOffsets tc_c_resumeFrame1a = {80, 440, 484, 212, 268, 280, 292};
const WaveFormResumeOffsets tc_c_resumeFrame3 = {88, 472, 516, 220, 300, 312, 324};

// Flicker words: instantaneous in Frame3, Pst and Plt in the 10-minute frame.
constexpr unsigned tc_c_resumePinst = 264;
constexpr unsigned tc_c_resumePst = 276;
constexpr unsigned tc_c_resumePlt = 288;
// DC values of Frame2 and Frame4.
constexpr unsigned tc_c_resumeDc = 80;

const NxContainer::ChannelIndex tc_c_resumeVoltages[NxProcessorWaveFormResume::PHASES] = {
    NxContainer::V1, NxContainer::V2, NxContainer::V3};
const NxContainer::ChannelIndex tc_c_resumeCurrents[NxProcessorWaveFormResume::PHASES] = {
    NxContainer::A1, NxContainer::A2, NxContainer::A3};

void resumeReadTriple(void const* raw, unsigned offset, std::array<float, NxProcessorWaveFormResume::PHASES>& into)
{
    for (unsigned p = 0; p < into.size(); ++p)
        into[p] = NxProcessorDisplay::floatAt(raw, offset + 4 * p);
}

} // namespace

NxProcessorWaveFormResume::NxProcessorWaveFormResume(NxProcessorSrcBase* source,
                                                     NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer), m_frame1a(o_g_frameNull), m_frame2(o_g_frameNull), m_frame3(o_g_frameNull),
      m_frame4(o_g_frameNull)
{
    setProcessorName("NxProcessorWaveFormResume");
    NxFrameRaw::fillInvalid(m_pst.data(), sizeof(float) * PHASES);
    NxFrameRaw::fillInvalid(m_plt.data(), sizeof(float) * PHASES);
    NxFrameRaw::fillInvalid(m_pstInst.data(), sizeof(float) * PHASES);
}

NxProcessorWaveFormResume::~NxProcessorWaveFormResume() = default;

void NxProcessorWaveFormResume::fillCycleValues(void const* raw, bool frame3,
                                                NxContainer::NxContWaveSummary* container)
{
    WaveFormResumeOffsets const& at = frame3 ? tc_c_resumeFrame3 : tc_c_resumeFrame1a;
    using C = NxContainer::NxContWaveSummary;
    setFlaggingContainer(headerFlags(*static_cast<NxFrameRaw::NxFrameHeaderFull const*>(raw)), container);
    copyAuv(raw, at.rms, container, &C::setRms);
    copyNine(raw, at.thdf, container, &C::setThdf);
    copyAuv(raw, at.thdr, container, &C::setThdr);
    copyAuv(raw, at.cf, container, &C::setCf);
    for (unsigned p = 0; p < PHASES; ++p) {
        container->setFhl(tc_c_resumeCurrents[p], floatAt(raw, at.fhl + 4 * p));
        container->setKf(tc_c_resumeCurrents[p], floatAt(raw, at.kf + 4 * p));
        container->setFk(tc_c_resumeCurrents[p], floatAt(raw, at.fk + 4 * p));
    }
}

void NxProcessorWaveFormResume::fillPowerValues(void const* raw, NxConf::NxPeriod period,
                                                NxContainer::NxContWaveSummary* container)
{
    // The DC flag words are the screen's own indication: shown whatever the flagging setting.
    const auto flags = headerFlags(*static_cast<NxFrameRaw::NxFrameHeaderFull const*>(raw));
    for (unsigned i = 0; i < flags.size(); ++i)
        container->setFlagDc(NxContainer::ChannelIndex(i), uint16_t(flags[i] & 0xFFFFu));
    copyAuv(raw, tc_c_resumeDc, container, &NxContainer::NxContWaveSummary::setDc);
    // Where the block holds the phases' sum in a neutral's place, its cell carries no value.
    const float none = NxContainer::NxNumericValue(NxContainer::__qerror_value).getFloat();
    const std::pair<NxConf::GlobalType, NxContainer::ChannelIndex> neutrals[] = {
        {NxConf::GT_Adc, NxContainer::AN}, {NxConf::GT_Vdc, NxContainer::VN}};
    for (auto const& n : neutrals)
        if (NxTools::NxTrend::neutralIsPhasesSum(NxConf::NxGlobalType(n.first), period))
            container->setDc(n.second, none);
}

void NxProcessorWaveFormResume::fillFlicker(NxContainer::NxContWaveSummary* container) const
{
    for (unsigned p = 0; p < PHASES; ++p) {
        container->setPstInst(tc_c_resumeVoltages[p], m_pstInst[p]);
        container->setPst(tc_c_resumeVoltages[p], m_pst[p]);
        container->setPlt(tc_c_resumeVoltages[p], m_plt[p]);
    }
}

void NxProcessorWaveFormResume::SetMeasureContainer200ms(NxFrame const& frame1a, NxFrame const& frame2,
                                                         NxContainer::NxContWaveSummary* container)
{
    auto const& cycles = frame1a.convertTo<NxFrameRaw::NxFrameRaw1a>();
    auto const& power = frame2.convertTo<NxFrameRaw::NxFrameRaw2>();
    fillCycleValues(&cycles, false, container);
    container->setTimestamp(laterTime(power.UtcEnd, cycles.UtcEnd));
    fillFlicker(container);
    fillPowerValues(&power, NxConf::NxPeriod(NxConf::PERIOD_200MS), container);
}

void NxProcessorWaveFormResume::SetMeasureContainer3s(NxFrame const& frame3, NxFrame const& frame4,
                                                      NxContainer::NxContWaveSummary* container)
{
    auto const& cycles = frame3.convertTo<NxFrameRaw::NxFrameRaw3>();
    auto const& power = frame4.convertTo<NxFrameRaw::NxFrameRaw4>();
    fillCycleValues(&cycles, true, container);
    container->setTimestamp(laterTime(power.UtcEnd, cycles.UtcEnd));
    fillFlicker(container);
    fillPowerValues(&power, NxConf::NxPeriod(NxConf::PERIOD_3S), container);
}

bool NxProcessorWaveFormResume::process(NxFrame& frame)
{
    emitUseFrame(frame);
    const NxFrameRaw::NxFrameType type = frame.frameType();
    if (type == NxFrameRaw::FRAME_10MIN || type == NxFrameRaw::FRAME_2H) {
        if (type == NxFrameRaw::FRAME_10MIN && !frame.isNull()) {
            resumeReadTriple(frame.data(), tc_c_resumePst, m_pst);
            resumeReadTriple(frame.data(), tc_c_resumePlt, m_plt);
        }
        emitUnuseFrame(frame);
        return true;
    }
    auto* container = static_cast<NxContainer::NxContWaveSummary*>(
        writerContainer(NxView::NxDisp::DISPLAY_WAVEFORM_SUMMARY));
    const bool mode1 = container && realTimeDisp() == NxConf::REAL_TIME_DISP_10_12C_200MS && !frame.isNull();
    const bool mode2 = container && realTimeDisp() == NxConf::REAL_TIME_DISP_150_180C_3S && !frame.isNull();
    switch (type) {
    case NxFrameRaw::FRAME_1A:
        pairFrame(m_frame1a, m_frame2, frame, mode1,
                  [&](NxFrame const& frame2) { SetMeasureContainer200ms(frame, frame2, container); });
        return true;
    case NxFrameRaw::FRAME_2:
        pairFrame(m_frame2, m_frame1a, frame, mode1,
                  [&](NxFrame const& frame1a) { SetMeasureContainer200ms(frame1a, frame, container); });
        return true;
    case NxFrameRaw::FRAME_3:
        if (!frame.isNull())
            resumeReadTriple(frame.data(), tc_c_resumePinst, m_pstInst);
        pairFrame(m_frame3, m_frame4, frame, mode2,
                  [&](NxFrame const& frame4) { SetMeasureContainer3s(frame, frame4, container); });
        return true;
    case NxFrameRaw::FRAME_4:
        pairFrame(m_frame4, m_frame3, frame, mode2,
                  [&](NxFrame const& frame3) { SetMeasureContainer3s(frame3, frame, container); });
        return true;
    default:
        emitUnuseFrame(frame);
        logInvalidFrameType(processorWaveFormResumeLogger, type);
        return false;
    }
}

} // namespace NxAcquisition
