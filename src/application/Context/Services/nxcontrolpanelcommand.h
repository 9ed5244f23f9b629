#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <functional>

namespace NxCtx {

// Commands that the remote-control interpreter hands to the GUI side.
enum NxControlPanelCommand : int32_t {
    CP_NONE = 0,
    CP_FPGA_CALIBRATION = 1,
    CP_INIT_EEPROM_IDENTITY = 2,
    CP_INIT_EEPROM_ADJUSTMENT = 3,
    CP_SET_EEPROM_IDENTITY = 4,
    CP_SET_EEPROM_ADJUSTMENT = 5,
    CP_GET_EEPROM_IDENTITY = 6,
    CP_GET_EEPROM_ADJUSTMENT = 7,
    CP_RESET_ROGOWSKI_OFFSET = 8,
    CP_ALARM = 9,
    CP_TREND = 10,
    CP_TRANSIENT = 11,
    CP_ENERGY = 12,
    CP_INRUSH = 13,
    CP_MONITOR = 14,
    CP_REFRESH_SENSORS = 15,
    CP_SCREENSHOT = 16,
    CP_RESCAN_MONITOR_PROFILES = 17,
    CP_PROFILE = 18,
    CP_FPGA_REGISTER_BITS = 19,
    CP_DELETION_CHECK = 20,
    CP_HELD_SCHEDULE = 21,
    // A remote profile document for the current user's settings (the pointer: an
    // NxCpProfileDocument alive while the hand-over waits), taken on the GUI side.
    CP_PROFILE_DOCUMENT = 22
};

// CP_DELETION_CHECK's question, alive while the hand-over waits: an instrument path a remote
// client would delete or write, whether the memory page would refuse its deletion now, and
// whether the question was answered at all.
struct NxCpDeletionCheck {
    QString path;
    bool refused = false;
    bool answered = false;
};

// CP_HELD_SCHEDULE's question, alive while the hand-over waits: a remote schedule document for
// the kind named by the request's command (CP_ALARM, CP_TREND, CP_TRANSIENT, CP_INRUSH,
// CP_MONITOR) while that kind runs by its schedule, the SCPI error index it is answered with,
// and whether it was answered at all.
struct NxCpHeldSchedule {
    QJsonObject document;
    int result = 0;
    bool answered = false;
};

// CP_PROFILE_DOCUMENT's request. take() replaces the current user's settings by the document,
// true when it did; the GUI side calls it and, in the same turn, has the user's document keep
// the alarm slots of it the instrument refuses, and tells them. One step, so that no user
// switch falls between the settings read and whose document keeps their slots.
struct NxCpProfileDocument {
    QJsonObject document;
    std::function<bool()> take;
};

// Indices of the remote-control interpreter's SCPI error table.
enum NxScpiError : int {
    SCPI_NO_ERROR = 0,
    SCPI_SYNTAX_ERROR = 3,
    SCPI_EXECUTION_ERROR = 22,
    SCPI_SETTINGS_CONFLICT = 24,
    SCPI_ILLEGAL_PARAMETER = 26,
    SCPI_CORRUPT_MEDIA = 30
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxControlPanelCommand)
