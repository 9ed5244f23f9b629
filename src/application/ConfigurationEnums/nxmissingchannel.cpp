/*
 * Holds the missing-channel texts in the order of the enum values, which is V3, V1, V2 and not the
 * numeric order of the channels; sorting them would mislabel values.
 */
#include "ConfigurationEnums/nxmissingchannel.h"

namespace NxConf {

namespace {

const char* const tc_c_missingChannelTexts[] = {"", "No missing channel", "Missing channel is V3 or reference channel is L3", "Missing channel is V1 or reference channel is L1", "Missing channel is V2 or reference channel is L2"};

const NxTextTable tc_c_missingChannelTable{tc_c_missingChannelTexts, int(sizeof(tc_c_missingChannelTexts) / sizeof(tc_c_missingChannelTexts[0]))};

} // namespace

NxTextTable const* NxMissingChannel::textTable()
{
    return &tc_c_missingChannelTable;
}

} // namespace NxConf
