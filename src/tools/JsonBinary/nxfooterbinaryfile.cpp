#include "tools/JsonBinary/nxfooterbinaryfile.h"

#include "tools/JsonBinary/nxbinarylayoutentry.h"

#include <QtEndian>

namespace NxTools::NxBinaryFiles {

QByteArray NxFooterBinaryFile::toByteArray() const
{
    QByteArray bytes(GetSize(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    qToLittleEndian<quint32>(m_payloadNumber, out);
    qToLittleEndian<quint32>(m_crc, out + 4);
    return bytes;
}

bool NxFooterBinaryFile::fromArray(void const* bytes, int length)
{
    if (!bytes || length < GetSize())
        return false;
    const auto* in = static_cast<unsigned char const*>(bytes);
    m_payloadNumber = qFromLittleEndian<quint32>(in);
    m_crc = qFromLittleEndian<quint32>(in + 4);
    return true;
}

bool NxFooterBinaryFile::fromByteArray(QByteArray const& bytes)
{
    return fromArray(bytes.constData(), bytes.size());
}

int NxFooterBinaryFile::read(QJsonObject const& /*json*/)
{
    return 5;
}

void NxFooterBinaryFile::write(QJsonObject& json) const
{
    addLayoutEntry(json, QStringLiteral("PayloadNumber"), QStringLiteral("uint32"), 0);
    // The CRC is found under "Crc" although its name is "Crc32".
    json.insert(QStringLiteral("Crc"), layoutEntry(QStringLiteral("Crc32"), QStringLiteral("uint32"), 4));
}

} // namespace NxTools::NxBinaryFiles
