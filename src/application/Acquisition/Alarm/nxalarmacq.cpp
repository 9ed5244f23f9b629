/*
 * Turns stored alarm settings into detectors that can be run directly against incoming frames. The
 * settings are read in one go, then loading a slot works out its channel mask, its threshold and
 * return level, and where in a frame each target channel's value and time lie. The detection code
 * later walks the channels in the mask and asks for the block that those offsets are relative to.
 */
#include "Acquisition/Alarm/nxalarmacq.h"

#include "Acquisition/FrameSom/nxframesom.h"
#include "Common/nxlocator.h"
#include "Configuration/Alarm/nxalarmframeoffset.h"
#include "Configuration/nxconfiguration.h"
#include "tools/Value/nxvalue.h"

#include <cmath>

namespace NxAcquisition {

NxAlarmSettings NxAlarmSettings::read()
{
    NxAlarmSettings settings;
    // Held in one local up to the return, so the network settings and the 40 slots are read
    // through the same access.
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    settings.nominalFreq = configuration->nominal(false)->nominalFreq();
    settings.distribution = configuration->hookUp(false)->distributionSystem();
    settings.harmRatiosRef = configuration->harmonic(false)->harmRatiosRef();
    for (int s = 0; s < SLOT_COUNT; ++s)
        settings.slotParameters[size_t(s)] = configuration->alarm(false)->getAlarmParameters(static_cast<unsigned char>(s));
    return settings;
}

NxAlarmAcq::NxAlarmAcq()
{
    reset();
}

void NxAlarmAcq::reset()
{
    // Only the enable flag of the parameters changes here; a caller that wants other settings
    // assigns them afterwards.
    Parameters.setEnable(false);
    ChannelMask = 0;
    for (NxAlarmTarget& target : Targets)
        target.resetAll();
}

void NxAlarmAcq::load(uint8_t slot, NxConf::NxAlarmParameters const& parameters, NxConf::NxNominalFreq nominalFreq,
                      NxConf::NxHarmRatiosRef ratioRef, NxConf::NxDistributionSystem distribution)
{
    // Clearing first keeps a channel that is no longer in the new mask from retaining its old
    // detector settings.
    reset();
    Parameters = parameters;
    ChannelMask = NxTools::NxAlarm::toMaskChannelIdx(parameters.getChannelConfig());
    const float threshold = NxTools::NxValue::toFloat(parameters.getTriggeringThreshold(),
                                                      int(parameters.getTriggeringThresholdPrefix().value()));
    const float hysteresis = NxTools::NxAlarm::toFloat(parameters.getHysteresis());
    // The hysteresis is a percentage of the threshold's magnitude. With 200 and 2 % the shift is
    // 4, so a "<" alarm ends above 204 and a ">" alarm below 196. The absolute value keeps the
    // shift positive for a negative threshold: -50 with 10 % gives 5, and ">" ends below -55.
    const float shift = std::fabs(threshold) * hysteresis / 100.0f;
    const bool below = parameters.getComparatorType() == NxConf::ALARM_COMPARATOR_LOWER;
    for (int c = 1; c < TARGET_COUNT; ++c) {
        if (!hasChannel(c))
            continue;
        NxAlarmTarget& t = Targets[size_t(c)];
        t.AlarmType = parameters.getType();
        t.Period = parameters.getFrameType();
        t.InequalityDirection = parameters.getComparatorType();
        t.HarmonicOrder = parameters.getHarmonicOrder();
        t.Channel = NxConf::NxChannel(NxConf::Channel(c));
        t.HarmonicRatioRef = ratioRef;
        t.Threshold = threshold;
        // "<" ends above the threshold, ">" below it.
        t.ReturnLevel = below ? threshold + shift : threshold - shift;
        t.MinimumDuration =
            NxTools::NxAlarm::tonxtimestamp(parameters.getMinimumDuration(), parameters.getMinimumDurationUnit());
        // Locals receive the results because the lookup writes through unsigned long pointers,
        // which may be wider than the target's 32-bit fields.
        NxFrameRaw::NxFrameType frameType = NxFrameRaw::FRAME_NONE;
        NxFrameSomType somType = FRAME_SOM_NONE;
        unsigned long value = 0, time = 0, mask = 0;
        unsigned int count = 1;
        NxTools::NxAlarm::toFrameOffset(t.AlarmType, t.Period, t.Channel, nominalFreq, t.HarmonicOrder, ratioRef,
                                        distribution, &frameType, &somType, &value, &time, &mask, &count);
        t.FrameType = frameType;
        t.FrameSomType = somType;
        t.ValueOffset = uint32_t(value);
        t.TimeOffset = uint32_t(time);
        t.FlagChannelMask = uint32_t(mask);
        t.ValuesPerFrame = count;
        t.AlarmConfNum = slot;
    }
}

// The cast to NxFrameSom is unchecked, so the caller must first match the frame's type with the
// target's, as alarmProcess does.
unsigned char const* NxAlarmAcq::block(NxFrame const& frame, NxAlarmTarget const& target)
{
    if (target.FrameSomType == FRAME_SOM_NONE)
        return static_cast<unsigned char const*>(frame.data());
    // Frames whose values lie in a computed block come from the aggregation processors.
    return static_cast<unsigned char const*>(static_cast<NxFrameSom const&>(frame).som());
}

} // namespace NxAcquisition
