/*
 * Describes one transient record as JSON leaves giving name, format, unit and byte offset, and
 * reads such a description back through its first leaf.
 */
#include "FrameRaw/nxframeraw13.h"

#include "FrameRaw/nxframechannels.h"

#include <QJsonObject>

namespace NxFrameRaw {

namespace {

void addTransientLeaf(QJsonObject& json, QLatin1String name, const char* format, QString const& unit, int offset)
{
    // Inserting under an existing name replaces that leaf, so each record needs a JSON object of
    // its own.
    json.insert(name, QJsonObject{{QStringLiteral("Name"), name},
                                  {QStringLiteral("Format"), QLatin1String(format)},
                                  {QStringLiteral("Unit"), unit},
                                  {QStringLiteral("Offset"), offset}});
}

} // namespace

int NxTransientCharac::Serialize(QJsonObject& json, int offset, QString& unit)
{
    const QString stampUnit = QStringLiteral("timespec");
    // The offsets 0, 8, 12 and 16 repeat the packed member order by hand, so a change to the
    // struct must be made here too.
    addTransientLeaf(json, to_c_tabNameTransientCharac[0], "timespec32", stampUnit, offset);
    addTransientLeaf(json, to_c_tabNameTransientCharac[1], "float", unit, offset + 8);
    addTransientLeaf(json, to_c_tabNameTransientCharac[2], "float", unit, offset + 12);
    addTransientLeaf(json, to_c_tabNameTransientCharac[3], "timespec32", stampUnit, offset + 16);
    return offset + int(sizeof(NxTransientCharac));
}

int NxTransientCharac::DeSerialize(QJsonObject const& json, QString& format, QString& unit, int* count, int* offset)
{
    // The first leaf stands for the record because its offset is also the record's start.
    return deSerializeFirstChannel(json, to_c_tabNameTransientCharac[0], format, unit, count, offset);
}

} // namespace NxFrameRaw
