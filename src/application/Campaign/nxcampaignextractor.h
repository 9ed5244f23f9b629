#pragma once

#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxfilereader.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <log4cplus/logger.h>

namespace NxCamp {

class NxCampaign;

// Reads the binary data files of one campaign one after the other, the kind choosing file
// by file and read by read which bytes to fetch and what to keep of them.
class NxCampaignExtractor : public QObject {
    Q_OBJECT
public:
    enum Status : int { Idle = 0, Extracting = 1, AbortRequested = 2, FlushRequested = 3, EndedInError = 4 };

    NxCampaignExtractor();
    ~NxCampaignExtractor() override;

    // The status; with reset it becomes Idle afterwards.
    int status(bool reset);
    // Queues a data file; refused unless idle. The first file queued is opened at once.
    void addFileReader(QString const& path);
    virtual void removeFileReader(unsigned int index, bool openNext);
    void flushFileReader();
    // Ends an extraction at the next completion, in error; nothing while none runs.
    void abortExtraction();

    virtual bool flushData();
    virtual NxReadIterator manageFileOpen(NxFileReader* reader) = 0;
    virtual NxReadIterator manageFileRead(NxFileReader* reader) = 0;
    virtual void clearExtractedData() = 0;
    // The kind reads this file once at most, and the read its open asks for does not wait
    // on the open's outcome: the open, that read and the close go to the storage thread
    // together, and the next such files of the queue with them.
    virtual bool readsOnce(NxFileReader* reader) const;
    // A file of the extraction failed, in the storage service or in the kind's decoding:
    // true when the kind keeps it as the damage of the capture the file belongs to; the
    // campaign takes the file error otherwise.
    virtual bool keepsFileDamage(NxFileReader* reader);
    // After a file kept as its capture's damage: true when the files of the other captures
    // are read on, false when the extraction ends in error.
    virtual bool readsOnAfterDamage() const;

    // Files read together at most, one after the other in the storage thread.
    static constexpr int FILES_TOGETHER = 32;
    // Files queued with a reader at most; those behind wait by their paths alone.
    static constexpr int QUEUED_READERS = 2 * FILES_TOGETHER;

public slots:
    void onFileOpen(QString path);
    void onFileRead(QString path);
    void onFileClose(QString path);
    void onFileError(QString path, NxWriterReaderStorage::NxStorageMsgValue operation);

signals:
    void newDataStatus();
    void extractionError();

protected:
    void setStatus(int status) { m_status = status; }
    NxCampaign* campaign() const { return m_campaign.data(); }
    void setCampaign(NxCampaign* campaign) { m_campaign = campaign; }
    QVector<NxFileReader*> const& fileReaders() const { return m_fileReaders; }
    // A kind that reads several records a request feeds the watchdog once per record it
    // judges; the base then does not feed once per read.
    void setFeedsPerRecord(bool on) { m_feedsPerRecord = on; }

private:
    // The queued reader whose storage reader sent the signal being handled, -1 for none.
    int indexOfSender() const;
    int indexOfReader(NxFileReader const* reader) const
    {
        return m_fileReaders.indexOf(const_cast<NxFileReader*>(reader));
    }
    void fileOpened(int index, QString const& path);
    void fileRead(int index, QString const& path);
    void fileClosed(int index, QString const& path);
    void fileFailed(int index, QString const& path, NxWriterReaderStorage::NxStorageMsgValue operation);
    // From the first file of the queue on, once the files started last are done.
    void startTogether();
    // Appends a reader for the path to the queue.
    void queueReader(QString const& path);
    // The readers kept for the next files go, once the extraction is over.
    void releaseIdleReaders();

    int m_status = Idle;
    bool m_feedsPerRecord = false;
    // Not owned: the reader may drop the campaign while its files are read.
    QPointer<NxCampaign> m_campaign;
    QVector<NxFileReader*> m_fileReaders;
    // Readers done with their file, nothing awaited, kept for the next files of the extraction.
    QVector<NxFileReader*> m_idleReaders;
    // The files queued behind the readers, in order.
    QStringList m_waitingPaths;
    log4cplus::Logger m_logger;
};

} // namespace NxCamp
