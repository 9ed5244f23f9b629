#include "tools/Value/nxvalue.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using NxTools::NxValue;

// The kernel shared by the value panes and the monitoring texts: correctly rounded from
// the binary value, "." whatever the locale.
TEST(NxValueFixedText, RoundsTheBinaryValueWithAPoint)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    struct Case {
        double x;
        int decimals;
        const char* expected;
    };
    for (Case c : {Case{2.675, 2, "2.67"}, Case{0.125, 2, "0.12"}, Case{-0.001, 2, "-0.00"}, Case{1e6, 0, "1000000"},
                   Case{12.5, 3, "12.500"}})
        EXPECT_EQ(NxValue::toFixedText(c.x, c.decimals), QLatin1String(c.expected)) << c.x;
    const QString huge = NxValue::toFixedText(1e300, 1);
    EXPECT_EQ(huge.size(), 303);
    EXPECT_TRUE(huge.startsWith(QLatin1String("1000000000")));
    EXPECT_TRUE(huge.endsWith(QLatin1String(".0")));
    EXPECT_EQ(NxValue::toFixedText(std::numeric_limits<double>::quiet_NaN(), 2), QLatin1String("nan"));
    QLocale::setDefault(previous);
}
