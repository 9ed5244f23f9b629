#include "tools/JsonBinary/nxreadjsonbinary.h"

#include <QJsonValue>

namespace NxTools {

namespace {
// Writes the integer under the first present numeric key, else leaves `out` alone.
void readRank(QJsonObject const& entry, const char* key, const char* longKey, int* out)
{
    if (!out)
        return;
    for (const char* k : {key, longKey}) {
        if (!k)
            continue;
        const QJsonValue v = entry.value(QLatin1String(k));
        if (v.isDouble()) {
            *out = v.toInt();
            return;
        }
    }
}
} // namespace

int readJsonBinary(QJsonObject const& entry, QString& name, int* offset, QString& format, QString& unit,
                   int* count, int* firstHarmonic, int* lastHarmonic, int* odd)
{
    const QJsonValue n = entry.value(QLatin1String("Name"));
    const QJsonValue o = entry.value(QLatin1String("Offset"));
    const QJsonValue f = entry.value(QLatin1String("Format"));
    if (n.isUndefined() || o.isUndefined() || f.isUndefined())
        return 1;
    if (!n.isString() || !o.isDouble() || !f.isString())
        return 4;

    name = n.toString();
    if (offset)
        *offset = o.toInt();
    format = f.toString();

    if (count) {
        *count = 1;
        const int lt = format.indexOf(QLatin1Char('<'));
        const int gt = format.indexOf(QLatin1Char('>'));
        if (lt >= 0 && gt >= 0) {
            bool ok = false;
            const int c = gt > lt ? format.midRef(lt + 1, gt - lt - 1).toInt(&ok) : 0;
            *count = ok ? c : 0;
        }
    }

    const QJsonValue u = entry.value(QLatin1String("Unit"));
    if (u.isString())
        unit = u.toString();

    // The layout writers store the ranks as "FirstHarm"/"LastHarm"; the long names are read too.
    readRank(entry, "FirstHarm", "FirstHarmonic", firstHarmonic);
    readRank(entry, "LastHarm", "LastHarmonic", lastHarmonic);
    readRank(entry, "Odd", nullptr, odd);
    return 0;
}

int readJsonBinaryOffset(QJsonObject const& descriptor, QString const& field)
{
    const auto it = descriptor.constFind(field);
    if (it == descriptor.constEnd())
        return -1;
    const QJsonValue o = it.value().toObject().value(QLatin1String("Offset"));
    return o.isDouble() ? o.toInt() : 0;
}

bool jsonBinaryFieldFits(long long offset, long long count, long long elementSize, long long recordSize)
{
    if (offset < 0 || count < 0 || elementSize <= 0 || recordSize < 0 || offset > recordSize)
        return false;
    // (recordSize - offset) / elementSize cannot overflow, unlike count * elementSize.
    return count <= (recordSize - offset) / elementSize;
}

} // namespace NxTools
