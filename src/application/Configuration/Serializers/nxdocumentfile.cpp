/*
 * Turns settings documents into bytes and files and back. Writing runs from writeDocument through
 * toBytes to writeBytes, which leaves the replacement to NxAtomicFile; reading limits the file
 * size and then parses with fromBytes. fromCutBytes uses the same parser to recover the leading
 * part of a truncated document.
 */
#include "Configuration/Serializers/nxdocumentfile.h"

#include "Common/nxlog.h"
#include "tools/AtomicFile/nxatomicfile.h"
#include "tools/Json/nxjsondocumenttext.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>
#include <cstring>
#include <vector>

namespace NxConf {

namespace {
const auto documentFileLogger = NX_LOGGER("NxDocumentFile");

// Settings documents are small; a larger file is not one of ours.
constexpr qint64 MAX_DOCUMENT_SIZE = 16 * 1024 * 1024;

} // namespace

QByteArray NxDocumentFile::toBytes(QJsonObject const& json)
{
    return NxTools::NxJsonDocumentText::toText(json);
}

bool NxDocumentFile::fromBytes(QByteArray const& bytes, QJsonObject& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // An array at the top level is refused as well, and json is assigned only on success.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    json = document.object();
    return true;
}

bool NxDocumentFile::fromCutBytes(QByteArray const& bytes, QJsonObject& json)
{
    if (fromBytes(bytes, json))
        return true;
    // Where the outer object's members whose values are objects or arrays end.
    std::vector<int> ends;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (int i = 0; i < bytes.size() && depth >= 0; ++i) {
        const char c = bytes.at(i);
        // Brackets inside strings must not change the depth, and an escaped quote must not end the
        // string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 1) {
            // Depth 1 after a closing bracket means a direct member of the outer object has just
            // ended. For {"A":{"x":1},"B":{"y" this records 12, and the first 12 bytes plus a
            // closing brace parse as a document holding only A. Plain values after the last
            // recorded end are lost.
            ends.push_back(i + 1);
        }
    }
    // The last whole member first; a few before it should that one not read.
    for (size_t k = ends.size(), tries = 0; k > 0 && tries < 4; --k, ++tries)
        if (fromBytes(bytes.left(ends[k - 1]) + "\n}", json))
            return true;
    return false;
}

bool NxDocumentFile::writeDocument(QString const& hostPath, QJsonObject const& json, mode_t mode)
{
    return writeBytes(hostPath, toBytes(json), mode);
}

bool NxDocumentFile::writeBytes(QString const& hostPath, QByteArray const& bytes, mode_t mode,
                                NxFileSystem::NxAtomicFile::GiveUp const& giveUp)
{
    if (NxFileSystem::NxAtomicFile::write(hostPath, bytes, mode, giveUp))
        return true;
    // Logging may change errno, so it is saved first and restored for the caller. ECANCELED
    // reports a requested stop and is not logged as an error.
    const int error = errno;
    if (error != ECANCELED)
        NX_ERROR(documentFileLogger, "cannot replace {}: {}", hostPath, std::strerror(error));
    errno = error;
    return false;
}

bool NxDocumentFile::readDocument(QString const& hostPath, QJsonObject& json)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Checked before readAll() so that an oversized file is never loaded into memory.
    if (file.size() > MAX_DOCUMENT_SIZE) {
        NX_WARN(documentFileLogger, "{} is too large for a settings document", hostPath.toStdString());
        return false;
    }
    return fromBytes(file.readAll(), json);
}

} // namespace NxConf
