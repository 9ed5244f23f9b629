#include "ConfigurationEnums/nxaggregationperiod.h"

namespace NxConf {

namespace {

const char* const tc_c_aggregationPeriodTexts[] = {"", "0s2", "1s", "3s", "5s", "10s", "20s", "30s", "60s", "120s", "180s", "240s", "300s", "600s", "720s", "900s", "1200s", "1800s", "3600s", "7200s"};

const NxTextTable tc_c_aggregationPeriodTable{tc_c_aggregationPeriodTexts, int(sizeof(tc_c_aggregationPeriodTexts) / sizeof(tc_c_aggregationPeriodTexts[0]))};

} // namespace

NxTextTable const* NxAggregationPeriod::textTable()
{
    return &tc_c_aggregationPeriodTable;
}

QString const* NxAggregationPeriod::displayTable()
{
    static const QString table[] = {QString(),
                                 QStringLiteral("200 ms"),
                                 QStringLiteral("1 s"),
                                 QStringLiteral("3 s"),
                                 QStringLiteral("5 s"),
                                 QStringLiteral("10 s"),
                                 QStringLiteral("20 s"),
                                 QStringLiteral("30 s"),
                                 QStringLiteral("1 min"),
                                 QStringLiteral("2 min"),
                                 QStringLiteral("3 min"),
                                 QStringLiteral("4 min"),
                                 QStringLiteral("5 min"),
                                 QStringLiteral("10 min"),
                                 QStringLiteral("12 min"),
                                 QStringLiteral("15 min"),
                                 QStringLiteral("20 min"),
                                 QStringLiteral("30 min"),
                                 QStringLiteral("1 h"),
                                 QStringLiteral("2 h")};
    return table;
}

} // namespace NxConf
