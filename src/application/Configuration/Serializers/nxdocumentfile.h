#pragma once

#include "tools/AtomicFile/nxatomicfile.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <sys/types.h>

namespace NxConf {

// Settings documents as files: their byte form and their atomic replacement.
class NxDocumentFile {
public:
    static constexpr mode_t PUBLIC_MODE = 0644;
    // Documents holding pass phrases, the relay password or the lock verifier.
    static constexpr mode_t SECRET_MODE = 0600;

    // The stored text of a document, the same for every document kind (NxJsonDocumentText).
    static QByteArray toBytes(QJsonObject const& json);
    // The document of a file's bytes; false when they are not one JSON object.
    static bool fromBytes(QByteArray const& bytes, QJsonObject& json);
    // The document of a log's bytes, also when a power cut or a full card ended them before
    // the log was closed: its members up to the last whole one. False when not even one
    // member is whole.
    static bool fromCutBytes(QByteArray const& bytes, QJsonObject& json);

    // Replaces the file at a host path in one step (NxFileSystem::NxAtomicFile); on any
    // failure the previous file is left as it was.
    static bool writeDocument(QString const& hostPath, QJsonObject const& json, mode_t mode);
    // The same with the text already made (toBytes), or the bytes of another document file;
    // given up (false, errno ECANCELED) once giveUp says so while the medium syncs.
    static bool writeBytes(QString const& hostPath, QByteArray const& bytes, mode_t mode,
                           NxFileSystem::NxAtomicFile::GiveUp const& giveUp = {});
    // Reads a document file; false when it is missing, unreadable or not a JSON object.
    static bool readDocument(QString const& hostPath, QJsonObject& json);
};

} // namespace NxConf
