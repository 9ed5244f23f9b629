/*
 * Maps the synchronisation state to its text; 0 has an empty text and so stays distinct from
 * Unsynchronized, which is 2.
 */
#include "ConfigurationEnums/nxtimesynchrostate.h"

namespace NxConf {

namespace {

const char* const tc_c_timeSynchroStateTexts[] = {"", "Synchronized", "Unsynchronized"};

const NxTextTable tc_c_timeSynchroStateTable{tc_c_timeSynchroStateTexts, int(sizeof(tc_c_timeSynchroStateTexts) / sizeof(tc_c_timeSynchroStateTexts[0]))};

} // namespace

NxTextTable const* NxTimeSynchroState::textTable()
{
    return &tc_c_timeSynchroStateTable;
}

} // namespace NxConf
