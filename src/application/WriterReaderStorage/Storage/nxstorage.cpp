/*
 * Carries out one storage request on the file system and delivers its outcome to the manager as an
 * event. process() borrows handles from a shared run when the open was queued ahead, gives up what
 * must be closed first, dispatches on the request code, records in the run what later requests
 * need, then delivers. The operations change m_msg in place and the event is built from it, so
 * handles and the noRoom flag travel back that way. Answers about media are shared at two levels,
 * per device for the whole process and per batch, and both age by the clock of now().
 */
#include "WriterReaderStorage/Storage/nxstorage.h"

#include "Common/nxlog.h"
#include "Common/nxwatchdogfeed.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Storage/nxdirentrecord.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/nxeventstoragefinished.h"
#include "WriterReaderStorage/nxstoragemsg.h"
#include "nxhostpath.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NxWriterReaderStorage {

namespace {
void readWatchdog()
{
    Nx::NxWatchdogFeed::feed();
}
// Atomic because the hook can be exchanged while storage threads call it; it is not meant to be
// null, so setChunkHook() puts the default back instead.
std::atomic<NxStorage::ChunkHook> l_g_chunkHook{&readWatchdog};

int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
std::atomic<NxStorage::Clock> l_g_clock{&steadyNow};

// What a write at an offset goes over of a file and beyond its end: should the medium take
// only part of it (full between two of its blocks, a later chunk refused), the file is put
// back as it was, its length and the bytes overwritten. A document whose closing text each
// write goes over stays whole. Nothing is kept for a write that stays inside the file.
class TailGuard {
public:
    TailGuard(int fd, int64_t offset, unsigned int length) : m_fd(fd)
    {
        struct stat st {};
        // Offset plus length is compared with the present length: in a file of 1000 bytes, 100
        // bytes at 900 end exactly at 1000 and need no guard, while 300 bytes at 900 reach 1200
        // and do. A negative offset, used for rotating writes and for writes without a position,
        // leaves m_size at -1, which turns the guard off.
        if (offset < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || offset + int64_t(length) <= st.st_size)
            return;
        m_size = st.st_size;
        m_offset = offset;
        // With 300 bytes going to 900 in a file of 1000, the 100 bytes from 900 to 999 are kept. A
        // write starting at or past the end overwrites nothing, so m_over stays empty and the
        // length alone is enough to undo it. pread leaves the file position alone, so the seek
        // made before the guard still holds.
        if (offset < m_size) {
            m_over.resize(int(m_size - offset));
            // Without the full old content the file could not be put back, so the guard is turned
            // off and restore() answers false.
            if (::pread(fd, m_over.data(), size_t(m_over.size()), offset) != ssize_t(m_over.size()))
                m_size = -1;
        }
    }
    // After a failed write: true when the file is as it was (the descriptor at its end).
    bool restore() const
    {
        if (m_size < 0)
            return false;
        // The calls below may set errno themselves; the value left by the failed write is kept for
        // whoever looks at it afterwards.
        const int error = errno;
        // Cutting comes first and drops the part beyond the old end, then the overwritten bytes go
        // back to their offset. Both must succeed in full before the caller may report that
        // nothing was written.
        const bool back = ::ftruncate(m_fd, m_size) == 0 &&
                          (m_over.isEmpty() || ::pwrite(m_fd, m_over.constData(), size_t(m_over.size()), m_offset) ==
                                                   ssize_t(m_over.size()));
        ::lseek(m_fd, m_size, SEEK_SET);
        errno = error;
        return back;
    }

private:
    int m_fd;
    int64_t m_size = -1;
    int64_t m_offset = 0;
    QByteArray m_over;
};

// Last mount answer for one device, shared by the storage threads without a lock. Readers load the
// time first and the answer second, the reverse of the order in which mounted() stores them, so a
// fresh time is not paired with an answer older than it.
struct MountCheck {
    std::atomic<int64_t> at{0}; // steady-clock time of the last positive answer, 0 none
    std::atomic<bool> mounted{false};
};
// The index is not checked here: device must be from 0 to STORAGE_DEVICE_COUNT - 1. mounted()
// returns before this call when the device is negative.
MountCheck& mountCheck(int device)
{
    static MountCheck checks[NxFileSystem::STORAGE_DEVICE_COUNT];
    return checks[device];
}
} // namespace

