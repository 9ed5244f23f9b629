#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxdccalcmethod.h"
#include "ConfigurationEnums/nxpltcalcmethod.h"

#include <QObject>

#include <array>

namespace NxConf {

// Admissible coefficients e and q of the FK factor.
extern const std::array<float, 6> Nx_FK_COEFF_E;
extern const std::array<float, 6> Nx_FK_COEFF_Q; // 3 values, the rest unused (0)
inline constexpr int NB_FK_COEFF_E = 6;
inline constexpr int NB_FK_COEFF_Q = 3;

// How some waveform quantities are calculated: Plt window, DC components in the AC
// values, FK coefficients e and q, and the rated load current Ir.
class NxConfWaveform : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr float MIN_RATED_LOAD_CURRENT = 1.0f;
    static constexpr float MAX_RATED_LOAD_CURRENT = 9999.9f;

    explicit NxConfWaveform(QObject* parent = nullptr);
    NxConfWaveform(NxConfWaveform const& other, QObject* parent);
    ~NxConfWaveform() override;

    NxConfWaveform& operator=(NxConfWaveform const& other);

    NxPltCalcMethod pltCalcMethod() const { return m_pltCalcMethod; }
    NxDcCalcMethod dcCalcMethod() const { return m_dcCalcMethod; }
    float fkCoeffE() const { return m_fkCoeffE; }
    float fkCoeffQ() const { return m_fkCoeffQ; }
    float ratedLoadCurrent() const { return m_ratedLoadCurrent; }

    int setPltCalcMethod(NxPltCalcMethod value);
    int setDcCalcMethod(NxDcCalcMethod value);
    int setFkCoeffE(float value);
    int setFkCoeffQ(float value);
    // Always emits on an accepted value.
    int setRatedLoadCurrent(float value);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newPltCalcMethod(NxConf::NxPltCalcMethod);
    void newDcCalcMethod(NxConf::NxDcCalcMethod);
    void newFkCoeffE(float);
    void newFkCoeffQ(float);
    void newRatedLoadCurrent(float);

private:
    NxPltCalcMethod m_pltCalcMethod{PLT_CALC_FIXED};
    NxDcCalcMethod m_dcCalcMethod{DC_CALC_AC_DC};
    float m_fkCoeffE = 0.05f;
    float m_fkCoeffQ = 1.5f;
    float m_ratedLoadCurrent = 1.0f;
};

} // namespace NxConf
