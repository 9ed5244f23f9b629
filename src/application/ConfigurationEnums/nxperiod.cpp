/*
 * Provides two parallel text tables for Period, plain C strings and QString display texts, both in
 * enum order. They differ only at entry 1, where 0.5c is displayed with a one-half sign.
 */
#include "ConfigurationEnums/nxperiod.h"

namespace NxConf {

namespace {

const char* const tc_c_periodTexts[] = {"", "0.5c", "10/12c", "150/180c", "200ms", "3s", "10s", "10min", "2h"};

const NxTextTable tc_c_periodTable{tc_c_periodTexts, int(sizeof(tc_c_periodTexts) / sizeof(tc_c_periodTexts[0]))};

} // namespace

NxTextTable const* NxPeriod::textTable()
{
    return &tc_c_periodTable;
}

QString const* NxPeriod::displayTable()
{
    // The literal in entry 1 is split before the c, because c is a hex digit and would otherwise
    // be read as part of the escape.
    static const QString table[] = {QString(),
                                 QString::fromUtf8("\xC2\xBD" "c"),
                                 QStringLiteral("10/12c"),
                                 QStringLiteral("150/180c"),
                                 QStringLiteral("200ms"),
                                 QStringLiteral("3s"),
                                 QStringLiteral("10s"),
                                 QStringLiteral("10min"),
                                 QStringLiteral("2h")};
    return table;
}

} // namespace NxConf
