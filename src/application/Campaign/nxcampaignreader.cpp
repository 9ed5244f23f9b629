/*
 * Keeps a list of campaigns sorted by the time in their reference, and reads queued files through
 * storage readers, driven by the signals of a directory walk. Directories found by the walk become
 * campaigns, while files wait in m_fileReaders and are started in batches from its front. Each
 * storage completion comes back to an onFile slot, which finds its reader, counts the completion
 * and then asks the next read, closes the file or takes it off the queue. m_parsing and
 * m_readingFiles are shared by all these steps: newDataStatus(true) closes a session only once
 * both are false. A failed file drops the whole queue and is reported by parsingError().
 */
#include "Campaign/nxcampaignreader.h"

#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Campaign/nxnamedsender.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlog.h"
#include "WriterReaderStorage/Reader/nxreader.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "WriterReaderStorage/Storage/nxstorageannouncements.h"

namespace NxCamp {

namespace {

// UTC instant of a campaign reference, in nanoseconds.
long long nxReferenceNs(QString const& reference)
{
    Nx::NxAdvancedTimeSpec time;
    time.read(reference);
    // Widened before the multiplication, since 3 s is already 3000000000 ns, beyond a signed
    // 32-bit number. Example: 2 s and 5 ns give 2000000005.
    return static_cast<long long>(time.seconds) * 1000000000LL + static_cast<long long>(time.nanoseconds);
}

} // namespace

// Each completion names its storage reader: QObject::sender() would walk the connections of
// every file queued, for every completion of a long queue.
template <typename Reader> void NxCampaignReader::connectFileReader(Reader* reader)
{
    // The slot is a generic parameter because onFileError() takes an operation besides the path,
    // so the four slots do not share one type.
    auto from = [this, reader](auto slot) { return nxNamedSender(this, m_from, reader, slot); };
    QObject::connect(reader, &Reader::openSync, this, from(&NxCampaignReader::onFileOpen));
    QObject::connect(reader, &Reader::closeSync, this, from(&NxCampaignReader::onFileClose));
    QObject::connect(reader, &Reader::readSync, this, from(&NxCampaignReader::onFileRead));
    QObject::connect(reader, &Reader::errorRead, this, from(&NxCampaignReader::onFileError));
}

// Either pointer may be null, and neither object is owned: the destructor only disconnects from
// them.
NxCampaignReader::NxCampaignReader(NxCampaignParser* parser, NxCampaignRemover* remover)
    : QObject(nullptr), m_parser(parser), m_remover(remover), m_logger(NX_LOGGER("NxCampaignReader"))
{
    if (m_parser) {
        connect(m_parser, &NxCampaignParser::newDirParse, this, &NxCampaignReader::onNewDirDiscover);
        // One signal feeds three slots. Qt calls them in the order of their connection, so for
        // each file the general discovery runs before the JSON and binary handling.
        connect(m_parser, &NxCampaignParser::newFileParse, this, &NxCampaignReader::onNewFileDiscover);
        connect(m_parser, &NxCampaignParser::newFileParse, this, &NxCampaignReader::onNewJsonFileReading);
        connect(m_parser, &NxCampaignParser::newFileParse, this, &NxCampaignReader::onNewBinaryFileReading);
        connect(m_parser, &NxCampaignParser::parsingError, this, &NxCampaignReader::onParsingError);
        connect(m_parser, &NxCampaignParser::parsingStarted, this, &NxCampaignReader::onParsingStarted);
        connect(m_parser, &NxCampaignParser::parsingFinished, this, &NxCampaignReader::onParsingFinished);
    }
    if (m_remover)
        connect(m_remover, &NxCampaignRemover::directoryRemovedSignal, this, &NxCampaignReader::onNewDirRemoved);
}

NxCampaignReader::~NxCampaignReader()
{
    // Both sources are cut off before the lists are emptied, so no discovery or removal can reach
    // an object being torn down.
    if (m_parser)
        m_parser->disconnect(this);
    if (m_remover)
        m_remover->disconnect(this);
    flushFileReader();
    // Must follow the flush, which can itself move readers to the idle list.
    releaseIdleReaders();
    flushCampaigns();
}

// Refused while a walk or a file read is under way, before anything is emitted or flushed. A
// caller that gets past this test sees newDataStatus(false) first, then newDataStatus(true) either
// at once on a refused walk or at the end of the session.
bool NxCampaignReader::startParsing(QString const& path, unsigned char depth, bool flush, bool readPropertyFiles,
                                    bool readDataFiles)
{
    if (m_parsing || m_readingFiles)
        return false;
    emit newDataStatus(false);
    if (flush)
        flushCampaigns();
    m_readPropertyFiles = readPropertyFiles;
    m_readDataFiles = readDataFiles;
    // The parser refuses an empty path and any status other than Idle. A stopped walk leaves it at
    // Stopped, so its status has to be reset before another walk can start.
    m_parsing = m_parser != nullptr && m_parser->startParsing(path, depth);
    // A walk refused from the start leaves the list as it is, its users not waiting.
    if (!m_parsing)
        emit newDataStatus(true);
    return m_parsing;
}

bool NxCampaignReader::stopParsing()
{
    // With a walk running, the parser only notes the request and answers false. The queue is then
    // dropped later, when the parser's parsingError arrives in onParsingError().
    const bool idle = m_parser == nullptr || m_parser->stopParsing();
    if (idle)
        flushFileReader();
    return idle;
}

NxCampaign* NxCampaignReader::getCampaign(int index) const
{
    return index >= 0 && index < m_campaigns.size() ? m_campaigns.at(index) : nullptr;
}

// The two outputs are written only on success and must not be null; on false they keep their
// former values.
bool NxCampaignReader::campaignEntry(int index, QString* reference, QString* directory) const
{
    NxCampaign const* campaign = getCampaign(index);
    if (!campaign)
        return false;
    *reference = campaign->reference();
    *directory = campaign->directory();
    return true;
}

int NxCampaignReader::getCampaignValidCount() const
{
    int n = 0;
    for (NxCampaign* c : m_campaigns)
        n += c->valid() ? 1 : 0;
    return n;
}

// Three outcomes: -1 when the pattern finds no reference in the path, the position of a listed
// campaign, or the size of the list when the reference is not listed. With 3 campaigns an unknown
// reference gives 3, which getCampaign() turns into null.
int NxCampaignReader::getCampaignIndexFromPath(QString const& path, QString const& pattern) const
{
    const QString match = firstMatch(path, pattern);
    if (match.isEmpty())
        return -1;
    for (int i = 0; i < m_campaigns.size(); ++i) {
        if (m_campaigns.at(i)->reference() == match)
            return i;
    }
    return m_campaigns.size();
}

NxCampaign* NxCampaignReader::getCampaignFromPath(QString const& path, QString const& pattern) const
{
    return getCampaign(getCampaignIndexFromPath(path, pattern));
}

// The list owns its campaigns, so a pointer obtained earlier from getCampaign() for this one is
// dangling afterwards. An unlisted reference changes nothing.
void NxCampaignReader::removeCampaignFromPath(QString const& path, QString const& pattern)
{
    const int i = getCampaignIndexFromPath(path, pattern);
    if (i < 0 || i >= m_campaigns.size())
        return;
    delete m_campaigns.takeAt(i);
}

void NxCampaignReader::flushCampaignData(int index)
{
    if (NxCampaign* c = getCampaign(index))
        c->flushData();
    // Emitted even when the index matches no campaign.
    emit newDataStatus(false);
}

void NxCampaignReader::flushCampaigns()
{
    while (!m_campaigns.isEmpty())
        delete m_campaigns.takeLast();
}

void NxCampaignReader::addItemToRemove(QString const& path)
{
    if (!path.isEmpty() && m_remover)
        m_remover->addFileOrDir(path);
}

// The result does not tell whether anything was removed: it is true without a remover too. The end
// of a removal is announced by the remover's signal, handled in onNewDirRemoved().
bool NxCampaignReader::startRemoving(QString const& path)
{
    if (m_remover)
        m_remover->removeFileOrDir(path);
    return true;
}

void NxCampaignReader::manageNewDirDiscover(QString const& path)
{
    const QString match = firstMatch(path);
    // Only the directory whose path ends with the reference is the campaign's own. A sub-directory
    // such as reference/sub holds the match too, but does not end with it and is skipped.
    if (match.isEmpty() || !path.endsWith(match))
        return;
    for (NxCampaign* c : qAsConst(m_campaigns)) {
        if (c->reference() == match)
            return;
    }
    addCampaignInList(createCampaign(), match, path);
}

// Takes ownership of the campaign and keeps the list in ascending time. It goes before the first
// strictly later one, so equal times keep their order of arrival: 20 added to 10, 20, 30 lands
// between 20 and 30.
void NxCampaignReader::addCampaignInList(NxCampaign* campaign, QString const& reference, QString const& directory)
{
    if (campaign == nullptr)
        return;
    campaign->setReference(reference);
    campaign->setDirectory(directory);
    campaign->setState(CampaignInProgress);
    const long long t = nxReferenceNs(reference);
    // A 16-bit walk over the list, as the list holds at most 65535 campaigns.
    for (unsigned short i = 0; i < m_campaigns.size(); ++i) {
        if (nxReferenceNs(m_campaigns.at(i)->reference()) > t) {
            m_campaigns.insert(i, campaign);
            return;
        }
    }
    m_campaigns.append(campaign);
}

void NxCampaignReader::addFileReader(NxFileType type, QString const& path, bool start)
{
    NxFileReader* reader = nullptr;
    // A reader kept from an earlier file: still connected, its storage client still its own.
    if (type == BinaryFile && !m_idleReaders.isEmpty() && m_idleReaders.last()->recycle(path)) {
        reader = m_idleReaders.takeLast();
    } else {
        reader = new NxFileReader(type, path);
        // Connected at creation only: connecting a recycled reader again would deliver each
        // completion twice.
        if (reader->jsonReader())
            connectFileReader(reader->jsonReader());
        else if (reader->binaryReader())
            connectFileReader(reader->binaryReader());
    }
    m_fileReaders.append(reader);
    // While files are being read the new one just waits; it is picked up when a file ahead of it
    // ends and openFileReader(0) runs again.
    if (start && !m_readingFiles)
        openFileReader(0);
}

// False makes a file go one request at a time, each asked when the previous one completes. True
// would make startReader() queue the open, a single read and the close together.
bool NxCampaignReader::readsOnce(NxFileReader* reader) const
{
    Q_UNUSED(reader)
    return false;
}

// True without readsOnce() would queue the first read along with the open, but leave the close to
// be asked later.
bool NxCampaignReader::asksAtOpen(NxFileReader* reader) const
{
    return readsOnce(reader);
}

// True would make startRun() queue several reads between one open and one close, judged afterwards
// in the order they were asked.
bool NxCampaignReader::readsInRuns(NxFileReader* reader) const
{
    Q_UNUSED(reader)
    return false;
}

// Gives the reads to queue behind a run's open. asked is null for a first run, and otherwise the
// read that made the file start again, which startRun() puts in front by itself. whole decides
// whether startTogether() may go on to the file behind.
QVector<NxReadIterator> NxCampaignReader::runReads(NxFileReader* reader, NxReadIterator const* asked, bool* whole) const
{
    Q_UNUSED(reader)
    Q_UNUSED(asked)
    *whole = false;
    return {};
}

void NxCampaignReader::moveFileReaderToFront(int index)
{
    if (index > 0 && index < m_fileReaders.size())
        m_fileReaders.move(index, 0);
}

void NxCampaignReader::openFileReader(int index)
{
    if (index < 0 || index >= m_fileReaders.size())
        return;
    // Set before anything is started, so that addFileReader() does not start a second batch and
    // startParsing() refuses a new walk.
    m_readingFiles = true;
    if (index == 0) {
        startTogether();
        return;
    }
    NxFileReader* reader = m_fileReaders.at(index);
    if (!reader->started())
        startReader(reader);
}

// Chooses how many requests go out at once: a whole run, an open with its first read, an open with
// its read and close, or the open alone, the rest then following from onFileOpen().
void NxCampaignReader::startReader(NxFileReader* reader)
{
    if (reader->binaryReader() && readsInRuns(reader)) {
        startRun(reader);
        return;
    }
    if (!readsOnce(reader)) {
        if (!asksAtOpen(reader)) {
            reader->open(reader->path());
            return;
        }
        reader->openAsking(reader->path());
        // The first read is worked out without waiting for the open's completion; onFileOpen()
        // sees askedAtOpen() and does not ask it again.
        continueReading(reader, reader->path(), manageFileOpen(reader));
        return;
    }
    // The open first: it sizes the file the kind's first read is measured against.
    reader->openOnce(reader->path());
    const NxReadIterator order = manageFileOpen(reader);
    if (order.read)
        reader->read(reader->path(), order.offset, order.size);
    // Queued even when no read was ordered, because the file leaves the queue at its close.
    reader->close(reader->path());
}

void NxCampaignReader::startRun(NxFileReader* reader)
{
    const bool again = reader->restarting();
    const NxReadIterator asked{true, reader->restartOffset(), reader->restartSize()};
    bool whole = false;
    // The open first: it sizes the file the reads are measured against.
    reader->openRun(reader->path());
    QVector<NxReadIterator> reads = runReads(reader, again ? &asked : nullptr, &whole);
    // The read the previous run did not hold comes first, so it is read 0 of the new run.
    if (again)
        reads.prepend(asked);
    reader->markWhole(whole);
    // Stops at the first empty or refused order, so a run has no gaps: of A, B, a refused read and
    // C, only A and B are queued.
    for (NxReadIterator const& next : qAsConst(reads)) {
        if (!next.read || !reader->read(reader->path(), next.offset, next.size))
            break;
    }
    reader->close(reader->path());
}

// Asks the kind for its first read once per run, at whichever completion comes first. The -1
// stands for the open, so the order is compared with read 0.
void NxCampaignReader::judgeRunOpen(NxFileReader* reader)
{
    if (!reader->inRun() || !reader->openToJudge())
        return;
    reader->setOpenJudged();
    continueRun(reader, manageFileOpen(reader), -1);
}

// Compares what the kind asks next with what the run already queued. read is the index just
// judged: after read 0 the order is checked against read 1. A match lets the run go on; otherwise
// the remaining reads are ignored and the file may start again with the order.
void NxCampaignReader::continueRun(NxFileReader* reader, NxReadIterator const& order, int read)
{
    // The run's next read holds the one asked: its bytes (that part of them) come with its
    // completion.
    const int next = read + 1;
    if (order.read && reader->runHolds(next, order.offset, order.size)) {
        reader->narrowRunRead(next, order.offset, order.size);
        return;
    }
    reader->setRunOver();
    // A read the file cannot hold is refused, as outside runs: the file ends at its close.
    if (!order.read || !reader->accepts(order.offset, order.size))
        return;
    // The files handed over behind it were read before it was done: none is judged yet.
    if (reader->whole())
        voidBehind(reader);
    // onFileClose() finds this mark and gives the file another run instead of removing it.
    reader->restartWith(order.offset, order.size);
}

void NxCampaignReader::voidBehind(NxFileReader* reader)
{
    const int at = m_fileReaders.indexOf(reader);
    for (int i = at + 1; at >= 0 && i < m_fileReaders.size(); ++i) {
        NxFileReader* behind = m_fileReaders.at(i);
        // Only files with requests still unanswered are marked: a void file starts again at its
        // last completion, so one with nothing pending would never be restarted.
        if ((behind->inRun() || readsOnce(behind)) && behind->pending() > 0)
            behind->setVoid();
    }
}

// Counts one answered request, so each slot must call it exactly once per completion, before using
// any data. False means the completion is to be ignored: a void file lets its answers pass, then
// is reset and started again when none is left.
bool NxCampaignReader::takeCompletion(NxFileReader* reader)
{
    const int left = reader->completed();
    if (!reader->isVoid())
        return true;
    if (left == 0) {
        reader->startAgain();
        openFileReader(0);
    }
    return false;
}

// Starts files from the front of the queue, at most FILES_TOGETHER, and does nothing while an
// earlier batch is still running. The front file blocks whatever its kind; those behind it block
// only when read in runs or once.
void NxCampaignReader::startTogether()
{
    if (m_fileReaders.isEmpty())
        return;
    // Only once the files started last are done: their completions then come in queue order.
    // A file between two runs is done with its last one.
    for (int i = 0; i < m_fileReaders.size() && i < FILES_TOGETHER; ++i) {
        NxFileReader* reader = m_fileReaders.at(i);
        if ((i == 0 || reader->inRun() || readsOnce(reader)) && reader->started() && !reader->awaitingRun())
            return;
    }
    // Its scope covers the loop, so the requests of all the files started here are grouped in one
    // announcement.
    NxWriterReaderStorage::NxStorageAnnouncements together;
    for (int i = 0; i < m_fileReaders.size() && i < FILES_TOGETHER; ++i) {
        NxFileReader* reader = m_fileReaders.at(i);
        const bool inRuns = reader->binaryReader() && readsInRuns(reader);
        // Files read in runs, and files read once, are read again should one before them ask
        // more than its run held: the others wait for the next batch.
        if (i > 0 && !readsOnce(reader) && !inRuns)
            break;
        // Files of the last batch still read: the next batch starts behind them.
        if (reader->started() && !reader->awaitingRun())
            break;
        startReader(reader);
        // A file not marked whole may still ask for more, so nothing is started behind it.
        if (!reader->whole())
            break;
    }
}

void NxCampaignReader::disconnectReader(NxFileReader* reader)
{
    if (QObject* storage = reader->readerObject())
        storage->disconnect(this);
}

// An index past the end removes nothing, but the follow-up still runs. openNext is false during a
// flush, where starting the next file would undo the emptying.
void NxCampaignReader::removeFileReader(unsigned int index, bool openNext)
{
    if (index < static_cast<unsigned int>(m_fileReaders.size())) {
        NxFileReader* reader = m_fileReaders.takeAt(static_cast<int>(index));
        // Kept only when every request it queued is answered: nothing more can come for it.
        if (reader->binaryReader() && reader->pending() == 0 && m_idleReaders.size() < FILES_TOGETHER) {
            m_idleReaders.append(reader);
        } else {
            // Disconnected at once so that late completions go nowhere, but deleted later because
            // the call may come from a signal of this very reader.
            disconnectReader(reader);
            reader->deleteLater();
        }
    }
    if (openNext) {
        if (m_fileReaders.isEmpty())
            m_readingFiles = false;
        else
            openFileReader(0);
    }
    emitEndSignal();
}

// Asks a close for each queued file and removes it without waiting for the answer, from the last
// to the first.
void NxCampaignReader::flushFileReader()
{
    while (!m_fileReaders.isEmpty()) {
        NxFileReader* reader = m_fileReaders.last();
        reader->close(reader->path());
        removeFileReader(static_cast<unsigned int>(m_fileReaders.size() - 1), false);
    }
    // Cleared after the loop on purpose: while one of the flags is set, emitEndSignal() stays
    // silent, so dropping files in the middle of a session does not announce a normal end.
    m_readingFiles = false;
    m_parsing = false;
}

// Called whenever the walk finishes or a file is removed, as either may come last. A walk ending
// with files still being read says nothing here; the removal of the last file does.
void NxCampaignReader::emitEndSignal()
{
    if (!m_parsing && !m_readingFiles) {
        releaseIdleReaders();
        emit newDataStatus(true);
    }
}

void NxCampaignReader::releaseIdleReaders()
{
    // Later, as any reader: the signal being handled may be one of theirs.
    for (NxFileReader* reader : qAsConst(m_idleReaders)) {
        disconnectReader(reader);
        reader->deleteLater();
    }
    m_idleReaders.clear();
}

// -1 means that the reader is no longer queued, and the slots then drop the completion.
int NxCampaignReader::indexOfSender() const
{
    QObject* from = m_from ? m_from : sender();
    for (int i = 0; i < m_fileReaders.size(); ++i) {
        if (m_fileReaders.at(i)->readerObject() == from)
            return i;
    }
    return -1;
}

void NxCampaignReader::continueReading(NxFileReader* reader, QString const& path, NxReadIterator const& order)
{
    // A refused read is treated like no read at all: both lead to the close, without which the
    // file would stay at the front and hold up the queue.
    if (order.read && reader->read(path, order.offset, order.size))
        return;
    reader->close(path);
}

void NxCampaignReader::onNewDirDiscover(QString path)
{
    manageNewDirDiscover(path);
}

void NxCampaignReader::onNewFileDiscover(QString path)
{
    manageNewFileDiscover(path);
}

void NxCampaignReader::onNewJsonFileReading(QString path)
{
    manageNewJsonFileAvailable(path);
}

void NxCampaignReader::onNewBinaryFileReading(QString path)
{
    manageNewBinaryFileAvailable(path);
}

void NxCampaignReader::onParsingStarted()
{
    // Also covers a walk started directly on the parser, not through startParsing().
    m_parsing = true;
}

void NxCampaignReader::onFileOpen(QString path)
{
    const int i = indexOfSender();
    if (i < 0)
        return;
    NxFileReader* reader = m_fileReaders.at(i);
    if (!takeCompletion(reader))
        return;
    // Returns at once for a file outside a run; in a run, the open's order must be judged before
    // any read is.
    judgeRunOpen(reader);
    // A file read once, or whose first read was known at its open, had it asked then.
    if (reader->askedAtOpen())
        return;
    continueReading(reader, path, manageFileOpen(reader));
}

void NxCampaignReader::onFileRead(QString path)
{
    const int i = indexOfSender();
    if (i < 0)
        return;
    NxFileReader* reader = m_fileReaders.at(i);
    if (!takeCompletion(reader))
        return;
    if (reader->inRun()) {
        // Each of a run's reads is judged in turn, while the kind asks them in that order.
        judgeRunOpen(reader);
        const int k = reader->takeRunRead();
        // Reads left over after the run was declared over still complete, and their bytes must not
        // reach manageFileRead().
        if (k < 0 || reader->runOver())
            return;
        continueRun(reader, manageFileRead(reader), k);
        return;
    }
    continueReading(reader, path, manageFileRead(reader));
}

void NxCampaignReader::onFileClose(QString path)
{
    Q_UNUSED(path)
    const int i = indexOfSender();
    if (i < 0)
        return;
    NxFileReader* reader = m_fileReaders.at(i);
    if (!takeCompletion(reader))
        return;
    judgeRunOpen(reader);
    // A failed read is reported here, once its close is answered. It ends the reading of the whole
    // queue: the files waiting behind are flushed as well.
    if (reader->userData() == NxFileReader::FAILED_FILE) {
        NX_WARN(m_logger, "file {} could not be read", reader->path());
        if (NxCampaign* c = getCampaignFromPath(reader->path(), DIR_NAME_PATTERN))
            c->setError(CampaignFileError);
        flushFileReader();
        emit parsingError();
        return;
    }
    if (reader->inRun() && reader->restarting()) {
        // Its next run goes with the next batch of files.
        reader->setRunClosed();
        openFileReader(0);
        return;
    }
    removeFileReader(static_cast<unsigned int>(i), true);
}

void NxCampaignReader::onFileError(QString path, NxWriterReaderStorage::NxStorageMsgValue operation)
{
    const int i = indexOfSender();
    if (i < 0)
        return;
    NxFileReader* reader = m_fileReaders.at(i);
    if (!takeCompletion(reader))
        return;
    judgeRunOpen(reader);
    reader->setUserData(NxFileReader::FAILED_FILE);
    if (reader->inRun()) {
        // The reads behind it in the run are nobody's now; its close still ends the file.
        reader->takeRunRead();
        reader->setRunOver();
    }
    // After a failed read the file is still open, so the failure is only noted and the report
    // waits for onFileClose().
    if (operation == NxWriterReaderStorage::READ) {
        reader->close(path);
        return;
    }
    // A failed open or close: nothing more comes for this file. The completion is handled
    // as the close, from the same sender.
    NX_WARN(m_logger, "file {} failed in storage operation {}", reader->path(), int(operation));
    if (NxCampaign* c = getCampaignFromPath(reader->path(), DIR_NAME_PATTERN))
        c->setError(CampaignFileError);
    flushFileReader();
    emit parsingError();
}

void NxCampaignReader::onParsingFinished(QString path)
{
    m_parsing = false;
    // Null when the path names no listed campaign, as with a walk covering several of them; any
    // campaign's failure then counts.
    NxCampaign* walked = getCampaignFromPath(path, DIR_NAME_PATTERN);
    bool failure = false;
    if (m_readPropertyFiles) {
        for (NxCampaign* c : qAsConst(m_campaigns)) {
            // Cut short, it has no stop state to find.
            if (c->state() != CampaignStopped || c->cutShort())
                continue;
            c->checkPropertyFilesPath();
            // Every stopped campaign is checked and keeps its own error, but only the walked one's
            // is signalled when the walk was for a single campaign.
            if (c->getError() != CampaignNoError && (walked == nullptr || walked == c))
                failure = true;
        }
    }
    bool reported = false;
    if (m_readDataFiles && walked != nullptr && walked->state() == CampaignStopped) {
        walked->checkDataFilesPath();
        if (walked->getError() != CampaignNoError) {
            emit parsingError();
            reported = true;
        }
    }
    // One parsingError() at most, even when both the property files and the data files are at
    // fault.
    if (failure && !reported)
        emit parsingError();
    manageParsingFinished();
    // Comes last, and stays silent if files are still being read; the last file removed then
    // announces the end.
    emitEndSignal();
}

void NxCampaignReader::onParsingError(QString path)
{
    flushFileReader();
    const int i = getCampaignIndexFromPath(path, DIR_NAME_PATTERN);
    if (i < 0)
        return;
    // The parser uses one signal for a directory that failed and for a walk that was stopped. It
    // sets Stopped before emitting, so this test tells them apart: a stop leaves the campaign
    // without an error.
    if (m_parser && m_parser->status(false) == NxCampaignParser::Stopped) {
        m_readingFiles = false;
        emit parsingError();
        return;
    }
    // An index equal to the size is a campaign not listed, with nothing to mark. A listed one gets
    // the error, and is deleted if it is not valid.
    if (i < m_campaigns.size()) {
        NxCampaign* c = m_campaigns.at(i);
        c->setError(CampaignDirError);
        if (!c->valid())
            delete m_campaigns.takeAt(i);
    }
}

void NxCampaignReader::onNewDirRemoved(QString path)
{
    manageNewDirRemoved(path);
    // Emitted after the handling, so that those who look at the list on this signal find the
    // removal already dealt with.
    emit newDataStatus(true);
}

} // namespace NxCamp
