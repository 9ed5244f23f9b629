#include "tools/Lias/nxlias.h"

#include <cmath>
#include <cstdlib>

namespace NxTools {
namespace NxLias {

namespace {

const uint16_t tc_c_syncSpeeds[] = {500, 600, 750, 1000, 1500, 3000};
constexpr float FIFTY_OVER_SIXTY = 0.8333333f;
constexpr float RPM_TO_RAD_S = 0.10471976f;
constexpr uint8_t FLAG_VOLTAGE = 0x01, FLAG_CURRENT = 0x02, FLAG_POWER = 0x04, FLAG_COSPHI = 0x08,
                  FLAG_RPM = 0x10;

} // namespace

NxNamePlateInfo::NxNamePlateInfo() = default;

NxNamePlateInfo::NxNamePlateInfo(NxMotorTable const* table) : m_table(table) {}

NxNamePlateInfo& NxNamePlateInfo::operator=(NxNamePlateInfo const& other)
{
    if (this == &other)
        return *this;
    newNominalVoltage(other.m_voltage);
    newNominalCurrent(other.m_current);
    newNominalPower(other.m_power);
    newNominalCosphi(other.m_cosphi);
    newNominalRpm(other.m_rpm);
    newNominalEff(other.m_efficiency);
    setVariator(other.m_variator);
    setNominalFrequency(other.m_frequency);
    setVariatorFrequency(other.m_variatorFrequency);
    return *this;
}

bool NxNamePlateInfo::newNominalVoltage(float v)
{
    m_voltage = v;
    m_flags |= FLAG_VOLTAGE;
    if (infoEffCompleted())
        calculateNominalEff();
    return answer();
}

bool NxNamePlateInfo::newNominalCurrent(float i)
{
    m_current = i;
    m_flags |= FLAG_CURRENT;
    if (infoEffCompleted())
        calculateNominalEff();
    return answer();
}

bool NxNamePlateInfo::newNominalPower(float p)
{
    m_power = p;
    m_flags |= FLAG_POWER;
    if (infoEffCompleted())
        calculateNominalEff();
    if (infoTorqueCompleted())
        calculateNominalTorque();
    return answer();
}

bool NxNamePlateInfo::newNominalCosphi(float c)
{
    m_cosphi = c;
    m_flags |= FLAG_COSPHI;
    if (infoEffCompleted())
        calculateNominalEff();
    return answer();
}

bool NxNamePlateInfo::newNominalRpm(uint16_t n)
{
    m_rpm = n;
    m_flags |= FLAG_RPM;
    if (infoTorqueCompleted())
        calculateNominalTorque();
    return answer();
}

bool NxNamePlateInfo::newNominalEff(float e)
{
    m_efficiency = e;
    m_flags |= FLAG_VOLTAGE | FLAG_CURRENT | FLAG_POWER | FLAG_COSPHI;
    return answer();
}

void NxNamePlateInfo::setNominalFrequency(NxConf::NxNominalFreq f)
{
    if (f.value() != m_frequency.value())
        m_frequency = f;
    if (informationCompleted())
        findCoef();
}

int NxNamePlateInfo::calculateNominalEff()
{
    if (m_cosphi == 0 || m_voltage == 0 || m_current == 0)
        return 2;
    const float power = m_power * 1000.0f;
    const double divisor = double(m_voltage) * 1.7320508075688772 * double(m_current) * double(m_cosphi);
    m_efficiency = float(double(power) / divisor);
    return 0;
}

int NxNamePlateInfo::calculateNominalTorque()
{
    if (m_rpm == 0)
        return 2;
    m_torque = (m_power * 1000.0f) / (float(m_rpm) * RPM_TO_RAD_S);
    return 0;
}

uint16_t NxNamePlateInfo::searchSynchronismSpeed(uint16_t speed) const
{
    int result = 0;
    for (uint16_t c : tc_c_syncSpeeds)
        if (c >= speed && std::abs(int(c) - int(speed)) < std::abs(result - int(speed)))
            result = c;
    return result < 2 * int(speed) ? uint16_t(result) : uint16_t(0);
}

float NxNamePlateInfo::convert50Hz(float v) const
{
    return m_frequency.value() == NxConf::NOMINAL_FREQ_60HZ ? v * FIFTY_OVER_SIXTY : v;
}

int NxNamePlateInfo::getFrequency() const
{
    return m_frequency.value() == NxConf::NOMINAL_FREQ_50HZ ? 50 : 60;
}

uint8_t NxNamePlateInfo::getPole() const
{
    if (m_syncRpm == 0)
        return 0;
    return uint8_t(getFrequency() * 60 / m_syncRpm);
}

bool NxNamePlateInfo::findCoef()
{
    m_a0 = m_a1 = m_a2 = m_a3 = 0;
    const float e = m_efficiency * 100.0f;
    const float p = convert50Hz(m_power);
    const uint16_t n = uint16_t(convert50Hz(float(m_rpm)));
    const uint16_t ns = searchSynchronismSpeed(n);
    const float tol = p * 0.1f;
    const std::vector<NxMotorRow>& rows = (m_table ? *m_table : NxMotorTable::builtIn()).rows();

    int last = -1;
    int preferred = -1;
    if (!rows.empty() && std::fabs(rows[0].power - p) <= std::fabs(p)) {
        bool previousWithin = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            const NxMotorRow& row = rows[i];
            const float d = std::fabs(row.power - p);
            const bool within = d <= tol;
            if (within && row.syncRpm == float(ns)) {
                last = int(i);
                const double previous = (i > 0 && previousWithin) ? double(float(rows[i - 1].efficiency)) : 0.0;
                if (std::fabs(row.efficiency - double(e)) < std::fabs(previous - double(e)))
                    preferred = int(i);
            }
            previousWithin = within;
            const float limit = within ? d : std::fabs(p);
            if (i + 1 >= rows.size() || std::fabs(rows[i + 1].power - p) > limit)
                break;
        }
    }

