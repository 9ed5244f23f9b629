#include "Configuration/Capture/nxframesurgemeasure.h"

namespace NxTools {
namespace NxTransient {

namespace {

NxConf::NxGlobalType surgeQuantity(int value)
{
    return NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(value));
}

} // namespace

NxFrameRaw::NxSurgeCharacWithPulseWidthMeas* NxFrameSurgeMeasure::charac(unsigned char* buffer, long long size,
                                                                         int r) const
{
    return reinterpret_cast<NxFrameRaw::NxSurgeCharacWithPulseWidthMeas*>(
        fieldOf(buffer, size, surgeQuantity(159), r, 0, sizeof(NxFrameRaw::NxSurgeCharacWithPulseWidthMeas)));
}

bool NxFrameSurgeMeasure::triggered(unsigned char* buffer, long long size, QVector<NxConf::ChannelEarth>* channels,
                                    int r) const
{
    NxFrameRaw::NxSurgeCharacWithPulseWidthMeas const* c = charac(buffer, size, r);
    if (!c)
        return false;
    c->getAllTrigChannels(channels);
    return true;
}

bool NxFrameSurgeMeasure::channelCharac(unsigned char* buffer, long long size, NxFrameRaw::NxSurgeCharacChannel** out,
                                        NxConf::ChannelEarth channel, int r) const
{
    QVector<NxConf::ChannelEarth> channels;
    if (!triggered(buffer, size, &channels, r))
        return false;
    bool found = false;
    for (int i = channels.size() - 1; i >= 0 && !found; --i)
        found = channels[i] == channel;
    if (!found)
        return false;
    const int quantity = channel == NxConf::CHANNEL_EARTH_L1E   ? 160
                         : channel == NxConf::CHANNEL_EARTH_L2E ? 161
                         : channel == NxConf::CHANNEL_EARTH_L3E ? 162
                                                                : 163;
    unsigned char* field =
        fieldOf(buffer, size, surgeQuantity(quantity), r, 0, sizeof(NxFrameRaw::NxSurgeCharacChannel));
    if (!field)
        return false;
    *out = reinterpret_cast<NxFrameRaw::NxSurgeCharacChannel*>(field);
    return true;
}

bool NxFrameSurgeMeasure::GetTrigChannel(unsigned char* buffer, NxConf::ChannelEarth* channel, int r)
{
    NxFrameRaw::NxSurgeCharacWithPulseWidthMeas const* c = charac(buffer, -1, r);
    if (!c)
        return false;
    *channel = static_cast<NxConf::ChannelEarth>(c->getFirstTrigChannel() + 1);
    return true;
}

bool NxFrameSurgeMeasure::GetTrigChannel(QByteArray* buffer, NxConf::ChannelEarth* channel, int r)
{
    NxFrameRaw::NxSurgeCharacWithPulseWidthMeas const* c = charac(dataOf(buffer), sizeOf(buffer), r);
    if (!c)
        return false;
    *channel = static_cast<NxConf::ChannelEarth>(c->getFirstTrigChannel() + 1);
    return true;
}

bool NxFrameSurgeMeasure::GetTriggeredChannel(unsigned char* buffer, QVector<NxConf::ChannelEarth>* channels, int r)
{
    return triggered(buffer, -1, channels, r);
}

bool NxFrameSurgeMeasure::GetTriggeredChannel(QByteArray* buffer, QVector<NxConf::ChannelEarth>* channels, int r)
{
    return triggered(dataOf(buffer), sizeOf(buffer), channels, r);
}

bool NxFrameSurgeMeasure::getSurgeCharact(unsigned char* buffer, NxFrameRaw::NxSurgeCharacWithPulseWidthMeas** out,
                                          int r)
{
    NxFrameRaw::NxSurgeCharacWithPulseWidthMeas* c = charac(buffer, -1, r);
    if (!c)
        return false;
    *out = c;
    return true;
}

bool NxFrameSurgeMeasure::getSurgeCharact(QByteArray* buffer, NxFrameRaw::NxSurgeCharacWithPulseWidthMeas** out, int r)
{
    NxFrameRaw::NxSurgeCharacWithPulseWidthMeas* c = charac(dataOf(buffer), sizeOf(buffer), r);
    if (!c)
        return false;
    *out = c;
    return true;
}

bool NxFrameSurgeMeasure::getSurgeCharactChannel(unsigned char* buffer, NxFrameRaw::NxSurgeCharacChannel** out,
                                                 NxConf::ChannelEarth channel, int r)
{
    return channelCharac(buffer, -1, out, channel, r);
}

bool NxFrameSurgeMeasure::getSurgeCharactChannel(QByteArray* buffer, NxFrameRaw::NxSurgeCharacChannel** out,
                                                 NxConf::ChannelEarth channel, int r)
{
    return channelCharac(dataOf(buffer), sizeOf(buffer), out, channel, r);
}

} // namespace NxTransient
} // namespace NxTools
