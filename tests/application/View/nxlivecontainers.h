/*
 * Fills one container per live screen from a single set of magnitudes and hands out the container
 * that belongs to a display id. LiveContainers owns all of them; fill() writes the channel values
 * itself and leaves the harmonic and Fresnel details to the free functions above it. The display
 * id then selects the object through of(), which returns a pointer into the struct. A later fill()
 * overwrites the values in place, so pointers already handed out stay valid and lead to the new
 * values.
 */
#pragma once

#include "Common/nxdisplayid.h"
#include "Container/Energy/nxcontenergy.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Container/Msv/nxcontmsv.h"
#include "Container/Power/nxcontpower.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "Container/Waveform/nxcontwaveminmax.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Container/Waveform/nxcontwavesummary.h"

#include <algorithm>
#include <iterator>

// The containers of the live screens, filled as the display processors fill them.
namespace NxViewTest {

using NxContainer::ChannelIndex;

// These three lists decide which magnitude a channel gets. There are four voltages and four
// currents but only three compounds.
constexpr ChannelIndex tc_c_voltages[] = {NxContainer::V1, NxContainer::V2, NxContainer::V3, NxContainer::VN};
constexpr ChannelIndex tc_c_currents[] = {NxContainer::A1, NxContainer::A2, NxContainer::A3, NxContainer::AN};
constexpr ChannelIndex tc_c_compounds[] = {NxContainer::U1, NxContainer::U2, NxContainer::U3};

// One kind of value per quantity: what the simulated board's default scenario gives, the
// milli and kilo prefixes and the widest texts each can take.
struct Magnitudes {
    float ratio;   // % of the fundamental or of the RMS
    float voltage; // V
    float current; // A
    float compound;
    float angle;  // degrees
    float power;  // W, var, VA; Wh and the like on the energy screen
    float factor; // crest, flicker and loss factors, tan phi
    float pf;     // power factors
};

inline void fillHarmonic(NxContainer::NxContHarmonic& c, Magnitudes const& m)
{
    // ChannelIndex is used as a running number here, so its values must go from 0 to CHANNEL_COUNT
    // - 1 without a gap.
    for (int ch = 0; ch < NxContainer::CHANNEL_COUNT; ++ch) {
        c.setThdf(ChannelIndex(ch), m.ratio);
        c.setThdr(ChannelIndex(ch), m.ratio);
        c.setHRms(ChannelIndex(ch), m.voltage);
    }
    // The distortion takes the magnitude of its own group, so each group has its own loop.
    for (ChannelIndex ch : tc_c_voltages)
        c.setDistortion(ch, m.voltage);
    for (ChannelIndex ch : tc_c_currents)
        c.setDistortion(ch, m.current);
    for (ChannelIndex ch : tc_c_compounds)
        c.setDistortion(ch, m.compound);
}

inline void fillFresnel(NxContainer::NxContWaveFresnel& c, Magnitudes const& m)
{
    for (ChannelIndex ch : tc_c_voltages)
        c.setFundamental(ch, m.voltage);
    for (ChannelIndex ch : tc_c_currents)
        c.setFundamental(ch, m.current);
    for (ChannelIndex ch : tc_c_compounds)
        c.setFundamental(ch, m.compound);
    for (int ch = 0; ch < 9; ++ch)
        c.setDephasing(ChannelIndex(ch), m.angle);
    for (int p = 0; p < 3; ++p)
        c.setDephasingVA(p, m.angle);
    // Only the indices 1 and 2 are written; index 0 keeps what the container already holds.
    for (int k = 1; k < 3; ++k) {
        c.setNegativeSeqUnbRatio(k, m.ratio);
        c.setZeroSeqUnbRatio(k, m.ratio);
    }
}

// Picks the magnitude by group. Whatever is neither a current nor a compound counts as a voltage,
// so tc_c_voltages isn't searched: with voltage 230 and current 10, A2 gives 10 and VN gives 230.
inline float channelMagnitude(ChannelIndex ch, Magnitudes const& m)
{
    for (ChannelIndex current : tc_c_currents)
        if (ch == current)
            return m.current;
    for (ChannelIndex compound : tc_c_compounds)
        if (ch == compound)
            return m.compound;
    return m.voltage;
}

// The containers of the live screens, filled with one kind of value; they outlive the screens
// that keep pointers to them.
struct LiveContainers {
    NxContainer::NxContWaveRmsThdCf waveform;
    NxContainer::NxContWaveMinMax minMax;
    NxContainer::NxContWaveSummary summary;
    NxContainer::NxContWaveFresnel fresnel;
    NxContainer::NxContHarmonic harmonic;
    NxContainer::NxContMsv msv;
    NxContainer::NxContPower power;
    NxContainer::NxContEnergy energy;

