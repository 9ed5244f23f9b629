/*
 * Gives each command for a measurement function a fixed 32-bit number and makes the enum known to
 * Qt's meta-type system.
 */
#pragma once

#include <QMetaType>
#include <cstdint>

namespace NxCtx {

// Requests of the context manager to the measurement thread.
enum NxAcquisitionRequest : int32_t {
    REQUEST_TREND_START = 0,
    REQUEST_TREND_STOP = 1,
    REQUEST_ALARM_START = 2,
    REQUEST_ALARM_STOP = 3,
    REQUEST_MONITOR_START = 4,
    REQUEST_MONITOR_STOP = 5,
    REQUEST_TRANSIENT_START = 6,
    REQUEST_TRANSIENT_STOP = 7,
    REQUEST_INRUSH_START = 8,
    REQUEST_INRUSH_STOP = 9,
    REQUEST_ENERGY_START = 10,
    REQUEST_ENERGY_PAUSE = 11,
    REQUEST_ENERGY_RESET = 12,
    REQUEST_RESET_RMS_PEAKS = 13,
    REQUEST_RESET_HARMONICS = 14,
    REQUEST_RESET_HARMONICS_AND_MSV = 15
};

} // namespace NxCtx

// Must stay outside the namespace, because it specializes a Qt template; with it a QVariant can
// hold the enum.
Q_DECLARE_METATYPE(NxCtx::NxAcquisitionRequest)
