#include "ConfigurationEnums/nxalarmcomparatortype.h"

namespace NxConf {

namespace {

const char* const tc_c_alarmComparatorTypeTexts[] = {"", "<", ">"};

const NxTextTable tc_c_alarmComparatorTypeTable{tc_c_alarmComparatorTypeTexts, int(sizeof(tc_c_alarmComparatorTypeTexts) / sizeof(tc_c_alarmComparatorTypeTexts[0]))};

} // namespace

NxTextTable const* NxAlarmComparatorType::textTable()
{
    return &tc_c_alarmComparatorTypeTable;
}

} // namespace NxConf
