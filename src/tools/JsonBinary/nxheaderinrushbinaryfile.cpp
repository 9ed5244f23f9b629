#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include "ConfigurationEnums/nxcurrentfilter.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxbinarylayoutentry.h"

#include <QJsonArray>
#include <QtEndian>

#include <cstring>

namespace NxTools::NxBinaryFiles {

namespace {
// Bytes 0 to 53 of the 62-byte form: everything before the two CRCs.
constexpr int INRUSH_CRC_COVERED = 54;
} // namespace

NxHeaderInrushBinaryFile::NxHeaderInrushBinaryFile()
{
    resetExtraHeader();
}

NxHeaderInrushBinaryFile::NxHeaderInrushBinaryFile(QString const& suffix) : NxHeaderBinaryFile(suffix)
{
    resetExtraHeader();
}

NxHeaderInrushBinaryFile& NxHeaderInrushBinaryFile::operator=(NxHeaderBinaryFile const& other)
{
    NxHeaderBinaryFile::operator=(other);
    return *this;
}

int NxHeaderInrushBinaryFile::sizeOfVersion(unsigned char major, unsigned char minor)
{
    return (major > 1 || minor > 9) ? SIZE : SIZE_OLD;
}

int NxHeaderInrushBinaryFile::size() const
{
    return sizeOfVersion(getMajor(), getMinor());
}

void NxHeaderInrushBinaryFile::resetExtraHeader()
{
    setPayloadOffset(static_cast<unsigned short>(size()));
    PayloadStart = -1;
    IndexStart = -1;
    PayloadStop = -1;
    IndexStop = -1;
    TriggerChannel = 1;
    PayloadTrigger = -1;
    IndexTrigger = -1;
    Crc32Header = 0;
    Crc32Payload = 0;
}

void NxHeaderInrushBinaryFile::resetHeader()
{
    NxHeaderBinaryFile::resetHeader();
    resetExtraHeader();
}

void NxHeaderInrushBinaryFile::serialize(unsigned char* out) const
{
    std::memset(out, 0, SIZE);
    serializeBase(out);
    qToLittleEndian<qint32>(PayloadStart, out + 16);
    qToLittleEndian<qint16>(IndexStart, out + 20);
    qToLittleEndian<qint32>(PayloadStop, out + 22);
    qToLittleEndian<qint16>(IndexStop, out + 26);
    qToLittleEndian<qint32>(TriggerChannel, out + 28);
    qToLittleEndian<qint32>(PayloadTrigger, out + 32);
    qToLittleEndian<qint16>(IndexTrigger, out + 36);
    // 38 to 53 reserved, zero.
    qToLittleEndian<quint32>(Crc32Header, out + 54);
    qToLittleEndian<quint32>(Crc32Payload, out + 58);
}

QByteArray NxHeaderInrushBinaryFile::toByteArray() const
{
    QByteArray bytes(SIZE, '\0');
    serialize(reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

bool NxHeaderInrushBinaryFile::fromArray(void const* bytes, int length)
{
    if (!bytes || length < NxHeaderBinaryFile::GetSize())
        return false;
    const auto* in = static_cast<unsigned char const*>(bytes);
    const int form = sizeOfVersion(in[4], in[5]);
    if (length < form)
        return false;
    decodeBase(in);
    PayloadStart = qFromLittleEndian<qint32>(in + 16);
    IndexStart = qFromLittleEndian<qint16>(in + 20);
    PayloadStop = qFromLittleEndian<qint32>(in + 22);
    IndexStop = qFromLittleEndian<qint16>(in + 26);
    TriggerChannel = qFromLittleEndian<qint32>(in + 28);
    if (form == SIZE) {
        PayloadTrigger = qFromLittleEndian<qint32>(in + 32);
        IndexTrigger = qFromLittleEndian<qint16>(in + 36);
        Crc32Header = qFromLittleEndian<quint32>(in + 54);
        Crc32Payload = qFromLittleEndian<quint32>(in + 58);
        return true;
    }
    // The old form has no trigger position: the trigger is the start. Its stored header
    // CRC is not read; the CRC of the fields as now held replaces it.
    PayloadTrigger = PayloadStart;
    IndexTrigger = IndexStart;
    Crc32Payload = qFromLittleEndian<quint32>(in + 36);
    computeCrc();
    return true;
}

unsigned int NxHeaderInrushBinaryFile::computeCrc()
{
    unsigned char bytes[SIZE];
    serialize(bytes);
    Crc32Header = NxCrc::NxCrc32::calculate(bytes, INRUSH_CRC_COVERED, 0);
    return Crc32Header;
}

int NxHeaderInrushBinaryFile::read(QJsonObject const& /*json*/)
{
    return 5;
}

void NxHeaderInrushBinaryFile::write(QJsonObject& json) const
{
    NxHeaderBinaryFile::write(json);
    const QString int32 = QStringLiteral("int32");
    const QString int16 = QStringLiteral("int16");
    addLayoutEntry(json, QStringLiteral("PayloadStart"), int32, 16);
    addLayoutEntry(json, QStringLiteral("IndexStart"), int16, 20);
    addLayoutEntry(json, QStringLiteral("PayloadStop"), int32, 22);
    addLayoutEntry(json, QStringLiteral("IndexStop"), int16, 26);

    // The neutral current (AN) never triggers an inrush capture.
    QJsonArray channels;
    for (int v = NxConf::CURRENT_FILTER_A1; v <= NxConf::CURRENT_FILTER_A3; ++v)
        channels.append(
            QStringLiteral("%1: %2").arg(v).arg(NxConf::NxCurrentFilter(NxConf::CurrentFilter(v)).toText()));
    const QString trigger = QStringLiteral("TriggerChannel");
    QJsonObject entry = layoutEntry(trigger, int32, 28);
    entry.insert(QStringLiteral("Available_RO"), channels);
    json.insert(trigger, entry);

    addLayoutEntry(json, QStringLiteral("PayloadTrigger"), int32, 32);
    addLayoutEntry(json, QStringLiteral("IndexTrigger"), int16, 36);
    addLayoutEntry(json, QStringLiteral("Crc32Header"), QStringLiteral("uint32"), 54);
    addLayoutEntry(json, QStringLiteral("Crc32Payload"), QStringLiteral("uint32"), 58);
}

} // namespace NxTools::NxBinaryFiles