// Starts with nothing known: -1 marks unknown free space, since 0 is a real figure for a full
// medium, and a time of 0 marks a mount that no operation has confirmed yet.
NxStorage::BatchChecks::BatchChecks()
{
    for (int d = 0; d < NxFileSystem::STORAGE_DEVICE_COUNT; ++d) {
        m_free[d] = -1;
        m_at[d] = 0;
        m_mountedAt[d] = 0;
    }
}

bool NxStorage::BatchChecks::mounted(int device) const
{
    return m_mountedAt[device] != 0 && NxStorage::now() - m_mountedAt[device] < MOUNT_CHECK_NS;
}

void NxStorage::BatchChecks::setMounted(int device)
{
    m_mountedAt[device] = NxStorage::now();
}

NxFileSystem::NxOpenSeries* NxStorage::BatchChecks::opens()
{
    const int64_t now = NxStorage::now();
    // A series is stamped when it begins and not when it is used, so steady use does not prolong
    // it: one begun at 0 ms is dropped by the first open at 20 ms or later, even if another open
    // used it at 19 ms.
    if (m_opensAt == 0 || now - m_opensAt >= MOUNT_CHECK_NS) {
        m_opens.forget();
        m_opensAt = now;
    }
    return &m_opens;
}

void NxStorage::BatchChecks::age()
{
    // Unlike opens(), this begins no new series. The time goes back to 0, so the next opens()
    // starts afresh and calls in between do nothing.
    if (m_opensAt != 0 && NxStorage::now() - m_opensAt >= MOUNT_CHECK_NS) {
        m_opens.forget();
        m_opensAt = 0;
    }
}

int64_t NxStorage::BatchChecks::free(int device) const
{
    if (m_free[device] < 0 || NxStorage::now() - m_at[device] >= MOUNT_CHECK_NS)
        return -1;
    return m_free[device];
}

void NxStorage::BatchChecks::setFree(int device, int64_t bytes)
{
    m_free[device] = bytes;
    m_at[device] = NxStorage::now();
}

void NxStorage::BatchChecks::debit(int device, int64_t bytes)
{
    // Stops at 0, because a negative figure would read as unknown. With 1000 bytes known, a debit
    // of 1500 leaves 0, and the next write that needs room asks the medium again. An unknown
    // figure stays unknown.
    if (m_free[device] >= 0)
        m_free[device] = m_free[device] > bytes ? m_free[device] - bytes : 0;
}

void NxStorage::setClock(Clock clock)
{
    l_g_clock = clock ? clock : &steadyNow;
}

int64_t NxStorage::now()
{
    return l_g_clock.load()();
}

void NxStorage::setChunkHook(ChunkHook hook)
{
    l_g_chunkHook = hook ? hook : &readWatchdog;
}

void NxStorage::afterChunk()
{
    // Lets other threads ready to run have the processor between two chunks, so one long transfer
    // does not hold it throughout.
    sched_yield();
    l_g_chunkHook.load()();
}

NxStorage::NxStorage(NxStorageMsg const& request, QObject* manager, Nx::NxQueue<NxStorageMsg>* queue)
    : m_msg(request), m_path(request.fileName), m_manager(manager), m_queue(queue)
{
    // The path is tried as given first and in its host form second; m_path is replaced only when
    // the host form belongs to a device. m_msg.fileName keeps the name the client used. If neither
    // form matches, m_device stays -1 and mounted() answers false.
    m_device = m_fs.getDevice(m_path);
    if (m_device < 0 && !m_path.isEmpty()) {
        // An instrument path ("/tmp/SD/...") of media mounted on their host folders.
        const QString host = NxPlatform::hostPath(m_path);
        const int device = m_fs.getDevice(host);
        if (device >= 0) {
            m_device = device;
            m_path = host;
        }
    }
}

void NxStorage::releaseFirst(int fdWrite, int fdRead, DIR* dir, QString const& temporary)
{
    m_releaseWrite = fdWrite;
    m_releaseRead = fdRead;
    m_releaseDir = dir;
    m_releaseTemporary = temporary;
}

