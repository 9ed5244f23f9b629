#pragma once

#include "Configuration/Capture/nxframebinary.h"
#include "ConfigurationEnums/nxchannelearth.h"
#include "FrameRaw/nxframeraw14.h"

#include <QVector>

namespace NxTools {
namespace NxTransient {

// Reads the trigger channels and the characteristics of surge capture records laid out by
// the base, with the same checks and results as NxFrameTransientMeasure.
class NxFrameSurgeMeasure : public NxBinaryFiles::NxFrameBinary {
public:
    NxFrameSurgeMeasure() = default;

    bool GetTrigChannel(unsigned char* buffer, NxConf::ChannelEarth* channel, int r);
    bool GetTrigChannel(QByteArray* buffer, NxConf::ChannelEarth* channel, int r);
    // Appends every triggered channel, "L1E" first.
    bool GetTriggeredChannel(unsigned char* buffer, QVector<NxConf::ChannelEarth>* channels, int r);
    bool GetTriggeredChannel(QByteArray* buffer, QVector<NxConf::ChannelEarth>* channels, int r);
    bool getSurgeCharact(unsigned char* buffer, NxFrameRaw::NxSurgeCharacWithPulseWidthMeas** charac, int r);
    bool getSurgeCharact(QByteArray* buffer, NxFrameRaw::NxSurgeCharacWithPulseWidthMeas** charac, int r);
    // False when the channel did not trigger, even if the record holds its part.
    bool getSurgeCharactChannel(unsigned char* buffer, NxFrameRaw::NxSurgeCharacChannel** charac,
                                NxConf::ChannelEarth channel, int r);
    bool getSurgeCharactChannel(QByteArray* buffer, NxFrameRaw::NxSurgeCharacChannel** charac,
                                NxConf::ChannelEarth channel, int r);

private:
    NxFrameRaw::NxSurgeCharacWithPulseWidthMeas* charac(unsigned char* buffer, long long size, int r) const;
    bool triggered(unsigned char* buffer, long long size, QVector<NxConf::ChannelEarth>* channels, int r) const;
    bool channelCharac(unsigned char* buffer, long long size, NxFrameRaw::NxSurgeCharacChannel** out,
                       NxConf::ChannelEarth channel, int r) const;
};

} // namespace NxTransient
} // namespace NxTools
