#include "nxcontharmonic.h"

namespace NxContainer {

NxContHarmonic::NxContHarmonic() = default;

NxContHarmonic::~NxContHarmonic() = default;

int NxContHarmonic::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContHarmonic::write(QJsonObject& json) const
{
    writeCommon(json);
}

void NxContHarmonic::setFlag(ChannelIndex channel, unsigned short flag)
{
    if (channel < CHANNEL_COUNT)
        storeFlag(channel, flag);
}

} // namespace NxContainer
