#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxnominalfreq.h"

#include <QObject>

#include <cstdint>

namespace NxConf {

// Nominal values of the installation: frequency, phase-to-neutral voltage V and
// phase-to-phase voltage U (independent of each other). Defaults follow the brand.
class NxConfNominal : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr unsigned MIN_VOLTAGE = 50;
    static constexpr unsigned MAX_VOLTAGE = 650000;

    // Asks the brand once.
    explicit NxConfNominal(QObject* parent = nullptr);
    NxConfNominal(NxConfNominal const& other, QObject* parent);
    ~NxConfNominal() override;

    NxConfNominal& operator=(NxConfNominal const& other);

    NxNominalFreq nominalFreq() const { return m_nominalFreq; }
    unsigned nominalV() const { return m_nominalV; }
    unsigned nominalU() const { return m_nominalU; }

    int setNominalFreq(NxNominalFreq value);
    int setNominalV(unsigned value);
    int setNominalU(unsigned value);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newNominalFreq(NxConf::NxNominalFreq);
    void newNominalV(uint32_t);
    void newNominalU(uint32_t);

private:
    NxNominalFreq m_nominalFreq{NOMINAL_FREQ_50HZ};
    unsigned m_nominalV = 230;
    unsigned m_nominalU = 400;
};

} // namespace NxConf
