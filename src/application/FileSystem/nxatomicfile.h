#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace NxFileSystem {

// Replacing a document in one step, the one way of the whole application: the bytes go
// to a fresh temporary file beside the target (created exclusively, owner-only), are
// synced, get their mode, and the temporary is renamed over the target; then the folder
// is synced so the new entry is on the medium too. After a crash at any point the target
// holds the previous document or the new one, never a mixture or nothing.
class NxAtomicFile {
public:
    // Mode meaning: the mode of the file being replaced, or 0644 when there is none.
    static constexpr mode_t KEEP_MODE = mode_t(-1);

    // Creates the temporary file for target; returns its descriptor and sets temporary,
    // or -1 (errno set).
    static int create(QString const& target, QString* temporary);
    // Syncs, sets the mode, closes and renames over target, then syncs the folder. The
    // descriptor is closed in every case; on failure the temporary is removed and the
    // target left as it was.
    static bool commit(int fd, QString const& temporary, QString const& target, mode_t mode);
    // Gives the temporary up: closed and removed.
    static void discard(int fd, QString const& temporary);
    // create, write all bytes, commit.
    static bool write(QString const& target, QByteArray const& bytes, mode_t mode);

    // Called between the synced temporary and the rename: lets a test cut the power at
    // the one moment that matters. Null in the instrument.
    using Hook = void (*)();
    static void setBeforeRenameHook(Hook hook);
};

} // namespace NxFileSystem
