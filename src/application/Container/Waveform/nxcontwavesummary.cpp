#include "nxcontwavesummary.h"

namespace NxContainer {

NxContWaveSummary::NxContWaveSummary() = default;

NxContWaveSummary::~NxContWaveSummary() = default;

int NxContWaveSummary::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContWaveSummary::write(QJsonObject& json) const
{
    writeCommon(json);
}

void NxContWaveSummary::setFlag(ChannelIndex channel, unsigned short flag)
{
    if (channel < CHANNEL_COUNT)
        storeFlag(channel, flag);
}

} // namespace NxContainer
