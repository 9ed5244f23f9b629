/*
 * Checks where an alarm finds its measured value inside the recorded frames, and what the alarm
 * settings do when there is no such place. The first test feeds toFrameOffset a table of
 * measurement, period, channel and network and compares the resulting location. The others build
 * slots that pass their own check() and show that NxConfAlarm still refuses those without a
 * location, leaving the slot as it was. The same rule is then followed into stored documents
 * through leaveOutSilentSlots.
 */
#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Alarm/nxalarmframeoffset.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"

#include <gtest/gtest.h>

namespace NxAlarmFrameOffsetTestCases {

using namespace NxConf;

// One table row. The fields down to dist are the arguments of toFrameOffset, and those from
// frameType on are the outputs expected from it. Frame type and som are plain ints so that they
// can be compared as numbers.
struct AlarmCase {
    AlarmMeasurement measurement;
    Period period;
    Channel channel;
    NominalFreq freq;
    unsigned rank;
    HarmRatiosRef ref;
    DistributionSystem dist;
    int frameType;
    int som;
    unsigned long value;
    unsigned long time;
    unsigned long mask;
    unsigned count;
};

TEST(NxAlarmFrameOffsetTest, AlarmMeasurementLocations)
{
    // A combination without a location gives 26, 7, 0, 0, 0, 1. Only the frame type 26 tells it
    // apart, since located rows also use som 7, count 1 or mask 0 (the neutral's VRMS has mask 0).
    // The count is the number of values in a frame: half-cycle values come 20 to a frame at 50 Hz,
    // which is 10 cycles, and 24 at 60 Hz, which is 12; an unknown frequency counts as 60 Hz. An
    // unknown distribution system keeps the 10 s frequency's location and only loses its mask,
    // 0x124 becoming 0.
    const AlarmCase cases[] = {
        {AlarmMeasurement(53), PERIOD_10_12C, CHANNEL_L1, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W,
         26, 7, 0, 0, 0, 1},
        {AlarmMeasurement(255), PERIOD_HALF_CYCLE, CHANNEL_L1, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS,
         DISTRIBUTION_3P_4W, 26, 7, 0, 0, 0, 1},
        {ALARM_MEAS_URMS, PERIOD_HALF_CYCLE, CHANNEL_L2, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W,
         19, 7, 852, 4500, 0x020, 20},
        {ALARM_MEAS_URMS, PERIOD_HALF_CYCLE, CHANNEL_L2, NOMINAL_FREQ_60HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W,
         19, 7, 852, 4500, 0x020, 24},
        {ALARM_MEAS_URMS, PERIOD_HALF_CYCLE, CHANNEL_L2, NominalFreq(0), 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 19,
         7, 852, 4500, 0x020, 24},
        {ALARM_MEAS_APK_MINUS, PERIOD_HALF_CYCLE, CHANNEL_N, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS,
         DISTRIBUTION_3P_4W, 19, 7, 2772, 4116, 0, 20},
        {ALARM_MEAS_HZ, PERIOD_10S, CHANNEL_EMPTY, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_3W, 22, 7,
         80, 92, 0x124, 1},
        {ALARM_MEAS_HZ, PERIOD_10S, CHANNEL_EMPTY, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DistributionSystem(0), 22,
         7, 80, 92, 0, 1},
        {ALARM_MEAS_HZ, PERIOD_10_12C, CHANNEL_EMPTY, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 19,
         7, 368, 5660, 0x049, 1},
        {ALARM_MEAS_HZ, PERIOD_10_12C, CHANNEL_L1, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7,
         0, 0, 0, 1},
        {ALARM_MEAS_P, PERIOD_3S, CHANNEL_S, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_SPLIT_4W, 7, 7,
         136, 18492, 0x009, 1},
        {ALARM_MEAS_P, PERIOD_3S, CHANNEL_N, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7, 0, 0,
         0, 1},
        // The word after V3's DC is the phases' sum, no value of the neutral.
        {ALARM_MEAS_VDC, PERIOD_200MS, CHANNEL_N, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7,
         0, 0, 0, 1},
        {ALARM_MEAS_VDC, PERIOD_3S, CHANNEL_L3, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 7, 7,
         116, 18492, 0x040, 1},
        {ALARM_MEAS_ADC, PERIOD_3S, CHANNEL_N, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7, 0,
         0, 0, 1},
        {ALARM_MEAS_ADC, PERIOD_200MS, CHANNEL_L2, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 5, 7,
         84, 444, 0x010, 1},
        {ALARM_MEAS_VRMS, PERIOD_10_12C, CHANNEL_N, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 4, 7,
         120, 32592, 0, 1},
        {ALARM_MEAS_U0, PERIOD_150_180C, CHANNEL_EMPTY, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W,
         6, 7, 352, 32624, 0x049, 1},
        {ALARM_MEAS_PLT, PERIOD_2H, CHANNEL_L3, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 21, 7,
         296, 32624, 0x040, 1},
        {ALARM_MEAS_PLT, PERIOD_10MIN, CHANNEL_L3, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7,
         0, 0, 0, 1},
        {ALARM_MEAS_U_IH, PERIOD_10_12C, CHANNEL_L1, NOMINAL_FREQ_50HZ, 3, HARM_RATIOS_REF_FUNDAMENTAL,
         DISTRIBUTION_3P_4W, 4, 2, 17444, 79392, 0x004, 1},
        {ALARM_MEAS_U_IH, PERIOD_10_12C, CHANNEL_L1, NOMINAL_FREQ_50HZ, 3, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 4,
         2, 7756, 79392, 0x004, 1},
        {ALARM_MEAS_V_H, PERIOD_150_180C, CHANNEL_N, NOMINAL_FREQ_50HZ, 2, HARM_RATIOS_REF_FUNDAMENTAL,
         DISTRIBUTION_3P_4W, 6, 3, 5296, 79480, 0, 1},
        {ALARM_MEAS_V_H, PERIOD_150_180C, CHANNEL_N, NOMINAL_FREQ_50HZ, 2, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 6,
         3, 5296, 79480, 0, 1},
        {ALARM_MEAS_A_H, PERIOD_10_12C, CHANNEL_L1, NOMINAL_FREQ_50HZ, 128, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26,
         7, 0, 0, 0, 1},
        {ALARM_MEAS_A_H, PERIOD_3S, CHANNEL_L1, NOMINAL_FREQ_50HZ, 1, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7, 0,
         0, 0, 1},
        {ALARM_MEAS_ARMS, PERIOD_NONE, CHANNEL_L1, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7,
         0, 0, 0, 1},
        {ALARM_MEAS_ARMS, Period(9), CHANNEL_L1, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7,
         0, 0, 0, 1},
        {ALARM_MEAS_ARMS, PERIOD_10_12C, CHANNEL_NONE, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W,
         26, 7, 0, 0, 0, 1},
        {ALARM_MEAS_ARMS, PERIOD_10_12C, Channel(7), NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26,
         7, 0, 0, 0, 1},
        {ALARM_MEAS_UD, PERIOD_200MS, CHANNEL_L1, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7,
         0, 0, 0, 1},
        {ALARM_MEAS_VD, PERIOD_3S, CHANNEL_L2, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 26, 7, 0,
         0, 0, 1},
        {ALARM_MEAS_AD, PERIOD_10_12C, CHANNEL_L3, NOMINAL_FREQ_50HZ, 0, HARM_RATIOS_REF_RMS, DISTRIBUTION_3P_4W, 4, 7,
         412, 32592, 0x080, 1},
    };
    // The harmonic reference moves the value, not the time: U_IH of rank 3 on L1 is at 17444
    // against the fundamental and at 7756 against RMS. For the neutral's V_H both references share
    // 5296.
    for (AlarmCase const& c : cases) {
        SCOPED_TRACE("measurement " + std::to_string(c.measurement) + " period " + std::to_string(c.period) +
                     " channel " + std::to_string(c.channel));
        NxFrameRaw::NxFrameType frame = NxFrameRaw::FRAME_0A;
        NxAcquisition::NxFrameSomType som = NxAcquisition::FRAME_SOM_ENERGY;
        // No row expects 99, so an output that the call leaves unwritten fails its comparison,
        // also in the rows where zeros are expected.
        unsigned long value = 99, time = 99, mask = 99;
        unsigned int count = 99;
        // The rank is narrowed to unsigned char, so a row must keep it below 256; the largest used
        // is 128.
        NxTools::NxAlarm::toFrameOffset(NxAlarmMeasurement(c.measurement), NxPeriod(c.period), NxChannel(c.channel),
                                        NxNominalFreq(c.freq), (unsigned char)c.rank, NxHarmRatiosRef(c.ref),
                                        NxDistributionSystem(c.dist), &frame, &som, &value, &time, &mask, &count);
        EXPECT_EQ(int(frame), c.frameType);
        EXPECT_EQ(int(som), c.som);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(count, c.count);
    }
}

// Fills a slot from the measurement's own defaults for target, inequality, threshold and duration,
// so that the measurement and period passed in are what a test varies. The period is taken as
// given and not checked here; callers assert check() themselves before relying on the slot.
NxAlarmParameters alarmAt(AlarmMeasurement m, Period p)
{
    const NxAlarmMeasurement meas(m);
    NxAlarmParameters parameters;
    parameters.setType(meas);
    parameters.setFrameType(NxPeriod(p));
    parameters.setChannelConfig(NxTools::NxAlarm::getDefaultTarget(meas));
    parameters.setComparatorType(NxTools::NxAlarm::getDefaultInequality(meas));
    parameters.setTriggeringThreshold(NxTools::NxAlarm::getDefaultThreshold(meas));
    parameters.setMinimumDuration(uint8_t(NxTools::NxAlarm::getMinDuration(meas)));
    parameters.setEnable(true);
    return parameters;
}

TEST(NxAlarmFrameOffsetTest, AlarmSettingRefusesDistortionFactorsWithoutFrameLocation)
{
    // These measurements have no location at 200 ms and 3 s, but may have one elsewhere: AD at
    // 10/12 cycles sits in frame type 4 at 412 in the table above. It is the pair of measurement
    // and period that is refused, not the measurement.
    for (AlarmMeasurement m : {ALARM_MEAS_UD, ALARM_MEAS_VD, ALARM_MEAS_AD}) {
        for (Period p : {PERIOD_200MS, PERIOD_3S}) {
            NxConfAlarm alarm;
            const NxAlarmParameters parameters = alarmAt(m, p);
            // check() has to pass first. It proves that the slot is well formed, so the refusal
            // below can only come from the location.
            ASSERT_TRUE(parameters.check()) << m << " " << p;
            EXPECT_EQ(alarm.setAlarmParameters(3, parameters), NxSection::NOT_APPLICABLE) << m << " " << p;
            // The refused slot still holds the type of a fresh slot, so nothing was stored before
            // the refusal.
            EXPECT_EQ(alarm.getAlarmParameters(3).getType().value(), NxAlarmParameters().getType().value());
        }
    }
    // A measurement located at its period is still taken.
    NxConfAlarm alarm;
    // The same slot number takes this one, which rules out the slot itself as the reason for the
    // refusals above.
    const NxAlarmParameters vrms = alarmAt(ALARM_MEAS_VRMS, PERIOD_10_12C);
    ASSERT_TRUE(vrms.check());
    EXPECT_EQ(alarm.setAlarmParameters(3, vrms), NxSection::ACCEPTED);
}

// The DC frames hold the phases' sum in the neutral's place: a slot watching the neutral's DC
// alone would judge the sum, and is refused as a slot without a location; a slot on the four
// lines keeps its phases (its neutral is never matched), in a stored profile or a remote
// set-up as on the slot page.
TEST(NxAlarmFrameOffsetTest, AlarmSettingRefusesTheNeutralsDcAtEveryPeriod)
{
    struct Case {
        AlarmMeasurement measurement;
        AlarmTarget target;
        int result;
    };
    const Case cases[] = {
        {ALARM_MEAS_VDC, ALARM_TARGET_N, NxSection::NOT_APPLICABLE},
        {ALARM_MEAS_ADC, ALARM_TARGET_N, NxSection::NOT_APPLICABLE},
        {ALARM_MEAS_VDC, ALARM_TARGET_4L, NxSection::ACCEPTED},
        {ALARM_MEAS_ADC, ALARM_TARGET_4L, NxSection::ACCEPTED},
        {ALARM_MEAS_VDC, ALARM_TARGET_3L, NxSection::ACCEPTED},
        {ALARM_MEAS_ADC, ALARM_TARGET_3L, NxSection::ACCEPTED},
    };
    for (Case const& c : cases) {
        for (Period p : {PERIOD_200MS, PERIOD_3S}) {
            SCOPED_TRACE("measurement " + std::to_string(c.measurement) + " target " + std::to_string(c.target) +
                         " period " + std::to_string(p));
            // The masks hold one bit per enumeration value, so 1u << p asks whether the period is
            // offered for this measurement. Both masks do offer the refused combinations, the
            // neutral included; a caller that consults only the masks and check() will not foresee
            // the refusal.
            ASSERT_TRUE(NxTools::NxAlarm::getPeriodMask(NxAlarmMeasurement(c.measurement)) & (1u << p));
            ASSERT_TRUE(NxTools::NxAlarm::getTargetMask(NxAlarmMeasurement(c.measurement)) & (1u << c.target));
            NxAlarmParameters parameters = alarmAt(c.measurement, p);
            // Replaces the default target set by alarmAt, so it has to come before check().
            parameters.setChannelConfig(NxAlarmTarget(c.target));
            ASSERT_TRUE(parameters.check());
            NxConfAlarm alarm;
            EXPECT_EQ(alarm.setAlarmParameters(5, parameters), c.result);
            // The expected type covers both outcomes: the measurement when the slot was taken, the
            // type of a fresh slot when it was refused.
            EXPECT_EQ(alarm.getAlarmParameters(5).getType().value(),
                      c.result == NxSection::ACCEPTED ? c.measurement : NxAlarmParameters().getType().value());
            // The same slot in a document: kept whole, or the one value left out.
            QJsonObject slot;
            parameters.write(slot);
            QJsonObject document{{NxConfAlarm::slotKey(7), slot}};
            // Nothing calls this object again: it works by being alive, so it has to be declared
            // before the call below and lasts until the end of this pass.
            NxStrictReading strict;
            // A result of 0 means that nothing was left out of the document. Comparing two
            // booleans checks both directions: an accepted slot must stay, and a refused one must
            // be reported.
            EXPECT_EQ(NxConfAlarm::leaveOutSilentSlots(document) == 0, c.result == NxSection::ACCEPTED);
        }
    }
    // The neutral's RMS values are its own: a slot on them is taken.
    NxAlarmParameters vrms = alarmAt(ALARM_MEAS_VRMS, PERIOD_10_12C);
    vrms.setChannelConfig(NxAlarmTarget(ALARM_TARGET_N));
    NxConfAlarm alarm;
    EXPECT_EQ(alarm.setAlarmParameters(2, vrms), NxSection::ACCEPTED);
}

} // namespace NxAlarmFrameOffsetTestCases
