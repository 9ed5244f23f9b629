/*
 * Supplies the earth channels' fixed texts for storage and translated ones for display, both
 * indexed by ChannelEarth value.
 */
#include "ConfigurationEnums/nxchannelearth.h"

#include "Common/nxmeasurement.h"

namespace NxConf {

namespace {

const char* const tc_c_channelEarthTexts[] = {"", "L1E", "L2E", "L3E", "LNE", ""};

const NxTextTable tc_c_channelEarthTable{tc_c_channelEarthTexts, int(sizeof(tc_c_channelEarthTexts) / sizeof(tc_c_channelEarthTexts[0]))};

} // namespace

NxTextTable const* NxChannelEarth::textTable()
{
    return &tc_c_channelEarthTable;
}

// Built once, on first use, in the language installed at that time.
QString const* NxChannelEarth::displayTable()
{
    // The base constructor calls displayTable(), so the first wrapper built fixes these
    // translations; a translator installed later does not change them. Keep the order of the
    // stored texts.
    static const QString table[] = {QString(),
                                 NxMeasurement::tr("L1E"),
                                 NxMeasurement::tr("L2E"),
                                 NxMeasurement::tr("L3E"),
                                 NxMeasurement::tr("LNE"),
                                 QString()};
    return table;
}

} // namespace NxConf
