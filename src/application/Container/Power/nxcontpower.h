/*
 * Declares the container behind the power screen: ten quantities with a value per line and a
 * total, one angle per line, and four single motor figures. The per-phase setters and getters are
 * one-line wrappers that hand their array and its length to two private helpers, so the range
 * check is written once. The motor figures are plain stores without index or check.
 */
#pragma once

#include "Container/Waveform/nxcontwave.h"

#include <log4cplus/logger.h>

namespace NxContainer {

// Powers of the three lines and their total. The phase index 0..3 means L1, L2, L3 and
// the total ("S"), not the channels of the same values; the angle has no total.
class NxContPower : public NxContWave {
public:
    NxContPower();
    ~NxContPower() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    // Narrows the range of the wave base from its channels to the four phases: index 4 is accepted
    // there and refused here.
    void setFlag(ChannelIndex phase, unsigned short flag) override;
    uint16_t flag(ChannelIndex phase) const;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_POWER; }

    void setP(ChannelIndex phase, float value) { store(m_p, PHASES_TOTAL, phase, value); }
    void setP1(ChannelIndex phase, float value) { store(m_p1, PHASES_TOTAL, phase, value); }
    void setPdc(ChannelIndex phase, float value) { store(m_pdc, PHASES_TOTAL, phase, value); }
    void setQ1(ChannelIndex phase, float value) { store(m_q1, PHASES_TOTAL, phase, value); }
    void setN(ChannelIndex phase, float value) { store(m_n, PHASES_TOTAL, phase, value); }
    void setD(ChannelIndex phase, float value) { store(m_d, PHASES_TOTAL, phase, value); }
    void setS(ChannelIndex phase, float value) { store(m_s, PHASES_TOTAL, phase, value); }
    void setPf(ChannelIndex phase, float value) { store(m_pf, PHASES_TOTAL, phase, value); }
    void setPf1(ChannelIndex phase, float value) { store(m_pf1, PHASES_TOTAL, phase, value); }
    void setTan(ChannelIndex phase, float value) { store(m_tan, PHASES_TOTAL, phase, value); }
    // Passes PHASES, not PHASES_TOTAL: the angle has no slot for the total, and a bound of 4 would
    // let index 3 write behind the array.
    void setAngle(ChannelIndex phase, float value) { store(m_angle, PHASES, phase, value); }
    float p(ChannelIndex phase) const { return value(m_p, PHASES_TOTAL, phase); }
    float p1(ChannelIndex phase) const { return value(m_p1, PHASES_TOTAL, phase); }
    float pdc(ChannelIndex phase) const { return value(m_pdc, PHASES_TOTAL, phase); }
    float q1(ChannelIndex phase) const { return value(m_q1, PHASES_TOTAL, phase); }
    float n(ChannelIndex phase) const { return value(m_n, PHASES_TOTAL, phase); }
    float d(ChannelIndex phase) const { return value(m_d, PHASES_TOTAL, phase); }
    float s(ChannelIndex phase) const { return value(m_s, PHASES_TOTAL, phase); }
    float pf(ChannelIndex phase) const { return value(m_pf, PHASES_TOTAL, phase); }
    float pf1(ChannelIndex phase) const { return value(m_pf1, PHASES_TOTAL, phase); }
    float tan(ChannelIndex phase) const { return value(m_tan, PHASES_TOTAL, phase); }
    // Index 3 logs a warning and answers the error marker, although it is valid for the other
    // quantities.
    float angle(ChannelIndex phase) const { return value(m_angle, PHASES, phase); }

    // Motor estimates: shown on the motor screen, never written to files.
    void setEfficiency(float value) { m_efficiency = value; }
    void setPm(float value) { m_pm = value; }
    void setRpm(float value) { m_rpm = value; }
    void setTorque(float value) { m_torque = value; }
    float getEfficiency() const { return m_efficiency; }
    float getPm() const { return m_pm; }
    float getRpm() const { return m_rpm; }
    float getTorque() const { return m_torque; }

private:
    // Array length and range bound at once. The group table in write states its counts as plain
    // numbers, so a change here has to be made there too.
    static constexpr int PHASES_TOTAL = 4;
    static constexpr int PHASES = 3;

    // The array behind values must hold at least count floats; the helper cannot check that.
    void store(float* values, int count, ChannelIndex phase, float value);
    // A bad index answers the same marker as a value that was never set, so only the logged
    // warning tells the two apart.
    float value(float const* values, int count, ChannelIndex phase) const;

    float m_p[PHASES_TOTAL];
    float m_p1[PHASES_TOTAL];
    float m_pdc[PHASES_TOTAL];
    float m_q1[PHASES_TOTAL];
    float m_n[PHASES_TOTAL];
    float m_d[PHASES_TOTAL];
    float m_s[PHASES_TOTAL];
    float m_pf[PHASES_TOTAL];
    float m_pf1[PHASES_TOTAL];
    float m_tan[PHASES_TOTAL];
    float m_angle[PHASES];
    float m_efficiency;
    float m_pm;
    float m_rpm;
    float m_torque;
    // The wave base keeps its logger private, so this class needs its own to report under its own
    // name.
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
