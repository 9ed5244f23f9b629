#pragma once

#include "Common/nxmodel.h"
#include "Context/Device/nxbatterystatus.h"
#include "Context/Device/nxbrand.h"
#include "Context/Device/nxled.h"
#include "Context/Device/nxupdatefolderreader.h"
#include "nxfaccess.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <chrono>

namespace NxCtx {

inline constexpr const char* BOARD_MANAGER_SERVICE = NX_BOARDMANAGER_SERVICE;
inline constexpr const char* BOARD_MANAGER_DEVICE_OBJECT = NxBoardManagerService::M_devicePath;
inline constexpr const char* BOARD_MANAGER_NETWORK_OBJECT = NxBoardManagerService::M_comPath;
inline constexpr const char* BOARD_MANAGER_VERSION_INTERFACE = NX_BOARDMANAGER_INTERFACE("Version");
inline constexpr const char* BOARD_MANAGER_BACKLIGHT_INTERFACE = NX_BOARDMANAGER_INTERFACE("Backlight");
inline constexpr const char* BOARD_MANAGER_LED_INTERFACE = NX_BOARDMANAGER_INTERFACE("LED");
inline constexpr const char* BOARD_MANAGER_ALIMENTATION_INTERFACE = NX_BOARDMANAGER_INTERFACE("Alimentation");
inline constexpr const char* BOARD_MANAGER_STORAGE_INTERFACE = NX_BOARDMANAGER_INTERFACE("Storage");
inline constexpr const char* BOARD_MANAGER_ETHERNET_INTERFACE = NX_BOARDMANAGER_INTERFACE("Ethernet");
inline constexpr const char* BOARD_MANAGER_WIFI_INTERFACE = NX_BOARDMANAGER_INTERFACE("WIFI");
inline constexpr const char* BOARD_MANAGER_WIFIAP_INTERFACE = NX_BOARDMANAGER_INTERFACE("WIFIAP");
inline constexpr const char* BOARD_MANAGER_USB_INTERFACE = NX_BOARDMANAGER_INTERFACE("USB");

// The application's client of the board-manager service. Every static call is one
// synchronous D-Bus call through a fresh interface object, usable from any thread and
// before any context exists; an error reply is a failure whatever its name. The
// instance (GUI thread) follows the service's signals: battery, backlight and media.
class NxContextDevice : public QObject {
    Q_OBJECT
public:
    static constexpr int SETTLE_DELAY_MS = 3000;
    static constexpr int WATCHDOG_PERIOD_MS = 3000;
    static constexpr int UPDATE_SCAN_ENTRIES = 10;
    static constexpr int COEFFICIENT_COUNT = 296;
    // How long the LEDs', the backlight's and the battery's calls wait for the service, their
    // turn among the calls included: they are made from the screens' thread (a blinking LED
    // every blink), which a service that no longer answers must not hold.
    static constexpr int QUICK_ANSWER_MS = 2000;
    // How long what is told waits for its turn: the calls of an answering service take
    // moments.
    static constexpr int TELL_TURN_MS = 200;

    NxContextDevice();
    ~NxContextDevice() override;

    // Identity and adjustment records. The readers hand over exactly the reply and leave
    // the map alone on failure; "CRC" tells whether the record is valid.
    static bool GetEepromIdentity(QMap<QString, QVariant>& identity);
    static bool SetEepromIdentity(QMap<QString, QVariant>& identity);
    static bool InitEepromIdentity();
    // How many identity writes were asked so far: what was read of the identity before the
    // last one may be out of date.
    static unsigned identityWrites();
    static bool GetEepromAdjustment(QMap<QString, QVariant>& adjustment);
    static bool SetEepromAdjustment(QMap<QString, QVariant>& adjustment);
    static bool InitEepromAdjustment();
    // What a blank EEPROM gets. The relay passwords are drawn per unit from the system's
    // random source (30 and 16 digits).
    static QMap<QString, QVariant> defaultIdentity();
    static QMap<QString, QVariant> defaultAdjustment();

    // Brand of the identity, asked every time; brand 0 when unreadable or invalid.
    static NxBrand GetBrand();
    // The brand an identity record holds: brand 0 for a record whose "CRC" is not true.
    static NxBrand BrandOf(QMap<QString, QVariant> const& identity);
    // Model code, read once: "6101" and "6103" are known, every other code is 0. A failed
    // or invalid read is not kept, so the next call asks again.
    static NxModel GetModel();
    static NxModel ModelFromString(QString const& text);
    static bool SupportEthernet();
    static bool SupportWap();
    static bool SupportWifi();
    static bool SupportUsb();
    static bool SupportGsm() { return false; }