    const bool found = last >= 0;
    if (found) {
        const NxMotorRow& chosen = rows[size_t(preferred >= 0 ? preferred : last)];
        m_syncRpm = ns;
        m_a0 = float(chosen.a0);
        m_a1 = float(chosen.a1);
        m_a2 = float(chosen.a2);
        m_a3 = float(chosen.a3);
        if (m_frequency.value() == NxConf::NOMINAL_FREQ_60HZ)
            m_syncRpm = uint16_t(float(m_syncRpm) / FIFTY_OVER_SIXTY);
    }
    m_coefFound = found;
    return found;
}

float NxAppLias::calculateEfficiency(NxNamePlateInfo const& nameplate, float power)
{
    const double a0 = nameplate.getCoefA0(), a1 = nameplate.getCoefA1(), a2 = nameplate.getCoefA2(),
                 a3 = nameplate.getCoefA3();
    const double rated = double(nameplate.getNominalPower() * 1000.0f);
    double eta = double(0.3f);
    float previous = 0.3f;
    double next = eta;
    for (int round = 0; round < 400; ++round) {
        const double x = (double(power) * eta) / rated;
        next = x / (x + a0 + a1 * x + a2 * x * x + a3 * std::pow(x, 3));
        if (std::fabs(next - double(previous)) < 0.0001)
            return float(next);
        eta = next;
        previous = float(next);
    }
    return float(next);
}

bool NxAppLias::estimation(NxNamePlateInfo const& nameplate, float power)
{
    m_eta = m_pm = m_speed = m_torque = 0;
    const float pa = std::fabs(power);
    if (!nameplate.coefFound())
        return false;
    const float eta = calculateEfficiency(nameplate, pa);
    if (!(eta > 0))
        return false;

    float ns = 0;
    float n = 0;
    if (!nameplate.getVariator()) {
        ns = float(nameplate.getSyncRpm() / 60.0);
        n = float(nameplate.getNominalRpm() / 60.0);
    } else {
        const uint8_t pole = nameplate.getPole();
        if (pole == 0)
            return false;
        ns = nameplate.getVariatorFrequency() / float(pole);
        n = float(double(nameplate.getVariatorFrequency() * float(nameplate.getNominalRpm()))
                  / (nameplate.getFrequency() * 60.0));
    }
    if (!(ns > n))
        return false;

    const float k = nameplate.getNominalTorque() / (n - ns);
    const float pm = eta * pa;
    const float b = k * ns;
    const float d = float(double(b) * double(b) + double(4.0f * k) * (double(pm) / 6.283185307179586));
    // Beyond what the torque line can give there is no operating speed: no result
    // rather than a speed and a torque that are not numbers.
    if (!(d >= 0) || !(k != 0))
        return false;
    const double s = std::sqrt(double(d));
    const double twoK = double(2.0f * k);
    const float s1 = float((double(b) - s) * 60.0 / twoK);
    const float s2 = float((double(b) + s) * 60.0 / twoK);
    const float sync = float(nameplate.getSyncRpm());
    const float speed = std::fabs(s1 - sync) < std::fabs(s2 - sync) ? s1 : s2;
    const float torque = float(double(pm) / (double(speed) * 3.141592653589793 / 30.0));
    if (!std::isfinite(speed) || !std::isfinite(torque))
        return false;

    m_eta = eta;
    m_pm = pm;
    m_speed = speed;
    m_torque = torque;
    return true;
}

} // namespace NxLias
} // namespace NxTools
