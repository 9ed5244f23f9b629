#pragma once

#include "Acquisition/nxfpgaaccess.h"

namespace NxAcquisition {

// Register access through the SoC library: one NxSocManager and initSPI per link.
class NxSocFpgaAccess : public NxFpgaAccess {
public:
    std::unique_ptr<NxFpgaLink> open() override;
};

} // namespace NxAcquisition
