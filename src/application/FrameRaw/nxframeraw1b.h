#pragma once

#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframetype.h"

namespace NxConf {
class NxDistributionSystem;
}

namespace NxFrameRaw {

#pragma pack(push, 1)

// Half-cycle values of one 10/12-cycle window ("Frame1b"): two entries per cycle, 24 in
// all, of which the first 20 are filled at 50 Hz.
struct NxFrameRaw1b {
    static constexpr NxFrameType FRAME_TYPE = FRAME_1B;
    static constexpr unsigned HALF_CYCLES = 24;

    NxFrameHeaderFull header;
    float Hz[HALF_CYCLES];
    Nx::NxTimeSpec UtcHZ[HALF_CYCLES];
    float Hz1012;
    NxFrameL123NArray<float, HALF_CYCLES> Arms;
    NxFrameL123Array<float, HALF_CYCLES> Urms;
    NxFrameL123NArray<float, HALF_CYCLES> Vrms;
    NxFrameL123NArray<float, HALF_CYCLES> ApkPlus;
    NxFrameL123Array<float, HALF_CYCLES> UpkPlus;
    NxFrameL123NArray<float, HALF_CYCLES> VpkPlus;
    NxFrameL123NArray<float, HALF_CYCLES> ApkMinus;
    NxFrameL123Array<float, HALF_CYCLES> UpkMinus;
    NxFrameL123NArray<float, HALF_CYCLES> VpkMinus;
    // End time of each half cycle per channel.
    NxFrameL123NArray<Nx::NxTimeSpec, HALF_CYCLES> AUtc;
    NxFrameL123Array<Nx::NxTimeSpec, HALF_CYCLES> UUtc;
    NxFrameL123NArray<Nx::NxTimeSpec, HALF_CYCLES> VUtc;
    Nx::NxTimeSpec UtcStart;
    Nx::NxTimeSpec UtcEnd;
    NxFrameTrailer trailer;

    NxFrameRaw1b()
    {
        fillInvalid(Hz, sizeof Hz);
        fillInvalid(&Hz1012, sizeof Hz1012);
    }

    // Oldest (youngest) valid end time of half cycle `index` among the phase currents the
    // distribution system uses, the neutral excluded; false and the error time when none.
    bool getOldestTimeHcWithoutAn(NxConf::NxDistributionSystem& system, int index, Nx::NxTimeSpec* out) const;
    bool getYoungestTimeHcWithoutAn(NxConf::NxDistributionSystem& system, int index, Nx::NxTimeSpec* out) const;

private:
    bool timeHcWithoutAn(NxConf::NxDistributionSystem const& system, int index, bool oldest, Nx::NxTimeSpec* out) const;
};

#pragma pack(pop)

static_assert(sizeof(NxFrameRaw1b) == 5680 && offsetof(NxFrameRaw1b, UtcHZ) == 176 &&
                  offsetof(NxFrameRaw1b, Hz1012) == 368 && offsetof(NxFrameRaw1b, Arms) == 372 &&
                  offsetof(NxFrameRaw1b, VpkMinus) == 3156 && offsetof(NxFrameRaw1b, AUtc) == 3540 &&
                  offsetof(NxFrameRaw1b, VUtc) == 4884 && offsetof(NxFrameRaw1b, UtcStart) == 5652,
              "half-cycle frame layout");

} // namespace NxFrameRaw
