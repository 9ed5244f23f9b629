#include "nxconttrendvalid.h"

namespace NxContainer {

NxContTrendValid::NxContTrendValid() = default;

NxContTrendValid::~NxContTrendValid() = default;

int NxContTrendValid::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContTrendValid::write(QJsonObject& json) const
{
    writeCommon(json);
}

void NxContTrendValid::setFlag(ChannelIndex channel, unsigned short flag)
{
    if (channel < CHANNEL_COUNT)
        storeFlag(channel, flag);
}

} // namespace NxContainer
