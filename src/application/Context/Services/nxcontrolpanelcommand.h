#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <cstdint>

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
    // The current user's settings were just replaced by a remote profile document (the pointer:
    // that document, a QJsonObject alive while the hand-over waits): its alarm slots the
    // instrument refuses are the ones the user's document now keeps, and they are told.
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
