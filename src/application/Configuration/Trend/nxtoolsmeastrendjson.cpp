/*
 * Writes the layout of one trend measure's record as JSON and reads single entries of it back.
 * Both directions choose a layout from the quantity number, which decides how entries are nested,
 * which channel keys they use and which of them are arrays. The writer walks the descriptors in
 * order with a running byte offset, so their order and sizes fix the offsets that follow. The
 * reader recomputes no offset but looks up the leaf where that layout puts it, so a change in one
 * direction needs its match in the other.
 */
#include "Configuration/Trend/nxtoolsmeastrend.h"

#include "FrameRaw/nxframechannels.h"
#include "tools/JsonBinary/nxreadjsonbinary.h"

namespace NxTools {
namespace NxTrend {

namespace {

// A channel table and its length.
struct TrendJsonChannels {
    QLatin1String const* keys;
    int count;
};
const TrendJsonChannels tc_c_trendJsonL123N = {NxFrameRaw::tabNameL1L2L3N, 4};
const TrendJsonChannels tc_c_trendJsonL123 = {NxFrameRaw::tabNameL1L2L3, 3};
const TrendJsonChannels tc_c_trendJsonL123S = {NxFrameRaw::tabNameL1L2L3S, 4};
const TrendJsonChannels tc_c_trendJsonUnSeqpn = {NxFrameRaw::tabNameUnSeqpn, 3};
const TrendJsonChannels tc_c_trendJsonUzSeqzn = {NxFrameRaw::tabNameUzSeqzn, 3};

// The FLAT layouts and UNBALANCE put each entry straight into the target; SINGLE puts its one leaf
// there under the measure's name. The others gather their entries in one object under that name.
enum TrendJsonLayout {
    TREND_JSON_SINGLE,
    TREND_JSON_ENTRY_LEAVES,
    TREND_JSON_FOUR_FLAT,
    TREND_JSON_THREE_FLAT,
    TREND_JSON_UNBALANCE,
    TREND_JSON_L123S_FLAT,
    TREND_JSON_L123S_NESTED,
    TREND_JSON_RMS,
    TREND_JSON_HARMONICS,
    TREND_JSON_INTERHARMONICS,
    TREND_JSON_LONG_SERIES,
};

// Numbers not listed fall through to three flat channels: 40 is caught by the range test and is
// nested, 10 ends as TREND_JSON_THREE_FLAT. So does a number outside 1..76, which is why callers
// reject those first.
TrendJsonLayout trendJsonLayoutOf(int g)
{
    switch (g) {
    case 2:
        return TREND_JSON_SINGLE;
    case 1: case 52: case 53: case 54: case 55: case 56: case 57: case 58: case 59:
    case 62: case 63: case 67: case 68: case 72: case 74:
        return TREND_JSON_ENTRY_LEAVES;
    case 6: case 8: case 9: case 11: case 12: case 14: case 31: case 33:
        return TREND_JSON_FOUR_FLAT;
    case 21: case 22: case 23: case 24:
        return TREND_JSON_UNBALANCE;
    case 34: case 36: case 61: case 65: case 66: case 69: case 70: case 71: case 73:
        return TREND_JSON_L123S_FLAT;
    case 3: case 4: case 5:
        return TREND_JSON_RMS;
    case 46: case 47: case 48:
        return TREND_JSON_HARMONICS;
    case 49: case 50: case 51:
        return TREND_JSON_INTERHARMONICS;
    case 75: case 76:
        return TREND_JSON_LONG_SERIES;
    default:
        break;
    }
    if ((g >= 37 && g <= 45) || g == 60 || g == 64)
        return TREND_JSON_L123S_NESTED;
    return TREND_JSON_THREE_FLAT;
}

QJsonObject trendJsonLeaf(QString const& name, QString const& format, QString const& unit, int offset)
{
    return NxFrameRaw::layoutLeaf(name, format, unit, offset);
}

// One leaf per channel; step bytes between channels; arrays also carry their rank range.
QJsonObject trendJsonChannels(TrendJsonChannels const& channels, QString const& format, QString const& unit,
                              int offset, int step, bool ranks = false, int first = 0, int last = 0, int odd = 0)
{
    QJsonObject group;
    if (ranks)
        NxFrameRaw::serializeChannelRanks(group, channels.keys, channels.count, format, unit, offset, step, first,
                                          last, odd);
    else
        NxFrameRaw::serializeChannelLeaves(group, channels.keys, channels.count, format, unit, offset, step);
    return group;
}

QString trendJsonArrayFormat(QString const& format, int count)
{
    return NxFrameRaw::arrayFormat(format, count);
}

} // namespace

bool NxToolsMeasTrend::toJsonObject(NxConf::NxGlobalType type, QJsonObject& target, int offset, int count,
                                    int first, int last, int odd, int angles) const
{
    const int g = int(type.value());
    if (g < 1 || g > 76)
        return false;
    const TrendJsonLayout layout = trendJsonLayoutOf(g);
    // Only the RMS and harmonic layouts use this choice; 4, 47 and 50 share those layouts but have
    // three channels.
    const bool fourChannels = g == 3 || g == 5 || g == 46 || g == 48 || g == 49 || g == 51;
    TrendJsonChannels const& values = fourChannels ? tc_c_trendJsonL123N : tc_c_trendJsonL123;
    const QString measName = getName(type, 0);
    QJsonObject nested;
    int at = offset;
    for (short k = 0; !getName(type, k).isEmpty(); ++k) {
        const QString name = getName(type, k);
        const QString format = getType(type, k);
        const QString unit = getUnit(type, k);
        int size = getSize(type, k);
        QJsonObject entry;
        switch (layout) {
        case TREND_JSON_SINGLE:
            target.insert(measName, trendJsonLeaf(name, format, unit, at));
            break;
        case TREND_JSON_ENTRY_LEAVES:
            nested.insert(name, trendJsonLeaf(name, format, unit, at));
            break;
        case TREND_JSON_FOUR_FLAT:
            target.insert(name, trendJsonChannels(tc_c_trendJsonL123N, format, unit, at, 4));
            break;
        case TREND_JSON_THREE_FLAT:
            target.insert(name, trendJsonChannels(tc_c_trendJsonL123, format, unit, at, 4));
            break;
        case TREND_JSON_UNBALANCE: {
            TrendJsonChannels const& keys = g <= 22 ? tc_c_trendJsonUnSeqpn : tc_c_trendJsonUzSeqzn;
            entry = trendJsonChannels(keys, format, unit, at, 4);
            // Inserting under an existing key replaces it: the first channel keeps its offset but
            // gets a percent unit, while the other two keep the descriptor's unit.
            entry.insert(keys.keys[0], trendJsonLeaf(keys.keys[0], format, QStringLiteral("%"), at));
            target.insert(name, entry);
            break;
        }
        case TREND_JSON_L123S_FLAT:
            target.insert(name, trendJsonChannels(tc_c_trendJsonL123S, format, unit, at, 4));
            break;
        case TREND_JSON_L123S_NESTED:
            nested.insert(name, trendJsonChannels(tc_c_trendJsonL123S, format, unit, at, 4));
            break;
        case TREND_JSON_RMS:
            nested.insert(name, trendJsonChannels(values, format, unit, at, format == "timespec32" ? 8 : 4));
            break;
        case TREND_JSON_HARMONICS:
        case TREND_JSON_INTERHARMONICS:
            // Entry 0 holds one value per rank. Channels lie one after the other, so with a count
            // of 50 the second starts 200 bytes after the first.
            if (k == 0) {
                nested.insert(name, trendJsonChannels(values, trendJsonArrayFormat(format, count), unit, at,
                                                      4 * count, true, first, last, odd));
                // The descriptor gives a negative size, the bytes per rank over all channels;
                // negated and multiplied by the rank count it becomes the entry's full length,
                // which the running offset needs.
                size = -size * count;
            } else if (layout == TREND_JSON_HARMONICS && k >= 3) {
                // From entry 3 on, harmonic measures hold angle arrays, with their own length and
                // always three channels, even where the values have four. Interharmonics have
                // none, so their later entries are plain values.
                nested.insert(name, trendJsonChannels(tc_c_trendJsonL123, trendJsonArrayFormat(format, angles), unit,
                                                      at, 4 * angles, true, first, last, odd));
                size = -size * angles;
            } else {
                nested.insert(name, trendJsonChannels(values, format, unit, at, 4));
            }
            break;
        case TREND_JSON_LONG_SERIES: {
            // The length is fixed by the quantity, not by the count argument: channels lie 3000
            // bytes apart for 75 and 3008 for 76.
            const int perChannel = g == 75 ? 750 : 752;
            nested.insert(name, trendJsonChannels(tc_c_trendJsonL123, trendJsonArrayFormat(format, perChannel), unit,
                                                  at, 4 * perChannel));
            break;
        }
        }
        // The size covers all channels of the entry: four floats from offset 100 sit at 100, 104,
        // 108 and 112, and a size of 16 puts the next entry at 116.
        at += size;
    }
    // A new layout that fills the target directly must be added here, or an empty object is also
    // inserted under the measure's name.
    if (layout != TREND_JSON_SINGLE && layout != TREND_JSON_FOUR_FLAT && layout != TREND_JSON_THREE_FLAT &&
        layout != TREND_JSON_UNBALANCE && layout != TREND_JSON_L123S_FLAT)
        target.insert(measName, nested);
    return true;
}

int NxToolsMeasTrend::fromJsonObject(NxConf::NxGlobalType type, int entry, QJsonObject const& in, QString* name,
                                     int* offset, QString* format, QString* unit, int* first, int* last, int* odd,
                                     int* count, int* angles) const
{
    const int aux = getNumberOfAuxMeas(type);
    if (aux < 0 || entry < 0 || entry > aux)
        return 5;
    const int g = int(type.value());
    const TrendJsonLayout layout = trendJsonLayoutOf(g);
    const QString entryName = getName(type, static_cast<short>(entry));
    QJsonObject object;
    if (aux > 0) {
        bool found = false;
        for (auto it = in.constBegin(); it != in.constEnd(); ++it) {
            *name = it.key();
            // The name is assigned before this test, so when no key matches it is left holding the
            // last key visited.
            if (it.key() == entryName) {
                if (!it.value().isObject())
                    return 4;
                object = it.value().toObject();
                found = true;
                break;
            }
        }
        if (!found)
            return 5;
    } else {
        object = in;
        // A single-entry measure of the entry-leaf layout is written nested under its
        // entry's name: reach the leaf as it is written.
        if (layout == TREND_JSON_ENTRY_LEAVES && !object.contains(QStringLiteral("Name")) &&
            object.value(entryName).isObject())
            object = object.value(entryName).toObject();
    }
    if (layout == TREND_JSON_SINGLE || layout == TREND_JSON_ENTRY_LEAVES)
        return readJsonBinary(object, *name, offset, *format, *unit, count);

    const bool unbalance = layout == TREND_JSON_UNBALANCE;
    // One channel stands for the whole entry: its leaf supplies the offset, format and unit
    // returned.
    const QString channel = !unbalance ? QStringLiteral("L1") : (g <= 22 ? QStringLiteral("Unbn") : QStringLiteral("Unbz"));
    const QJsonValue leafValue = object.value(channel);
    if (leafValue.isUndefined())
        return 1;
    // A non-object here counts as missing for the unbalance layout, but as a wrong type for the
    // others.
    if (!leafValue.isObject())
        return unbalance ? 1 : 4;
    // These two tests mirror the writer's branches for entry 0 and for entries from 3 on, and must
    // change with them.
    const bool mainArray = (layout == TREND_JSON_HARMONICS || layout == TREND_JSON_INTERHARMONICS) && entry == 0;
    const bool angleArray = layout == TREND_JSON_HARMONICS && entry >= 3;
    // Stays null for plain values, so neither count nor angles is passed on for them.
    int* countTarget = nullptr;
    if (mainArray || layout == TREND_JSON_LONG_SERIES)
        countTarget = count;
    else if (angleArray)
        countTarget = angles;
    // A local takes the leaf's own name, so that it does not replace the entry key already stored
    // in name.
    QString leafName;
    if (mainArray || angleArray)
        return readJsonBinary(leafValue.toObject(), leafName, offset, *format, *unit, countTarget, first, last, odd);
    return readJsonBinary(leafValue.toObject(), leafName, offset, *format, *unit, countTarget);
}

} // namespace NxTrend
} // namespace NxTools
