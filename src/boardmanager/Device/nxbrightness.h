#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "nxals.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusMessage>
#include <QPointer>
#include <QSettings>
#include <QSocketNotifier>

#include <array>

// Interface "Brightness" on "/NxDeviceMgr": the ambient light, sorted into levels 1 to
// 16. The sensor is armed to interrupt only when the light leaves the window of the
// current level (boundary L-1 to boundary L+1); each crossing re-arms it and is
// announced. Built by the backlight adaptor, on the models that have one.
class NxBrightness : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Brightness"))

public:
    static constexpr int c_boundaryCount = 18;

    // Reads the boundaries and the threshold timer from the settings and sets the sensor
    // up; the interrupt notifier belongs to the device object.
    NxBrightness(QObject* deviceObject, QSettings& settings);
    ~NxBrightness() override;

    // 0, or 8 when the sensor set-up failed; every later operation answers it.
    int initError() const { return m_initError; }
    const std::array<qint32, c_boundaryCount>& levels() const { return m_levels; }

    // The illuminance in lux and 0; -1 with the set-up error or 5 (failed read).
    int currentLux(double* lux);
    // Level 1 to 16: the first boundary from 1 to 16 that is not below the light.
    int levelForLux(double lux) const;
    // Arms the window [low, high]: 2 when it is no window, 6 when the sensor refuses it.
    int applyThresholds(double low, double high);
    int initSensor(QObject* deviceObject);

public slots:
    double getBrightness(const QDBusMessage& message);

signals:
    void reachedBrightnessThreshold(double brightness, int brightnessLevel);

protected slots:
    void handleAlsActivation(int socket);

private:
    int applyLevel(int level);

    int m_initError = 0;
    NxAls m_als;
    QPointer<QSocketNotifier> m_notifier;
    std::array<qint32, c_boundaryCount> m_levels{};
    unsigned int m_timer = 5;
};