    // Writes the same magnitudes to every phase and channel it covers. The flag depends on the
    // voltage alone: 230 gives 0, 150000 and -150000 give 1, and exactly 100000 still gives 0.
    void fill(Magnitudes const& m)
    {
        // The widest values come with every flag mark shown, which takes its room beside them.
        const unsigned short flag = m.voltage > 100e3f || m.voltage < -100e3f ? 1 : 0;
        for (int c = 0; c < NxContainer::CHANNEL_COUNT; ++c) {
            const auto ch = ChannelIndex(c);
            // The value comes from the channel's group and is reused for the RMS, the samples, the
            // extremes and the peaks below.
            const float value = channelMagnitude(ch, m);
            waveform.setRms(ch, value);
            waveform.setThdf(ch, m.ratio);
            waveform.setThdr(ch, m.ratio);
            waveform.setCf(ch, m.factor);
            waveform.setFlag(ch, flag);
            NxContainer::NxSamples_t* samples = waveform.samples(ch);
            samples->zeroCrossing = 0;
            // The curve and its two envelopes are flat and identical. Each raw sample is -1000 and
            // the scale is value / 1000, so for 230 the scale is 0.23 and raw times scale gives
            // -230.
            for (auto* block : {&samples->samples, &samples->minSamples, &samples->maxSamples}) {
                std::fill(std::begin(block->raw), std::end(block->raw), int16_t(-1000));
                std::fill(std::begin(block->scale), std::end(block->scale), value / 1000.0f);
            }
            for (auto& step : samples->step)
                step = Nx::NxTimeSpec(0u, 39063u);
            minMax.setRms(ch, value);
            minMax.setRmsMax(ch, value);
            minMax.setRmsMin(ch, value);
            // The peaks are those of a sine with this RMS: 230 gives about 325.2 and -325.2. A
            // negative magnitude turns both signs round.
            minMax.setPeakPlus(ch, value * 1.414f);
            minMax.setPeakMinus(ch, -value * 1.414f);
            minMax.setFlag(ch, flag);
            summary.setRms(ch, value);
            // The DC value has the opposite sign of the RMS, so one fill puts both a plain and a
            // minus-signed text on the summary.
            summary.setDc(ch, -value);
            summary.setThdf(ch, m.ratio);
            summary.setThdr(ch, m.ratio);
            summary.setCf(ch, m.factor);
            summary.setPstInst(ch, m.factor);
            summary.setPst(ch, m.factor);
            summary.setPlt(ch, m.factor);
            summary.setFhl(ch, m.factor);
            summary.setFk(ch, m.factor);
            summary.setKf(ch, m.factor);
            summary.setFlag(ch, flag);
            // Only the flags of the Fresnel container are set in this loop; its values follow in
            // fillFresnel().
            fresnel.setFlag(ch, flag);
        }
        fillFresnel(fresnel, m);
        fillHarmonic(harmonic, m);
        // These values exist for the indices 0 to 2 only, while the next loop also fills index 3.
        for (int p = 0; p < 3; ++p) {
            const auto phase = ChannelIndex(p);
            msv.setUms1(phase, m.compound, m.compound, m.compound);
            msv.setUms2(phase, m.compound, m.compound, m.compound);
            msv.setVms1(phase, m.voltage, m.voltage, m.voltage);
            msv.setVms2(phase, m.voltage, m.voltage, m.voltage);
            power.setAngle(phase, m.angle);
        }
        for (int p = 0; p < 4; ++p) {
            const auto phase = ChannelIndex(p);
            // The six setters share one signature, which the list needs for auto to deduce a
            // single pointer type. A setter with other parameters can't simply be added here.
            for (auto set :
                 {&NxContainer::NxContPower::setP, &NxContainer::NxContPower::setP1, &NxContainer::NxContPower::setPdc,
                  &NxContainer::NxContPower::setQ1, &NxContainer::NxContPower::setN, &NxContainer::NxContPower::setD})
                (power.*set)(phase, m.power);
            // S gets the absolute value, so a power of -1500 is stored as 1500 while P and the
            // others keep the sign.
            power.setS(phase, m.power < 0 ? -m.power : m.power);
            power.setPf(phase, m.pf);
            power.setPf1(phase, m.pf);
            power.setTan(phase, m.factor);
            power.setFlag(phase, flag);
            // Every energy type gets the same figure twice, once as energy and once as money.
            for (int type = 0; type < NxContainer::NxContEnergy::ENERGY_TYPES; ++type) {
                energy.setEnergyMeter(NxContainer::EnergyType(type), phase, m.power);
                energy.setMoneyMeter(NxContainer::EnergyType(type), phase, m.power);
            }
            energy.setFlag(phase, flag);
        }
        power.setEfficiency(m.ratio);
        power.setPm(m.power);
        // Magnitudes has no field for speed or torque, so they borrow the voltage and the current.
        power.setRpm(m.voltage);
        power.setTorque(m.current);
    }

    // The pointer stays owned by this struct and must not be deleted or used after it. Ids without
    // a container here give nullptr, so the caller has to check.
    NxContainer::NxContainer* of(NxView::NxDisp::NxDisplayId id)
    {
        using namespace NxView::NxDisp;
        switch (id) {
        case DISPLAY_WAVEFORM:
            return &waveform;
        case DISPLAY_WAVEFORM_MIN_MAX:
            return &minMax;
        case DISPLAY_WAVEFORM_SUMMARY:
            return &summary;
        case DISPLAY_WAVEFORM_FRESNEL:
            return &fresnel;
        case DISPLAY_HARMONIC:
            return &harmonic;
        case DISPLAY_MSV:
            return &msv;
        // Both power displays read the same container.
        case DISPLAY_POWER:
        case DISPLAY_POWER_MOTOR:
            return &power;
        case DISPLAY_ENERGY:
            return &energy;
        default:
            return nullptr;
        }
    }
};

} // namespace NxViewTest
