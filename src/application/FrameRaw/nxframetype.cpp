#include "FrameRaw/nxframetype.h"

#include <QJsonObject>
#include <QString>

namespace NxFrameRaw {

namespace {

const char* const tc_c_frameTypeNames[FRAME_NONE + 1] = {"Frame0A",
                                                         "Frame0B",
                                                         "Frame0C",
                                                         "Frame0D",
                                                         "Frame1a",
                                                         "Frame2",
                                                         "Frame3",
                                                         "Frame4",
                                                         "Frame5",
                                                         "Frame6",
                                                         "Frame7",
                                                         "Frame8",
                                                         "Frame9",
                                                         "Frame10",
                                                         "Frame11",
                                                         "Frame12",
                                                         "Frame13",
                                                         "Frame14",
                                                         "Frame15",
                                                         "Frame1b",
                                                         "Frame10Min",
                                                         "Frame2h",
                                                         "Frame10s",
                                                         "Frame150180C",
                                                         "Frame 20 not used",
                                                         "Frame 21 not used",
                                                         "unknow Frame"};

void serializeHeaderField(QJsonObject& json, const char* name, const char* element, int count, int offset)
{
    json.insert(QLatin1String(name),
                QJsonObject{{QStringLiteral("Name"), QLatin1String(name)},
                            {QStringLiteral("Format"), QStringLiteral("%1<%2>").arg(QLatin1String(element)).arg(count)},
                            {QStringLiteral("Offset"), offset}});
}

} // namespace

const char* frameTypeName(NxFrameType type)
{
    return tc_c_frameTypeNames[type < FRAME_NONE ? type : FRAME_NONE];
}

NxFrameType operator++(NxFrameType& type, int)
{
    const NxFrameType old = type;
    if (old <= FRAME_21_NOT_USED)
        type = NxFrameType(old + 1);
    return old;
}

std::ostream& operator<<(std::ostream& out, NxFrameType const& type)
{
    return out << frameTypeName(type);
}

void NxFrameHeaderFull::Serialize(QJsonObject& json)
{
    serializeHeaderField(json, "Marking", "uint32", 2, 0);
    serializeHeaderField(json, "Flag", "uint32", 11, 8);
    serializeHeaderField(json, "Reserved", "uint8", 20, 52);
}

void NxFrameHeaderSimple::Serialize(QJsonObject& json)
{
    serializeHeaderField(json, "Marking", "uint32", 2, 0);
    serializeHeaderField(json, "Reserved", "uint8", 12, 8);
}

} // namespace NxFrameRaw
