/*
 * Keeps two parallel tables for duration units, plain texts for storage and a second set for the
 * screen.
 */
#include "ConfigurationEnums/nxdurationunit.h"

namespace NxConf {

namespace {

const char* const tc_c_durationUnitTexts[] = {"", "0.01s", "s", "min", "h", "d"};

const NxTextTable tc_c_durationUnitTable{tc_c_durationUnitTexts, int(sizeof(tc_c_durationUnitTexts) / sizeof(tc_c_durationUnitTexts[0]))};

} // namespace

NxTextTable const* NxDurationUnit::textTable()
{
    return &tc_c_durationUnitTable;
}

QString const* NxDurationUnit::displayTable()
{
    // Order and length must match the stored texts. Only value 1 differs: it is stored as "0.01s"
    // but shown with special characters, which fromText() does not accept.
    static const QString table[] = {QString(),
                                 QString::fromUtf8("\xC2\xB9/\xE2\x82\x81\xE2\x82\x80\xE2\x82\x80s"),
                                 QStringLiteral("s"),
                                 QStringLiteral("min"),
                                 QStringLiteral("h"),
                                 QStringLiteral("d")};
    return table;
}

} // namespace NxConf
