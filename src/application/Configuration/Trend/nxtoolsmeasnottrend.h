#pragma once

#include "nxtoolsmeastrend.h"

namespace NxTools {
namespace NxTrend {

// What the inrush, transient and surge files and the remote measure queries record of each
// quantity outside trend campaigns: one descriptor per quantity, no auxiliary entries, the
// entry index ignored. Constant data, safe from any thread.
class NxToolsMeasNotTrend : public NxToolsMeasTrend {
public:
    static NxToolsMeasNotTrend* GetInstance();

    // Null for a quantity this table does not describe.
    NxMeasDescriptor const* getDescriptor(NxConf::NxGlobalType type, short aux) const override;
};

} // namespace NxTrend
} // namespace NxTools
