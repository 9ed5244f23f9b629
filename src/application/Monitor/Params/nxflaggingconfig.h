#pragma once

#include <QJsonObject>
#include <QtGlobal>

namespace NxMonit {

// The event-flagging thresholds and hysteresis a recording used, per mil of the nominal
// voltage, from the "FlaggingConfiguration" object of the campaign's profile.
class NxFlaggingConfig {
public:
    NxFlaggingConfig();

    void Init();
    void SetMonitoringSettingsToDefault();
    quint32 GetRVCThresholdPerMil() const { return rvcThresholdPerMil; }
    quint32 GetInterruptThresholdPerMil() const { return interruptThresholdPerMil; }
    // Every field is written: a missing member reads as 0 (the swell threshold as 1000).
    void LoadFromJSON(QJsonObject const& obj);
    // The object LoadFromJSON reads back into these values (in percent, as it reads them).
    QJsonObject SaveToJSON() const;

    quint32 dipThresholdPerMil;
    quint32 dipHysteresisPerMil;
    quint32 swellThresholdPerMil;
    quint32 swellHysteresisPerMil;
    quint32 interruptThresholdPerMil;
    quint32 interruptHysteresisPerMil;
    quint32 rvcThresholdPerMil;
    quint32 rvcHysteresisPerMil;
};

} // namespace NxMonit
