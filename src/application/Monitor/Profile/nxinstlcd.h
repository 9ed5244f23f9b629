#pragma once

#include <QJsonObject>
#include <QtGlobal>

namespace NxMonit {

// Display settings of a profile. No document carries them: reading changes nothing, and
// the record starts zeroed.
class NxInstLCD {
public:
    void LoadFromJSON(QJsonObject const&) {}
    void GetChangedFromInst() {}

    bool GetLCDAutomaticBrightnessAdjustment() const { return m_automaticBrightness; }
    void SetLCDAutomaticBrightnessAdjustment(bool on) { m_automaticBrightness = on; }
    bool GetAutomaticShutdown() const { return m_automaticShutdown; }
    void SetAutomaticShutdown(bool on) { m_automaticShutdown = on; }
    quint32 GetLCDBrightness() const { return m_brightness; }
    void SetLCDBrightness(quint32 brightness) { m_brightness = brightness; }

private:
    bool m_automaticBrightness = false;
    bool m_automaticShutdown = false;
    quint32 m_brightness = 0;
};

} // namespace NxMonit
