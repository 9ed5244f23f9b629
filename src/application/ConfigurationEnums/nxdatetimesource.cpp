/*
 * Supplies the clock source texts by enum value; parsing is case-sensitive, so "manual" is refused
 * and the old source stays.
 */
#include "ConfigurationEnums/nxdatetimesource.h"

namespace NxConf {

namespace {

const char* const tc_c_dateTimeSourceTexts[] = {"", "Manual", "NTP", "GPS"};

const NxTextTable tc_c_dateTimeSourceTable{tc_c_dateTimeSourceTexts, int(sizeof(tc_c_dateTimeSourceTexts) / sizeof(tc_c_dateTimeSourceTexts[0]))};

} // namespace

NxTextTable const* NxDateTimeSource::textTable()
{
    return &tc_c_dateTimeSourceTable;
}

} // namespace NxConf
