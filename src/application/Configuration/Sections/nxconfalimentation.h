#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace NxConf {

// Battery level as the header bar shows it: 0 to 5, or 6 when the battery status gives none.
enum NxBatteryLevel : int32_t {
    BATTERY_LEVEL_0 = 0,
    BATTERY_LEVEL_1 = 1,
    BATTERY_LEVEL_2 = 2,
    BATTERY_LEVEL_3 = 3,
    BATTERY_LEVEL_4 = 4,
    BATTERY_LEVEL_5 = 5,
    BATTERY_LEVEL_NONE = 6
};

// Battery level and flashing of the battery symbol, set by the device context from the
// board manager's battery reports. Not part of any document.
class NxConfAlimentation : public QObject {
    Q_OBJECT
public:
    explicit NxConfAlimentation(QObject* parent = nullptr);
    ~NxConfAlimentation() override;

    NxConfAlimentation& operator=(NxConfAlimentation const& other);

    NxBatteryLevel batteryLevel() const { return m_batteryLevel; }
    bool flash() const { return m_flash; }
    // Both always emit: every battery report refreshes its followers.
    void setBatteryLevel(NxBatteryLevel level);
    void setFlash(bool flash);

signals:
    void newBatteryLevel(NxConf::NxBatteryLevel level);
    void newBatteryFlashState(bool flash);

private:
    NxBatteryLevel m_batteryLevel = BATTERY_LEVEL_0;
    bool m_flash = false;
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxBatteryLevel)
