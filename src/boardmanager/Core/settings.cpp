#include "boardmanager/Core/settings.h"

#include "nxhostpath.h"

#include <memory>
#include <mutex>

Settings::Settings() : QSettings(NxPlatform::hostPath(QStringLiteral("/opt/settings.ini")), QSettings::IniFormat) {}

Settings& Settings::instance()
{
    // One object for the file of the current instrument root, destroyed at exit, which
    // writes pending values back. The root is fixed on the instrument; where it changes
    // (one process serving several roots in turn) the file follows it. Callers use the
    // object for one call and keep no reference.
    static std::mutex s_mutex;
    static std::unique_ptr<Settings> s_settings;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_settings || s_settings->fileName() != NxPlatform::hostPath(QStringLiteral("/opt/settings.ini")))
        s_settings = std::make_unique<Settings>();
    return *s_settings;
}

namespace {
const QString c_usersGroup = QStringLiteral("Users/");
const QString c_wifiAp = QStringLiteral("WifiAp/");
const QString c_backlight = QStringLiteral("ScreenBacklight/");
const QString c_brightness = QStringLiteral("Brightness/");
} // namespace

const QString USER = c_usersGroup;
const QString USER_STATE = c_usersGroup + QStringLiteral("state");
const QString NETWORK_ENABLE_WINDOW = QStringLiteral("Network/enableWindow");
const QString WIFI_AP = c_wifiAp;
const QString WIFI_AP_IP = c_wifiAp + QStringLiteral("ip");
const QString WIFI_AP_NETMASK = c_wifiAp + QStringLiteral("netmask");
const QString WIFI_AP_MIN_CHANNEL = c_wifiAp + QStringLiteral("minChannel");
const QString WIFI_AP_MAX_CHANNEL = c_wifiAp + QStringLiteral("maxChannel");
const QString WIFI_AP_WPS_CHECK_INTERVAL = c_wifiAp + QStringLiteral("intervalWPS");
const QString SCREEN_BACKLIGHT = c_backlight;
const QString SCREEN_BACKLIGHT_STEP_0 = c_backlight + QStringLiteral("step0");
const QString SCREEN_BACKLIGHT_STEP_1 = c_backlight + QStringLiteral("step1");
const QString SCREEN_BACKLIGHT_STEP_2 = c_backlight + QStringLiteral("step2");
const QString SCREEN_BACKLIGHT_STEP_3 = c_backlight + QStringLiteral("step3");
const QString SCREEN_BACKLIGHT_STEP_4 = c_backlight + QStringLiteral("step4");
const QString SCREEN_BACKLIGHT_STEP_5 = c_backlight + QStringLiteral("step5");
const QString SCREEN_BACKLIGHT_STEP_6 = c_backlight + QStringLiteral("step6");
const QString SCREEN_BACKLIGHT_STEP_7 = c_backlight + QStringLiteral("step7");
const QString SCREEN_BACKLIGHT_STEP_8 = c_backlight + QStringLiteral("step8");
const QString SCREEN_BACKLIGHT_STEP_9 = c_backlight + QStringLiteral("step9");
const QString SCREEN_BACKLIGHT_STEP_10 = c_backlight + QStringLiteral("step10");
const QString SCREEN_BACKLIGHT_STEP_11 = c_backlight + QStringLiteral("step11");
const QString SCREEN_BACKLIGHT_STEP_12 = c_backlight + QStringLiteral("step12");
const QString SCREEN_BACKLIGHT_STEP_13 = c_backlight + QStringLiteral("step13");
const QString SCREEN_BACKLIGHT_STEP_14 = c_backlight + QStringLiteral("step14");
const QString SCREEN_BACKLIGHT_STEP_15 = c_backlight + QStringLiteral("step15");
const QString BRIGHTNESS = c_brightness;
const QString BRIGHTNESS_TIMER = c_brightness + QStringLiteral("timer");
const QString BRIGHTNESS_LEVEL_0 = c_brightness + QStringLiteral("level0");
const QString BRIGHTNESS_LEVEL_1 = c_brightness + QStringLiteral("level1");
const QString BRIGHTNESS_LEVEL_2 = c_brightness + QStringLiteral("level2");
const QString BRIGHTNESS_LEVEL_3 = c_brightness + QStringLiteral("level3");
const QString BRIGHTNESS_LEVEL_4 = c_brightness + QStringLiteral("level4");
const QString BRIGHTNESS_LEVEL_5 = c_brightness + QStringLiteral("level5");
const QString BRIGHTNESS_LEVEL_6 = c_brightness + QStringLiteral("level6");
const QString BRIGHTNESS_LEVEL_7 = c_brightness + QStringLiteral("level7");
const QString BRIGHTNESS_LEVEL_8 = c_brightness + QStringLiteral("level8");
const QString BRIGHTNESS_LEVEL_9 = c_brightness + QStringLiteral("level9");
const QString BRIGHTNESS_LEVEL_10 = c_brightness + QStringLiteral("level10");
const QString BRIGHTNESS_LEVEL_11 = c_brightness + QStringLiteral("level11");
const QString BRIGHTNESS_LEVEL_12 = c_brightness + QStringLiteral("level12");
const QString BRIGHTNESS_LEVEL_13 = c_brightness + QStringLiteral("level13");
const QString BRIGHTNESS_LEVEL_14 = c_brightness + QStringLiteral("level14");
const QString BRIGHTNESS_LEVEL_15 = c_brightness + QStringLiteral("level15");
const QString BRIGHTNESS_LEVEL_16 = c_brightness + QStringLiteral("level16");
const QString BRIGHTNESS_LEVEL_17 = c_brightness + QStringLiteral("level17");
const QString BATTERY_CHECK_INTERVAL = QStringLiteral("Alimentation/intervalBattery");
