#pragma once

// Drives the campaign readers' and extractors' parsing directly, without the storage thread:
// the files of an input are given their lengths in a card folder (the file readers size them
// there), the
// kinds' hooks are called in the order the readers' bases call them, and each read is served
// from the input's bytes as the storage thread would serve it. A storage manager stands in the
// locator without a thread: the requests the file readers queue are never run, and each input
// starts on a fresh one.
#include "Campaign/nxcampaignextractor.h"
#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxfilereader.h"
#include "Common/nxlocator.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace NxFuzz {

// The target's card folder, in memory where the system has a place for it (every input
// writes its files), removed when the target ends.
inline QTemporaryDir* newCard()
{
    static const std::unique_ptr<QTemporaryDir> card = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        if (shm.isDir() && shm.isWritable()) {
            auto inMemory = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/nx-fuzz-card-XXXXXX"));
            if (inMemory->isValid())
                return inMemory;
        }
        return std::make_unique<QTemporaryDir>();
    }();
    return card.get();
}

class CampaignDriver {
public:
    explicit CampaignDriver(QString card) : m_card(std::move(card)) {}

    // A new input: a fresh storage manager that never runs. The folders and files stay from
    // one input to the next.
    void begin()
    {
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(
            std::make_unique<NxWriterReaderStorage::NxStorageManager>());
    }
    // Everything the input made goes with it: an input that leaves as much memory as it
    // found is not searched for leaks again, which would cost far more than the input.
    void end()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::removePostedEvents(&Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::get());
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        m_files.clear();
    }

    // A file of the input, relative to the card.
    QString put(QString const& relative, QByteArray const& bytes)
    {
        const QString path = m_card + relative;
        const QString folder = path.section('/', 0, -2);
        if (!m_folders.contains(folder)) {
            QDir().mkpath(folder);
            m_folders.insert(folder);
        }
        // The file readers only size the files on the card, and every read is served from
        // the input: a file of the input's length without its bytes (a hole in memory) does,
        // and one whose length has not changed since the last input is left as it is.
        auto size = m_sizes.find(path);
        if (size == m_sizes.end() || size.value() != bytes.size()) {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly) && f.resize(bytes.size()))
                m_sizes.insert(path, bytes.size());
            else
                m_sizes.remove(path);
        }
        m_files.insert(path, bytes);
        return path;
    }

    // What a walk of a campaign folder announces: the folder, then each file with its three
    // hooks (the order of a listing), then the end of the walk.
    void walk(NxCamp::NxCampaignReader& reader, QString const& directory, bool propertyFiles, bool dataFiles)
    {
        reader.startParsing(directory, 3, false, propertyFiles, dataFiles);
        reader.manageNewDirDiscover(directory);
        QSet<QString> folders{directory};
        for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it) {
            if (!it.key().startsWith(directory + '/'))
                continue;
            const QString sub = it.key().section('/', 0, -2);
            if (!folders.contains(sub)) {
                folders.insert(sub);
                reader.manageNewDirDiscover(sub);
            }
            reader.manageNewFileDiscover(it.key());
            reader.manageNewJsonFileAvailable(it.key());
            reader.manageNewBinaryFileAvailable(it.key());
        }
    }

    // The reader's queue, file after file, as its base reads it: the first read asked at the
    // open, the next ones as the kind answers, a failed file ending the reading. The
    // documents go first, as the trend reader's descriptors do on a card.
    template <typename Reader> void readQueue(Reader& reader)
    {
        for (int guard = 0; guard < 256 && !reader.queue().isEmpty(); ++guard) {
            int index = 0;
            while (index < reader.queue().size() && reader.queue().at(index)->type() != NxCamp::JsonFile)
                ++index;
            if (index == reader.queue().size())
                index = 0;
            NxCamp::NxFileReader* file = reader.queue().at(index);
            serve(
                file, [&](NxCamp::NxFileReader* f) { return reader.manageFileOpen(f); },
                [&](NxCamp::NxFileReader* f) { return reader.manageFileRead(f); }, [] { return true; });
            if (file->userData() == NxCamp::NxFileReader::FAILED_FILE) {
                reader.flushFileReader();
                return;
            }
            reader.removeFileReader(static_cast<unsigned int>(index), false);
        }
    }

    // An extraction under way, file after file, as the extractor base reads it.
    template <typename Extractor> void extract(Extractor& extractor)
    {
        auto going = [&] { return extractor.status(false) == NxCamp::NxCampaignExtractor::Extracting; };
        for (int guard = 0; guard < 256 && going() && !extractor.queue().isEmpty(); ++guard) {
            NxCamp::NxFileReader* file = extractor.queue().first();
            serve(
                file, [&](NxCamp::NxFileReader* f) { return extractor.manageFileOpen(f); },
                [&](NxCamp::NxFileReader* f) { return extractor.manageFileRead(f); }, going);
            if (file->userData() == NxCamp::NxFileReader::FAILED_FILE || !going()) {
                extractor.flushFileReader();
                extractor.clearExtractedData();
                return;
            }
            extractor.removeFileReader(0, true);
        }
    }

private:
    template <typename Open, typename Read, typename Going>
    void serve(NxCamp::NxFileReader* file, Open open, Read read, Going going)
    {
        // A file queued unstarted is opened as its base would open it: sized on the card.
        if (!file->started())
            file->open(file->path());
        // Whatever an earlier start of it asked of the storage thread never ran.
        if (file->userData() == NxCamp::NxFileReader::FAILED_FILE)
            file->setUserData(0);
        const QByteArray bytes = m_files.value(file->path());
        NxCamp::NxReadIterator order = open(file);
        for (int reads = 0; reads < 64 && order.read && going(); ++reads) {
            if (file->type() == NxCamp::JsonFile) {
                file->feed(bytes);
            } else {
                // Past the file's size the file reader refuses the read: the file is closed.
                if (order.offset + static_cast<unsigned long long>(order.size) > file->fileSize())
                    return;
                file->feed(bytes.mid(static_cast<int>(order.offset), static_cast<int>(order.size)));
            }
            order = read(file);
        }
    }

    QString m_card;
    QMap<QString, QByteArray> m_files; // in path order, as a listing
    QSet<QString> m_folders;
    QHash<QString, qint64> m_sizes; // the length of each file on the card
};

} // namespace NxFuzz
