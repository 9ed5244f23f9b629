/*
 * Supplies the time source texts by enum value: Manual is 1, GPS 2 and NTP 3, after an empty entry
 * for 0.
 */
#include "ConfigurationEnums/nxtimesynchrosrc.h"

namespace NxConf {

namespace {

const char* const tc_c_timeSynchroSrcTexts[] = {"", "Manual", "GPS", "NTP"};

const NxTextTable tc_c_timeSynchroSrcTable{tc_c_timeSynchroSrcTexts, int(sizeof(tc_c_timeSynchroSrcTexts) / sizeof(tc_c_timeSynchroSrcTexts[0]))};

} // namespace

NxTextTable const* NxTimeSynchroSrc::textTable()
{
    return &tc_c_timeSynchroSrcTable;
}

} // namespace NxConf
