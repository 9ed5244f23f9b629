#pragma once

#include "ConfigurationEnums/nxchannelearth.h"
#include "FrameRaw/nxframefill.h"
#include "FrameRaw/nxframetype.h"

#include <QString>
#include <QVector>

class QJsonObject;

namespace NxFrameRaw {

#pragma pack(push, 1)

// Characteristics of one surge over all earth channels.
struct NxSurgeCharac {
    uint32_t TrigChannel = 0;
    // Bit 0 L1E, bit 1 L2E, bit 2 L3E, bit 3 LNE.
    uint32_t TriggeredChannels = 0;
    Nx::NxTimeSpec UtcTrig;
    Nx::NxTimeSpec UtcPeakValue;
    float PeakValue;

    NxSurgeCharac() { fillInvalid(&PeakValue, sizeof PeakValue); }

    // 1, 2 or 3 for the first of bits 1, 2, 3 set in "TrigChannel", else 0.
    int getFirstTrigChannel() const;
    // Appends each triggered earth channel, L1E first; `out` is not cleared.
    void getAllTrigChannels(QVector<NxConf::ChannelEarth>* out) const;

    // Layout entries of the record at `offset`; returns the offset past it.
    static int Serialize(QJsonObject& json, int offset, QString& unit);
    // Reads the "TrigChannel" entry: 1 missing, 4 not an object, else the reader's result.
    static int DeSerialize(QJsonObject const& json, QString& format, QString& unit, int* count, int* offset);
};

// The surge recording adds the pulse-width times it measures itself.
struct NxSurgeCharacWithPulseWidthMeas : NxSurgeCharac {
    Nx::NxTimeSpec SurgeTValue = Nx::ERROR_TIME;
    Nx::NxTimeSpec SurgeTwValue = Nx::ERROR_TIME;

    NxSurgeCharacWithPulseWidthMeas() = default;
    // Takes the plain characteristic and keeps the pulse-width times.
    NxSurgeCharacWithPulseWidthMeas& operator=(NxSurgeCharac const& charac);

    static int Serialize(QJsonObject& json, int offset, QString& unit);
};

// The part of a surge seen on one earth channel.
struct NxSurgeCharacChannel {
    Nx::NxTimeSpec UtcTrig;
    float PeakValue;
    Nx::NxTimeSpec UtcPeakValue;

    NxSurgeCharacChannel() { fillInvalid(&PeakValue, sizeof PeakValue); }

    static int Serialize(QJsonObject& json, int offset, QString& unit);
    // Reads the "UtcTrig" entry, as NxSurgeCharac::DeSerialize.
    static int DeSerialize(QJsonObject const& json, QString& format, QString& unit, int* count, int* offset);
};

// One surge: the whole characteristic, then V1E, V2E, V3E and VNE.
struct NxSurgeBlock {
    static constexpr unsigned CHANNELS = 4;
    NxSurgeCharac SurgeCharac;
    NxSurgeCharacChannel channel[CHANNELS];
};

// Surge characteristics ("Frame14"), four surges.
struct NxFrameRaw14 {
    static constexpr NxFrameType FRAME_TYPE = FRAME_14;
    static constexpr unsigned BLOCKS = 4;
    // A peak this long or longer after the trigger is not one of this surge.
    static constexpr long long PEAK_TIME_LIMIT_NS = 768000;

    NxFrameHeaderSimple header;
    uint16_t reserved[2] = {};
    NxSurgeBlock block[BLOCKS];
    NxFrameTrailer trailer;

    int getTrigChannel(NxSurgeBlock const& surge) const;
    // "PeakValue" of channel part `channel` of block `block`; the invalid marker out of range.
    float getPeakValue(unsigned blockIndex, unsigned short channel) const;
    // Peak time after the trigger in ns when below 768000 ns, else (or out of range) 0.
    uint64_t getPeakTime(unsigned blockIndex, unsigned short channel) const;
};

#pragma pack(pop)

static_assert(sizeof(NxSurgeCharac) == 28 && sizeof(NxSurgeCharacWithPulseWidthMeas) == 44 &&
                  sizeof(NxSurgeCharacChannel) == 20 && sizeof(NxSurgeBlock) == 108,
              "surge characteristic records");
static_assert(sizeof(NxFrameRaw14) == 472 && offsetof(NxFrameRaw14, block) == 28 &&
                  offsetof(NxFrameRaw14, trailer) == 460,
              "surge characteristic frame layout");

} // namespace NxFrameRaw
