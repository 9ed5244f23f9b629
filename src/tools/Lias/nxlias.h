#pragma once

#include "ConfigurationEnums/nxnominalfreq.h"
#include "tools/Lias/nxmotortable.h"

#include <QMetaType>

#include <cstdint>

namespace NxTools {
namespace NxLias {

// Nameplate of an induction motor: derives the rated efficiency and torque and picks
// the loss coefficients of the matching motor of the table.
class NxNamePlateInfo {
public:
    NxNamePlateInfo();
    // The table to search; the built-in one when none is given. Not owned.
    explicit NxNamePlateInfo(NxMotorTable const* table);

    NxNamePlateInfo(NxNamePlateInfo const& other) = default;
    // Applies the other nameplate's values through the new-value operations.
    NxNamePlateInfo& operator=(NxNamePlateInfo const& other);

    // Each answers true when the nameplate is complete and coefficients were found.
    bool newNominalVoltage(float v);
    bool newNominalCurrent(float i);
    bool newNominalPower(float p);
    bool newNominalCosphi(float c);
    bool newNominalRpm(uint16_t n);
    bool newNominalEff(float e);

    void setNominalFrequency(NxConf::NxNominalFreq f);
    void setVariator(bool v) { m_variator = v; }
    void setVariatorFrequency(float f) { m_variatorFrequency = f; }
    void setCoefA0(float a) { m_a0 = a; }
    void setCoefA1(float a) { m_a1 = a; }
    void setCoefA2(float a) { m_a2 = a; }
    void setCoefA3(float a) { m_a3 = a; }

    int calculateNominalEff();
    int calculateNominalTorque();
    bool findCoef();
    uint16_t searchSynchronismSpeed(uint16_t speed) const;
    float convert50Hz(float v) const;
    int getFrequency() const;
    uint8_t getPole() const;

    bool informationCompleted() const { return m_flags == 0xFF; }
    bool infoEffCompleted() const { return (m_flags & 0x0F) == 0x0F; }
    bool infoTorqueCompleted() const { return (m_flags & 0x14) == 0x14; }
    bool coefFound() const { return m_coefFound; }

    float getNominalVoltage() const { return m_voltage; }
    float getNominalCurrent() const { return m_current; }
    float getNominalPower() const { return m_power; }
    float getNominalCosphi() const { return m_cosphi; }
    uint16_t getNominalRpm() const { return m_rpm; }
    bool getVariator() const { return m_variator; }
    NxConf::NxNominalFreq getNominalFrequency() const { return m_frequency; }
    float getVariatorFrequency() const { return m_variatorFrequency; }
    float getNominalEff() const { return m_efficiency; }
    uint16_t getSyncRpm() const { return m_syncRpm; }
    float getNominalTorque() const { return m_torque; }
    float getCoefA0() const { return m_a0; }
    float getCoefA1() const { return m_a1; }
    float getCoefA2() const { return m_a2; }
    float getCoefA3() const { return m_a3; }

private:
    bool answer() { return informationCompleted() ? findCoef() : false; }

    float m_voltage = 0;
    float m_current = 0;
    float m_power = 0;
    float m_cosphi = 0;
    uint16_t m_rpm = 0;
    uint16_t m_syncRpm = 500;
    float m_torque = 0;
    float m_efficiency = 0;
    bool m_variator = false;
    NxConf::NxNominalFreq m_frequency{NxConf::NOMINAL_FREQ_50HZ};
    float m_variatorFrequency = 0;
    uint8_t m_flags = 0xE0;
    float m_a0 = 0, m_a1 = 0, m_a2 = 0, m_a3 = 0;
    bool m_coefFound = false;
    NxMotorTable const* m_table = nullptr;
};

// Load estimation of a motor from its measured active power.
class NxAppLias {
public:
    NxAppLias() = default;

    // False, with the four results 0, when the nameplate has no coefficients or the
    // measured power gives no operating point on the torque line.
    bool estimation(NxNamePlateInfo const& nameplate, float power);
    static float calculateEfficiency(NxNamePlateInfo const& nameplate, float power);

    float getEstimedEta() const { return m_eta; }
    float getEstimedPm() const { return m_pm; }
    float getEstimedSpeed() const { return m_speed; }
    float getEstimedTorque() const { return m_torque; }

private:
    float m_eta = 0;
    float m_pm = 0;
    float m_speed = 0;
    float m_torque = 0;
};

} // namespace NxLias
} // namespace NxTools

Q_DECLARE_METATYPE(NxTools::NxLias::NxNamePlateInfo*)
