#pragma once

#include <QByteArray>
#include <QString>

// Files that the board manager, as root, writes in folders other accounts can write
// (/tmp, the user partition): a link or a file planted there is never followed or
// written through. Paths are host paths.
class NxBmFile {
public:
    // Replaces the file in one step with an owner-only file: a private temporary file
    // beside it, synced, renamed over it, then the folder synced. Refused when the name
    // is a symbolic link. On any failure the previous file is left as it was.
    static bool replace(const QString& hostPath, const QByteArray& bytes);
    // Appends to an owner-only file, created when missing. Refused unless the name is
    // a regular file of this account with no other link to it.
    static bool append(const QString& hostPath, const QByteArray& bytes);

    NxBmFile() = delete;
};
