#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include "Common/nxappversion.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxbinarylayoutentry.h"

#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace NxTools::NxBinaryFiles {

NxHeaderBinaryFile::NxHeaderBinaryFile()
{
    NxHeaderBinaryFile::resetHeader();
}

NxHeaderBinaryFile::NxHeaderBinaryFile(QString const& suffix)
{
    NxHeaderBinaryFile::resetHeader();
    setMagicNumber(suffix);
}

void NxHeaderBinaryFile::setMagicNumber(QString const& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    unsigned char magic[4] = {0, 0, 0, 0};
    std::memcpy(magic, bytes.constData(), size_t(qMin(bytes.size(), 4)));
    m_magicNumber = qFromLittleEndian<quint32>(magic);
}

void NxHeaderBinaryFile::resetHeader()
{
    const QStringList version = QString::fromLatin1(Nx::APP_VERSION).split(QLatin1Char('.'));
    m_magicNumber = 0;
    m_major = static_cast<unsigned char>(version.value(0).toInt());
    m_minor = static_cast<unsigned char>(version.value(1).toInt());
    m_payloadOffset = static_cast<unsigned short>(GetSize());
    m_payloadSize = 0;
    m_payloadNumber = 0xFFFFFFFFu;
}

void NxHeaderBinaryFile::serializeBase(unsigned char* out) const
{
    qToLittleEndian<quint32>(m_magicNumber, out);
    out[4] = m_major;
    out[5] = m_minor;
    qToLittleEndian<quint16>(m_payloadOffset, out + 6);
    qToLittleEndian<quint32>(m_payloadSize, out + 8);
    qToLittleEndian<quint32>(m_payloadNumber, out + 12);
}

void NxHeaderBinaryFile::decodeBase(unsigned char const* in)
{
    m_magicNumber = qFromLittleEndian<quint32>(in);
    m_major = in[4];
    m_minor = in[5];
    m_payloadOffset = qFromLittleEndian<quint16>(in + 6);
    m_payloadSize = qFromLittleEndian<quint32>(in + 8);
    m_payloadNumber = qFromLittleEndian<quint32>(in + 12);
}

QByteArray NxHeaderBinaryFile::toByteArray() const
{
    QByteArray bytes(GetSize(), '\0');
    serializeBase(reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

bool NxHeaderBinaryFile::fromArray(void const* bytes, int length)
{
    if (!bytes || length < GetSize())
        return false;
    decodeBase(static_cast<unsigned char const*>(bytes));
    return true;
}

bool NxHeaderBinaryFile::fromByteArray(QByteArray const& bytes)
{
    return fromArray(bytes.constData(), bytes.size());
}

unsigned int NxHeaderBinaryFile::computeCrc() const
{
    unsigned char bytes[GetSize()];
    serializeBase(bytes);
    return NxCrc::NxCrc32::calculate(bytes, GetSize(), 0);
}

int NxHeaderBinaryFile::read(QJsonObject const& /*json*/)
{
    return 5;
}

void NxHeaderBinaryFile::write(QJsonObject& json) const
{
    addLayoutEntry(json, QStringLiteral("MagicNumber"), QStringLiteral("uint32"), 0);
    addLayoutEntry(json, QStringLiteral("Major_RO"), QStringLiteral("uint8"), 4);
    addLayoutEntry(json, QStringLiteral("Minor_RO"), QStringLiteral("uint8"), 5);
    addLayoutEntry(json, QStringLiteral("PayloadOffset"), QStringLiteral("uint16"), 6);
    addLayoutEntry(json, QStringLiteral("PayloadSize"), QStringLiteral("uint32"), 8);
    addLayoutEntry(json, QStringLiteral("PayloadNumber"), QStringLiteral("uint32"), 12);
}

} // namespace NxTools::NxBinaryFiles