void NxStorage::release()
{
    if (!m_releaseTemporary.isEmpty()) {
        // The descriptor goes to discard() together with the temporary's name; setting it to -1
        // keeps the code below from closing it a second time.
        NxFileSystem::NxAtomicFile::discard(m_releaseWrite, m_releaseTemporary);
        m_releaseWrite = -1;
    }
    if (m_releaseWrite >= 0)
        m_fs.closeFile(m_releaseWrite);
    // One descriptor may serve for both writing and reading. Closing it twice could hit a file
    // that another thread has opened in the meantime under the same number.
    if (m_releaseRead >= 0 && m_releaseRead != m_releaseWrite)
        m_fs.closeFile(m_releaseRead);
    if (m_releaseDir)
        m_fs.closeDir(m_releaseDir);
    // Everything is reset so that a further call finds nothing left to close.
    m_releaseWrite = m_releaseRead = -1;
    m_releaseDir = nullptr;
    m_releaseTemporary.clear();
}

// Looks for an answer in order of cost: the process-wide one for transfers, the batch's for opens,
// then the media library. A fresh library answer updates the process-wide check whatever the
// request was, so an open also spares the transfers that follow it within 20 ms.
bool NxStorage::mounted()
{
    if (m_device < 0)
        return false;
    // Asking the media library costs more than writing a trend record: the transfers of a
    // busy medium (a folder's listing among them), and the opens behind another request of
    // their batch, reuse an answer younger than MOUNT_CHECK_NS; every other request asks.
    const bool transfer = m_msg.msgValue == WRITE || m_msg.msgValue == READ || m_msg.msgValue == WRITE_ROTATE ||
                          m_msg.msgValue == READ_DIR;
    MountCheck& check = mountCheck(m_device);
    const int64_t now = NxStorage::now();
    if (transfer) {
        const int64_t at = check.at.load();
        if (at != 0 && now - at < MOUNT_CHECK_NS)
            return check.mounted.load();
    }
    const bool open = m_msg.msgValue == OPEN_WRITE || m_msg.msgValue == OPEN_READ || m_msg.msgValue == OPEN_DIR;
    if (open && m_batch && m_batch->mounted(m_device))
        return true;
    // The time was taken before asking, so a slow answer counts as older rather than younger than
    // it is. A negative answer stores time 0 and is therefore not reused: a transfer after it asks
    // again and notices a newly mounted medium at once.
    const bool answer = m_fs.isMounted(e_storagedevice(m_device));
    check.mounted = answer;
    check.at = answer ? now : 0;
    if (answer && m_batch)
        m_batch->setMounted(m_device);
    return answer;
}

