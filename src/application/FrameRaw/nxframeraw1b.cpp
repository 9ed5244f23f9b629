#include "FrameRaw/nxframeraw1b.h"

#include "ConfigurationEnums/nxdistributionsystem.h"

namespace NxFrameRaw {

bool NxFrameRaw1b::getOldestTimeHcWithoutAn(NxConf::NxDistributionSystem& system, int index, Nx::NxTimeSpec* out) const
{
    return timeHcWithoutAn(system, index, true, out);
}

bool NxFrameRaw1b::getYoungestTimeHcWithoutAn(NxConf::NxDistributionSystem& system, int index,
                                              Nx::NxTimeSpec* out) const
{
    return timeHcWithoutAn(system, index, false, out);
}

bool NxFrameRaw1b::timeHcWithoutAn(NxConf::NxDistributionSystem const& system, int index, bool oldest,
                                   Nx::NxTimeSpec* out) const
{
    *out = Nx::ERROR_TIME;
    // An index past the 24 entries would read the next channel's times or beyond the frame.
    if (index < 0 || index >= int(HALF_CYCLES))
        return false;
    // Copied out of the packed frame before any member is called on them.
    const Nx::NxTimeSpec l1 = AUtc.L1[index];
    const Nx::NxTimeSpec l2 = AUtc.L2[index];
    const Nx::NxTimeSpec l3 = AUtc.L3[index];

    int used = 1;
    switch (system.value()) {
    case NxConf::DISTRIBUTION_SPLIT_3W:
    case NxConf::DISTRIBUTION_SPLIT_4W:
        used = 2;
        break;
    case NxConf::DISTRIBUTION_3P_3W:
    case NxConf::DISTRIBUTION_3P_4W:
    case NxConf::DISTRIBUTION_3P_5W:
        used = 3;
        break;
    default:
        // One current: taken as stored, valid or not.
        *out = l1;
        return out->isValid();
    }

    const Nx::NxTimeSpec candidates[3] = {l1, l2, l3};
    for (int c = 0; c < used; ++c) {
        const Nx::NxTimeSpec& t = candidates[c];
        if (!t.isValid())
            continue;
        if (!out->isValid() || (oldest ? t < *out : t > *out))
            *out = t;
    }
    return out->isValid();
}

} // namespace NxFrameRaw
