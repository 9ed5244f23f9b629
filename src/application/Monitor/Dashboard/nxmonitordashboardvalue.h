#pragma once

#include <QMetaType>
#include <QVariant>

namespace NxMonit {

// The texts of the dashboard tiles; 0 is no text.
enum NxMonitorDashboardStringId : int {
    DSI_NONE = 0,
    DSI_AGGREGATION_PERIOD = 1,
    DSI_LIMITS_FOR_TIME = 2,
    DSI_CHANNEL = 3,
    DSI_DURATIONS_MS = 4,
    DSI_PERCENT_FAILED = 5,
    DSI_THRESH_MAX = 6,
    DSI_THRESH_MIN = 7,
    DSI_HIGH_LIMIT = 8,
    DSI_HIGH_THD_LIMIT = 9,
    DSI_ELECTRICAL_CONNECTION = 10,
    DSI_HYSTERESIS = 11,
    DSI_ISSUE = 12,
    DSI_ISSUES = 13,
    DSI_LOW_LIMIT = 14,
    DSI_MAX_DURATION = 15,
    DSI_MAX_HARMONIC_FOR_THD = 16,
    DSI_MAX_RESIDUAL_PLT = 17,
    DSI_MAX_RESIDUAL_PST = 18,
    DSI_MAX_RESIDUAL_VALUE = 19,
    DSI_MAX_THDNF = 20,
    DSI_MAX_DELTA_UMAX = 21,
    DSI_MAX_UNBALANCE = 22,
    DSI_MAX_DELTA_USS = 23,
    DSI_NB_MEASURES = 24,
    DSI_MIN_LONG_INTERRUPTION = 25,
    DSI_MIN_SHORT_INTERRUPTION = 26,
    DSI_MIN_RESIDUAL_VALUE = 27,
    DSI_NB_HARMONICS = 28,
    DSI_NB_INTERHARMONICS = 29,
    DSI_PERCENT_NEEDED = 30,
    DSI_NOMINAL = 31,
    DSI_FREQUENCY_F = 32,
    DSI_NOMINAL_VALUE = 33,
    DSI_NOMINAL_VALUE_U = 34,
    DSI_NOMINAL_VALUE_V = 35,
    DSI_NB_OUT_OF_LIMIT_PERIODS = 36,
    DSI_OCCURENCE = 37,
    DSI_OCCURENCES = 38,
    DSI_OCCURENCES_WITHIN_LIMIT = 39,
    DSI_PARAMETER = 40,
    DSI_PLT_2H = 41,
    DSI_PST_10MIN = 42,
    DSI_SLOW_VARIATION = 43,
    DSI_PERCENT_SUCCEEDED = 44,
    DSI_THRESHOLD_PERCENT = 45,
    DSI_THRESHOLDS_PERCENT = 46,
    DSI_TYPE = 47,
    DSI_SINGLE_PHASE_2W = 48,
    DSI_SINGLE_PHASE_3W = 49,
    DSI_SPLIT_PHASE_2W = 50,
    DSI_SPLIT_PHASE_3W = 51,
    DSI_SPLIT_PHASE_4W = 52,
    DSI_THREE_PHASE_3W = 53,
    DSI_THREE_PHASE_4W = 54,
    DSI_THREE_PHASE_5W = 55,
    DSI_LAST = DSI_THREE_PHASE_5W,
};

// One line of a dashboard tile: a title text (with "%1" filled by the title option when that
// is valid) and a value (followed by a blank and the value option's text when that is not 0).
class NxMonitorDashboardValue {
public:
    NxMonitorDashboardValue();
    NxMonitorDashboardValue(NxMonitorDashboardValue const& other) = default;
    // The value comes before the title option here.
    NxMonitorDashboardValue(int title, QVariant const& value, QVariant const& titleOption = QVariant(),
                            int valueOption = DSI_NONE);
    NxMonitorDashboardValue& operator=(NxMonitorDashboardValue const& other) = default;

    int title() const { return m_title; }
    QVariant titleOption() const { return m_titleOption; }
    QVariant value() const { return m_value; }
    int valueOption() const { return m_valueOption; }

    // The line inside a QVariant.
    QVariant toVariant() const;

private:
    int m_title;
    QVariant m_titleOption;
    QVariant m_value;
    int m_valueOption;
};

} // namespace NxMonit

Q_DECLARE_METATYPE(NxMonit::NxMonitorDashboardValue)
