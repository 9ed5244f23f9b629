#pragma once

#include "Campaign/nxcampaign.h"
#include "Campaign/nxfilereader.h"
#include "Configuration/Sections/nxcampaignpagesource.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <log4cplus/logger.h>

namespace NxCamp {

class NxCampaignParser;
class NxCampaignRemover;

// The answer of a file hook: read more, and where.
struct NxReadIterator {
    bool read = false;
    unsigned long long offset = 0;
    unsigned int size = 0;
};

// The list of the campaigns of one kind found below a folder, in ascending start time.
// It follows a walker, lets the kind make a model per campaign directory, offers it every
// file found, reads the files it asks for one at a time, and forwards removals.
class NxCampaignReader : public QObject, public NxConf::NxCampaignPageSource {
    Q_OBJECT
public:
    NxCampaignReader(NxCampaignParser* parser, NxCampaignRemover* remover);
    ~NxCampaignReader() override;

    bool startParsing(QString const& path, unsigned char depth, bool flush, bool readPropertyFiles, bool readDataFiles);
    bool stopParsing();
    bool isParsing() const { return m_parsing || m_readingFiles; }

    int getCampaignCount() const override { return m_campaigns.size(); }
    bool campaignEntry(int index, QString* reference, QString* directory) const override;
    // Null when the index is out of range.
    NxCampaign* getCampaign(int index) const;
    int getCampaignValidCount() const;
    int getCampaignIndexFromPath(QString const& path, QString const& pattern) const;
    NxCampaign* getCampaignFromPath(QString const& path, QString const& pattern) const;
    void removeCampaignFromPath(QString const& path, QString const& pattern);
    void flushCampaignData(int index);
    void flushCampaigns();
    void addItemToRemove(QString const& path);
    bool startRemoving(QString const& path);

    void addFileReader(NxFileType type, QString const& path, bool start);
    void removeFileReader(unsigned int index, bool openNext);
    void flushFileReader();
    void emitEndSignal();
    void addCampaignInList(NxCampaign* campaign, QString const& reference, QString const& directory);

    NxCampaignParser* parser() const { return m_parser; }
    NxCampaignRemover* remover() const { return m_remover; }

    // The kind's hooks, called in this order for each file announced: discover, JSON, binary.
    virtual int getCampaignDataCount(int campaign) = 0;
    virtual void* getCampaignData(int campaign, int item) = 0;
    virtual void manageNewDirDiscover(QString const& path);
    virtual void manageNewFileDiscover(QString const& path) = 0;
    virtual void manageNewJsonFileAvailable(QString const& path) = 0;
    virtual void manageNewBinaryFileAvailable(QString const& path) = 0;
    virtual void manageNewDirRemoved(QString const& path) = 0;
    virtual NxReadIterator manageFileOpen(NxFileReader* reader) = 0;
    virtual NxReadIterator manageFileRead(NxFileReader* reader) = 0;
    virtual void manageParsingFinished() = 0;
    virtual NxCampaign* createCampaign() = 0;
    // The kind reads this file once at most, and the read its open asks for does not wait
    // on the open's outcome: the open, that read and the close go to the storage thread
    // together, and the next such files of the queue with them.
    virtual bool readsOnce(NxFileReader* reader) const;
    // The read the kind asks at this file's open does not wait on the open's outcome: it is
    // queued with the open (the next reads wait on the kind's answers as usual).
    virtual bool asksAtOpen(NxFileReader* reader) const;

    // The file is read in runs: its open, the reads the kind knows at that moment and its
    // close go to the storage thread together, with the files before it in the queue whose
    // runs hold all their reads; a read the kind asks beyond a run opens the file again in
    // a run of its own. Every open and read is still judged on its own, in queue order,
    // file by file, as if asked one at a time.
    virtual bool readsInRuns(NxFileReader* reader) const;
    // The reads the kind will ask of a file read in runs whatever their bytes, in order:
    // those of its first open (asked null; nothing judged yet, the file sized), or those
    // right after the read asked (its state that of a kind that has just asked it). `whole`
    // lets the next files' runs go with this one: the kind expects to ask these reads and no
    // other (it may stop before their end). Should it ask another, the file is read again in
    // a run of its own and the files behind it are read again after it, unjudged till then.
    virtual QVector<NxReadIterator> runReads(NxFileReader* reader, NxReadIterator const* asked, bool* whole) const;

    // Files read together at most, one after the other in the storage thread.
    static constexpr int FILES_TOGETHER = 32;

public slots:
    void onNewDirDiscover(QString path);
    void onNewFileDiscover(QString path);
    void onNewJsonFileReading(QString path);
    void onNewBinaryFileReading(QString path);
    void onParsingError(QString path);
    void onParsingStarted();
    void onParsingFinished(QString path);
    void onNewDirRemoved(QString path);
    void onFileOpen(QString path);
    void onFileRead(QString path);
    void onFileClose(QString path);
    void onFileError(QString path, NxWriterReaderStorage::NxStorageMsgValue operation);

signals:
    void newDataStatus(bool status = true);
    void parsingError();

protected:
    bool readPropertyFiles() const { return m_readPropertyFiles; }
    bool readDataFiles() const { return m_readDataFiles; }
    bool readingFiles() const { return m_readingFiles; }
    void setReadingFiles(bool on) { m_readingFiles = on; }
    QVector<NxFileReader*> const& fileReaders() const { return m_fileReaders; }
    // Opens the queued reader at index (its own path) and marks files being read.
    void openFileReader(int index);
    // Puts the queued reader at index first, the others keeping their order.
    void moveFileReaderToFront(int index);

private:
    int indexOfSender() const;
    template <typename Reader> void connectFileReader(Reader* reader);
    void disconnectReader(NxFileReader* reader);
    void continueReading(NxFileReader* reader, QString const& path, NxReadIterator const& order);
    void startReader(NxFileReader* reader);
    // A run of a file read in runs: its first, or the one for the read its last run lacked.
    void startRun(NxFileReader* reader);
    void continueRun(NxFileReader* reader, NxReadIterator const& order, int read);
    // The kind judges the open of a file's first run at the run's first completion, once
    // the files before it are done, as it would at its open.
    void judgeRunOpen(NxFileReader* reader);
    // Counts a completion of the reader; false when it is nobody's (the reader was read too
    // early), the reader then starting again once nothing more is awaited.
    bool takeCompletion(NxFileReader* reader);
    // The files behind the reader already handed over are read again after it.
    void voidBehind(NxFileReader* reader);
    // The readers kept for the next files go, once the walk and its reading are over.
    void releaseIdleReaders();
    // From the first file of the queue on: the files read once, as far as they follow one
    // another, in one announcement to the storage manager.
    void startTogether();

    bool m_readPropertyFiles = false;
    bool m_readDataFiles = false;
    bool m_parsing = false;
    bool m_readingFiles = false;
    NxCampaignParser* m_parser;
    NxCampaignRemover* m_remover;
    QVector<NxFileReader*> m_fileReaders;
    // Binary file readers done with their file, nothing awaited, kept for the walk's next files.
    QVector<NxFileReader*> m_idleReaders;
    QVector<NxCampaign*> m_campaigns;
    // The storage reader whose completion is being handled, when it named itself.
    QObject* m_from = nullptr;
    log4cplus::Logger m_logger;
};

} // namespace NxCamp
