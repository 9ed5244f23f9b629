/*
 * Maps the nominal frequency values to their texts: index 1 is 50 Hz, 2 is 60 Hz, 0 is empty.
 */
#include "ConfigurationEnums/nxnominalfreq.h"

namespace NxConf {

namespace {

const char* const tc_c_nominalFreqTexts[] = {"", "50 Hz", "60 Hz"};

const NxTextTable tc_c_nominalFreqTable{tc_c_nominalFreqTexts, int(sizeof(tc_c_nominalFreqTexts) / sizeof(tc_c_nominalFreqTexts[0]))};

} // namespace

NxTextTable const* NxNominalFreq::textTable()
{
    return &tc_c_nominalFreqTable;
}

} // namespace NxConf
