#include "nxcontalarmvalid.h"

namespace NxContainer {

NxContAlarmValid::NxContAlarmValid() = default;

NxContAlarmValid::~NxContAlarmValid() = default;

int NxContAlarmValid::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContAlarmValid::write(QJsonObject& json) const
{
    writeCommon(json);
}

void NxContAlarmValid::setFlag(ChannelIndex channel, unsigned short flag)
{
    if (channel < CHANNEL_COUNT)
        storeFlag(channel, flag);
}

} // namespace NxContainer
