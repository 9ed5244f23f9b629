/*
 * Finds where inrush captures start and end inside one frame of half-cycle RMS currents and
 * reports the positions as bit masks. The half-cycles are walked in order with a small state
 * naming the phase that triggered the capture in progress. That phase owns the capture: the others
 * cannot start a second one meanwhile, but the watched ones must have fallen too before it ends.
 * Nothing is remembered between calls, so the caller has to feed the returned state into the next
 * frame's analysis.
 */
#include "Acquisition/Inrush/nxinrushdetection.h"

#include "Common/nxtimestamp.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframe.h"

#include <cstring>

namespace NxAcquisition {

namespace {

// Byte positions of the half-cycle RMS currents and time stamps of phases 1 to 3.
constexpr unsigned tc_c_inrushDetectArms[3] = {372, 468, 564};
// The tables have a stride of 192 bytes here and 96 above, which is room for 24 entries of 8 and 4
// bytes: the larger of the two slot counts.
constexpr unsigned tc_c_inrushDetectUtc[3] = {3540, 3732, 3924};

// True when the float is a marker instead of a measurement; isValid() returns nonzero for markers.
bool inrushDetectMarker(float value)
{
    return NxContainer::NxNumericValue(value).isValid() != 0;
}

} // namespace

NxInrushDetection::NxInrushDetection(QObject* parent) : QObject(parent) {}

NxInrushDetection::~NxInrushDetection() = default;

void NxInrushDetection::setValidPhases(NxConf::NxCurrentFilter const& filter)
{
    // One bit a phase, so 7 is 1, 2 and 4 together.
    switch (filter.value()) {
    case NxConf::CURRENT_FILTER_A1:
        m_validPhases = 1;
        break;
    case NxConf::CURRENT_FILTER_A2:
        m_validPhases = 2;
        break;
    case NxConf::CURRENT_FILTER_A3:
        m_validPhases = 4;
        break;
    case NxConf::CURRENT_FILTER_AN:
        m_validPhases = 7;
        break;
    default:
        break;
    }
}

float NxInrushDetection::backThresholdOf(float trigger, NxConf::NxCurrentHysteresis const& hysteresis)
{
    float percent = 0.0f;
    switch (hysteresis.value()) {
    case NxConf::CURRENT_HYSTERESIS_1:
        percent = 1.0f;
        break;
    case NxConf::CURRENT_HYSTERESIS_2:
        percent = 2.0f;
        break;
    case NxConf::CURRENT_HYSTERESIS_5:
        percent = 5.0f;
        break;
    case NxConf::CURRENT_HYSTERESIS_10:
        percent = 10.0f;
        break;
    case NxConf::CURRENT_HYSTERESIS_20:
        percent = 20.0f;
        break;
    case NxConf::CURRENT_HYSTERESIS_50:
        percent = 50.0f;
        break;
    case NxConf::CURRENT_HYSTERESIS_100:
        percent = 100.0f;
        break;
    default:
        break;
    }
    // With a trigger of 200 A and a hysteresis of 5 percent this gives 95 * 200 / 100 = 190 A. An
    // unknown setting leaves percent at 0, and the back threshold then equals the trigger.
    return (100.0f - percent) * trigger / 100.0f;
}

void NxInrushDetection::frameAnalyze(NxFrame& frame, unsigned int state, NxInrushDetectionResult* result) const
{
    *result = NxInrushDetectionResult();
    auto const* data = static_cast<unsigned char const*>(frame.data());
    // Two half-cycles a cycle: 10 cycles make 20 slots at 50 Hz, 12 cycles make 24 at 60 Hz. Both
    // fit the 32-bit masks.
    const int slotCount = m_nominalFrequency.value() == NxConf::NOMINAL_FREQ_50HZ ? 20 : 24;
    const bool watched[3] = {(m_validPhases & 1) != 0, (m_validPhases & 2) != 0, (m_validPhases & 4) != 0};
    uint32_t s = state;
    for (int i = 0; i < slotCount; ++i) {
        const uint32_t b = 1u << i;
        float v[3];
        bool timed[3];
        bool triggers[3];
        // Stays true unless a watched phase with a real measurement is at or above the back
        // threshold. Markers are passed over, so an unmeasured phase does not hold a capture open.
        bool fallen = true;
        for (int k = 0; k < 3; ++k) {
            std::memcpy(&v[k], data + tc_c_inrushDetectArms[k] + 4 * i, sizeof(float));
            Nx::NxTimeSpec t;
            std::memcpy(&t, data + tc_c_inrushDetectUtc[k] + 8 * i, sizeof t);
            timed[k] = t.isValid();
            const bool marker = inrushDetectMarker(v[k]);
            // The comparison is strict: a current equal to the threshold does not trigger.
            triggers[k] = !marker && v[k] > m_trigThreshold;
            if (watched[k] && !marker && !(v[k] < m_backThreshold))
                fallen = false;
        }
        bool runStep2 = true;
        bool done = false;
        // Phase 1.
        if (watched[0] && !(s & 6u) && timed[0]) {
            if (!(s & 1u)) {
                if (triggers[0]) {
                    s |= 1u;
                    result->triggerMaskA1 |= b;
                }
            } else if (fallen) {
                result->endMaskA1 |= b;
                s = 0;
                if (watched[1]) {
                    // Phase 2's trigger test only, then phase 3 with its own guard.
                    runStep2 = false;
                    if (timed[1] && triggers[1]) {
                        s = 2u;
                        result->triggerMaskA2 |= b;
                    }
                } else {
                    if (watched[2] && timed[2] && triggers[2]) {
                        s = 4u;
                        result->triggerMaskA3 |= b;
                    }
                    done = true;
                }
            }
        }
        // Phase 2.
        if (!done && runStep2 && watched[1] && !(s & 5u) && timed[1]) {
            if (!(s & 2u)) {
                if (triggers[1]) {
                    s |= 2u;
                    result->triggerMaskA2 |= b;
                }
            } else {
                if (fallen) {
                    result->endMaskA2 |= b;
                    s = 0;
                    if (watched[2] && timed[2] && triggers[2]) {
                        s = 4u;
                        result->triggerMaskA3 |= b;
                    }
                }
                // Phase 2 owned the capture in this half-cycle, so phase 3 has had its turn above
                // and is not tested again.
                done = true;
            }
        }
        // Phase 3.
        if (!done && watched[2] && !(s & 3u) && timed[2]) {
            if (!(s & 4u)) {
                if (triggers[2]) {
                    s |= 4u;
                    result->triggerMaskA3 |= b;
                }
            } else if (fallen) {
                result->endMaskA3 |= b;
                s = 0;
            }
        }
    }
    // Holds at most one phase bit if the incoming state did.
    result->captureState = s;
}

} // namespace NxAcquisition
