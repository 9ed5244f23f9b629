#pragma once

#include "Configuration/Trend/nxtoolsmeastrend.h"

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

    // Stores the quantity's member, keyed by its name, into out; a quantity this table does
    // not lay out goes to the trend form, whose result is returned. odd and angles are only
    // handed on.
    bool toJsonObject(NxConf::NxGlobalType type, QJsonObject& out, int offset, int count, int first, int last,
                      int odd, int angles) const;
    // Finds the quantity's member in `in` (name: the last key looked at) and reads its first
    // channel or leaf: 0 read, 1 a key missing, 4 a value of the wrong type, 5 no member;
    // quantities it does not lay out go to the trend form with `in` unchanged.
    int fromJsonObject(NxConf::NxGlobalType type, int entry, QJsonObject const& in, QString* name, int* offset,
                       QString* format, QString* unit, int* first, int* last, int* odd, int* count,
                       int* angles) const;
};

} // namespace NxTrend
} // namespace NxTools
