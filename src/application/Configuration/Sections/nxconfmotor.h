#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "tools/Lias/nxlias.h"

#include <QObject>

#include <cstdint>

namespace NxConf {

// Nameplate of the motor under test. Every change is passed on to the embedded
// nameplate model, which derives the rated efficiency and the loss coefficients.
// No setter refuses a value: the set-up pages keep entries within the described limits.
class NxConfMotor : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfMotor(QObject* parent = nullptr);
    ~NxConfMotor() override;

    NxConfMotor& operator=(NxConfMotor const& other);

    bool getVariator() const { return m_variator; }
    NxNominalFreq getFrequency() const { return m_frequency; }
    float getVariatorFrequency() const { return m_variatorFrequency; }
    uint16_t getVoltage() const { return m_voltage; }
    float getCurrent() const { return m_current; }
    float getPower() const { return m_power; }
    float getCosphi() const { return m_cosphi; }
    uint16_t getRpm() const { return m_rpm; }
    float getEfficiency() const { return m_efficiency; }
    NxTools::NxLias::NxNamePlateInfo* getNamePlateInfo() { return &m_namePlate; }

    int setVariator(bool on);
    int setFrequency(NxNominalFreq frequency);
    int setVariatorFrequency(float hz);
    int setVoltage(uint16_t volts);
    int setCurrent(float amps);
    int setPower(float kw);
    int setCosphi(float cosphi);
    int setRpm(uint16_t rpm);
    int setEfficiency(float efficiency);

    void checkEfficiency();
    // Whether the rated speed fits the supply frequency's synchronous speeds.
    bool checkRPMValue();
    uint16_t maxRPMallowed();

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newVariator(bool on);
    void newVariatorFrequency(float hz);
    void newVoltage(uint16_t volts);
    void newCurrent(float amps);
    void newPower(float kw);
    void newCosphi(float cosphi);
    void newRpmFreq(NxConf::NxNominalFreq frequency, uint16_t rpm);
    void newEfficiency(float efficiency);
    void newNamePlateInfo(NxTools::NxLias::NxNamePlateInfo* info);

private:
    bool m_variator = true;
    NxNominalFreq m_frequency{NOMINAL_FREQ_50HZ};
    uint16_t m_voltage = 50;
    float m_current = 0.1f;
    float m_power = 0.12f;
    float m_cosphi = 0.6f;
    uint16_t m_rpm = 400;
    float m_variatorFrequency = 50;
    float m_efficiency = 0;
    NxTools::NxLias::NxNamePlateInfo m_namePlate;
};

} // namespace NxConf
