#pragma once

#include <QSettings>
#include <QString>

// The board manager's own INI file, "/opt/settings.ini" (under the instrument root).
class Settings : public QSettings {
public:
    Settings();

    // The shared object of the current instrument root's file; use it for one call, keep
    // no reference.
    static Settings& instance();
};

// Keys: a group prefix and an entry.
extern const QString USER;
extern const QString USER_STATE;
extern const QString NETWORK_ENABLE_WINDOW;
extern const QString WIFI_AP;
extern const QString WIFI_AP_IP;
extern const QString WIFI_AP_NETMASK;
extern const QString WIFI_AP_MIN_CHANNEL;
extern const QString WIFI_AP_MAX_CHANNEL;
extern const QString WIFI_AP_WPS_CHECK_INTERVAL;
extern const QString SCREEN_BACKLIGHT;
extern const QString SCREEN_BACKLIGHT_STEP_0;
extern const QString SCREEN_BACKLIGHT_STEP_1;
extern const QString SCREEN_BACKLIGHT_STEP_2;
extern const QString SCREEN_BACKLIGHT_STEP_3;
extern const QString SCREEN_BACKLIGHT_STEP_4;
extern const QString SCREEN_BACKLIGHT_STEP_5;
extern const QString SCREEN_BACKLIGHT_STEP_6;
extern const QString SCREEN_BACKLIGHT_STEP_7;
extern const QString SCREEN_BACKLIGHT_STEP_8;
extern const QString SCREEN_BACKLIGHT_STEP_9;
extern const QString SCREEN_BACKLIGHT_STEP_10;
extern const QString SCREEN_BACKLIGHT_STEP_11;
extern const QString SCREEN_BACKLIGHT_STEP_12;
extern const QString SCREEN_BACKLIGHT_STEP_13;
extern const QString SCREEN_BACKLIGHT_STEP_14;
extern const QString SCREEN_BACKLIGHT_STEP_15;
extern const QString BRIGHTNESS;
extern const QString BRIGHTNESS_TIMER;
extern const QString BRIGHTNESS_LEVEL_0;
extern const QString BRIGHTNESS_LEVEL_1;
extern const QString BRIGHTNESS_LEVEL_2;
extern const QString BRIGHTNESS_LEVEL_3;
extern const QString BRIGHTNESS_LEVEL_4;
extern const QString BRIGHTNESS_LEVEL_5;
extern const QString BRIGHTNESS_LEVEL_6;
extern const QString BRIGHTNESS_LEVEL_7;
extern const QString BRIGHTNESS_LEVEL_8;
extern const QString BRIGHTNESS_LEVEL_9;
extern const QString BRIGHTNESS_LEVEL_10;
extern const QString BRIGHTNESS_LEVEL_11;
extern const QString BRIGHTNESS_LEVEL_12;
extern const QString BRIGHTNESS_LEVEL_13;
extern const QString BRIGHTNESS_LEVEL_14;
extern const QString BRIGHTNESS_LEVEL_15;
extern const QString BRIGHTNESS_LEVEL_16;
extern const QString BRIGHTNESS_LEVEL_17;
extern const QString BATTERY_CHECK_INTERVAL;
