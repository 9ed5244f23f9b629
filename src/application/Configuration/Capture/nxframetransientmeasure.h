#pragma once

#include "Configuration/Capture/nxframebinary.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "FrameRaw/nxframeraw13.h"

namespace NxTools {
namespace NxTransient {

// Reads the trigger, the counts and the characteristics of transient capture records laid
// out by the base. Record r lies at buffer + r * getAllSize(); every field is checked to
// lie inside its record (and inside the array for the QByteArray forms). False, outputs
// untouched, when the layout is not usable or lacks the field.
class NxFrameTransientMeasure : public NxBinaryFiles::NxFrameBinary {
public:
    NxFrameTransientMeasure() = default;

    bool GetTrigChannel(unsigned char* buffer, NxConf::NxDistributionSystem const& system,
                        NxContainer::ChannelIndex* channel, int r);
    bool GetTrigChannel(QByteArray* buffer, NxConf::NxDistributionSystem const& system,
                        NxContainer::ChannelIndex* channel, int r);
    bool GetNumTransient(unsigned char* buffer, NxContainer::ChannelIndex channel, unsigned int** count, int r);
    bool GetNumTransient(QByteArray* buffer, NxContainer::ChannelIndex channel, unsigned int** count, int r);
    // True with info untouched when k is not below the channel's count.
    bool GetTransientInfos(unsigned char* buffer, NxContainer::ChannelIndex channel, unsigned int k,
                           NxFrameRaw::NxTransientCharac** info, int r);
    bool GetTransientInfos(QByteArray* buffer, NxContainer::ChannelIndex channel, unsigned int k,
                           NxFrameRaw::NxTransientCharac** info, int r);

private:
    bool trigChannel(unsigned char* buffer, long long size, NxConf::NxDistributionSystem const& system,
                     NxContainer::ChannelIndex* channel, int r);
    bool numTransient(unsigned char* buffer, long long size, NxContainer::ChannelIndex channel, unsigned int** count,
                      int r);
    bool transientInfos(unsigned char* buffer, long long size, NxContainer::ChannelIndex channel, unsigned int k,
                        NxFrameRaw::NxTransientCharac** info, int r);
};

} // namespace NxTransient
} // namespace NxTools
