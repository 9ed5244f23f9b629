/*
 * Makes the input of the alarm tests and collects what comes out. The frame builders fill zeroed
 * raw frames at fixed byte offsets, with stamps counted in milliseconds from one common instant,
 * so a test can compare a record's times with the same alarmAt values it fed. The slot builder
 * gives the condition those frames are to meet. The sink stores the posted events, which reach it
 * only when the test lets Qt deliver them.
 */
#pragma once

#include "Acquisition/Alarm/nxalarmtarget.h"
#include "Acquisition/Alarm/nxeventalarm.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"

#include <QObject>

#include <cstring>
#include <memory>
#include <vector>

namespace NxAlarmTest {

// 2024-03-05 14:07:09 UTC.
constexpr unsigned int ALARM_T0 = 1709647629u;
constexpr long long ALARM_MS = 1000000LL;

// Offsets of the 10/12-cycle V1 RMS value, its time stamp (the frame's end), the half-cycle
// V1 RMS values, their time stamps and the half-cycle frame's end.
constexpr unsigned ALARM_1A_VRMS = 108;
// The end stamp of the 10/12-cycle frame; its start stamp takes the 8 bytes before it, at 32584.
constexpr unsigned ALARM_1A_TIME = 32592;
constexpr unsigned ALARM_1B_VRMS = 1044;
constexpr unsigned ALARM_1B_TIME = 4884;
constexpr unsigned ALARM_1B_END = 5660;

// The instant ms milliseconds after ALARM_T0; a negative ms gives one before it, as the first
// values of an early half-cycle frame need.
inline Nx::NxTimeSpec alarmAt(long long ms)
{
    return Nx::NxTimeSpec(ALARM_T0, 0u) + ms * ALARM_MS;
}

// A slot on Vrms: one of the three phases per channel ("3L"), no minimum duration unless given.
inline NxConf::NxAlarmParameters alarmVrms(NxConf::NxPeriod period, NxConf::AlarmComparatorType comparator,
                                           float threshold,
                                           NxConf::AlarmHysteresis hysteresis = NxConf::ALARM_HYSTERESIS_2,
                                           uint8_t minimum = 0,
                                           NxConf::DurationUnit unit = NxConf::DURATION_UNIT_SECOND)
{
    NxConf::NxAlarmParameters p;
    p.setEnable(true);
    p.setType(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS));
    p.setFrameType(period);
    p.setChannelConfig(NxConf::NxAlarmTarget(NxConf::AlarmTarget(1)));
    p.setComparatorType(NxConf::NxAlarmComparatorType(comparator));
    p.setTriggeringThreshold(threshold);
    // With the plain unit as prefix the threshold is in volts: 250.0f means 250 V.
    p.setTriggeringThresholdPrefix(NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_UNIT));
    p.setHysteresis(NxConf::NxAlarmHysteresis(hysteresis));
    p.setMinimumDuration(minimum);
    p.setMinimumDurationUnit(NxConf::NxDurationUnit(unit));
    return p;
}

// A 10/12-cycle frame ending at ms with V1, V2, V3 RMS values and optional flag words.
inline NxAcquisition::NxFrame alarmFrame1a(long long ms, float v1, float v2 = 230.0f, float v3 = 230.0f,
                                           uint32_t flagV1 = 0, uint32_t marking = 0)
{
    // Zeroed memory leaves every field not written here at 0. The frame's deleter must be free, to
    // match calloc.
    auto* data = static_cast<unsigned char*>(std::calloc(sizeof(NxFrameRaw::NxFrameRaw1a), 1));
    const float v[3] = {v1, v2, v3};
    std::memcpy(data + ALARM_1A_VRMS, v, sizeof v);
    const Nx::NxTimeSpec end = alarmAt(ms);
    // The frame covers 200 ms, ten cycles at 50 Hz: one ending at 400 starts at 200, where the
    // frame before it ended.
    const Nx::NxTimeSpec start = end - 200 * ALARM_MS;
    std::memcpy(data + ALARM_1A_TIME - 8, &start, sizeof start);
    std::memcpy(data + ALARM_1A_TIME, &end, sizeof end);
    std::memcpy(data + 8, &marking, 4);
    std::memcpy(data + 16, &flagV1, 4);
    return NxAcquisition::NxFrame(NxFrameRaw::FRAME_1A, data, [](void* p) { std::free(p); });
}

// A half-cycle frame: 20 V1 values, 10 ms apart, the last at ms (V2 and V3 at 230 V).
inline NxAcquisition::NxFrame alarmFrame1b(long long ms, std::vector<float> const& v1)
{
    auto* data = static_cast<unsigned char*>(std::calloc(sizeof(NxFrameRaw::NxFrameRaw1b), 1));
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 20; ++j) {
            // Values missing from v1 are 230 V, so an empty vector gives a steady frame; those
            // beyond the twentieth are ignored.
            const float value = k == 0 && j < int(v1.size()) ? v1[size_t(j)] : 230.0f;
            // For ms = 200 the first value is stamped 10 and the last 200.
            const Nx::NxTimeSpec t = alarmAt(ms - (19 - j) * 10);
            // The values of a channel start 96 bytes after those of the one before, the stamps 192
            // bytes. The third value of V2 (k = 1, j = 2) lies at 1044 + 96 + 8 = 1148 and its
            // stamp at 4884 + 192 + 16 = 5092.
            std::memcpy(data + ALARM_1B_VRMS + 96 * k + 4 * j, &value, 4);
            std::memcpy(data + ALARM_1B_TIME + 192 * k + 8 * j, &t, 8);
        }
    }
    const Nx::NxTimeSpec end = alarmAt(ms);
    std::memcpy(data + ALARM_1B_END, &end, sizeof end);
    return NxAcquisition::NxFrame(NxFrameRaw::FRAME_1B, data, [](void* p) { std::free(p); });
}

// What a processor posts: generic events and alarm events, in order.
class AlarmEventSink : public QObject {
public:
    std::vector<Nx::NxEvent> events;
    std::vector<NxAcquisition::NxAlarmTarget> alarms;
    bool event(QEvent* e) override
    {
        if (e->type() == Nx::NxEventAlarm::TYPE) {
            alarms.push_back(static_cast<Nx::NxEventAlarm*>(e)->alarm());
            return true;
        }
        // Anything else goes to QObject, which handles its own events, such as a deferred
        // deletion.
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        // Qt deletes a posted event after its delivery, so a copy is kept.
        events.push_back(*static_cast<Nx::NxEvent*>(e));
        return true;
    }
    // Looks through everything received since the sink was made or its events were cleared: a test
    // that runs a second campaign must clear them first.
    bool has(Nx::NxSubMode subMode, int code) const
    {
        for (auto const& e : events)
            if (e.subMode() == subMode && e.first() == code)
                return true;
        return false;
    }
    // The name must match whole: a written "_stop.acs.tmp" does not count as "_stop.acs".
    bool hasFile(Nx::NxSubMode subMode, int code, QString const& name) const
    {
        for (auto const& e : events)
            if (e.subMode() == subMode && e.first() == code && e.name() == name)
                return true;
        return false;
    }
    int count(Nx::NxSubMode subMode, int code) const
    {
        int n = 0;
        for (auto const& e : events)
            n += e.subMode() == subMode && e.first() == code;
        return n;
    }
};

} // namespace NxAlarmTest
