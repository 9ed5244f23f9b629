#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "nxleds.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusMessage>
#include <QMetaEnum>
#include <QString>
#include <QVariantMap>

// Interface "LED" on "/NxDeviceMgr": the front-panel LEDs by name. The battery gauge and
// the power button follow the battery status, the SD LED the card's mount state, through
// handlers the device manager connects (they are not on the bus).
class NxLED : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("LED"))

public:
    // Values are the board library's LED numbers.
    enum Led {
        BAT_RS1 = 0,
        BAT_GS1 = 2,
        BAT_GS2 = 4,
        BAT_GS3 = 6,
        BAT_GS4 = 8,
        BAT_GS5 = 10,
        UTC_SYNC = 12,
        RECORDING = 14,
        BT = 16,
        WIFI = 18,
        WPS = 20,
        POWER_Y = 22,
        POWER_G = 24,
        SD_STATUS = 26,
    };
    Q_ENUM(Led)
    // Values are the board library's LED states.
    enum State { OFF = 0, BLINK_1HZ = 1, BLINK_3HZ = 2, ON = 3, UNKNOWN = 4 };
    Q_ENUM(State)

    explicit NxLED(QObject* parent);
    ~NxLED() override;

    // Battery gauge for a battery status key; a text that is no key changes nothing.
    void handleAlimentation(const QString& statusKey);
    // Power-button LEDs for a battery status key.
    void handlePowerButton(const QString& statusKey);
    // The SD LED shows whether the card is mounted; other devices have no LED.
    void handleStorage(const QString& device, bool isMounted);

public slots:
    void setLEDStatus(const QString& led, const QString& status, const QDBusMessage& message);
    QVariantMap getLEDStatus();
    // Power button yellow blinking until power is lost.
    void prepareForShutdown();

private:
    // The battery status value of a key, or -1.
    static int batteryStatusValue(const QString& statusKey);
    void set(Led led, State state);

    NxLeds m_leds;
};
