#include "nxcontwavefresnel.h"

namespace NxContainer {

NxContWaveFresnel::NxContWaveFresnel() = default;

NxContWaveFresnel::~NxContWaveFresnel() = default;

int NxContWaveFresnel::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContWaveFresnel::write(QJsonObject& json) const
{
    writeCommon(json);
}

void NxContWaveFresnel::setFlag(ChannelIndex channel, unsigned short flag)
{
    if (channel < CHANNEL_COUNT)
        storeFlag(channel, flag);
}

} // namespace NxContainer
