#pragma once

#include "Common/nxmeasuredescriptor.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <cstdint>

// Writers that turn values lying in memory into nested JSON value maps, driven by measure
// descriptors: measure, group, sub-family and family, one nesting level each.
namespace NxSerializer {

// A group of measures over one block of data; without a name its measures go straight
// into the parent map.
struct st_GMP {
    std::int32_t nbMeasure;
    const char* name;
    const char* data;
    st_MP const* measures;
};

// A sub-family: up to N groups under one key.
template <std::uint8_t N>
struct st_SFP {
    std::int32_t nbGroup;
    const char* name;
    st_GMP groups[N];
};

// A family: up to A sub-families of B groups each under one key.
template <std::uint8_t A, std::uint8_t B>
struct st_FP {
    std::int32_t nbSubFamily;
    const char* name;
    st_SFP<B> subFamilies[A];
};

// Writes the keys of one measure into map itself; returns the bytes the measure occupies
// in memory (0 for a type without values).
int jsonMeasureWrite(QMap<QString, QVariant>& map, const char* data, st_MP const& mp);

// Each measure into a map of its own, under the group's key when it has one. The data
// address moves on by each measure's bytes times stride (3 for channel-interleaved arrays).
void jsonGroupWrite(QMap<QString, QVariant>& map, st_GMP const& group, unsigned char stride);

template <std::uint8_t N>
void jsonSubFamilyWrite(QMap<QString, QVariant>& map, st_SFP<N> const* subFamily)
{
    QMap<QString, QVariant> inner;
    const int count = subFamily->nbGroup < int(N) ? subFamily->nbGroup : int(N);
    for (int i = 0; i < count; ++i)
        jsonGroupWrite(inner, subFamily->groups[i], 1);
    map.insert(QString::fromLatin1(subFamily->name), inner);
}

template <std::uint8_t A, std::uint8_t B>
void jsonFamilyWrite(QMap<QString, QVariant>& map, st_FP<A, B> const* family)
{
    QMap<QString, QVariant> inner;
    const int count = family->nbSubFamily < int(A) ? family->nbSubFamily : int(A);
    for (int i = 0; i < count; ++i)
        jsonSubFamilyWrite<B>(inner, &family->subFamilies[i]);
    map.insert(QString::fromLatin1(family->name), inner);
}

} // namespace NxSerializer
