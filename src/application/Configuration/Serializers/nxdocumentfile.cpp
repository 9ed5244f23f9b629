#include "nxdocumentfile.h"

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

namespace NxConf {

namespace {
const auto documentFileLogger = NX_LOGGER("NxDocumentFile");

// Settings documents are small; a larger file is not one of ours.
constexpr qint64 MAX_DOCUMENT_SIZE = 16 * 1024 * 1024;

NxDocumentFile::Hook g_beforeRename = nullptr;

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

bool writeAll(int fd, QByteArray const& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

void syncFolder(QByteArray const& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

void NxDocumentFile::setBeforeRenameHook(Hook hook)
{
    g_beforeRename = hook;
}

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

bool NxDocumentFile::writeAtomic(QString const& hostPath, QByteArray const& bytes, mode_t mode)
{
    const QFileInfo info(hostPath);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray temporary = folder + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";

    // mkostemp creates the file owner-only and exclusively: nothing else can be in its way.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        NX_ERROR(documentFileLogger, "cannot create a temporary file for {}", hostPath.toStdString());
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && writeAll(fd, bytes);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && g_beforeRename)
        g_beforeRename();
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        NX_ERROR(documentFileLogger, "cannot write {}", hostPath.toStdString());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool NxDocumentFile::writeDocument(QString const& hostPath, QJsonObject const& json, mode_t mode)
{
    return writeAtomic(hostPath, toBytes(json), mode);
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
