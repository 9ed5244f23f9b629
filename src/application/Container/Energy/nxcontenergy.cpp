#include "nxcontenergy.h"

#include "nxlog.h"

namespace NxContainer {

NxContEnergy::NxContEnergy() = default;

NxContEnergy::~NxContEnergy() = default;

int NxContEnergy::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContEnergy::write(QJsonObject& json) const
{
    writeCommon(json);
}

// Only the three lines and the total carry flags here.
void NxContEnergy::setFlag(ChannelIndex channel, unsigned short flag)
{
    static const auto logger = NX_LOGGER("NxContEnergy");
    if (channel > V2) {
        NX_WARN(logger, "no flag for channel {}", int(channel));
        return;
    }
    storeFlag(channel, flag);
}

} // namespace NxContainer
