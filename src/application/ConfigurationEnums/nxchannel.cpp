/*
 * Supplies the stored texts of the channels; a text's position is its Channel value, so "N" is
 * value 4.
 */
#include "ConfigurationEnums/nxchannel.h"

namespace NxConf {

namespace {

const char* const tc_c_channelTexts[] = {"", "L1", "L2", "L3", "N", "S", ""};

const NxTextTable tc_c_channelTable{tc_c_channelTexts, int(sizeof(tc_c_channelTexts) / sizeof(tc_c_channelTexts[0]))};

} // namespace

NxTextTable const* NxChannel::textTable()
{
    return &tc_c_channelTable;
}

} // namespace NxConf
