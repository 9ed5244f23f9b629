#pragma once

#include <QMetaType>
#include <QString>

namespace NxConf {

// Which of the four trend set-ups a trend recording uses; 4 is the running recording's own.
struct NxTrendNumberType {
    enum Enum : int { TREND_1 = 0, TREND_2 = 1, TREND_3 = 2, TREND_4 = 3, TREND_STARTED = 4 };

    // "Trend1" for a value it does not know.
    static QString ToString(Enum value);
    // The text of 0..4, empty for any other value.
    static QString text(int value);
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxTrendNumberType::Enum)
