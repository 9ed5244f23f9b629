#pragma once

#include "ConfigurationEnums/nxglobaltype.h"

#include <QJsonObject>
#include <QString>

namespace NxTools {
namespace NxTrend {

// One entry of a measure's trend record: how it is named, typed and sized.
struct NxMeasDescriptor {
    const char* name;
    const char* type; // "float" or "timespec32"
    const char* unit;
    bool isSigned;
    bool hasPrefix;
    // Bytes in one record, all channels together; negative: bytes per harmonic rank.
    int size;
};

// What a trend record holds for each quantity 1 to 76: entry 0 is the measure itself,
// the following ones its auxiliary measures, closed by an entry with an empty name.
// Constant data, safe from any thread.
class NxToolsMeasTrend {
public:
    NxToolsMeasTrend() = default;
    virtual ~NxToolsMeasTrend() = default;

    static NxToolsMeasTrend* GetInstance();

    // Null for a quantity outside 1..76 or an index beyond the terminator.
    virtual NxMeasDescriptor const* getDescriptor(NxConf::NxGlobalType type, short aux) const;

    QString getName(NxConf::NxGlobalType type, short aux) const;
    QString getType(NxConf::NxGlobalType type, short aux) const;
    QString getUnit(NxConf::NxGlobalType type, short aux) const;
    bool isSigned(NxConf::NxGlobalType type, short aux) const;
    bool hasPrefix(NxConf::NxGlobalType type, short aux) const;
    // -1 without descriptor.
    int getSize(NxConf::NxGlobalType type, short aux) const;
    // Entries after entry 0; -1 without descriptor.
    int getNumberOfAuxMeas(NxConf::NxGlobalType type) const;

    // Adds the measure's entries, from offset on, to target as the layout descriptor lists
    // them; count, first, last and odd describe the harmonic arrays, angles the angle
    // arrays. False, target untouched, for a measure without descriptors.
    bool toJsonObject(NxConf::NxGlobalType type, QJsonObject& target, int offset, int count, int first, int last,
                      int odd, int angles) const;
    // Reads entry back from what toJsonObject wrote: the object under the measure's name
    // for a measure with auxiliary entries, else the entry's own object. 0 read, 1 a leaf
    // or key missing, 4 a value of the wrong type, 5 no such measure or entry.
    int fromJsonObject(NxConf::NxGlobalType type, int entry, QJsonObject const& in, QString* name, int* offset,
                       QString* format, QString* unit, int* first, int* last, int* odd, int* count,
                       int* angles) const;
};

} // namespace NxTrend
} // namespace NxTools