int NxStorage::process()
{
    int result = RESULT_UNKNOWN_CODE;
    unsigned int written = 0;
    // A follower is a request of a run other than its open. It was queued before the open had a
    // result, so the handle has to come from the run and not from the request.
    const bool follower =
        m_run && m_msg.msgValue != OPEN_WRITE && m_msg.msgValue != OPEN_READ && m_msg.msgValue != OPEN_DIR;
    if (follower && !m_run->opened) {
        // As the manager refuses a request on a name that is not open: nothing is tried.
        if (m_manager) {
            auto* event =
                new Nx::NxEventStorageFinished(m_msg, NxFileSystem::NxFileSystemERROR(RESULT_NOT_OPENED), m_queue, 0);
            event->setRefused(true);
            NxStorageManager::deliverFinished(m_manager, event, m_queuedBehind, m_followed);
        }
        return RESULT_NOT_OPENED;
    }
    if (follower) {
        m_msg.fd = m_run->fd;
        m_msg.dir = m_run->dir;
        if (m_msg.msgValue == CLOSE_WRITE) {
            m_msg.temporary = m_run->temporary;
            // A failure counts whether the client already knew of it or it happened in this run;
            // closeWrite() then discards the temporary instead of committing it.
            m_msg.writeFailed = m_msg.writeFailed || m_run->writeFailed;
        }
    }
    // Must come before the dispatch, so that the handles of a name being removed are closed by the
    // time remove() or removeDir() runs.
    release();
    switch (m_msg.msgValue) {
    case OPEN_WRITE:
        result = openWrite();
        break;
    case OPEN_READ:
        result = openRead();
        break;
    case OPEN_DIR:
        result = openDir();
        break;
    case WRITE:
        result = write(&written);
        break;
    case READ:
        result = read(&written);
        break;
    case REMOVE:
        result = remove();
        break;
    case READ_DIR:
        result = readdir();
        break;
    case REMOVE_DIR:
        result = removeDir();
        break;
    case CLOSE_DIR:
        result = closeDir();
        break;
    case CLOSE_WRITE:
        result = closeWrite();
        break;
    case CLOSE_READ:
        result = closeRead();
        break;
    case WRITE_ROTATE:
        result = writeRotate(&written);
        break;
    case LSEEK:
        result = lseekFile();
        break;
    default:
        break;
    }
    // Done before delivery and in the storage thread, so the next request of the run finds the
    // handle without waiting for the manager.
    if (m_run) {
        if (m_msg.msgValue == OPEN_WRITE) {
            m_run->opened = result == RESULT_OK && m_msg.fd >= 0;
            m_run->fd = m_msg.fd;
            m_run->temporary = m_msg.temporary;
        } else if (m_msg.msgValue == OPEN_READ) {
            m_run->opened = result == RESULT_OK && m_msg.fd >= 0;
            m_run->fd = m_msg.fd;
            // A freshly opened file stands at its start, so a first read at offset 0 already goes
            // without a seek.
            m_run->position = m_run->opened ? 0 : -1;
        } else if (m_msg.msgValue == OPEN_DIR) {
            m_run->opened = result == RESULT_OK && m_msg.dir != nullptr;
            m_run->dir = m_msg.dir;
        } else if (m_msg.msgValue == WRITE && result != RESULT_OK) {
            m_run->writeFailed = true;
        } else if (m_msg.msgValue == CLOSE_WRITE || m_msg.msgValue == CLOSE_READ || m_msg.msgValue == CLOSE_DIR) {
            // The handle is gone even if closing reported an error. Any further follower of this
            // run is refused as not opened instead of using a stale descriptor.
            m_run->opened = false;
            m_run->fd = -1;
            m_run->dir = nullptr;
        }
    }
    if (m_manager)
        NxStorageManager::deliverFinished(
            m_manager, new Nx::NxEventStorageFinished(m_msg, NxFileSystem::NxFileSystemERROR(result), m_queue, written),
            m_queuedBehind, m_followed);
    return result;
}

int NxStorage::openWrite()
{
    if (m_msg.fileName.isEmpty() || m_device < 0)
        return RESULT_NOT_OPENED;
    if (!mounted())
        return RESULT_NOT_MOUNTED;
    NxFileSystem::NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    // Lengths travel as 32 bits and are taken as signed: 2 GiB and more are not supported.
    const long long size = static_cast<int>(m_msg.size);
    const auto length = static_cast<uint64_t>(size < 0 ? 0 : size);
    m_msg.temporary.clear();
    // A replacing open writes to a temporary whose name comes back in m_msg.temporary;
    // closeWrite() takes a non-empty name as the sign that it must commit or discard. The direct
    // open leaves the name empty and can use the batch's series.
    m_msg.fd = m_msg.replace
                   ? m_fs.openFileReplace(e_storagedevice(m_device), m_path, length, m_msg.checkSpace, &m_msg.temporary,
                                          &error)
                   : m_fs.openFileWrite(e_storagedevice(m_device), m_path, length, m_msg.allocate, m_msg.truncate,
                                        m_msg.checkSpace, &error, NxFileSystem::NxFileSystem::FILE_MODE,
                                        m_batch ? m_batch->opens() : nullptr);
    // A missing descriptor must not pass as success, so an open that failed without a reason gets
    // the general error. openRead() does the same.
    if (m_msg.fd < 0 && error == NxFileSystem::FS_NO_ERROR)
        error = NxFileSystem::FS_OPEN_FAILED;
    m_msg.noRoom = error == NxFileSystem::FS_NOT_ENOUGH_SPACE;
    return error;
}

