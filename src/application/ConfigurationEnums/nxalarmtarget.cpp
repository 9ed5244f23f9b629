/*
 * Gives alarm targets two parallel tables indexed by enum value: stored texts and screen texts.
 */
#include "ConfigurationEnums/nxalarmtarget.h"

namespace NxConf {

namespace {

const char* const tc_c_alarmTargetTexts[] = {"", "3L", "4L", "N", "S", ""};

const NxTextTable tc_c_alarmTargetTable{tc_c_alarmTargetTexts, int(sizeof(tc_c_alarmTargetTexts) / sizeof(tc_c_alarmTargetTexts[0]))};

} // namespace

NxTextTable const* NxAlarmTarget::textTable()
{
    return &tc_c_alarmTargetTable;
}

QString const* NxAlarmTarget::displayTable()
{
    // Needs an entry for each stored text, since toEnhancedText() checks its index only against
    // the text table's count. Value 4 is stored as "S" but shown as a symbol.
    static const QString table[] = {QString(),
                                 QStringLiteral("3L"),
                                 QStringLiteral("4L"),
                                 QStringLiteral("N"),
                                 QString::fromUtf8("\xE2\x88\x91"),
                                 QString()};
    return table;
}

} // namespace NxConf
