#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusMessage>
#include <QSettings>

#include <array>

class NxBrightness;

// Interface "Backlight" on "/NxDeviceMgr": the display backlight as a raw value 0-100 or
// as one of 13 steps from the settings; in automatic mode the step follows the ambient
// light of the brightness adaptor, which this adaptor creates on the same object.
class NxScreenBacklight : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Backlight"))

public:
    static constexpr int c_stepCount = 13;

    NxScreenBacklight(QObject* deviceObject, QSettings& settings);
    ~NxScreenBacklight() override;

    // Step of an ambient-light level 1-16 in automatic mode: the brightest step serves
    // every level from 13 up.
    static int stepOfLevel(int level);

public slots:
    int getBacklight(const QDBusMessage& message);
    void setBacklight(int backlight, const QDBusMessage& message);
    void enableBacklight(bool enable, const QDBusMessage& message);
    int getBacklightStep(const QDBusMessage& message);
    void setBacklightStep(bool autoBacklight, int getBacklightStep, const QDBusMessage& message);

signals:
    void backlightChanged(int backlight, int getBacklightStep);

protected slots:
    void handleBrightnessChange(double brightness, int brightnessLevel);

private:
    // Error codes, 0 on success.
    static int readBacklight(int* value);
    static int writeBacklight(int value);
    static int enable(bool on);
    // The lowest step whose value is not below the value; -1 when the value is above all.
    int currentStep(int value) const;
    int applyStep(int step);

    NxBrightness* m_brightness;
    bool m_automatic = false;
    std::array<qint32, c_stepCount> m_steps{};
};
