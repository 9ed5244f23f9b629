#include "ConfigurationEnums/nxalarmhysteresis.h"

namespace NxConf {

namespace {

const char* const tc_c_alarmHysteresisTexts[] = {"", "1%", "2%", "5%", "10%"};

const NxTextTable tc_c_alarmHysteresisTable{tc_c_alarmHysteresisTexts, int(sizeof(tc_c_alarmHysteresisTexts) / sizeof(tc_c_alarmHysteresisTexts[0]))};

} // namespace

NxTextTable const* NxAlarmHysteresis::textTable()
{
    return &tc_c_alarmHysteresisTable;
}

} // namespace NxConf
