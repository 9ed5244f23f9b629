#pragma once

#include "FrameRaw/nxframefill.h"
#include "FrameRaw/nxframetype.h"

#include <QString>

class QJsonObject;

namespace NxFrameRaw {

#pragma pack(push, 1)

// One captured transient of a channel.
struct NxTransientCharac {
    Nx::NxTimeSpec UtcFirstSample;
    float PeakValue;
    float RmsValue;
    Nx::NxTimeSpec UtcPeakValue;
    NxTransientCharac() { fillInvalid(&PeakValue, sizeof PeakValue + sizeof RmsValue); }

    // The four field leaves of one record at `offset`; returns the offset past it.
    static int Serialize(QJsonObject& json, int offset, QString& unit);
    // Reads the "UtcFirstSample" leaf: 1 missing, 4 not an object, else the reader's result.
    static int DeSerialize(QJsonObject const& json, QString& format, QString& unit, int* count, int* offset);
};

// The transients of one channel: how many, and up to six of them.
struct NxTransientChannel {
    static constexpr unsigned CAPTURES = 6;
    uint32_t count = 0;
    NxTransientCharac charac[CAPTURES];
};

// Transient characteristics ("Frame13"); "U1" to "U3" resolve to the V1 to V3 blocks.
struct NxFrameRaw13 {
    static constexpr NxFrameType FRAME_TYPE = FRAME_13;
    enum Channel { V1, V2, V3, VN, A1, A2, A3, AN, CHANNELS };

    NxFrameHeaderSimple header;
    uint32_t TransTrigChannel = 0;
    NxTransientChannel channel[CHANNELS];
    NxFrameTrailer trailer;
};

#pragma pack(pop)

static_assert(sizeof(NxTransientCharac) == 24 && sizeof(NxTransientChannel) == 148, "transient records");
static_assert(sizeof(NxFrameRaw13) == 1224 && offsetof(NxFrameRaw13, channel) == 28 &&
                  offsetof(NxFrameRaw13, trailer) == 1212,
              "transient frame layout");

} // namespace NxFrameRaw
