#include "Configuration/Capture/nxframetransientmeasure.h"

#include <cstring>

namespace NxTools {
namespace NxTransient {

namespace {

NxConf::NxGlobalType transientQuantity(int value)
{
    return NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(value));
}

// "TransNb" and "TransCharac" of each channel index (V1, A1, U1, V2, ... VN, AN).
const int tc_c_transientNb[NxContainer::CHANNEL_COUNT] = {148, 152, 156, 149, 153, 157, 150, 154, 158, 151, 155};
const int tc_c_transientCharac[NxContainer::CHANNEL_COUNT] = {136, 140, 144, 137, 141, 145, 138, 142, 146, 139, 143};

int transientChannelIndex(NxContainer::ChannelIndex channel)
{
    return channel < NxContainer::CHANNEL_COUNT ? int(channel) : int(NxContainer::A1);
}

} // namespace

bool NxFrameTransientMeasure::trigChannel(unsigned char* buffer, long long size,
                                          NxConf::NxDistributionSystem const& system,
                                          NxContainer::ChannelIndex* channel, int r)
{
    unsigned char const* field = fieldOf(buffer, size, transientQuantity(147), r, 0, 4);
    if (!field)
        return false;
    uint32_t mask = 0;
    std::memcpy(&mask, field, sizeof mask);
    // Without a neutral the voltage triggers are the phase-to-phase channels'.
    const bool phaseToPhase =
        system.value() == NxConf::DISTRIBUTION_SPLIT_2W || system.value() == NxConf::DISTRIBUTION_3P_3W;
    using namespace NxContainer;
    switch (mask) {
    case 1:
        *channel = phaseToPhase ? U1 : V1;
        break;
    case 2:
        *channel = phaseToPhase ? U2 : V2;
        break;
    case 4:
        *channel = phaseToPhase ? U3 : V3;
        break;
    case 8:
        *channel = VN;
        break;
    case 16:
        *channel = A1;
        break;
    case 32:
        *channel = A2;
        break;
    case 64:
        *channel = A3;
        break;
    default:
        *channel = AN;
        break;
    }
    return true;
}

bool NxFrameTransientMeasure::numTransient(unsigned char* buffer, long long size, NxContainer::ChannelIndex channel,
                                           unsigned int** count, int r)
{
    unsigned char* field =
        fieldOf(buffer, size, transientQuantity(tc_c_transientNb[transientChannelIndex(channel)]), r, 0, 4);
    if (!field)
        return false;
    *count = reinterpret_cast<unsigned int*>(field);
    return true;
}

bool NxFrameTransientMeasure::transientInfos(unsigned char* buffer, long long size, NxContainer::ChannelIndex channel,
                                             unsigned int k, NxFrameRaw::NxTransientCharac** info, int r)
{
    unsigned int* countAt = nullptr;
    if (!numTransient(buffer, size, channel, &countAt, r))
        return false;
    unsigned int count = 0;
    std::memcpy(&count, countAt, sizeof count);
    if (k >= count)
        return true;
    // The count comes from the card: the record must really hold transient k.
    constexpr long long recordBytes = sizeof(NxFrameRaw::NxTransientCharac);
    unsigned char* field =
        fieldOf(buffer, size, transientQuantity(tc_c_transientCharac[transientChannelIndex(channel)]), r,
                recordBytes * k, recordBytes);
    if (!field)
        return false;
    *info = reinterpret_cast<NxFrameRaw::NxTransientCharac*>(field);
    return true;
}

bool NxFrameTransientMeasure::GetTrigChannel(unsigned char* buffer, NxConf::NxDistributionSystem const& system,
                                             NxContainer::ChannelIndex* channel, int r)
{
    return trigChannel(buffer, -1, system, channel, r);
}

bool NxFrameTransientMeasure::GetTrigChannel(QByteArray* buffer, NxConf::NxDistributionSystem const& system,
                                             NxContainer::ChannelIndex* channel, int r)
{
    return trigChannel(dataOf(buffer), sizeOf(buffer), system, channel, r);
}

bool NxFrameTransientMeasure::GetNumTransient(unsigned char* buffer, NxContainer::ChannelIndex channel,
                                              unsigned int** count, int r)
{
    return numTransient(buffer, -1, channel, count, r);
}

bool NxFrameTransientMeasure::GetNumTransient(QByteArray* buffer, NxContainer::ChannelIndex channel,
                                              unsigned int** count, int r)
{
    return numTransient(dataOf(buffer), sizeOf(buffer), channel, count, r);
}

bool NxFrameTransientMeasure::GetTransientInfos(unsigned char* buffer, NxContainer::ChannelIndex channel,
                                                unsigned int k, NxFrameRaw::NxTransientCharac** info, int r)
{
    return transientInfos(buffer, -1, channel, k, info, r);
}

bool NxFrameTransientMeasure::GetTransientInfos(QByteArray* buffer, NxContainer::ChannelIndex channel, unsigned int k,
                                                NxFrameRaw::NxTransientCharac** info, int r)
{
    return transientInfos(dataOf(buffer), sizeOf(buffer), channel, k, info, r);
}

} // namespace NxTransient
} // namespace NxTools