int NxStorage::openRead()
{
    if (m_msg.fileName.isEmpty() || m_device < 0)
        return RESULT_NOT_OPENED;
    if (!mounted())
        return RESULT_NOT_MOUNTED;
    NxFileSystem::NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    m_msg.fd = m_fs.openFileRead(e_storagedevice(m_device), m_path, error, m_batch ? m_batch->opens() : nullptr);
    if (m_msg.fd < 0 && error == NxFileSystem::FS_NO_ERROR)
        error = NxFileSystem::FS_OPEN_FAILED;
    return error;
}

int NxStorage::openDir()
{
    if (m_msg.fileName.isEmpty())
        return RESULT_DIR_NOT_OPENED;
    if (!mounted())
        return RESULT_NOT_MOUNTED;
    // The device needs no check of its own here, since mounted() has already refused a negative
    // one.
    m_msg.dir = m_fs.openDir(m_path);
    return m_msg.dir ? RESULT_OK : RESULT_DIR_NOT_OPENED;
}

int NxStorage::write(unsigned int* written)
{
    return transfer(false, written);
}

int NxStorage::writeRotate(unsigned int* written)
{
    return transfer(true, written);
}

// The buffer goes out in chunks; a plain write first seeks to the buffer's offset and
// feeds the watchdog after each chunk, a rotating write may replace the descriptor.
int NxStorage::transfer(bool rotate, unsigned int* written)
{
    *written = 0;
    if (!mounted())
        return RESULT_NOT_MOUNTED;
    if (m_msg.fd < 0)
        return RESULT_NOT_OPENED;
    NxContainerStorage* buffer = m_msg.container;
    if (!buffer)
        return RESULT_OK;
    const unsigned int n = buffer->getSize();
    const auto device = e_storagedevice(m_device);
    // Trend buffers skip this room check and the batch's account of free space. The same flag goes
    // on to writeData() with each chunk.
    const bool checked = !buffer->getTrend();
    if (checked) {
        // Room for the data and half as much again: the batch's figure when it is enough,
        // the medium's own answer otherwise.
        const uint64_t needed = uint64_t(n) + n / 2;
        int64_t free = m_batch ? m_batch->free(m_device) : -1;
        // For 1000 bytes, 1500 must be free. If the batch knows of 1400 the medium is asked again,
        // as the batch's figure may be too low; a refusal thus rests on a fresh answer.
        if (free < 0 || uint64_t(free) < needed) {
            free = m_fs.getFreeSpace(device);
            if (m_batch)
                m_batch->setFree(m_device, free);
        }
        if (free < 0 || uint64_t(free) < needed) {
            // A negative figure means the medium gave no answer, which is a failed write but not a
            // full medium, so the client is not told there is no room.
            m_msg.noRoom = free >= 0;
            return RESULT_WRITE_FAILED;
        }
        // Takes off the data alone, without the extra half, which is a margin and not space used.
        if (m_batch)
            m_batch->debit(m_device, int64_t(n));
    }
    // A negative offset means writing on from where the descriptor stands. A rotating write
    // ignores the offset.
    if (!rotate && buffer->getOffset() >= 0 && m_fs.lseekFile(m_msg.fd, buffer->getOffset(), SEEK_SET) == -1)
        return RESULT_WRITE_FAILED;
    // Must be set up before the first chunk, while the old bytes are still there. A rotating write
    // gets -1 because writeDataRotate() may exchange the descriptor, and the guard would then hold
    // the old one.
    const TailGuard tail(m_msg.fd, rotate ? -1 : int64_t(buffer->getOffset()), n);
    NxFileSystem::NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    unsigned char const* data = buffer->getData();
    unsigned int left = n;
    const int maxSize = static_cast<int>(m_msg.size);
    // A buffer of 500000 bytes goes out as 204800, 204800 and 90400 when each chunk is taken
    // whole. The loop advances by what was really written, so a short write is continued from
    // there.
    while (left > 0) {
        const unsigned int chunk = left < WRITE_CHUNK ? left : WRITE_CHUNK;
        const int done =
            rotate
                ? m_fs.writeDataRotate(device, &m_msg.fd, data, int(chunk), buffer->getTrend(), m_path, maxSize, &error)
                : m_fs.writeData(device, m_msg.fd, data, int(chunk), buffer->getTrend(), &error, checked);
        // If the third of those chunks fails, left is 90400 and 409600 bytes are reported, unless
        // the guard put the file back: then the count is 0, because none of the data remains.
        if (done < 0) {
            *written = tail.restore() ? 0 : n - left;
            m_msg.noRoom = error == NxFileSystem::FS_NOT_ENOUGH_SPACE;
            return RESULT_WRITE_FAILED;
        }
        data += done;
        left -= unsigned(done);
        if (rotate)
            sched_yield();
        else
            afterChunk();
    }
    *written = n;
    return error;
}

