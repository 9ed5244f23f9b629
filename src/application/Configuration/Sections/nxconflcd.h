#pragma once

#include "Common/nxobjectserializer.h"

#include <QObject>

namespace NxConf {

// Screen settings: screen off after a period without use, brightness following the
// light, and the brightness level 0..12.
class NxConfLcd : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr unsigned char MAX_BRIGHTNESS = 12;
    static constexpr unsigned char DEFAULT_BRIGHTNESS = 8;

    explicit NxConfLcd(QObject* parent = nullptr);
    // Copies the fields directly, without signals.
    NxConfLcd(NxConfLcd const& other, QObject* parent);
    ~NxConfLcd() override;

    // Through the setters, so the change signals fire.
    NxConfLcd& operator=(NxConfLcd const& other);

    bool automaticShutDownState() const { return m_automaticShutDown; }
    bool automaticBrightnessState() const { return m_automaticBrightness; }
    unsigned char brightnessLevel() const { return m_brightnessLevel; }

    int setAutomaticShutDownState(bool state);
    int setAutomaticBrightnessState(bool state);
    int setBrightnessLevel(unsigned char const& level);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newAutomaticShutDownState(bool state);
    // Also announces a new brightness level.
    void newAutomaticBrightnessState(bool automaticBrightness, unsigned char level);

private:
    bool m_automaticShutDown = false;
    bool m_automaticBrightness = false;
    unsigned char m_brightnessLevel = DEFAULT_BRIGHTNESS;
};

} // namespace NxConf
