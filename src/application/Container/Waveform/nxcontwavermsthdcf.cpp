#include "nxcontwavermsthdcf.h"

namespace NxContainer {

NxContWaveRmsThdCf::NxContWaveRmsThdCf() = default;

NxContWaveRmsThdCf::~NxContWaveRmsThdCf() = default;

int NxContWaveRmsThdCf::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContWaveRmsThdCf::write(QJsonObject& json) const
{
    writeCommon(json);
}

void NxContWaveRmsThdCf::setFlag(ChannelIndex channel, unsigned short flag)
{
    if (channel < CHANNEL_COUNT)
        storeFlag(channel, flag);
}

} // namespace NxContainer
