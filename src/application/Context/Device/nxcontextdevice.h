#pragma once

#include "nxbrand.h"
#include "nxled.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

namespace NxCtx {

inline constexpr const char* BOARD_MANAGER_SERVICE = "com.tervane.Lumetra2.BoardManager";
inline constexpr const char* BOARD_MANAGER_DEVICE_OBJECT = "/NxDeviceMgr";
inline constexpr const char* BOARD_MANAGER_VERSION_INTERFACE = "com.tervane.Lumetra2.BoardManager.Version";
inline constexpr const char* BOARD_MANAGER_LED_INTERFACE = "com.tervane.Lumetra2.BoardManager.LED";

// Client of the board-manager service: each static call is one synchronous D-Bus call.
class NxContextDevice : public QObject {
    Q_OBJECT
public:
    explicit NxContextDevice(QObject* parent = nullptr) : QObject(parent) {}
    ~NxContextDevice() override = default;

    static bool GetEepromIdentity(QMap<QString, QVariant>& identity);
    // The measurement board's adjustment record; fails when its checksum is wrong.
    static bool GetEepromAdjustment(QMap<QString, QVariant>& adjustment);
    static bool GetSoftwareVersions(QMap<QString, QVariant>& versions);
    static bool GetRevisions(QMap<QString, QVariant>& revisions);
    // One synchronous request; brand 0 when the identity cannot be read or its CRC is wrong.
    static NxBrand GetBrand();
    // The instrument's model code ("Model" of the identity, hexadecimal). The first
    // successful read is kept; until then every call asks again and answers 0.
    static uint16_t GetModel();
    // The version lines shown to the user; element 6 is the BSP version.
    static std::vector<QString> GetVersions();
    // Sends the LED's and the state's names; false when either has no name or the call fails.
    static bool SetLedStatus(NxLed led, NxLedState state);
};

} // namespace NxCtx
