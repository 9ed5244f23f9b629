#include "nxdocumentfile.h"

#include "nxatomicfile.h"
#include "nxlog.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace NxConf {

namespace {
const auto documentFileLogger = NX_LOGGER("NxDocumentFile");

// Settings documents are small; a larger file is not one of ours.
constexpr qint64 MAX_DOCUMENT_SIZE = 16 * 1024 * 1024;

QString decodeEscapes(QString const& text)
{
    static const QRegularExpression escaped(QStringLiteral("^(\\\\u[0-9a-fA-F]{4})+$"));
    if (!escaped.match(text).hasMatch())
        return text;
    QString out;
    for (int i = 0; i < text.size(); i += 6)
        out += QChar(text.midRef(i + 2, 4).toUShort(nullptr, 16));
    return out;
}

QJsonValue decodeValue(QJsonValue const& value)
{
    if (value.isString())
        return decodeEscapes(value.toString());
    if (value.isArray()) {
        QJsonArray array;
        for (QJsonValue const& item : value.toArray())
            array.append(decodeValue(item));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = decodeValue(it.value());
        return object;
    }
    return value;
}

// Only the currency setting holds texts in escape form: other texts are left alone,
// whatever backslashes they hold.
QJsonValue decodeCurrency(QJsonValue const& value)
{
    if (value.isArray()) {
        QJsonArray array;
        for (QJsonValue const& item : value.toArray())
            array.append(decodeCurrency(item));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("CurrencySymbol"))
            it.value() = decodeValue(it.value());
        else
            it.value() = decodeCurrency(it.value());
    }
    return object;
}

} // namespace

QByteArray NxDocumentFile::toBytes(QJsonObject const& json)
{
    const QString text =
        QString::fromUtf8(QJsonDocument(decodeCurrency(json).toObject()).toJson(QJsonDocument::Indented));
    QByteArray out;
    out.reserve(text.size() + 64);
    // Outside ASCII a character can only stand inside a JSON string, where an escape is valid.
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            out += char(c.unicode());
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
    }
    return out;
}

bool NxDocumentFile::fromBytes(QByteArray const& bytes, QJsonObject& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    json = document.object();
    return true;
}

bool NxDocumentFile::writeDocument(QString const& hostPath, QJsonObject const& json, mode_t mode)
{
    if (NxFileSystem::NxAtomicFile::write(hostPath, toBytes(json), mode))
        return true;
    NX_ERROR(documentFileLogger, "cannot replace {}: {}", hostPath, std::strerror(errno));
    return false;
}

bool NxDocumentFile::readDocument(QString const& hostPath, QJsonObject& json)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > MAX_DOCUMENT_SIZE) {
        NX_WARN(documentFileLogger, "{} is too large for a settings document", hostPath.toStdString());
        return false;
    }
    return fromBytes(file.readAll(), json);
}

} // namespace NxConf
