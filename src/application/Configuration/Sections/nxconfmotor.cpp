/*
 * Holds the motor's ratings twice: in its own members and in the embedded nameplate model, which
 * the setters keep in step. A setter drops an unchanged value, otherwise stores it, passes it to
 * the model and signals it. After a new voltage, current, power or cos phi, checkEfficiency
 * fetches the efficiency the model now gives. Loading and assignment run through the same setters,
 * so they signal as they go.
 */
#include "Configuration/Sections/nxconfmotor.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

namespace NxConf {

NxConfMotor::NxConfMotor(QObject* parent) : QObject(parent)
{
    // The static makes the registration run once, however many motors are created. Queued
    // connections need these types registered to carry them as signal arguments.
    static const bool o_g_registered = [] {
        qRegisterMetaType<NxTools::NxLias::NxNamePlateInfo*>("NxTools::NxLias::NxNamePlateInfo*");
        qRegisterMetaType<NxNominalFreq>("NxConf::NxNominalFreq");
        qRegisterMetaType<uint16_t>("uint16_t");
        return true;
    }();
    Q_UNUSED(o_g_registered)
}

NxConfMotor::~NxConfMotor() = default;

NxConfMotor& NxConfMotor::operator=(NxConfMotor const& other)
{
    if (this == &other)
        return *this;
    setVariator(other.m_variator);
    setFrequency(other.m_frequency);
    setVoltage(other.m_voltage);
    setCurrent(other.m_current);
    setPower(other.m_power);
    setCosphi(other.m_cosphi);
    setRpm(other.m_rpm);
    setVariatorFrequency(other.m_variatorFrequency);
    // Comes last: the setters for voltage, current, power and cos phi can each replace the
    // efficiency with the model's figure, which would overwrite a value copied earlier.
    setEfficiency(other.m_efficiency);
    return *this;
}

int NxConfMotor::setVariator(bool on)
{
    if (on == m_variator)
        return 0;
    m_variator = on;
    m_namePlate.setVariator(on);
    emit newVariator(on);
    return 0;
}

int NxConfMotor::setFrequency(NxNominalFreq frequency)
{
    if (frequency.value() == m_frequency.value())
        return 0;
    m_frequency = frequency;
    // The model is updated before the signal, so a slot called directly finds the new frequency
    // there.
    m_namePlate.setNominalFrequency(frequency);
    emit newRpmFreq(m_frequency, m_rpm);
    return 0;
}

int NxConfMotor::setVariatorFrequency(float hz)
{
    if (!(hz != m_variatorFrequency))
        return 0;
    m_variatorFrequency = hz;
    emit newVariatorFrequency(hz);
    m_namePlate.setVariatorFrequency(hz);
    return 0;
}

int NxConfMotor::setVoltage(uint16_t volts)
{
    if (volts == m_voltage)
        return 0;
    m_voltage = volts;
    // Sent before the model has the value; a slot that reads the model should use
    // newNamePlateInfo, sent when the model's call returns true.
    emit newVoltage(volts);
    if (m_namePlate.newNominalVoltage(float(volts)))
        emit newNamePlateInfo(&m_namePlate);
    checkEfficiency();
    return 0;
}

int NxConfMotor::setCurrent(float amps)
{
    if (!(amps != m_current))
        return 0;
    m_current = amps;
    emit newCurrent(amps);
    if (m_namePlate.newNominalCurrent(amps))
        emit newNamePlateInfo(&m_namePlate);
    checkEfficiency();
    return 0;
}

int NxConfMotor::setPower(float kw)
{
    if (!(kw != m_power))
        return 0;
    m_power = kw;
    emit newPower(kw);
    if (m_namePlate.newNominalPower(kw))
        emit newNamePlateInfo(&m_namePlate);
    checkEfficiency();
    return 0;
}

int NxConfMotor::setCosphi(float cosphi)
{
    if (!(cosphi != m_cosphi))
        return 0;
    m_cosphi = cosphi;
    emit newCosphi(cosphi);
    if (m_namePlate.newNominalCosphi(cosphi))
        emit newNamePlateInfo(&m_namePlate);
    checkEfficiency();
    return 0;
}

int NxConfMotor::setRpm(uint16_t rpm)
{
    if (rpm == m_rpm)
        return 0;
    m_rpm = rpm;
    emit newRpmFreq(m_frequency, rpm);
    if (m_namePlate.newNominalRpm(rpm))
        emit newNamePlateInfo(&m_namePlate);
    return 0;
}

int NxConfMotor::setEfficiency(float efficiency)
{
    if (!(efficiency != m_efficiency))
        return 0;
    m_efficiency = efficiency;
    emit newEfficiency(efficiency);
    if (m_namePlate.newNominalEff(efficiency))
        emit newNamePlateInfo(&m_namePlate);
    return 0;
}

void NxConfMotor::checkEfficiency()
{
    // The member is set directly, since setEfficiency would hand the model's own result back to it
    // as a new rating.
    const float eff = m_namePlate.getNominalEff();
    if (eff != m_efficiency) {
        m_efficiency = eff;
        emit newEfficiency(eff);
    }
}

bool NxConfMotor::checkRPMValue()
{
    const uint16_t f = uint16_t(m_namePlate.getFrequency());
    const uint16_t sync = m_namePlate.searchSynchronismSpeed(m_rpm);
    // 60 times the frequency is the synchronous speed of a two-pole motor, 3000 at 50 Hz. The
    // speed must lie below that and above nine tenths of the synchronous speed the model finds:
    // for 1500, a speed of 1450 passes and 1350 does not.
    return m_rpm < uint16_t(60 * f) && m_rpm > uint16_t(0.9 * sync);
}

uint16_t NxConfMotor::maxRPMallowed()
{
    // Highest whole speed under the strict upper limit in checkRPMValue: 2999 at 50 Hz.
    return uint16_t(60 * m_namePlate.getFrequency() - 1);
}

int NxConfMotor::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfMotor::_read(QJsonObject const& json)
{
    auto value = [&json](const char* key, bool boolean, QJsonValue* out) {
        // A missing key gives an empty object here, so it is reported as WRONG_TYPE, just like an
        // entry without its value.
        const QJsonObject obj = json.value(QLatin1String(key)).toObject();
        if (!obj.contains("Value"))
            return NxSection::WRONG_TYPE;
        *out = obj.value("Value");
        if (boolean ? !out->isBool() : !out->isDouble())
            return NxSection::WRONG_TYPE;
        return NxSection::ACCEPTED;
    };
    QJsonValue v;
    int rc = value("MotorVariator", true, &v);
    if (rc == 0)
        rc = setVariator(v.toBool());
    // Each step runs only while rc is 0, so the first failure ends the load with its code, and the
    // values before it stay set.
    if (rc == 0 && (rc = value("MotorFrequency", false, &v)) == 0)
        rc = setFrequency(NxNominalFreq(NominalFreq(NxSettingReader::toEnumeration(v, 2))));
    if (rc == 0 && (rc = value("MotorVariatorFrequency", false, &v)) == 0)
        rc = setVariatorFrequency(float(v.toDouble()));
    if (rc == 0 && (rc = value("MotorVoltage", false, &v)) == 0)
        rc = setVoltage(uint16_t(NxSettingReader::toInt32(v)));
    if (rc == 0 && (rc = value("MotorCurrent", false, &v)) == 0)
        rc = setCurrent(float(v.toDouble()));
    if (rc == 0 && (rc = value("MotorPower", false, &v)) == 0)
        rc = setPower(float(v.toDouble()));
    if (rc == 0 && (rc = value("MotorCosPhi", false, &v)) == 0)
        rc = setCosphi(float(v.toDouble()));
    if (rc == 0 && (rc = value("MotorRpm", false, &v)) == 0)
        rc = setRpm(uint16_t(NxSettingReader::toInt32(v)));
    return rc;
}

void NxConfMotor::write(QJsonObject& json) const
{
    // The limits describe the values in the JSON; the setters do not enforce them. The efficiency
    // is not written, nor does _read look for it.
    NxSettingWriter out(json);
    out.flag("MotorVariator", m_variator, NxSettingDescription().format("Boolean"));
    out.enumeration("MotorFrequency", m_frequency);
    out.integer("MotorVoltage", m_voltage,
                NxSettingDescription().format("uint16").minimum(50).maximum(1000).unit("V"));
    out.real("MotorCurrent", m_current,
             NxSettingDescription().format("float").unit("A").minimum(0.1f).maximum(9999.9f));
    out.real("MotorVariatorFrequency", m_variatorFrequency,
             NxSettingDescription().format("float").unit("Hz").minimum(15.0f).maximum(90.0f));
    out.real("MotorPower", m_power,
             NxSettingDescription().format("float").unit("kW").minimum(0.12f).maximum(999.99f));
    out.real("MotorCosPhi", m_cosphi,
             NxSettingDescription().format("float").unit("").minimum(0.6f).maximum(1.0f));
    out.integer("MotorRpm", m_rpm,
                NxSettingDescription().format("uint16").minimum(400).maximum(4000).unit("RPM"));
}

} // namespace NxConf
