#pragma once

#include <QJsonObject>
#include <QtGlobal>

namespace NxMonit {

// The nominal values of a campaign's profile: frequency (50 or 60 Hz) and the
// phase-to-neutral and phase-to-phase voltages in volts.
class NxNominals {
public:
    static constexpr qint32 MIN_VOLTAGE = 50;
    static constexpr qint32 MAX_VOLTAGE = 650000;

    NxNominals();

    // 50 Hz, 230 V and 400 V (60 Hz, 120 V and 208 V off the KX conventions).
    void Init();
    // V 230 and U 398; the frequency stays.
    void SetMonitoringSettingsToDefault();
    // The "NominalValuesConfiguration" object: frequency code 1 is 50 Hz, any other 60 Hz;
    // voltages 50 when absent, at most 650,000, with no lower bound.
    void LoadFromJSON(QJsonObject const& nominals);

    qint32 GetNominalFrequency() const { return nominalFrequencyHz; }
    bool GetNominalFrequencyIs50Else60() const { return nominalFrequencyHz == 50; }
    void SetNominalFrequencyIs50Else60(bool is50) { nominalFrequencyHz = is50 ? 50 : 60; }
    qint32 GetNominalVoltageV() const { return nominalVoltageV; }
    qint32 GetNominalVoltageU() const { return nominalVoltageU; }
    // Bounded to 50 to 650,000.
    void SetNominalVoltageV(unsigned volts);
    void SetNominalVoltageU(unsigned volts);

    qint32 nominalFrequencyHz;
    qint32 nominalVoltageV;
    qint32 nominalVoltageU;
};

} // namespace NxMonit
