/*
 * Fills the mains-signalling container from aggregated frames and publishes it to the display. The
 * half-cycle frame only updates the bin step, while the two longer aggregations fill time stamp,
 * levels, spectra and flags through one shared block routine and then publish. A longer frame is
 * used only when the selected real-time mode matches its aggregation, so the screen follows one of
 * them at a time. A frame announced as used is given back on every way out of process().
 */
#include "Acquisition/Harmonic/nxprocessorharmonicmsv.h"

#include "Acquisition/FrameSom/nxframesom.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Msv/nxcontmsv.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframeraw1b.h"
#include "SystemLog/nxsystemloglib.h"

#include <QThread>

#include <array>
#include <cstddef>
#include <cstring>

namespace NxAcquisition {

namespace {

const auto processorHarmonicMsvLogger = NX_LOGGER("NxProcessorHarmonicMsv");

// Copies N consecutive floats from the given address, so the caller passes the first of N adjacent
// fields. Going through memcpy avoids reading a packed record through a float pointer that may be
// misaligned.
template <std::size_t N>
std::array<float, N> msvFloats(void const* begin)
{
    std::array<float, N> values;
    std::memcpy(values.data(), begin, sizeof values);
    return values;
}

// A spectrum row of a packed record, handed over as the container's bin array.
NxContainer::NxContMsv::Bins const* msvBins(void const* record, std::size_t offset)
{
    // The result points into the record and copies nothing: it is good only while that record
    // lives, and the offset must be the start of a row.
    return reinterpret_cast<NxContainer::NxContMsv::Bins const*>(static_cast<unsigned char const*>(record) + offset);
}

using MsvSetter = void (NxContainer::NxContMsv::*)(NxContainer::ChannelIndex, float, float, float);

// Calls one setter for channels 0 to N-1, pairing value, maximum and minimum by index. The three
// sources must therefore hold their channels in the same order.
template <std::size_t N>
void msvLevels(NxContainer::NxContMsv* container, MsvSetter set, void const* present, void const* maximum,
               void const* minimum)
{
    const auto values = msvFloats<N>(present);
    const auto maxima = msvFloats<N>(maximum);
    const auto minima = msvFloats<N>(minimum);
    for (std::size_t i = 0; i < N; ++i)
        (container->*set)(NxContainer::ChannelIndex(i), values[i], maxima[i], minima[i]);
}

} // namespace

NxProcessorHarmonicMsv::NxProcessorHarmonicMsv(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer)
{
    setProcessorName("NxProcessorHarmonicMsv");
    // This is a copy: a later change in the configuration reaches the object only through
    // setNominalFreq().
    m_nominalFreq = Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->nominal(false)->nominalFreq();
}

NxProcessorHarmonicMsv::~NxProcessorHarmonicMsv() = default;

bool NxProcessorHarmonicMsv::process(NxFrame& frame)
{
    emitUseFrame(frame);
    NxContainer::NxContainer* container = writerContainer(NxView::NxDisp::DISPLAY_MSV);
    const NxFrameRaw::NxFrameType type = frame.frameType();
    // The type is settled before the frame is cast to an aggregated one further down, because that
    // static_cast checks nothing itself.
    if (type != NxFrameRaw::FRAME_1A && type != NxFrameRaw::FRAME_3 && type != NxFrameRaw::FRAME_1B) {
        emitUnuseFrame(frame);
        const std::string line =
            fmt::format("func {},thread ID {} Frame {} unexpected", Q_FUNC_INFO,
                        reinterpret_cast<quintptr>(QThread::currentThreadId()), NxFrameRaw::frameTypeName(type));
        NX_ERROR(processorHarmonicMsvLogger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
        return false;
    }
    auto* msv = static_cast<NxContainer::NxContMsv*>(container);
    // Every accepted type reaches this processor from behind an aggregation.
    auto const& som = static_cast<NxFrameSom const&>(frame);
    // Without a container, or with a null frame, nothing is filled, but the frame is still given
    // back and the call returns true. Only an unexpected type returns false.
    if (msv && !frame.isNull()) {
        const NxConf::RealTimeDisp mode = realTimeDisp().value();
        if (type == NxFrameRaw::FRAME_1B) {
            // The bin step is the measured frequency divided by the cycles in the window: 50 Hz
            // over 10 cycles and 60 Hz over 12 both give 5 Hz. A nonzero isValid() denotes a
            // marker, which a division would turn into an ordinary-looking number.
            const float hz = frame.convertTo<NxFrameRaw::NxFrameRaw1b>().Hz1012;
            // A frequency the board did not measure stays its marker.
            if (NxContainer::NxNumericValue(hz).isValid() != 0)
                msv->setBinStepFrequency(hz);
            else
                msv->setBinStepFrequency(
                    float(double(hz) / (m_nominalFreq.value() == NxConf::NOMINAL_FREQ_50HZ ? 10.0 : 12.0)));
        } else if (som.som() && type == NxFrameRaw::FRAME_1A && mode == NxConf::REAL_TIME_DISP_10_12C_200MS &&
                   som.frameSomType() == FRAME_SOM_1012_CYCLES) {
            SetMeasureContainer1012C(frame.convertTo<NxFrameRaw::NxFrameRaw1a>(),
                                     som.convertSomTo<NxFrameValuesFrom1012Cycles>(), msv);
            publish();
        } else if (som.som() && type == NxFrameRaw::FRAME_3 && mode == NxConf::REAL_TIME_DISP_150_180C_3S &&
                   som.frameSomType() == FRAME_SOM_150180_CYCLES) {
            SetMeasureContainer150180C(frame.convertTo<NxFrameRaw::NxFrameRaw3>(),
                                       som.convertSomTo<NxFrameValuesFrom150180Cycles>(), msv);
            publish();
        }
    }
    emitUnuseFrame(frame);
    return true;
}

void NxProcessorHarmonicMsv::fillCycleBlock(NxFrameRaw::NxFrameCycleBlock const& block,
                                            NxFrameSomCycleValues const& values, NxContainer::NxContMsv* container)
{
    using Msv = NxContainer::NxContMsv;
    // Each N must match the run of adjacent fields behind the addresses, three for the U levels
    // and four for the V levels. A larger one would read into whatever field follows.
    msvLevels<3>(container, &Msv::setUms1, &block.UMSV1, &values.Ums1Max, &values.Ums1Min);
    msvLevels<4>(container, &Msv::setVms1, &block.VMSV1, &values.Vms1Max, &values.Vms1Min);
    msvLevels<3>(container, &Msv::setUms2, &block.UMSV2, &values.Ums2Max, &values.Ums2Min);
    msvLevels<4>(container, &Msv::setVms2, &block.VMSV2, &values.Vms2Max, &values.Vms2Min);
    using Rows = NxFrameRaw::NxFrameL123Array<float, NxFrameRaw::NxFrameCycleBlock::BINS>;
    // A row is COUNT floats long, so channel index 2 starts two rowBytes after the first row. The
    // measured bins and their maxima are walked with the same stride and must keep the same row
    // length.
    constexpr std::size_t rowBytes = sizeof(float) * Rows::COUNT;
    for (std::size_t i = 0; i < 3; ++i) {
        container->setUbin(NxContainer::ChannelIndex(i),
                           msvBins(&block, offsetof(NxFrameRaw::NxFrameCycleBlock, UBIN) + i * rowBytes),
                           msvBins(&values, offsetof(NxFrameSomCycleValues, UBINMax) + i * rowBytes));
        container->setVbin(NxContainer::ChannelIndex(i),
                           msvBins(&block, offsetof(NxFrameRaw::NxFrameCycleBlock, VBIN) + i * rowBytes),
                           msvBins(&values, offsetof(NxFrameSomCycleValues, VBINMax) + i * rowBytes));
    }
}

// Time and values come from the raw frame, extremes and flags from the aggregated values that
// belong to it; both arguments must stem from the same frame.
void NxProcessorHarmonicMsv::SetMeasureContainer1012C(NxFrameRaw::NxFrameRaw1a const& frame,
                                                      NxFrameValuesFrom1012Cycles const& values,
                                                      NxContainer::NxContMsv* container)
{
    container->setTimestamp(frame.UtcEnd);
    fillCycleBlock(frame.values, values.values, container);
    setFlaggingContainer(headerFlags(values.header), container);
}

void NxProcessorHarmonicMsv::SetMeasureContainer150180C(NxFrameRaw::NxFrameRaw3 const& frame,
                                                        NxFrameValuesFrom150180Cycles const& values,
                                                        NxContainer::NxContMsv* container)
{
    container->setTimestamp(frame.UtcEnd);
    // The measured values sit one level deeper in this frame type, under block; the rest of the
    // filling is the same as for the 10/12-cycle frame.
    fillCycleBlock(frame.block.values, values.values, container);
    setFlaggingContainer(headerFlags(values.header), container);
}

} // namespace NxAcquisition
