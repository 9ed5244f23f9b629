#include "tools/JsonBinary/nxsuperheaderbinaryfile.h"

#include "tools/JsonBinary/nxbinarylayoutentry.h"

#include <QtEndian>

namespace NxTools::NxBinaryFiles {

NxSuperHeaderBinaryFile::NxSuperHeaderBinaryFile()
{
    resetExtraHeader();
}

NxSuperHeaderBinaryFile::NxSuperHeaderBinaryFile(QString const& suffix) : NxHeaderBinaryFile(suffix)
{
    resetExtraHeader();
}

void NxSuperHeaderBinaryFile::resetExtraHeader()
{
    setPayloadOffset(static_cast<unsigned short>(GetSize()));
    m_crcHeader = 0;
    m_crcPayload = 0;
}

void NxSuperHeaderBinaryFile::resetHeader()
{
    NxHeaderBinaryFile::resetHeader();
    resetExtraHeader();
}

QByteArray NxSuperHeaderBinaryFile::toByteArray() const
{
    QByteArray bytes(GetSize(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    serializeBase(out);
    qToLittleEndian<quint32>(m_crcHeader, out + 16);
    qToLittleEndian<quint32>(m_crcPayload, out + 20);
    return bytes;
}

bool NxSuperHeaderBinaryFile::fromArray(void const* bytes, int length)
{
    if (!bytes || length < GetSize())
        return false;
    const auto* in = static_cast<unsigned char const*>(bytes);
    decodeBase(in);
    m_crcHeader = qFromLittleEndian<quint32>(in + 16);
    m_crcPayload = qFromLittleEndian<quint32>(in + 20);
    return true;
}

unsigned int NxSuperHeaderBinaryFile::computeCrc()
{
    m_crcHeader = NxHeaderBinaryFile::computeCrc();
    return m_crcHeader;
}

int NxSuperHeaderBinaryFile::read(QJsonObject const& /*json*/)
{
    return 5;
}

void NxSuperHeaderBinaryFile::write(QJsonObject& json) const
{
    NxHeaderBinaryFile::write(json);
    addLayoutEntry(json, QStringLiteral("Crc32Header"), QStringLiteral("int32"), 16);
    addLayoutEntry(json, QStringLiteral("Crc32Payload"), QStringLiteral("int32"), 20);
}

} // namespace NxTools::NxBinaryFiles