    static bool GetRevisions(QMap<QString, QVariant>& revisions);
    static bool GetSoftwareVersions(QMap<QString, QVariant>& versions);
    // Hardware address of a network interface; empty on any failure.
    static QString GetMacNetworkEthernet();
    static QString GetMacNetworkWifi();
    static QString GetMacNetworkUsb();
    // The 19 version lines shown to the user (element 6 is the BSP version); a missing
    // value is a translated placeholder.
    static QVector<QString> GetVersions();

    static bool SetLedStatus(NxLed led, NxLedState state);
    static bool EnableBackLight(bool on);
    // The same told without waiting for the service's answer, the turn among the calls
    // waited for until the deadline at most (TELL_TURN_MS from now without one): what the
    // screens' thread and the power-off tell a service that may no longer answer, another
    // thread's call to which may hold the turn. False when not sent.
    static bool TellLedStatus(NxLed led, NxLedState state);
    static bool TellLedStatus(NxLed led, NxLedState state, std::chrono::steady_clock::time_point deadline);
    static bool TellBackLight(bool on, std::chrono::steady_clock::time_point deadline);
    // The backlight as a step 0 to 12 (12 x value / 100).
    static bool GetBacklight(unsigned char& step);
    // False, both untouched, when the service is absent, or has not answered within waitMs
    // (the turn among the calls included; -1: QUICK_ANSWER_MS); an unknown name keeps the
    // status.
    static bool GetBatteryStatus(BatteryStatus& status, bool& charging, int waitMs = -1);
    // "prepareForShutdown" of the service's MGR interface, answered within waitMs (the turn
    // among the calls included); false with the reason, and with `reachable` false when the
    // service is not on the bus at all.
    static bool PrepareForShutdown(int waitMs, QString* reason, bool* reachable);
    static bool GetBatteryVoltage(unsigned short& voltage);
    // Asks the service to unmount the SD card or the USB key; true when it did.
    static bool Umount(e_storagedevice device);

    bool sdcardIsMounted() const { return m_sdMounted; }
    // Seen, and announced once the settle delay has run; a card mounted at start-up is too.
    bool sdcardSettling() const { return m_sdSettle.isActive(); }
    bool sdcardIsWriteProtected() const { return m_sdWriteProtected; }
    bool usbKeyMounted() const { return m_usbMounted; }

    // Publishes a battery status: the power-supply display, then newBatteryStatus.
    void batteryStatusChanged(BatteryStatus status);

    // The settle timers, for tests that end a delay without waiting for it.
    QTimer& sdSettleTimer() { return m_sdSettle; }
    QTimer& usbSettleTimer() { return m_usbSettle; }
    QTimer& watchdogTimer() { return m_watchdog; }
    NxUpdateFolderReader& updateFolderReader(e_storagedevice device)
    {
        return device == STORAGE_SD ? m_sdReader : m_usbReader;
    }

signals:
    void newBacklightValue(int backlight);
    void newBatteryStatus(NxCtx::BatteryStatus status, bool charging);
    void setSdCardMounted(bool mounted);
    void setUsbKeyMounted(bool mounted);

public slots:
    static bool setBackLightState(bool automatic, uint8_t level);
    void slotBacklight(int backlight, int step);
    void slotSdcard(bool presence);
    void EndOfSdcardTimerSlot();
    void slotUsbKey(bool b_a_presence);
    void EndOfUsbKeyTimerSlot();
    void onDirClose(QString path);
    void onDirError(QString path, NxWriterReaderStorage::NxStorageMsgValue code);
    void slotBatteryStatusChanged(QString batStatus);
    void slotWallPlug();

private slots:
    void slotWatchdogTimer();

private:
    struct Medium;
    Medium medium(e_storagedevice device);
    void presence(e_storagedevice device, bool present);
    void settled(e_storagedevice device);

    QTimer m_watchdog;
    QTimer m_sdSettle;
    QTimer m_usbSettle;
    NxUpdateFolderReader m_sdReader;
    NxUpdateFolderReader m_usbReader;
    bool m_sdMounted = false;
    bool m_sdWriteProtected = false;
    bool m_usbMounted = false;
    bool m_sdPresent = false;
    bool m_usbPresent = false;
};

} // namespace NxCtx
