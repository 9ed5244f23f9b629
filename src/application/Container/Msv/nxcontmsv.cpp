#include "nxcontmsv.h"

namespace NxContainer {

NxContMsv::NxContMsv() = default;

NxContMsv::~NxContMsv() = default;

int NxContMsv::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContMsv::write(QJsonObject& json) const
{
    writeCommon(json);
}

void NxContMsv::setFlag(ChannelIndex channel, unsigned short flag)
{
    if (channel < CHANNEL_COUNT)
        storeFlag(channel, flag);
}

} // namespace NxContainer
