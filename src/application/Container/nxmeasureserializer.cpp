/*
 * Turns raw measurement memory into nested QVariant maps ready for JSON, guided by descriptors.
 * jsonGroupWrite walks a group's descriptors in order and hands each to jsonMeasureWrite, which
 * writes the unit, format, rank range and values and returns the bytes the measure takes. That
 * count moves the read address on, so one wrong descriptor shifts the measures after it. The
 * helpers read elements through memcpy and keep no state.
 */
#include "Container/nxmeasureserializer.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxtimestamp.h"
#include "Container/nxnumericvalue.h"

#include <QStringList>
#include <QThread>
#include <cstring>

namespace NxSerializer {

namespace {

const QString tc_c_measureUnitKey = QStringLiteral("Unit");
const QString tc_c_measureFormatKey = QStringLiteral("Format");
const QString tc_c_measureValueKey = QStringLiteral("Value");
const QString tc_c_measureAvailableKey = QStringLiteral("Available_RO");
const QStringList tc_c_measureFlagTexts = {QStringLiteral("0: NO_TYPE"), QStringLiteral("1: DIP"),
                                          QStringLiteral("2: SWELL"), QStringLiteral("4: INTERRUPT")};

// Values may lie unaligned (packed frames): read them byte-wise.
template <typename T>
T measureElementAt(const char* data, int index)
{
    T value;
    std::memcpy(&value, data + std::size_t(index) * sizeof(T), sizeof(T));
    return value;
}

bool measureIsMarker(const char* data)
{
    // Reads the word as an integer so the bit-pattern constructor is chosen; either marker counts.
    return NxContainer::NxNumericValue(measureElementAt<std::uint32_t>(data, 0)).isValid() != 0;
}

QString measureTimeText(Nx::NxTimeSpec const& time)
{
    return Nx::NxAdvancedTimeSpec(time, 0).toString(QString(), false);
}

QString measureStepText(Nx::NxTimeSpec const& step)
{
    // Zero-padded to nine digits, so the text reads as a decimal fraction: 5 ms gives 0s005000000.
    const long long remainder = step.toNanoSeconds() % 1000000000LL;
    return QStringLiteral("0s%1").arg(remainder, 9, 10, QLatin1Char('0'));
}

// Scalar or list of the elements converted by toValue.
template <typename T, typename F>
void measureValues(QMap<QString, QVariant>& map, const char* data, int count, F toValue)
{
    // A count of 0 or 1 reads one element and gives a plain value, so data must hold at least one.
    if (count < 2) {
        map.insert(tc_c_measureValueKey, toValue(measureElementAt<T>(data, 0)));
        return;
    }
    QVariantList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(toValue(measureElementAt<T>(data, i)));
    map.insert(tc_c_measureValueKey, list);
}

} // namespace

int jsonMeasureWrite(QMap<QString, QVariant>& map, const char* data, st_MP const& mp)
{
    // The size returned comes from sizeMax, not from the count: a float measure with 10 values and
    // a sizeMax of 50 lists 10 numbers but returns 200, which keeps the next measure's address
    // right.
    const QString type = QString::fromLatin1(mp.type);
    const int count = mp.nbValue();
    const int sizeMax = mp.sizeMax;
    const bool isText = type == QLatin1String("UnicodeString");

    // For text the unit selects the time format below, so it is not written as a unit.
    if (!mp.unit.isEmpty() && !isText)
        map.insert(tc_c_measureUnitKey, mp.unit);
    if (type != QLatin1String("flag16"))
        map.insert(tc_c_measureFormatKey, count < 2 ? type : QStringLiteral("%1<%2>").arg(type).arg(count));
    if (mp.hasRankRange()) {
        const bool inter = mp.interHarmonic();
        map.insert(inter ? QStringLiteral("FirstInterHarmonic") : QStringLiteral("FirstHarm"), mp.firstRank());
        map.insert(inter ? QStringLiteral("LastInterHarmonic") : QStringLiteral("LastHarm"), mp.lastRank());
    }

    if (type == QLatin1String("float")) {
        // Only the first element decides whether the measure has values.
        if (measureIsMarker(data)) {
            // Replaces the format set above: float<50> becomes float<0>. A single marker keeps
            // float and gets no value key.
            if (count >= 2)
                map.insert(tc_c_measureFormatKey, QStringLiteral("%1<0>").arg(type));
        } else {
            measureValues<float>(map, data, count, [](float v) { return QVariant(double(v)); });
        }
        return 4 * sizeMax;
    }
    if (type == QLatin1String("int16")) {
        measureValues<std::int16_t>(map, data, count, [](std::int16_t v) { return QVariant(int(v)); });
        return 2 * sizeMax;
    }
    if (type == QLatin1String("uint16")) {
        measureValues<std::uint16_t>(map, data, count, [](std::uint16_t v) { return QVariant(int(v)); });
        return 2 * sizeMax;
    }
    if (type == QLatin1String("double")) {
        measureValues<double>(map, data, count, [](double v) { return QVariant(v); });
        return 8 * sizeMax;
    }
    if (type == QLatin1String("Boolean")) {
        measureValues<std::uint8_t>(map, data, count, [](std::uint8_t v) { return QVariant(v != 0); });
        return sizeMax;
    }
    if (type == QLatin1String("flag16")) {
        // Always one word, whatever the count says.
        map.insert(tc_c_measureValueKey, int(measureElementAt<std::uint16_t>(data, 0)));
        map.insert(tc_c_measureAvailableKey, tc_c_measureFlagTexts);
        return 2;
    }
    if (isText) {
        if (mp.unit == QLatin1String("timespec")) {
            measureValues<Nx::NxTimeSpec>(map, data, count,
                                          [](Nx::NxTimeSpec const& t) { return QVariant(measureTimeText(t)); });
            return 8 * sizeMax;
        }
        if (mp.unit == QLatin1String("timestep")) {
            measureValues<Nx::NxTimeSpec>(map, data, count,
                                          [](Nx::NxTimeSpec const& t) { return QVariant(measureStepText(t)); });
            return 8 * sizeMax;
        }
    }
    // An unknown type still leaves its format in map; returning 0 makes the next measure read from
    // the same address.
    return 0;
}

void jsonGroupWrite(QMap<QString, QVariant>& map, st_GMP const& group, unsigned char stride)
{
    QMap<QString, QVariant> groupMap;
    QMap<QString, QVariant>& target = group.name ? groupMap : map;
    long long offset = 0;
    for (int i = 0; i < group.nbMeasure; ++i) {
        st_MP const& mp = group.measures[i];
        QMap<QString, QVariant> measure;
        // Widened before the multiplication so it runs in 64 bits: a single float at stride 3
        // moves on by 12 bytes.
        offset += (long long)jsonMeasureWrite(measure, group.data + offset, mp) * stride;
        target.insert(QString::fromLatin1(mp.name), measure);
    }
    // Inserted once filled, because the map takes a copy; an earlier insertion would store it
    // empty.
    if (group.name)
        map.insert(QString::fromLatin1(group.name), groupMap);
    // The screenshot worker writes large documents: leave room to the other threads.
    QThread::yieldCurrentThread();
}

} // namespace NxSerializer
