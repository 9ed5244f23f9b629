#pragma once

#include <QtGlobal>

// Titles of the alarm list's columns, for the alarm list screen and the monitoring library
// alike; translated in the context "NxMeasurement". The first eight are the columns of a
// row of the alarm list screen, left to right.
namespace NxMonit {

inline constexpr int ALARM_LIST_COLUMN_COUNT = 14;

inline const char* const STR_ID_ALARM_LIST_COLS[ALARM_LIST_COLUMN_COUNT] = {
    QT_TRANSLATE_NOOP("NxMeasurement", "Date"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Time"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Channel"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Direction"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Measure"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Extremum"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Duration"),
    QT_TRANSLATE_NOOP("NxMeasurement", "End"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Threshold"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Threshold unit"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Hysteresis"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Harmonic order"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Date of extremum"),
    QT_TRANSLATE_NOOP("NxMeasurement", "Time of extremum"),
};

} // namespace NxMonit
