#pragma once

#include "WriterReaderStorage/nxstoragemsg.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

namespace NxCtx {

// Set of update files found in an update folder.
enum NxUpdateFolderContent : uint16_t {
    UPDATE_NOTHING = 0,
    UPDATE_VERSION_FILE = 1,
    UPDATE_FIRMWARE = 2,
    UPDATE_COMPLETE = 3
};

inline NxUpdateFolderContent& operator|=(NxUpdateFolderContent& a, NxUpdateFolderContent b)
{
    a = NxUpdateFolderContent(a | b);
    return a;
}

// Reads the names of one medium's update folder off the GUI thread and answers in the
// owner's thread: closeSync(path) when the listing is ready, errorRead(path, code)
// when the folder cannot be listed. One listing at a time.
class NxUpdateFolderReader : public QObject {
    Q_OBJECT
public:
    explicit NxUpdateFolderReader(QObject* parent = nullptr);
    ~NxUpdateFolderReader() override;

    // Lists at most maxEntries names of an instrument folder, in the system's order; what is
    // not a file has a final "/".
    // False, nothing started, while a listing is still running.
    bool scan(QString const& path, int maxEntries);
    // The names of the last completed listing.
    QStringList names() const { return m_names; }

    // Which of the two update files the names hold, at most maxEntries looked at.
    static NxUpdateFolderContent content(QStringList const& names);

signals:
    void closeSync(QString path);
    void errorRead(QString path, NxWriterReaderStorage::NxStorageMsgValue code);

private:
    struct Listing {
        bool ok = false;
        QStringList names;
    };
    QFutureWatcher<Listing> m_watcher;
    QString m_path;
    QStringList m_names;
};

} // namespace NxCtx
