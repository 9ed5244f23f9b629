/*
 * Writes and reads the JSON leaves that tell where each channel lies in a frame body, and
 * separately folds new values into held extremes. The writers space the channels evenly, so the
 * reader needs only the first channel's leaf to find the group. Nothing is kept between calls.
 */
#include "FrameRaw/nxframechannels.h"

#include "tools/JsonBinary/nxreadjsonbinary.h"
#include "tools/MinMax/nxminmax.h"

#include <QJsonObject>
#include <QJsonValue>

namespace NxFrameRaw {

QJsonObject layoutLeaf(QString const& name, QString const& format, QString const& unit, int offset)
{
    QJsonObject leaf{
        {QStringLiteral("Name"), name}, {QStringLiteral("Format"), format}, {QStringLiteral("Offset"), offset}};
    if (!unit.isEmpty())
        leaf.insert(QStringLiteral("Unit"), unit);
    return leaf;
}

// Offsets are in bytes: four float channels at offset 100 with step 4 land at 100, 104, 108 and
// 112, while arrays of 128 floats take a step of 512.
void serializeChannelLeaves(QJsonObject& json, QLatin1String const* keys, int keyCount, QString const& format,
                            QString const& unit, int offset, int step)
{
    for (int i = 0; i < keyCount; ++i)
        json.insert(keys[i], layoutLeaf(keys[i], format, unit, offset + step * i));
}

void serializeChannelRanks(QJsonObject& json, QLatin1String const* keys, int keyCount, QString const& format,
                           QString const& unit, int offset, int step, int first, int last, int odd)
{
    for (int i = 0; i < keyCount; ++i) {
        QJsonObject leaf = layoutLeaf(keys[i], format, unit, offset + step * i);
        leaf.insert(QStringLiteral("FirstHarm"), first);
        leaf.insert(QStringLiteral("LastHarm"), last);
        leaf.insert(QStringLiteral("Odd"), odd);
        json.insert(keys[i], leaf);
    }
}

QString arrayFormat(QString const& format, int count)
{
    return format + QLatin1Char('<') + QString::number(count) + QLatin1Char('>');
}

int deSerializeFirstChannel(QJsonObject const& json, QLatin1String key, QString& format, QString& unit, int* count,
                            int* offset, int* first, int* last, int* odd)
{
    const QJsonValue leaf = json.value(key);
    if (leaf.isUndefined())
        return 1;
    if (!leaf.isObject())
        return 4;
    // The reader also delivers the leaf's name, which is dropped here: the caller chose the leaf
    // by its key.
    QString name;
    return NxTools::readJsonBinary(leaf.toObject(), name, offset, format, unit, count, first, last, odd);
}

// The three buffers must hold `elements` entries each, 4 bytes per float and
// sizeof(Nx::NxTimeSpec) per stamp; `utc` is one stamp shared by them all.
void foldChannelsUtc(void* held, void const* values, void* stamps, Nx::NxTimeSpec const* utc, int elements, bool max)
{
    auto* heldBytes = static_cast<unsigned char*>(held);
    auto const* valueBytes = static_cast<unsigned char const*>(values);
    auto* stampBytes = static_cast<unsigned char*>(stamps);
    for (int i = 0; i < elements; ++i) {
        float extreme;
        float value;
        Nx::NxTimeSpec stamp;
        // The work is done on aligned local copies, since a float or stamp inside a packed group
        // may sit at any address.
        std::memcpy(&extreme, heldBytes + 4 * i, 4);
        std::memcpy(&value, valueBytes + 4 * i, 4);
        std::memcpy(&stamp, stampBytes + sizeof stamp * i, sizeof stamp);
        if (max)
            NxTools::NxMinMax::nxMaxUtc(&extreme, &value, &stamp, utc);
        else
            NxTools::NxMinMax::nxMinUtc(&extreme, &value, &stamp, utc);
        // Extreme and stamp are written back together, changed or not, so that they stay a pair.
        std::memcpy(heldBytes + 4 * i, &extreme, 4);
        std::memcpy(stampBytes + sizeof stamp * i, &stamp, sizeof stamp);
    }
}

} // namespace NxFrameRaw
