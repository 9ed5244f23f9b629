#include "Context/Device/nxupdatefolderreader.h"

#include "nxhostpath.h"

#include <QDir>
#include <QDirIterator>
#include <QtConcurrent>

namespace NxCtx {

NxUpdateFolderReader::NxUpdateFolderReader(QObject* parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<Listing>::finished, this, [this] {
        const Listing listing = m_watcher.result();
        if (!listing.ok) {
            m_names.clear();
            emit errorRead(m_path, NxWriterReaderStorage::OPEN_DIR);
            return;
        }
        m_names = listing.names;
        emit closeSync(m_path);
    });
}

NxUpdateFolderReader::~NxUpdateFolderReader()
{
    // A listing still running finishes on its own; its result is dropped.
    m_watcher.disconnect();
}

bool NxUpdateFolderReader::scan(QString const& path, int maxEntries)
{
    if (m_watcher.isRunning())
        return false;
    m_path = path;
    const QString host = NxPlatform::hostPath(path);
    m_watcher.setFuture(QtConcurrent::run([host, maxEntries] {
        Listing listing;
        const QFileInfo folder(host);
        if (!folder.isDir() || !folder.isReadable())
            return listing;
        listing.ok = true;
        QDirIterator it(host, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext() && listing.names.size() < maxEntries) {
            it.next();
            // Only files make a package: anything else is listed with a final "/", which no
            // file name holds, so a folder named like a package file is not taken for one.
            listing.names << (it.fileInfo().isFile() ? it.fileName() : it.fileName() + QLatin1Char('/'));
        }
        return listing;
    }));
    return true;
}

NxUpdateFolderContent NxUpdateFolderReader::content(QStringList const& names)
{
    NxUpdateFolderContent found = UPDATE_NOTHING;
    for (QString const& name : names) {
        if (name == QLatin1String("Nx-firmware-version"))
            found |= UPDATE_VERSION_FILE;
        else if (name == QLatin1String("Nx-firmware"))
            found |= UPDATE_FIRMWARE;
        if (found == UPDATE_COMPLETE)
            break;
    }
    return found;
}

} // namespace NxCtx
