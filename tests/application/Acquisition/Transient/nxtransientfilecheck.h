#pragma once

#include "tools/Crc/nxcrc32.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

namespace NxTransientTest {

// A capture file: a 24-byte super header whose two CRCs match, then one record of `payload`
// bytes. Returns an empty text when it holds, else what is wrong.
inline QString captureFileProblem(QString const& path, int payload, char const* magic)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    const QByteArray b = f.readAll();
    if (b.size() != 24 + payload)
        return QStringLiteral("size %1").arg(b.size());
    uint32_t size = 0, number = 0, crcHeader = 0, crcPayload = 0;
    std::memcpy(&size, b.constData() + 8, 4);
    std::memcpy(&number, b.constData() + 12, 4);
    std::memcpy(&crcHeader, b.constData() + 16, 4);
    std::memcpy(&crcPayload, b.constData() + 20, 4);
    if (std::memcmp(b.constData(), magic, 4) != 0)
        return QStringLiteral("magic");
    if (int(size) != payload || number != 1)
        return QStringLiteral("payload fields %1 %2").arg(size).arg(number);
    if (crcHeader != NxTools::NxCrc::NxCrc32::calculate(b.constData(), 16, 0))
        return QStringLiteral("header CRC");
    if (crcPayload != NxTools::NxCrc::NxCrc32::calculate(b.constData() + 24, payload, 0))
        return QStringLiteral("payload CRC");
    return QString();
}

inline QByteArray capturePayload(QString const& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().mid(24) : QByteArray();
}

} // namespace NxTransientTest