int NxStorage::read(unsigned int* done)
{
    *done = 0;
    if (!mounted())
        return RESULT_NOT_MOUNTED;
    if (m_msg.fd < 0)
        return RESULT_NOT_OPENED;
    NxContainerStorage* buffer = m_msg.container;
    if (!buffer || !buffer->getData())
        return RESULT_READ_FAILED;
    const unsigned int n = buffer->getSize();
    const long long offset = buffer->getOffset();
    // In a run the file is where its open or last read left it: a read from there needs no seek.
    long long* position = m_run ? &m_run->position : nullptr;
    // In a run, reads of 20480 bytes at 0, 20480 and 40960 each start where the one before ended,
    // so none of them seeks. Outside a run the position is not tracked and each read with an
    // offset seeks.
    const bool there = position && offset >= 0 && *position == offset;
    // Marked unknown before the seek, so that a failed seek does not leave the old position behind
    // as if it still held.
    if (position && !there && offset >= 0)
        *position = -1;
    if (offset >= 0 && !there && m_fs.lseekFile(m_msg.fd, offset, SEEK_SET) == -1)
        return RESULT_READ_FAILED;
    if (position && offset >= 0)
        *position = offset;
    unsigned char* data = buffer->getData();
    unsigned int got = 0;
    while (got < n) {
        const unsigned int left = n - got;
        const unsigned int chunk = left < READ_CHUNK ? left : READ_CHUNK;
        const ssize_t r = m_fs.readData(m_msg.fd, data + got, chunk);
        if (r < 0) {
            // A signal interrupted the call before any data came; the same chunk is asked for
            // again.
            if (errno == EINTR)
                continue;
            *done = got;
            // After an error the place of the descriptor is not certain, so the next read with an
            // offset has to seek.
            if (position)
                *position = -1;
            return RESULT_READ_FAILED;
        }
        if (r == 0)
            break; // end of file: the buffer keeps its size, the count says what was read
        got += unsigned(r);
        // Also moves on for a read without an offset, provided the position was known before it.
        if (position && *position >= 0)
            *position += r;
        afterChunk();
    }
    *done = got;
    return RESULT_OK;
}

int NxStorage::remove()
{
    if (!mounted())
        return RESULT_NOT_MOUNTED;
    return m_fs.remove(m_path) < 0 ? RESULT_REMOVE_FAILED : RESULT_OK;
}

int NxStorage::readdir()
{
    if (!m_msg.dir)
        return RESULT_LIST_FAILED;
    if (!mounted())
        return RESULT_NOT_MOUNTED;
    NxContainerStorage* buffer = m_msg.container;
    if (!buffer || !buffer->getData() || buffer->getSizeMax() < NxDirentRecord::COUNT_SIZE)
        return RESULT_LIST_FAILED;
    buffer->clear();
    uint32_t count = 0;
    // The number of entries stands ahead of the records but is known only after the listing, so a
    // zero goes in first to hold the place.
    buffer->append(reinterpret_cast<unsigned char const*>(&count), sizeof count);
    unsigned char record[NxDirentRecord::SIZE];
    while (struct dirent* entry = m_fs.readDir(m_msg.dir)) {
        NxDirentRecord::build(*entry, record);
        // When the buffer takes no more, the listing ends early and still returns RESULT_OK. The
        // count covers the records that went in: with room for 3 of 5 entries it is 3.
        if (!buffer->append(record, NxDirentRecord::SIZE))
            break;
        sched_yield();
        ++count;
    }
    buffer->insert(0, reinterpret_cast<unsigned char const*>(&count), sizeof count);
    return RESULT_OK;
}

