/*
 * Writes the text of a single kind; the kinds are bits, so a combination such as 3, dip with
 * swell, matches no case and gets the fallback text.
 */
#include "Acquisition/Flagging/nxdisturbancetype.h"

#include <ostream>

namespace NxAcquisition {

std::ostream& operator<<(std::ostream& stream, NxDisturbanceType const& type)
{
    switch (type) {
    case DISTURBANCE_NONE:
        return stream << "no type";
    case DISTURBANCE_DIP:
        return stream << "dip";
    case DISTURBANCE_SWELL:
        return stream << "swell";
    case DISTURBANCE_INTERRUPT:
        return stream << "interrupt";
    case DISTURBANCE_RVC:
        return stream << "RVC";
    case DISTURBANCE_MSV1:
        return stream << "MSV1";
    case DISTURBANCE_MSV2:
        return stream << "MSV2";
    }
    return stream << "Unknowned  disturbance type";
}

} // namespace NxAcquisition
