#pragma once

#include "Monitor/Profile/nxtrendsetupharmonicconfigurationelement.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QJsonObject>
#include <QString>

namespace NxMonit {

// The measure carried by each bit of the trend measure registers 1 to 3, as the recording
// side lays them out (MeasNone: the bit carries none; bits 30 and 31 hold the register's
// own index). Register 4 carries no measure.
extern const MeasurementType TREND_MEAS_GROUPS[3][32];

// What one trend set-up records: a flag per measure 0 to 80 and the six harmonic series.
class NxTrendSetupConfigurationElement {
public:
    static constexpr int NUM_MEAS = 81;
    static constexpr int NUM_HARMONIC_CONFIGS = 6;

    NxTrendSetupConfigurationElement();
    NxTrendSetupConfigurationElement(NxTrendSetupConfigurationElement const& other) = default;
    NxTrendSetupConfigurationElement& operator=(NxTrendSetupConfigurationElement const& other);

    // Nothing but the frequency, every series at its defaults.
    void Init();

    bool operator==(NxTrendSetupConfigurationElement const& o) const;
    bool operator!=(NxTrendSetupConfigurationElement const& o) const { return !(*this == o); }

    void AddToQuantities(NxTrendSetupConfigurationElement const& other);
    // A derived quantity is included when what it is computed from is; costs only withCosts.
    bool GetIsMeasIncluded(MeasurementType m, bool withCosts) const;
    void GetAllMeasTypes(bool out[MeasNone], bool withCosts) const;
    // A register's text ("0x" and hexadecimal, or decimal) into the flags of its measures;
    // a set unbalance brings its sequence components, which a later register keeps.
    void SetMeasures(QString const& text, unsigned reg);
    // "0x%08x": the measures of the register included, with the register's index bits.
    QString GetMeasures(unsigned reg) const;
    NxTrendSetupHarmonicConfigurationElement const* GetHarmonicConfig(MeasurementType m) const;
    NxTrendSetupHarmonicConfigurationElement* GetHarmonicConfigNonConst(MeasurementType m);
    // One trend-configuration object of a profile document.
    void LoadFromJSON(QJsonObject const& configuration);

    bool m_measIncluded[NUM_MEAS];
    NxTrendSetupHarmonicConfigurationElement m_harmonicConfig[NUM_HARMONIC_CONFIGS];

private:
    int harmonicConfigIndex(MeasurementType m) const;
    bool impliedByUnbalance(MeasurementType m) const;
};

} // namespace NxMonit