int NxStorage::removeDir()
{
    if (!mounted())
        return RESULT_NOT_MOUNTED;
    // rmdir refuses a directory that still has entries, which is what a request for empty
    // directories only relies on.
    if (m_msg.emptyOnly)
        return m_fs.rmdir(m_path) == 0 ? RESULT_OK : RESULT_REMOVE_DIR_FAILED;
    return removeDir(std::string(m_path.toUtf8().constData()));
}

// Works depth first, since a directory can be removed only once it is empty. Each level keeps its
// directory stream open while it descends, so deep trees use one per level. The first failure ends
// the whole removal; what was deleted by then stays deleted.
int NxStorage::removeDir(std::string path)
{
    DIR* dir = m_fs.openDir(QString::fromUtf8(path.c_str()));
    if (!dir)
        return RESULT_REMOVE_DIR_FAILED;
    bool failed = false;
    while (struct dirent* entry = m_fs.readDir(dir)) {
        const std::string name = entry->d_name;
        // Following these two would enter the same directory again without end or climb into its
        // parent.
        if (name == "." || name == "..")
            continue;
        const std::string child = path + "/" + name;
        struct stat st {};
        // lstat: a link is removed itself, never followed into what it points at.
        if (::lstat(child.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            failed = removeDir(child) != RESULT_OK;
        else
            failed = m_fs.unlink(QString::fromUtf8(child.c_str())) != 0;
        sched_yield();
        if (failed)
            break;
    }
    m_fs.closeDir(dir);
    if (failed)
        return RESULT_REMOVE_DIR_FAILED;
    return m_fs.rmdir(QString::fromUtf8(path.c_str())) == 0 ? RESULT_OK : RESULT_REMOVE_DIR_FAILED;
}

int NxStorage::closeDir()
{
    if (!m_msg.dir)
        return RESULT_NO_DIR_HANDLE;
    const int rc = m_fs.closeDir(m_msg.dir);
    // Cleared whatever the outcome, so the message sent back does not carry a handle that was
    // already given to closeDir().
    m_msg.dir = nullptr;
    return rc < 0 ? RESULT_CLOSE_FAILED : RESULT_OK;
}

int NxStorage::closeWrite()
{
    if (m_msg.fd < 0)
        return RESULT_CLOSE_FAILED;
    const int fd = m_msg.fd;
    m_msg.fd = -1;
    if (!m_msg.temporary.isEmpty()) {
        // Part of the document never reached the temporary: the one in place is kept.
        if (m_msg.writeFailed) {
            NxFileSystem::NxAtomicFile::discard(fd, m_msg.temporary);
            return RESULT_CLOSE_FAILED;
        }
        // Until this commit the new content is in the temporary alone; a commit that fails is
        // reported as a failed close.
        return NxFileSystem::NxAtomicFile::commit(fd, m_msg.temporary, m_path, NxFileSystem::NxAtomicFile::KEEP_MODE)
                   ? RESULT_OK
                   : RESULT_CLOSE_FAILED;
    }
    int result = m_fs.closeFile(fd) < 0 ? RESULT_CLOSE_FAILED : RESULT_OK;
    // A size in the close request sets the final length, by path since the descriptor is closed:
    // 4096 leaves a file of 4096 bytes, 0 leaves the length as written. If this fails, a close
    // that went well is still reported as failed.
    if (m_msg.size != 0 && m_fs.truncate(m_path, m_msg.size) != 0)
        result = RESULT_CLOSE_FAILED;
    return result;
}

int NxStorage::closeRead()
{
    if (m_msg.fd < 0)
        return RESULT_CLOSE_FAILED;
    const int rc = m_fs.closeFile(m_msg.fd);
    m_msg.fd = -1;
    return rc < 0 ? RESULT_CLOSE_FAILED : RESULT_OK;
}

int NxStorage::lseekFile()
{
    if (!mounted())
        return RESULT_NOT_MOUNTED;
    if (m_msg.fd < 0)
        return RESULT_NOT_OPENED;
    return m_fs.lseekFile(m_msg.fd, m_msg.offset, m_msg.whence) == -1 ? RESULT_SEEK_FAILED : RESULT_OK;
}

} // namespace NxWriterReaderStorage
