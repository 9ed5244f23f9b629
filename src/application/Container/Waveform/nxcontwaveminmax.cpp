#include "nxcontwaveminmax.h"

namespace NxContainer {

NxContWaveMinMax::NxContWaveMinMax() = default;

NxContWaveMinMax::~NxContWaveMinMax() = default;

int NxContWaveMinMax::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContWaveMinMax::write(QJsonObject& json) const
{
    writeCommon(json);
}

void NxContWaveMinMax::setFlag(ChannelIndex channel, unsigned short flag)
{
    if (channel < CHANNEL_COUNT)
        storeFlag(channel, flag);
}

} // namespace NxContainer
