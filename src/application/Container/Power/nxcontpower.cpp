#include "nxcontpower.h"

#include "nxlog.h"

namespace NxContainer {

NxContPower::NxContPower() = default;

NxContPower::~NxContPower() = default;

int NxContPower::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContPower::write(QJsonObject& json) const
{
    writeCommon(json);
}

// Only the three lines and the total carry flags here.
void NxContPower::setFlag(ChannelIndex channel, unsigned short flag)
{
    static const auto logger = NX_LOGGER("NxContPower");
    if (channel > V2) {
        NX_WARN(logger, "no flag for channel {}", int(channel));
        return;
    }
    storeFlag(channel, flag);
}

} // namespace NxContainer
