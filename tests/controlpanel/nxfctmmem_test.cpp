#include "../application/Configuration/nxtestprofile.h"
#include "../application/SystemLog/nxrecordinglogs.h"
#include "Common/nxlocator.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "controlpanel/fctmmem.h"
#include "controlpanel/nxcpgrammar.h"
#include "controlpanel/nxhrxrequester.h"
#include "controlpanel/nxhrxserver.h"
#include "controlpanel/nxhrxsessions.h"
#include "controlpanel/tringbuffer.h"
#include "nxcontsession.h"
#include "nxcprelaypeer.h"
#include "nxcpstepclock.h"
#include "nxcptestsupport.h"
#include "nxcpusbpty.h"
#include "nxfaccess.h"
#include "nxtestlog.h"
#include "nxtestseed.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nx_fctmmemtest {

// Exactly count bytes from the client socket, fewer when the peer stops sending for timeoutMs.
std::string receiveExactly(int fd, size_t count, int timeoutMs = 20000)
{
    std::string out;
    std::vector<char> buffer(1 << 16);
    while (out.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            break;
        const ssize_t n = ::recv(fd, buffer.data(), std::min(buffer.size(), count - out.size()), 0);
        if (n <= 0)
            break;
        out.append(buffer.data(), size_t(n));
    }
    return out;
}

// Downloads large enough to fill every socket buffer on the way.
constexpr size_t c_bigDownload = 20 * 1024 * 1024;

// The block header of a definite-length answer of length bytes.
std::string blockHeader(size_t length)
{
    const std::string digits = std::to_string(length);
    return "#" + std::to_string(digits.size()) + digits;
}

} // namespace nx_fctmmemtest

namespace {

using NxCpTest::Session;

// The GUI side of the hand-over: keeps each request and answers it with a chosen result.
class AnsweringReceiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* request = static_cast<Nx::NxEvent*>(e);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.emplace_back(request->first(), request->second());
        }
        NxCpTest::answerDeletionCheck(request->first(), request->pointer());
        NxControlPanel::semP_controlPanel(m_result.load());
        return true;
    }
    std::vector<std::pair<int, int>> requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    std::atomic<int> m_result{0};

private:
    std::mutex m_mutex;
    std::vector<std::pair<int, int>> m_requests;
};

// A loopback session over the live configuration and state machines, with the media on
// folders of a private root and the storage thread running.
class MmemSessionTest : public NxCpTest::ContSessionTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/SD");
        m_root.makeDir("/tmp/USB");
        m_root.makeDir("/tmp/User_part");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USB_KEY, m_root.host("/tmp/USB"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        NxControlPanel::o_g_currentDirectory = "/";
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        openSession(&m_answering);
    }
    void TearDown() override
    {
        NxCpTest::ContSessionTest::TearDown();
        NxControlPanel::NxTcpSendMessage::setStallBound(NxControlPanel::NxTcpSendMessage::STALL_BOUND);
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    QString sd(QString const& name) const { return m_root.host("/tmp/SD/" + name); }
    std::string ask(std::string const& command)
    {
        m_session->send(command + "\n");
        return line();
    }
    // The error a command leaves in the queue ("0,No error \n\r" when none).
    std::string run(std::string const& command)
    {
        m_session->send(command + "\n");
        return error();
    }
    std::string upload(std::string const& command, std::string const& bytes)
    {
        set(command, bytes);
        return error();
    }
    static std::string fileOf(QString const& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
    }
    // The entries of a catalogue answer after its two fields, in sets of "name,type,size".
    static std::multiset<std::string> entries(std::string const& answer, std::string* fields = nullptr)
    {
        std::vector<std::string> parts;
        std::stringstream in(answer.substr(0, answer.size() - 2));
        std::string part;
        while (std::getline(in, part, ','))
            parts.push_back(part);
        std::multiset<std::string> out;
        if (fields && parts.size() >= 2)
            *fields = parts[0] + "," + parts[1];
        for (size_t i = 2; i + 2 < parts.size(); i += 3)
            out.insert(parts[i] + "," + parts[i + 1] + "," + parts[i + 2]);
        return out;
    }
    // Every entry of the card's root, hidden ones too.
    QStringList cardEntries() const
    {
        return QDir(m_root.host("/tmp/SD"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Whether the instrument closes the connection within ms (what it sends meanwhile is read).
    static bool closedWithin(int fd, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        char buffer[4096];
        while (timer.elapsed() < ms) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                    return true;
            }
        }
        return false;
    }
    static std::string bytes(size_t n)
    {
        std::string out(n, '\0');
        for (size_t i = 0; i < n; ++i)
            out[i] = char((i * 131 + 7) & 0xff);
        return out;
    }

    AnsweringReceiver m_answering;
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
};

const std::string NO_ERROR = "0,No error \n\r";
const std::string NOT_FOUND = "-256,File name not found\n\r";
const std::string NAME_ERROR = "-257,File name error\n\r";

TEST_F(MmemSessionTest, TheCurrentDirectoryStartsAtTheRootAndNeverClimbsAboveIt)
{
    EXPECT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    const struct {
        const char* command;
        const char* directory;
        const std::string& error;
    } cases[] = {
        {"MMEM:CDIR \"Trend\"", "/Trend/\n\r", NO_ERROR},   {"MMEM:CDIR \"/Alarm\"", "/Alarm/\n\r", NO_ERROR},
        {"MMEM:CDIR \"../..\"", "/Alarm/\n\r", NAME_ERROR}, {"MMEM:CDIR \"..\"", "/Alarm/../\n\r", NO_ERROR},
        {"MMEM:CDIR \"../x\"", "/Alarm/../\n\r", NAME_ERROR}, {"MMEM:CDIR", "/\n\r", NO_ERROR},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(run(c.command), c.error) << c.command;
        EXPECT_EQ(ask("MMEM:CDIR?"), c.directory) << c.command;
    }
}

TEST_F(MmemSessionTest, ReadsRefuseMissingFilesBadNamesAndEveryWayOffTheCard)
{
    m_root.writeFile("/outside/secret.txt", "secret");
    ASSERT_EQ(::symlink(m_root.host("/outside").toUtf8().constData(), sd("out").toUtf8().constData()), 0);
    ASSERT_EQ(::symlink(m_root.host("/outside/secret.txt").toUtf8().constData(), sd("direct.txt").toUtf8().constData()),
              0);
    ASSERT_EQ(::symlink("/etc", sd("etc").toUtf8().constData()), 0);
    const struct {
        std::string name;
        const std::string& error;
    } cases[] = {
        {"missing.bin", NOT_FOUND},
        {"noext", NAME_ERROR},
        {std::string(29, 'a') + ".bin", NAME_ERROR}, // 33 characters
        {"name.", NAME_ERROR},
        {"a:b.bin", NAME_ERROR},
        {"/a/../../x.bin", NAME_ERROR},
        {"../../outside/secret.txt", NAME_ERROR},
        {"/out/secret.txt", NAME_ERROR},
        {"direct.txt", NAME_ERROR},
        {"/etc/host.conf", NAME_ERROR},
    };
    for (auto const& c : cases)
        EXPECT_EQ(run("MMEM:DATA? \"" + c.name + "\""), c.error) << c.name;
    EXPECT_EQ(run("MMEM:CAT? \"/out\""), NAME_ERROR);
    EXPECT_EQ(run("MMEM:CAT? \"/etc\""), NAME_ERROR);
    EXPECT_EQ(m_session->extra(), "");
}

TEST_F(MmemSessionTest, FilesGoBothWaysByteForByte)
{
    m_root.writeFile("/tmp/SD/empty.bin", "");
    std::string head;
    EXPECT_EQ(query("MMEM:DATA? \"empty.bin\"", &head), "");
    EXPECT_EQ(head, "#10");
    EXPECT_EQ(line(), "\n\r");

    const std::string data = bytes(40000);
    // No such folder yet: the file cannot be made.
    EXPECT_EQ(upload("MMEM:DATA \"/Trend/up.bin\",", data), NAME_ERROR);
    EXPECT_EQ(fileOf(sd("Trend/up.bin")), "<none>");
    m_root.makeDir("/tmp/SD/Trend");
    EXPECT_EQ(run("MMEM:CDIR \"Trend\""), NO_ERROR);
    EXPECT_EQ(upload("MMEM:DATA \"up.bin\",", data), NO_ERROR);
    EXPECT_EQ(fileOf(sd("Trend/up.bin")), data);
    EXPECT_EQ(query("MMEM:DATA? \"up.bin\"", &head), data);
    EXPECT_EQ(head, "#540000");
    EXPECT_EQ(line(), "\n\r");

    // A new file has the mode a file made afresh has, the umask taken off; a file replaced
    // keeps its own.
    const mode_t mask = ::umask(027);
    EXPECT_EQ(upload("MMEM:DATA \"new.bin\",", "new"), NO_ERROR);
    ASSERT_EQ(::chmod(QFile::encodeName(sd("Trend/up.bin")).constData(), 0600), 0);
    EXPECT_EQ(upload("MMEM:DATA \"up.bin\",", "again"), NO_ERROR);
    ::umask(mask);
    const auto modeOf = [&](const char* name) {
        struct stat st {};
        return ::stat(QFile::encodeName(sd(name)).constData(), &st) == 0 ? st.st_mode & 0777 : 01000;
    };
    EXPECT_EQ(modeOf("Trend/new.bin"), 0640u);
    EXPECT_EQ(modeOf("Trend/up.bin"), 0600u);
    EXPECT_EQ(fileOf(sd("Trend/up.bin")), "again");
}

// A block is written as it arrives, a whole piece of 15000 bytes at a time (the message is
// begun once the channel's ring is full), to a file beside its own, which takes its place once
// the last byte has come.
TEST_F(MmemSessionTest, AnUploadIsWrittenInPiecesOf15000BytesBesideItsFile)
{
    const std::string data = bytes(40000);
    const QString path = sd("pieces.bin");
    m_root.writeFile("/tmp/SD/pieces.bin", "before");
    auto besideIs = [&](qint64 n) {
        return NxTest::waitFor(
            [&] {
                const QStringList names = cardEntries();
                return names.size() == 2 && names.contains("pieces.bin") &&
                       QFileInfo(sd(names[0] == "pieces.bin" ? names[1] : names[0])).size() == n;
            },
            5000);
    };
    m_session->send("MMEM:DATA \"pieces.bin\",#540000" + data.substr(0, 17000));
    EXPECT_TRUE(besideIs(15000)) << cardEntries().join(",").toStdString();
    m_session->send(data.substr(17000, 12999));
    m_session->extra(200);
    EXPECT_TRUE(besideIs(15000));
    m_session->send(data.substr(29999, 1));
    EXPECT_TRUE(besideIs(30000));
    EXPECT_EQ(fileOf(path), "before");
    m_session->send(data.substr(30000) + "\n");
    EXPECT_EQ(error(), NO_ERROR);
    EXPECT_TRUE(fileOf(path) == data);
    EXPECT_EQ(cardEntries(), QStringList{"pieces.bin"});
}

// A client that leaves part-way through its block, in any way, leaves the file it was replacing
// as it was and nothing beside it, below the ring's size (the message never began) and above it
// (its pieces were being written); a whole upload and then a reset is kept.
TEST_F(MmemSessionTest, AnUploadCutPartWayLeavesTheOldFileAsItWas)
{
    NxControlPanel::NxTcpSendMessage::setStallBound(std::chrono::milliseconds(300));
    enum Cut { CLOSE, HALF_CLOSE, RESET, STALL, STOP, WHOLE_THEN_RESET };
    const char* names[] = {"close", "half-close", "reset", "stall", "the instrument's stop", "whole, then reset"};
    const std::string old = "the old file\n";
    for (const size_t size : {size_t(1000), size_t(100000)}) {
        for (const Cut cut : {CLOSE, HALF_CLOSE, RESET, STALL, STOP, WHOLE_THEN_RESET}) {
            SCOPED_TRACE(std::to_string(size) + ", " + names[cut]);
            m_root.writeFile("/tmp/SD/keep.bin", QByteArray::fromStdString(old));
            const std::string data = bytes(size);
            // Served once: the session has its worker, whose end the reconnection awaits.
            ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
            const std::string sent = cut == WHOLE_THEN_RESET ? data : data.substr(0, size / 2);
            ASSERT_TRUE(m_session->send("MMEM:DATA \"keep.bin\"," + nx_fctmmemtest::blockHeader(size) + sent));
            const int fd = m_session->fd();
            // Taken by the instrument, all of it: the peer's queue is empty.
            EXPECT_TRUE(NxTest::waitFor(
                [fd] {
                    int queued = -1;
                    return ::ioctl(fd, SIOCOUTQ, &queued) == 0 && queued == 0;
                },
                5000));
            if (size > size_t(NxControlPanel::RING_SIZE) && cut != WHOLE_THEN_RESET) {
                // Inside its block: the pieces go beside the file.
                EXPECT_TRUE(NxTest::waitFor([&] { return cardEntries().size() == 2; }, 5000));
            }
            const linger zero{1, 0};
            switch (cut) {
            case HALF_CLOSE:
                ::shutdown(fd, SHUT_WR);
                EXPECT_TRUE(closedWithin(fd, 3000));
                break;
            case RESET:
            case WHOLE_THEN_RESET:
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &zero, sizeof zero);
                break;
            case STALL:
                // Dropped only when it holds the interpreter: a message begun in a full ring.
                EXPECT_EQ(closedWithin(fd, 1000), size > size_t(NxControlPanel::RING_SIZE));
                break;
            case STOP: {
                // The client stays connected while the instrument stops, and for a new run.
                const int staying = ::dup(fd);
                openSession(&m_answering);
                ::close(staying);
                break;
            }
            case CLOSE:
                break;
            }
            if (cut != STOP)
                ASSERT_TRUE(m_session->reconnect());
            EXPECT_EQ(ask("MMEM:CDIR?"), "/\n\r");
            EXPECT_TRUE(fileOf(sd("keep.bin")) == (cut == WHOLE_THEN_RESET ? data : old));
            EXPECT_EQ(cardEntries(), QStringList{"keep.bin"});
            EXPECT_EQ(error(), NO_ERROR);
        }
    }
}

// Answers the staging place cannot hold, whole (it is full) or at all (it refuses the file),
// are never sent, not in part either; the queue holds one error for each, the one that says why.
TEST_F(MmemSessionTest, AnswersThatCannotBeStagedAreNotSentAndTheQueueSaysWhy)
{
    m_root.writeFile("/tmp/SD/" + QString(25, 'a') + ".bin", "");
    m_root.writeFile("/tmp/SD/" + QString(25, 'b') + ".bin", "");
    const std::string listing = ask("MMEM:CAT:NO?");
    ASSERT_GT(listing.size(), 64u);
    {
        NxCpTest::FileSizeLimit full(listing.size() / 2);
        m_session->send("MMEM:CAT:NO?\nMMEM:CDIR?\n");
        EXPECT_EQ(line(), "/\n\r");
        EXPECT_EQ(error(), "-321,Out of memory\n\r");
        EXPECT_EQ(error(), NO_ERROR);
    }
    EXPECT_EQ(ask("MMEM:CAT:NO?"), listing);

    // A folder where the staging file goes, with the file kept until now let go.
    NxControlPanel::NxTcpSendMessage::DeleteScpiResponseFile();
    const QString staging = QString::fromStdString(NxControlPanel::NxTcpSendMessage::stagingPath());
    ASSERT_TRUE(QDir().mkdir(staging));
    // The upload after the query, which answers nothing, shows when the query has run.
    m_session->send("MMEM:CDIR?\nMMEM:DATA \"mark.bin\",#11m\n");
    EXPECT_TRUE(NxTest::waitFor([&] { return QFileInfo(sd("mark.bin")).size() == 1; }, 5000));
    ASSERT_TRUE(QDir().rmdir(staging));
    EXPECT_EQ(error(), "-300,Device-specific error\n\r");
    EXPECT_EQ(error(), NO_ERROR);
    EXPECT_EQ(m_session->extra(), "");
}

TEST_F(MmemSessionTest, AnUploadThroughAPlantedLinkIsRefusedAndItsBytesNeverRun)
{
    m_root.writeFile("/outside/target.bin", "untouched");
    m_root.writeFile("/tmp/SD/keep.txt", "keep");
    ASSERT_EQ(::symlink(m_root.host("/outside/target.bin").toUtf8().constData(), sd("planted.bin").toUtf8().constData()),
              0);
    ASSERT_EQ(::symlink(m_root.host("/outside").toUtf8().constData(), sd("out").toUtf8().constData()), 0);
    const std::string payload = "\nMMEM:DEL \"keep.txt\"\n";
    EXPECT_EQ(upload("MMEM:DATA \"planted.bin\",", payload), NAME_ERROR);
    EXPECT_EQ(upload("MMEM:DATA \"/out/new.bin\",", payload), NAME_ERROR);
    EXPECT_EQ(fileOf(m_root.host("/outside/target.bin")), "untouched");
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/outside/new.bin")));
    EXPECT_EQ(fileOf(sd("keep.txt")), "keep");
    EXPECT_EQ(error(), NO_ERROR);
}

TEST_F(MmemSessionTest, TheCatalogueListsFilesAndFoldersWithTheirSizes)
{
    m_root.writeFile("/tmp/SD/Log.CSV", "1234");
    m_root.writeFile("/tmp/SD/a.bin", "xy");
    m_root.writeFile("/tmp/SD/noext", "z");
    m_root.writeFile("/tmp/SD/Trend/t.bin", QByteArray(100, 't'));
    m_root.makeDir("/tmp/SD/Empty");
    ASSERT_EQ(::symlink(m_root.host("/tmp/SD/Trend").toUtf8().constData(), sd("alias").toUtf8().constData()), 0);
    std::string fields;
    const auto listed = entries(ask("MMEM:CAT?"), &fields);
    const qint64 trendSize = NxFileSystem::NxFileSystem::directorySize(sd("Trend"), 0);
    const qint64 emptySize = NxFileSystem::NxFileSystem::directorySize(sd("Empty"), 0);
    EXPECT_EQ(listed, (std::multiset<std::string>{"Log.CSV,ASC,4", "a.bin,BIN,2", "Trend,DIR," + std::to_string(trendSize),
                                                  "Empty,DIR," + std::to_string(emptySize)}));
    EXPECT_NE(fields, "0,0");
    EXPECT_EQ(entries(ask("MMEM:CAT? \"Trend\"")), (std::multiset<std::string>{"t.bin,BIN,100"}));
    EXPECT_EQ(entries(ask("MMEM:CAT:NO? \"/\""), &fields),
              (std::multiset<std::string>{"Log.CSV,ASC,0", "a.bin,BIN,0", "Trend,DIR,0", "Empty,DIR,0"}));
    EXPECT_EQ(fields, "0,0");
    EXPECT_EQ(ask("MMEM:CAT? \"Empty\"").find(",Empty"), std::string::npos);
    EXPECT_EQ(run("MMEM:CAT? \"missing\""), NAME_ERROR);

    // While a trend records, folders are listed without walking them.
    Machines::get()->trendState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    ASSERT_TRUE(Machines::get()->countingOrRecordingOrProfileInProgress());
    EXPECT_EQ(entries(ask("MMEM:CAT?")), (std::multiset<std::string>{"Log.CSV,ASC,4", "a.bin,BIN,2", "Trend,DIR,0",
                                                                     "Empty,DIR,0"}));
}

// What the instrument writes beside a file (a write under way, or what a cut left half made)
// is its own: neither catalogue lists it, no client reads or removes it, and no upload takes
// its name, which the next start would sweep.
TEST_F(MmemSessionTest, TheInstrumentsTemporariesAreNeitherListedNorUploadedTo)
{
    m_root.writeFile("/tmp/SD/a.bin", "xy");
    m_root.writeFile("/tmp/User_part/monitor_profiles/c.mup", "c");
    QString onCard;
    QString ofProfile;
    const int card = NxFileSystem::NxAtomicFile::create(sd("a.bin"), &onCard);
    const int profile =
        NxFileSystem::NxAtomicFile::create(m_root.host("/tmp/User_part/monitor_profiles/c.mup"), &ofProfile);
    ASSERT_GE(card, 0);
    ASSERT_GE(profile, 0);
    EXPECT_EQ(entries(ask("MMEM:CAT?")), (std::multiset<std::string>{"a.bin,BIN,2"}));
    EXPECT_EQ(entries(ask("MMEM:CAT:NO? \"/\"")), (std::multiset<std::string>{"a.bin,BIN,0"}));
    EXPECT_EQ(entries(ask("CONT:MONIT:CAT?")), (std::multiset<std::string>{"c.mup,RW,1"}));
    const std::string name = QFileInfo(onCard).fileName().toStdString();
    // Another client's upload under way stays whole.
    ASSERT_EQ(::write(card, "under way", 9), 9);
    EXPECT_EQ(run("MMEM:DATA? \"" + name + "\""), NOT_FOUND);
    EXPECT_EQ(run("MMEM:DEL \"" + name + "\""), NOT_FOUND);
    EXPECT_EQ(fileOf(onCard), "under way");
    const std::string left = "." + name.substr(1, name.size() - 7) + "zz9ZZ9";
    EXPECT_EQ(upload("MMEM:DATA \"" + left + "\",", "mine"), NAME_ERROR);
    EXPECT_FALSE(QFileInfo::exists(sd(QString::fromStdString(left))));
    // A user's hidden file of any other name is his.
    EXPECT_EQ(upload("MMEM:DATA \".notes.backup\",", "mine"), NO_ERROR);
    EXPECT_EQ(fileOf(sd(".notes.backup")), "mine");
    // A folder is never one of them: listed, it is removed as any other.
    ASSERT_TRUE(QDir().mkdir(sd(QString::fromStdString(left))));
    EXPECT_EQ(entries(ask("MMEM:CAT:NO? \"/\"")), (std::multiset<std::string>{"a.bin,BIN,0", ".notes.backup,BIN,0",
                                                                                left + ",DIR,0"}));
    EXPECT_EQ(run("MMEM:DEL \"" + left + "/\""), NO_ERROR);
    EXPECT_FALSE(QFileInfo::exists(sd(QString::fromStdString(left))));
    NxFileSystem::NxAtomicFile::discard(card, onCard);
    NxFileSystem::NxAtomicFile::discard(profile, ofProfile);
}

TEST_F(MmemSessionTest, StatusOfTheMediaAndDeletion)
{
    const std::string sdStatus = ask("MMEM:STAT? SDCARD");
    EXPECT_EQ(sdStatus.rfind("1,", 0), 0u) << sdStatus;
    NxSim::Media::setInserted(STORAGE_USB, false);
    EXPECT_EQ(ask("MMEM:STAT? USB"), "0,0,0\n\r");
    NxSim::Media::setInserted(STORAGE_USB, true);

    m_root.writeFile("/tmp/SD/full/kept.txt", "k");
    m_root.makeDir("/tmp/SD/empty");
    m_root.makeDir("/tmp/SD/target");
    m_root.writeFile("/tmp/SD/gone.bin", "g");
    ASSERT_EQ(::symlink(sd("target").toUtf8().constData(), sd("link").toUtf8().constData()), 0);
    const struct {
        const char* name;
        const std::string& error;
    } cases[] = {
        {"missing.bin", NOT_FOUND}, {"full", NOT_FOUND}, {"empty", NO_ERROR}, {"gone.bin", NO_ERROR},
        {"link", NO_ERROR},         {"/", NOT_FOUND},    {"../x", NAME_ERROR},
    };
    for (auto const& c : cases)
        EXPECT_EQ(run(std::string("MMEM:DEL \"") + c.name + "\""), c.error) << c.name;
    EXPECT_TRUE(QFileInfo::exists(sd("full/kept.txt")));
    EXPECT_FALSE(QFileInfo::exists(sd("empty")));
    EXPECT_FALSE(QFileInfo::exists(sd("gone.bin")));
    EXPECT_FALSE(QFileInfo(sd("link")).isSymLink());
    EXPECT_TRUE(QFileInfo(sd("target")).isDir());
    EXPECT_TRUE(QFileInfo(m_root.host("/tmp/SD")).isDir());
}

// The same loopback session, with the instrument's own context manager as the GUI side of the
// hand-over.
class MmemRecordingTest : public MmemSessionTest {
protected:
    void SetUp() override
    {
        MmemSessionTest::SetUp();
        m_session.reset();
        m_manager = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        m_manager->setControlPanelAnswer(&NxControlPanel::semP_controlPanel);
        openSession(m_manager.get());
    }
    void TearDown() override
    {
        // The interpreter goes before its receiver.
        m_session.reset();
        m_manager.reset();
        MmemSessionTest::TearDown();
    }
    std::string model() const { return Live::get()->memoryCard(false)->modelCode().toStdString(); }

    std::unique_ptr<NxCtx::NxContextMgr> m_manager;
};

const std::string CONFLICT = "-221,Settings conflict\n\r";

// The files of a campaign that records are the memory page's to refuse: a remote deletion is
// refused as the page refuses it, the file kept; once the recording stops it goes.
TEST_F(MmemRecordingTest, ARecordingCampaignsFilesAreNotDeletedUntilItStops)
{
    const std::string campaign = "/" + model() + "/Trend/2024-03-05_14h00m00s0+00h00";
    const std::string descriptor = campaign + "/3s/3s.trdd";
    m_root.writeFile(QString::fromStdString("/tmp/SD" + descriptor), "{}");
    m_root.writeFile("/tmp/SD/notes.txt", "n");
    const QString descriptorHost = sd(QString::fromStdString(descriptor.substr(1)));

    Machines::get()->trendState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    // The recording reports the descriptor written, as its processor does.
    QCoreApplication::postEvent(m_manager.get(), new Nx::NxEvent(descriptorHost, Nx::MODE_TREND, Nx::SUBMODE_FILE_DONE,
                                                                 8, 0, nullptr, Nx::NxTimeSpec()));
    EXPECT_EQ(run("MMEM:DEL \"" + descriptor + "\""), CONFLICT);
    EXPECT_TRUE(QFileInfo::exists(descriptorHost));
    m_session->send("MMEM:CDIR \"" + campaign + "/3s\"\n");
    EXPECT_EQ(run("MMEM:DEL \"3s.trdd\""), CONFLICT);
    EXPECT_TRUE(QFileInfo::exists(descriptorHost));
    // What no recording uses goes as before.
    EXPECT_EQ(run("MMEM:DEL \"/notes.txt\""), NO_ERROR);
    EXPECT_FALSE(QFileInfo::exists(sd("notes.txt")));

    Machines::get()->trendState()->setStatus(NxCtx::RECORDING_IDLE);
    EXPECT_EQ(run("MMEM:DEL \"3s.trdd\""), NO_ERROR);
    EXPECT_FALSE(QFileInfo::exists(descriptorHost));
}

// A write into a campaign that records or waits is refused as its deletion is, over its files
// and beside them, by its own path and through links on the card to its folder or to the
// model's; every file is kept byte for byte. Once the recording stops, both go.
TEST_F(MmemRecordingTest, WritesAndDeletionsIntoARecordingCampaignAreRefusedByEveryPathUntilItStops)
{
    using State = NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*)();
    const struct Kind {
        const char* folder;
        const char* file; // below the campaign's folder
        State state;
    } kinds[] = {
        {"Trend", "3s/3s.trdd", &NxCtx::NxContextStateMachines::trendState},
        {"Alarm", "_start.acs", &NxCtx::NxContextStateMachines::alarmState},
        {"Transient", "_start.tss", &NxCtx::NxContextStateMachines::transientState},
        {"Inrush", "_start.iss", &NxCtx::NxContextStateMachines::inrushState},
        {"Monitoring", "_start.mss", &NxCtx::NxContextStateMachines::monitorState},
    };
    const std::string kept = "{\"kept\":1}";
    for (Kind const& kind : kinds) {
        for (NxCtx::NxRecordingStatus status : {NxCtx::RECORDING_STANDBY, NxCtx::RECORDING_IN_PROGRESS}) {
            SCOPED_TRACE(std::string(kind.folder) + " status " + std::to_string(int(status)));
            const std::string folder = "/" + model() + "/" + kind.folder;
            const std::string campaign = folder + "/2024-03-05_14h00m00s0+00h00";
            const std::string file = campaign + "/" + kind.file;
            const QString fileHost = sd(QString::fromStdString(file.substr(1)));
            const QString besideHost = sd(QString::fromStdString(campaign.substr(1) + "/0002.trd"));
            m_root.writeFile(QString::fromStdString("/tmp/SD" + file), QByteArray::fromStdString(kept));
            QFile::remove(sd("lnkc"));
            QFile::remove(sd("lnkm"));
            const QString campaignHost = sd(QString::fromStdString(campaign.substr(1)));
            ASSERT_EQ(::symlink(campaignHost.toUtf8().constData(), sd("lnkc").toUtf8().constData()), 0);
            ASSERT_EQ(
                ::symlink(sd(QString::fromStdString(model())).toUtf8().constData(), sd("lnkm").toUtf8().constData()),
                0);
            const std::string viaCampaign = "/lnkc/" + std::string(kind.file);
            const std::string viaModel =
                "/lnkm/" + std::string(kind.folder) + campaign.substr(folder.size()) + "/" + kind.file;

            ((*Machines::get()).*kind.state)()->setStatus(status);
            for (std::string const& name : {file, viaCampaign, viaModel}) {
                SCOPED_TRACE(name);
                EXPECT_EQ(upload("MMEM:DATA \"" + name + "\",", "hello"), CONFLICT);
                EXPECT_EQ(run("MMEM:DEL \"" + name + "\""), CONFLICT);
                EXPECT_EQ(fileOf(fileHost), kept);
            }
            EXPECT_EQ(upload("MMEM:DATA \"" + campaign + "/0002.trd\",", "hello"), CONFLICT);
            EXPECT_EQ(upload("MMEM:DATA \"/lnkc/0002.trd\",", "hello"), CONFLICT);
            EXPECT_FALSE(QFileInfo::exists(besideHost));
            // The refused block's bytes never ran as commands.
            EXPECT_EQ(error(), NO_ERROR);

            ((*Machines::get()).*kind.state)()->setStatus(NxCtx::RECORDING_IDLE);
            EXPECT_EQ(upload("MMEM:DATA \"" + viaModel + "\",", "hello"), NO_ERROR);
            EXPECT_EQ(fileOf(fileHost), "hello");
            EXPECT_TRUE(QFileInfo(sd("lnkm")).isSymLink());
            EXPECT_EQ(run("MMEM:DEL \"" + viaCampaign + "\""), NO_ERROR);
            EXPECT_FALSE(QFileInfo::exists(fileHost));
            EXPECT_TRUE(QFileInfo(sd("lnkc")).isSymLink());
            // A new file is the user's to read and write, no one else's to write, nobody's to run.
            EXPECT_EQ(upload("MMEM:DATA \"" + file + "\",", "new"), NO_ERROR);
            struct stat st {};
            ASSERT_EQ(::stat(fileHost.toUtf8().constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0111, 0u);
            EXPECT_EQ(st.st_mode & 0022, 0u);
        }
    }
}

// Both logs a recording writes on the card, the events log and the flagging log, are open while
// it runs: each is kept from a remote deletion or write, by its own path and through a link on
// the card, whichever opened last and while a third writer comes and goes, until it is closed.
TEST_F(MmemRecordingTest, EveryLogTheRunningRecordingWritesIsKeptUntilItStops)
{
    Live::get()->progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(0, 0), 0));
    const QString code = QString::fromStdString(model());
    NxTest::RecordingLogs logs(code);
    Machines::get()->trendState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    logs.open();
    std::vector<QString> hosts;
    for (std::string const& name : NxTest::RecordingLogs::names())
        hosts.push_back(sd(QString::fromStdString(model() + "/Log/" + name)));
    ASSERT_TRUE(NxTest::waitFor([&] { return QFileInfo(hosts[0]).size() > 0 && QFileInfo(hosts[1]).size() > 0; }, 5000));
    // A writer that ends holding no file leaves the others' files theirs.
    { NxAcquisition::NxProcessorLogFlagging gone(nullptr, nullptr, code, nullptr); }
    ASSERT_EQ(::symlink(sd(QString::fromStdString(model() + "/Log")).toUtf8().constData(),
                        sd("lnkl").toUtf8().constData()),
              0);

    for (size_t i = 0; i < hosts.size(); ++i) {
        const std::string kept = fileOf(hosts[i]);
        const std::string log = NxTest::RecordingLogs::names()[i];
        for (std::string const& name : {"/" + model() + "/Log/" + log, "/lnkl/" + log}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(run("MMEM:DEL \"" + name + "\""), CONFLICT);
            EXPECT_EQ(upload("MMEM:DATA \"" + name + "\",", "hello"), CONFLICT);
            EXPECT_EQ(fileOf(hosts[i]), kept);
        }
    }
    // Another log of the folder is not the recording's.
    const std::string old = "/" + model() + "/Log/System_Events/2019-03-04_09h00m00+00h00.log";
    m_root.writeFile(QString::fromStdString("/tmp/SD" + old), "old");
    EXPECT_EQ(run("MMEM:DEL \"" + old + "\""), NO_ERROR);
    EXPECT_FALSE(QFileInfo::exists(sd(QString::fromStdString(old.substr(1)))));

    Machines::get()->trendState()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(NxTest::waitFor([&] { return logs.stopped(); }, 5000));
    for (size_t i = 0; i < hosts.size(); ++i) {
        const std::string log = NxTest::RecordingLogs::names()[i];
        SCOPED_TRACE(log);
        EXPECT_EQ(upload("MMEM:DATA \"/lnkl/" + log + "\",", "hello"), NO_ERROR);
        EXPECT_EQ(fileOf(hosts[i]), "hello");
        EXPECT_EQ(run("MMEM:DEL \"/" + model() + "/Log/" + log + "\""), NO_ERROR);
        EXPECT_FALSE(QFileInfo::exists(hosts[i]));
    }
}

// A start refused because a campaign records or waits changes nothing of that campaign: every
// kind's START and QUICKstart, while each kind runs or waits, leaves the running campaign's
// schedule (and, for a monitoring, the schedules of the kinds it drives) and its card as they
// were.
TEST_F(MmemRecordingTest, AStartRefusedWhileACampaignRunsOrWaitsLeavesItAsItWas)
{
    using State = NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*)();
    const struct Running {
        const char* kind;
        State state;
        std::vector<std::string> schedules; // what the campaign records by
    } runnings[] = {
        {"TREND", &NxCtx::NxContextStateMachines::trendState, {"TREND"}},
        {"ALARM", &NxCtx::NxContextStateMachines::alarmState, {"ALARM"}},
        {"TRANS", &NxCtx::NxContextStateMachines::transientState, {"TRANS"}},
        {"INRUSH", &NxCtx::NxContextStateMachines::inrushState, {"INRUSH"}},
        {"MONIT", &NxCtx::NxContextStateMachines::monitorState, {"MONIT", "TREND", "ALARM", "TRANS"}},
    };
    const std::string kinds[] = {"TREND", "ALARM", "TRANS", "INRUSH", "MONIT"};
    // What the processors hear of a programme: its start or stop moved.
    const std::map<std::string, NxConf::NxConfProgRec* (*)()> programmes = {
        {"TREND", [] { return static_cast<NxConf::NxConfProgRec*>(Live::get()->progTrend(false)); }},
        {"ALARM", [] { return static_cast<NxConf::NxConfProgRec*>(Live::get()->progAlarm(false)); }},
        {"TRANS", [] { return static_cast<NxConf::NxConfProgRec*>(Live::get()->progTransient(false)); }},
        {"INRUSH", [] { return static_cast<NxConf::NxConfProgRec*>(Live::get()->progInrush(false)); }},
        {"MONIT", [] { return static_cast<NxConf::NxConfProgRec*>(Live::get()->progMonitor(false)); }},
    };
    // Every kind ready and idle but the one running.
    for (Running const& running : runnings)
        ((*Machines::get()).*running.state)()->setStatus(NxCtx::RECORDING_IDLE);
    m_root.writeFile(QString::fromStdString("/tmp/SD/" + model() + "/Trend/c/1s/0001.trd"), "records");
    // A monitoring start that gets as far as its profile.
    m_root.writeFile("/tmp/User_part/monitor_profiles/Session.mup", NxTest::monitorProfile());
    m_root.makeDir("/tmp/User_part/user1_profile");
    {
        auto live = Live::get();
        live->monitorQuickstart(false)->setConfigFilename(QStringLiteral("Session"));
        live->progMonitor(false)->setConfigFilename(QStringLiteral("Session"));
    }
    for (Running const& running : runnings) {
        for (NxCtx::NxRecordingStatus status : {NxCtx::RECORDING_STANDBY, NxCtx::RECORDING_IN_PROGRESS}) {
            ((*Machines::get()).*running.state)()->setStatus(status);
            for (std::string const& kind : kinds) {
                for (const char* start : {"START", "QUICK"}) {
                    // The kind itself, the monitoring beside it, every kind beside a monitoring.
                    if (kind != running.kind && kind != "MONIT" && std::string(running.kind) != "MONIT")
                        continue;
                    SCOPED_TRACE("CONT:" + kind + ":STATE " + start + " while " + running.kind + " has status " +
                                 std::to_string(int(status)));
                    std::vector<std::string> before;
                    for (std::string const& schedule : running.schedules)
                        before.push_back(query("CONT:" + schedule + ":SCHED?"));
                    std::atomic<int> moves{0};
                    std::vector<QMetaObject::Connection> heard;
                    for (std::string const& schedule : running.schedules) {
                        NxConf::NxConfProgRec* programme = programmes.at(schedule)();
                        heard.push_back(QObject::connect(programme, &NxConf::NxConfProgRec::newStart,
                                                         [&moves](Nx::NxTimeSpec) { ++moves; }));
                        heard.push_back(QObject::connect(programme, &NxConf::NxConfProgRec::newStopProgrammed,
                                                         [&moves](Nx::NxTimeSpec) { ++moves; }));
                    }
                    EXPECT_NE(run("CONT:" + kind + ":STATE " + start), NO_ERROR);
                    for (size_t i = 0; i < before.size(); ++i)
                        EXPECT_EQ(query("CONT:" + running.schedules[i] + ":SCHED?"), before[i]) << running.schedules[i];
                    for (QMetaObject::Connection const& c : heard)
                        QObject::disconnect(c);
                    EXPECT_EQ(moves.load(), 0);
                    EXPECT_EQ(QDir(sd(QString::fromStdString(model() + "/Trend/c/1s"))).entryList(QDir::Files),
                              QStringList{QStringLiteral("0001.trd")});
                    EXPECT_EQ(fileOf(sd(QString::fromStdString(model() + "/Trend/c/1s/0001.trd"))), "records");
                    // The refusal's own warnings aside, nothing more is queued.
                    while (error() != NO_ERROR) {
                    }
                }
            }
            ((*Machines::get()).*running.state)()->setStatus(NxCtx::RECORDING_IDLE);
        }
    }
}

// Without a GUI side to ask (none given, as at shutdown), nothing says a file is free: a
// deletion or a write is refused and the file kept.
TEST_F(MmemSessionTest, ADeletionOrWriteThatCannotBeCheckedIsRefused)
{
    openSession(nullptr);
    m_root.writeFile("/tmp/SD/notes.txt", "n");
    const std::string refused = "-200,Execution error\n\r";
    EXPECT_EQ(run("MMEM:DEL \"/notes.txt\""), refused);
    EXPECT_EQ(upload("MMEM:DATA \"/notes.txt\",", "hello"), refused);
    EXPECT_EQ(upload("MMEM:DATA \"/other.txt\",", "hello"), refused);
    EXPECT_EQ(fileOf(sd("notes.txt")), "n");
    EXPECT_FALSE(QFileInfo::exists(sd("other.txt")));
    EXPECT_EQ(error(), NO_ERROR);
}

TEST_F(MmemSessionTest, StateCommandsQueueTheirRequestsAndAnswerTheState)
{
    EXPECT_EQ(run("CONT:TREND:STATE START"), NO_ERROR);
    EXPECT_EQ(run("CONT:ALARM:STATE RESET"), "-224,Illegal parameter value\n\r");
    EXPECT_EQ(run("CONT:ENERGY:STATE RESET"), NO_ERROR);
    EXPECT_EQ(run("CONT:ENERGY:STATE QUICK"), "-224,Illegal parameter value\n\r");
    EXPECT_EQ(run("CONT:ENERGY:STATE STOP"), NO_ERROR);
    EXPECT_EQ(run("CONT:MONIT:STATE QUICK"), NO_ERROR);
    EXPECT_EQ(m_answering.requests(), (std::vector<std::pair<int, int>>{
                                          {NxCtx::CP_TREND, 1}, {NxCtx::CP_ENERGY, 3}, {NxCtx::CP_ENERGY, 0},
                                          {NxCtx::CP_MONITOR, 2}}));
    // The GUI side's refusal is queued after the handler's success.
    m_answering.m_result = 22;
    EXPECT_EQ(run("CONT:TREND:STATE START"), "-200,Execution error\n\r");

    EXPECT_EQ(ask("CONT:INRUSH:STATE?"), "INIT\n\r");
    Machines::get()->inrushState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_EQ(ask("CONT:INRUSH:STATE?"), "RECORDING\n\r");
    Machines::get()->trendState()->setStatus(NxCtx::RECORDING_STANDBY);
    EXPECT_EQ(ask("CONT:TREND:STATE?"), "WAIT\n\r");
    EXPECT_EQ(ask("CONT:ENERGY:STATE?"), "STOP\n\r");
    EXPECT_EQ(run("CONT:TRANS2:STATE?"), "-114,Header suffix out of range\n\r");
    EXPECT_EQ(m_session->extra(), "");
}

TEST_F(MmemSessionTest, MonitoringProfilesAreUploadedListedDownloadedAndDeleted)
{
    m_root.writeFile("/tmp/Monitor_part/a.mup", QByteArray(812, 'a'));
    m_root.writeFile("/tmp/Monitor_part/b.mup", QByteArray(640, 'b'));
    m_root.writeFile("/tmp/Monitor_part/x.mup", "read-only");
    m_root.writeFile("/tmp/Monitor_part/site.mup", "read-only site");
    EXPECT_EQ(upload("CONT:MONIT:SETUP \"c.mup\",", std::string(903, 'c')), NO_ERROR);
    EXPECT_EQ(m_answering.requests(), (std::vector<std::pair<int, int>>{{NxCtx::CP_RESCAN_MONITOR_PROFILES, 0}}));
    const std::string catalogue = ask("CONT:MONIT:CAT?");
    EXPECT_EQ(catalogue.rfind("0,0,", 0), 0u);
    EXPECT_LT(catalogue.find("a.mup,RO,812"), catalogue.find("c.mup,RW,903"));
    EXPECT_EQ(entries(catalogue), (std::multiset<std::string>{"a.mup,RO,812", "b.mup,RO,640", "x.mup,RO,9",
                                                              "site.mup,RO,14", "c.mup,RW,903"}));

    // The editable one first, else the read-only one, else nothing.
    EXPECT_EQ(query("CONT:MONIT:SETUP? \"site.mup\""), "read-only site");
    EXPECT_EQ(line(), "\n\r");
    EXPECT_EQ(upload("CONT:MONIT:SETUP \"site.mup\",", "mine"), NO_ERROR);
    EXPECT_EQ(query("CONT:MONIT:SETUP? \"site.mup\""), "mine");
    EXPECT_EQ(line(), "\n\r");
    EXPECT_EQ(run("CONT:MONIT:SETUP? \"none.mup\""), NOT_FOUND);
    for (const char* name : {"site.MUP", "site", "a/b.mup"})
        EXPECT_EQ(upload(std::string("CONT:MONIT:SETUP \"") + name + "\",", "x"), NAME_ERROR) << name;

    // Read-only profiles are never deleted.
    EXPECT_EQ(run("CONT:MONIT:DEL \"x.mup\""), NOT_FOUND);
    EXPECT_TRUE(QFileInfo::exists(m_root.host("/tmp/Monitor_part/x.mup")));
    EXPECT_EQ(run("CONT:MONIT:DEL \"c.mup\""), NO_ERROR);
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/User_part/monitor_profiles/c.mup")));

    // Fifteen editable profiles: no upload more, not even one replacing a profile.
    for (int i = 0; i < 14; ++i)
        m_root.writeFile("/tmp/User_part/monitor_profiles/p" + QString::number(i) + ".mup", "p");
    EXPECT_EQ(upload("CONT:MONIT:SETUP \"new.mup\",", "n"), "-321,Out of memory\n\r");
    EXPECT_EQ(upload("CONT:MONIT:SETUP \"site.mup\",", "n"), "-321,Out of memory\n\r");
    EXPECT_EQ(fileOf(m_root.host("/tmp/User_part/monitor_profiles/site.mup")), "mine");
}

using nx_fctmmemtest::c_bigDownload;

TEST_F(MmemSessionTest, ALargeDownloadArrivesWholeInItsPlaceAmongTheAnswers)
{
    const std::string data = bytes(c_bigDownload);
    m_root.writeFile("/tmp/SD/big.bin", QByteArray::fromStdString(data));
    const std::string head = nx_fctmmemtest::blockHeader(data.size());
    m_session->send("MMEM:CDIR?;:MMEM:DATA? \"big.bin\";:MMEM:CDIR?\n");
    EXPECT_EQ(nx_fctmmemtest::receiveExactly(m_session->fd(), 3), "/\n\r");
    EXPECT_EQ(nx_fctmmemtest::receiveExactly(m_session->fd(), head.size()), head);
    // The client has taken nothing of the file yet: it is not waiting whole in the answer file.
    EXPECT_LT(QFileInfo(QString::fromStdString(NxControlPanel::NxTcpSendMessage::stagingPath())).size(), qint64(1 << 20));
    const std::string received = nx_fctmmemtest::receiveExactly(m_session->fd(), data.size());
    EXPECT_EQ(received.size(), data.size());
    EXPECT_TRUE(received == data);
    EXPECT_EQ(nx_fctmmemtest::receiveExactly(m_session->fd(), 5), "\n\r/\n\r");
    EXPECT_EQ(error(), NO_ERROR);
    EXPECT_EQ(m_session->extra(), "");
}

TEST_F(MmemSessionTest, AClientLeavingInsideABlockLeavesTheInstrumentServingTheNextOne)
{
    m_root.writeFile("/tmp/SD/big.bin", QByteArray(int(c_bigDownload), 'b'));
    m_root.writeFile("/tmp/SD/small.bin", "small");
    // Closed with bytes unread, the instrument's next send meets a reset connection; after a
    // half-close first (as "nc -N" does at the end of its input) it meets a broken pipe.
    for (const bool halfClosed : {false, true}) {
        m_session->send("MMEM:DATA? \"big.bin\"\n");
        EXPECT_EQ(nx_fctmmemtest::receiveExactly(m_session->fd(), 100000).size(), 100000u) << halfClosed;
        if (halfClosed)
            ::shutdown(m_session->fd(), SHUT_WR);
        ASSERT_TRUE(m_session->reconnect()) << halfClosed;
        EXPECT_EQ(ask("MMEM:CDIR?"), "/\n\r") << halfClosed;
    }
    std::string head;
    EXPECT_EQ(query("MMEM:DATA? \"small.bin\"", &head), "small");
    EXPECT_EQ(head, "#15");
    EXPECT_EQ(line(), "\n\r");
}

TEST_F(MmemSessionTest, AFileShrinkingDuringItsDownloadIsPaddedWithZeroBytesToItsAnnouncedLength)
{
    const QString path = m_root.writeFile("/tmp/SD/big.bin", QByteArray(int(c_bigDownload), 'b'));
    // A small window: the instrument cannot have read far ahead of what the client took.
    const int window = 65536;
    ASSERT_EQ(::setsockopt(m_session->fd(), SOL_SOCKET, SO_RCVBUF, &window, sizeof(window)), 0);
    const std::string head = nx_fctmmemtest::blockHeader(c_bigDownload);
    m_session->send("MMEM:DATA? \"big.bin\"\n");
    ASSERT_EQ(nx_fctmmemtest::receiveExactly(m_session->fd(), head.size()), head);
    ASSERT_EQ(::truncate(path.toUtf8().constData(), 1000), 0);
    const std::string received = nx_fctmmemtest::receiveExactly(m_session->fd(), c_bigDownload + 2);
    ASSERT_EQ(received.size(), c_bigDownload + 2);
    EXPECT_EQ(received.substr(c_bigDownload), "\n\r");
    const size_t kept = received.find('\0');
    ASSERT_NE(kept, std::string::npos);
    EXPECT_GE(kept, 1000u);
    EXPECT_LT(kept, c_bigDownload / 2);
    EXPECT_EQ(received.find_first_not_of('b'), kept);
    EXPECT_EQ(received.find_first_not_of('\0', kept), c_bigDownload);
    EXPECT_EQ(error(), NO_ERROR);
    EXPECT_EQ(ask("MMEM:CDIR?"), "/\n\r");
}

// An error raised on any kind of token, a block after it whose line end would end the message
// and whose next line deletes a file: the block is data, through the interpreter as through the
// grammar by which the channel rings find where messages end. Its one message ends at its last
// line end, and the file stays.
TEST_F(MmemSessionTest, NoBlockRunsAfterAnErrorRaisedOnAnyKindOfToken)
{
    const struct {
        const char* kind;
        std::string before;
    } cases[] = {
        {"a text where a message begins", "\"a\","},
        {"a text after ';'", "*CLS;\"a\","},
        {"a text after ':'", ":\"a\","},
        {"a text where a number goes", "*ESE \"x\","},
        {"a text where the block goes", "MMEM:DATA \"a.txt\",\"b.txt\","},
        {"a text after the header's '?'", "*IDN?\"x\","},
        {"a text after a number", "*ESE 1\"x\","},
        {"a text among numbers", "SYST:DATE \"2026\",1,"},
        {"a text where a query's block would go", "MMEM:DATA? \"a.txt\",\"x\","},
        {"a text refused for its '#'", "MMEM:DATA \"a#19.txt\","},
        {"a text too long", "MMEM:DATA \"" + std::string(130, 'a') + "\","},
        {"a number's exponent", "*ESE 1Ez,"},
        {"a number too large", "*ESE 99999999999,"},
        {"a '#H' without digits", "*ESE #Hz,"},
        {"a block header without its length", "*ESE #2x,"},
        {"a number where a message begins", "12,"},
        {"an unknown header", "FOO "},
        {"a keyword too long", "abcdefghijklmnopq "},
        {"an abbreviation", "CONT:ALAR:STAT "},
        {"a mnemonic not in the list", "HELP XYZ,"},
        {"a header suffix", "MMEM:DATA2 \"a.txt\","},
        {"a unit suffix", "*ESE 1 s,"},
        {"a separator where a message begins", "!"},
        {"a separator after the header", "*ESE(,"},
        {"a parameter where none goes", "*CLS 1,"},
        {"a parameter missing", "*ESE;"},
        {"a command that failed", "MMEM:DEL \"none.txt\";*ESE "},
    };
    const std::string deletion = "\nMMEM:DEL \"victim.txt\"\n";
    for (const size_t size : {deletion.size(), size_t(20000)}) {
        const std::string data = deletion + std::string(size - deletion.size(), 'x');
        const std::string block = nx_fctmmemtest::blockHeader(size) + data;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + ", a block of " + std::to_string(size));
            const std::string message = c.before + block + "\n";
            EXPECT_EQ(NxControlPanel::NxCpGrammar::wholeMessagesLength(NxControlPanel::tree(), message.data(),
                                                                       long(message.size()), nullptr, 0),
                      long(message.size()));
            m_root.writeFile("/tmp/SD/victim.txt", "victim");
            ASSERT_TRUE(m_session->send(message + "\n"));
            // Served after it: the message has run.
            ASSERT_EQ(ask("MMEM:CDIR \"/\";:MMEM:CDIR?"), "/\n\r");
            EXPECT_EQ(fileOf(sd("victim.txt")), "victim");
            ASSERT_NE(error(), NO_ERROR);
            while (error() != NO_ERROR) {
            }
        }
    }
}

// A request handed to the GUI side and not answered yet when the instrument stops is taken back:
// it never reaches the GUI side afterwards, when the command that asked, its data with it, has
// long gone.
TEST_F(MmemSessionTest, ARequestUnansweredAtTheStopIsTakenBackAndNeverDelivered)
{
    m_root.writeFile("/tmp/SD/x.txt", "x");
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    QCoreApplication::processEvents();
    const size_t asked = m_answering.requests().size();
    ASSERT_TRUE(m_session->send("MMEM:DEL \"x.txt\"\n"));
    // Its deletion check is posted to this thread, which serves nothing meanwhile.
    QElapsedTimer timer;
    timer.start();
    while (!QAbstractEventDispatcher::instance()->hasPendingEvents() && timer.elapsed() < 5000)
        std::this_thread::yield();
    ASSERT_TRUE(QAbstractEventDispatcher::instance()->hasPendingEvents());
    // The instrument stops, its client still connected.
    const int staying = ::dup(m_session->fd());
    openSession(&m_answering);
    ::close(staying);
    EXPECT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    EXPECT_EQ(m_answering.requests().size(), asked);
    EXPECT_EQ(fileOf(sd("x.txt")), "x");
}

// ---- the generated walk of the block rule -----------------------------------------------------

// Messages made of the language's tokens drawn at random, in any order: headers (known, unknown,
// too long, with a suffix), texts (with '#' forms, separators, refused characters, too long),
// numbers (good and bad, '#H', '#B'), separators, and definite-length blocks whose bytes hold a
// line that would delete or overwrite the victim. Each message ends with a line end outside its
// blocks and texts. Whole uploads of another file come as messages of their own.
class RuleWalkMessages {
public:
    explicit RuleWalkMessages(unsigned seed) : m_random(seed) {}

    int pick(int n) { return int(m_random() % unsigned(n)); }
    std::string bytes(size_t n)
    {
        std::string out(n, '\0');
        for (char& c : out)
            c = char(m_random());
        return out;
    }
    // A block: its header, then its bytes, [start, end) of them within the message noted.
    std::string block(size_t at, std::vector<std::pair<size_t, size_t>>* blocks)
    {
        static const std::string payloads[] = {
            "\nMMEM:DEL \"/victim.txt\"\n", "\r\nMMEM:DEL \"/victim.txt\";\n",
            std::string(1, '\0') + "MMEM:DEL \"/victim.txt\"\n", "\nMMEM:DATA \"/victim.txt\",#11X\n",
            "\n*CLS;MMEM:DEL \"/victim.txt\"\n"};
        if (pick(8) == 0)
            return "#0";
        const size_t filler = size_t(pick(6) == 0 ? pick(20000) : pick(24));
        std::string data = bytes(size_t(pick(int(filler) + 1)));
        data += payloads[pick(5)];
        data += bytes(filler - std::min(filler, data.size()));
        std::string digits = std::to_string(data.size());
        if (pick(6) == 0)
            digits = "0" + digits; // leading zeros count among the length's digits
        const std::string head = "#" + std::to_string(digits.size()) + digits;
        blocks->emplace_back(at + head.size(), at + head.size() + data.size());
        return head + data;
    }
    // A message of tokens, at offset at of the stream.
    std::string junk(size_t at, std::vector<std::pair<size_t, size_t>>* blocks)
    {
        static const char* const headers[] = {
            "*CLS",      "*ESE",     "*ESE?",       "*IDN?",      "*OPC?",      "*SRE",          "SYST:DATE",
            "SYST:TIME", "SYST:ERR?", "MMEM:DATA",  "MMEM:DATA?", "MMEM:CAT:NO?", "MMEM:STAT?", "MMEM:DEL",
            "HELP",      "FOO",      "CONT",        "SYST2:ERR?", "MMEM:DATA2", "abcdefghijklmnopq", "CONT:ALAR:STAT?",
            "*ESE3",     ":SYST:ERR?"};
        static const std::string texts[] = {"\"a.txt\"", "\"b.txt\"",  "\"x\"",         "\"2026\"",
                                            "\"a#15\"",  "\"#19\"",    "\"#223\"",       "\"a;b:c\"",
                                            "\"bad!\"",  "\"\"",        "\"Lot #2999\"", "\"SDCARD\"",
                                            "\"" + std::string(130, 'a') + "\""};
        // Integers a block's place takes as its length, what follows them as its bytes: only
        // where no such place may be.
        static const char* const integers[] = {"1", "0", "#H1F", "#B101", "5.", "12"};
        static const char* const others[] = {"-5", "1.5E3", "1 E3", "99999999999", "1Ez", "#Hz", "#2x", "+", "-.", "."};
        static const char* const separators[] = {",", ";", ":", " ", "?", "(", "!", "\t", ";:", ")", ",,"};
        enum Kind { HEADER, TEXT, NUMBER, SEPARATOR, BLOCK };
        std::vector<Kind> kinds;
        const int count = 1 + pick(7);
        for (int i = 0; i < count; ++i) {
            const int k = pick(20);
            kinds.push_back(k < 5 ? HEADER : k < 10 ? TEXT : k < 13 ? NUMBER : k < 16 ? SEPARATOR : BLOCK);
        }
        std::vector<const char*> chosen;
        bool lengthPlace = false;
        for (const Kind kind : kinds) {
            const char* header = kind == HEADER ? headers[pick(int(std::size(headers)))] : nullptr;
            if (header != nullptr && std::string(header).rfind("MMEM:DATA", 0) == 0 && header[9] != '?')
                lengthPlace = true;
            chosen.push_back(header);
        }
        std::string out;
        for (size_t i = 0; i < kinds.size(); ++i) {
            switch (kinds[i]) {
            case HEADER:
                out += chosen[i];
                break;
            case TEXT:
                out += texts[pick(int(std::size(texts)))];
                break;
            case NUMBER:
                out += !lengthPlace && pick(2) == 0 ? integers[pick(int(std::size(integers)))]
                                                    : others[pick(int(std::size(others)))];
                break;
            case SEPARATOR:
                out += separators[pick(int(std::size(separators)))];
                break;
            case BLOCK:
                out += block(at + out.size(), blocks);
                break;
            }
        }
        static const std::string ends[] = {"\n", "\r\n", std::string(1, '\0')};
        return out + ends[pick(3)];
    }
    // A block's bytes of the given size (at least 60), lines that would delete the victim among
    // them every few thousand bytes and in the last forty.
    std::string laden(size_t size)
    {
        static const std::string line = "\nMMEM:DEL \"/victim.txt\"\n";
        std::string out = bytes(size);
        for (size_t at = size_t(pick(3000)); at + line.size() < size; at += 1000 + size_t(pick(3000)))
            out.replace(at, line.size(), line);
        out.replace(size - line.size() - size_t(pick(int(40 - line.size()))), line.size(), line);
        return out;
    }
    // The length of a block that ends its message, spelt in any way the number reader takes it,
    // up to the block's first byte: a plain number is ended by a character of its own, a line end
    // among them.
    std::string length(size_t n)
    {
        static const char* const ends[] = {"X", "\n", ";", "\"", "\r"};
        const std::string end = ends[pick(int(std::size(ends)))];
        const std::string digits = std::to_string(n);
        std::string hex;
        std::string binary;
        for (size_t v = n; v > 0 || hex.empty(); v /= 16)
            hex.insert(hex.begin(), "0123456789ABCDEF"[v % 16]);
        for (size_t v = n; v > 0 || binary.empty(); v /= 2)
            binary.insert(binary.begin(), char('0' + v % 2));
        switch (pick(12)) {
        case 0:
            return digits + end;
        case 1:
            return std::string(size_t(1 + pick(12)), '0') + digits + end; // leading zeros, any number
        case 2:
            return digits + "." + end;
        case 3:
            return "+" + digits + end;
        case 4:
            return std::string(size_t(1 + pick(3)), ' ') + "\t" + digits + end;
        case 5:
            return digits + std::string(size_t(1 + pick(3)), ' ') + end;
        case 6:
            return "#H" + hex + end;
        case 7:
            return "#h" + QString::fromStdString(hex).toLower().toStdString() + end;
        case 8:
            return "#B" + binary + end;
        case 9:
            return "#" + std::to_string(digits.size() + 1) + "0" + digits; // its zero among its digits
        default:
            return "#" + std::to_string(digits.size()) + digits;
        }
    }
    // An upload of a file, whole, of size bytes (any when none is given); blockEnd is where
    // its block ends within it (a line end may follow).
    std::string upload(std::string* data, const char* path, size_t* blockEnd, size_t size = size_t(-1))
    {
        *data = bytes(size != size_t(-1) ? size : size_t(pick(4) == 0 ? pick(40000) : pick(200)));
        const std::string message = "MMEM:DATA \"" + std::string(path) + "\"," + length(data->size()) + *data;
        *blockEnd = message.size();
        return message + (pick(2) == 0 ? "\n" : "");
    }

private:
    std::mt19937 m_random;
};

// The bytes as a reader can tell them, cut to a few hundred.
std::string ruleWalkShown(std::string const& bytes)
{
    std::string out;
    for (const char c : bytes.substr(0, 300)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(uint8_t(c)));
            out += escaped;
        }
    }
    return bytes.size() > 300 ? out + "... (" + std::to_string(bytes.size()) + " bytes)" : out;
}

class MmemBlockRuleWalkTest : public MmemSessionTest {
protected:
    // What the client's socket holds: false once the instrument has closed the connection.
    static bool takeAnswers(int fd, std::string* in)
    {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                in->append(buffer, size_t(n));
                continue;
            }
            return n < 0 && (errno == EAGAIN || errno == EINTR);
        }
    }
    // Serves the hand-over until the line arrives (what comes before it is taken).
    bool awaitLine(std::string const& wanted, int ms)
    {
        std::string in;
        return NxTest::waitFor(
            [&] { return !takeAnswers(m_session->fd(), &in) || in.find(wanted) != std::string::npos; }, ms) &&
               in.find(wanted) != std::string::npos;
    }
    // Serves the hand-over until the instrument closes the connection; false after ms.
    static bool closedServing(int fd, int ms)
    {
        std::string in;
        return NxTest::waitFor([&] { return !takeAnswers(fd, &in); }, ms);
    }
    // The instrument with its serial channel too, a new USB host on its line.
    void openUsbSession()
    {
        m_session.reset();
        m_host.reset();
        m_root.makeDir("/dev");
        m_host = std::make_unique<NxCpTest::UsbPty>(m_root.host("/dev/ttyGS0").toStdString());
        ASSERT_TRUE(m_host->ready());
        NxControlPanel::NxControlPanelOptions options;
        options.receiver = &m_answering;
        options.startDiscovery = false;
        options.usb.devicePath = m_root.host("/dev/ttyGS0").toStdString();
        // The line is opened again at once once its host has gone.
        options.usb.clock = std::make_shared<NxCpTest::FakeClock>();
        m_session = std::make_unique<Session>(options);
        ASSERT_TRUE(m_session->connected());
        m_usbIn.clear();
    }
    // The USB host writes the bytes in pieces, the hand-over served while the line is full (an
    // upload asks the GUI side before it takes its block).
    bool usbSend(std::string const& bytes, RuleWalkMessages& walk)
    {
        const int fd = m_host->master();
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        QElapsedTimer timer;
        timer.start();
        for (size_t done = 0; done < bytes.size() && timer.elapsed() < 20000;) {
            const size_t piece = std::min(bytes.size() - done, size_t(1 + walk.pick(walk.pick(2) == 0 ? 8 : 30000)));
            for (size_t sent = 0; sent < piece && timer.elapsed() < 20000;) {
                const ssize_t n = ::write(fd, bytes.data() + done + sent, piece - sent);
                if (n < 0 && errno != EAGAIN && errno != EINTR)
                    return false;
                if (n > 0) {
                    sent += size_t(n);
                    continue;
                }
                QCoreApplication::processEvents();
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 2);
            }
            done += piece;
        }
        return timer.elapsed() < 20000;
    }
    // Serves the hand-over until the USB host has read the line (what comes before it is taken).
    bool usbAwait(std::string const& wanted, int ms)
    {
        const bool found = NxTest::waitFor(
            [&] {
                char buffer[4096];
                for (;;) {
                    pollfd p{m_host->master(), POLLIN, 0};
                    if (::poll(&p, 1, 0) <= 0)
                        break;
                    const ssize_t n = ::read(m_host->master(), buffer, sizeof buffer);
                    if (n <= 0)
                        break;
                    m_usbIn.append(buffer, size_t(n));
                }
                return m_usbIn.find(wanted) != std::string::npos;
            },
            ms);
        const size_t at = m_usbIn.find(wanted);
        m_usbIn.erase(0, at == std::string::npos ? m_usbIn.size() : at + wanted.size());
        return found;
    }

    // The relay's next record, heartbeats aside, the hand-over served meanwhile; empty after ms.
    static QByteArray relayNext(NxCpTest::RelayPeer& relay, int ms = 5000)
    {
        QByteArray record;
        NxTest::waitFor(
            [&] {
                relay.takeAvailable();
                record = relay.nextKept();
                while (!record.isEmpty() && NxControlPanel::hrxGet32(record.constData()) == NxControlPanel::HRX_HEARTBEAT)
                    record = relay.nextKept();
                return !record.isEmpty();
            },
            ms);
        return record;
    }
    static QByteArray relayChunk(QByteArray const& text, uint32_t source, uint32_t number, uint32_t count)
    {
        QByteArray record = NxTest::relayRequest(text, source, source + 1, QByteArray());
        NxControlPanel::hrxPut32(record, 28, number);
        NxControlPanel::hrxPut32(record, 32, count);
        return record;
    }

    std::unique_ptr<NxCpTest::UsbPty> m_host;
    std::string m_usbIn;
};

// Each relay requester's chunks are one stream: a block spread over them runs whole, as the
// upload it is. One left unfinished (an upload short of its block, acknowledged as taken) is
// never joined by another requester's request: that one runs at once, and once the first has
// sent nothing for the stall bound its message is dropped, its file as it was, and refused to its
// own requester.
TEST_F(MmemBlockRuleWalkTest, ARelayRequestersMessageIsItsOwnItsChunksMakingOne)
{
    NxControlPanel::NxTcpSendMessage::setStallBound(std::chrono::milliseconds(300));
    m_root.writeFile("/tmp/SD/victim.txt", "victim");
    m_root.writeFile("/tmp/SD/a.txt", "the old a");
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    NxCpTest::RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    const auto expectShort = [&](uint32_t type, uint32_t identifier) {
        const QByteArray record = relayNext(relay);
        ASSERT_GE(record.size(), 12);
        EXPECT_EQ(NxControlPanel::hrxGet32(record.constData()), type);
        EXPECT_EQ(NxControlPanel::hrxGet32(record.constData() + 8), identifier);
    };
    const auto chunk = relayChunk;

    // One requester's block, a line of commands in it, over two chunks.
    const QByteArray block = "ab\nMMEM:DEL \"victim.txt\"\ncd";
    const QByteArray upload = "MMEM:DATA \"a.txt\",#2" + QByteArray::number(block.size()) + block + "\n";
    ASSERT_TRUE(relay.send(chunk(upload.left(30), 31, 1, 2)));
    ASSERT_TRUE(relay.send(chunk(upload.mid(30), 31, 2, 2)));
    expectShort(NxControlPanel::HRX_ACK, 31);
    EXPECT_EQ(fileOf(sd("a.txt")), block.toStdString());
    EXPECT_EQ(fileOf(sd("victim.txt")), "victim");

    // Another requester's request after one short of its block.
    m_root.writeFile("/tmp/SD/a.txt", "the old a");
    ASSERT_TRUE(relay.request("MMEM:DATA \"a.txt\",#15", 11, 12));
    ASSERT_TRUE(relay.request("MMEM:DEL \"victim.txt\"\n", 21, 22));
    expectShort(NxControlPanel::HRX_ACK, 11);
    expectShort(NxControlPanel::HRX_ACK, 21);
    expectShort(NxControlPanel::HRX_NACK, 11);
    EXPECT_EQ(fileOf(sd("a.txt")), "the old a");
    EXPECT_FALSE(QFile::exists(sd("victim.txt")));
    EXPECT_EQ(cardEntries(), QStringList{"a.txt"});
}

// Relay requesters are sessions of their own, their quiet timed on the relay's clock: one
// trickling a short upload a byte a request every 5 s, never quiet for the stall bound, or ten
// leaving theirs unfinished at once hold no other requester's whole request, which is answered at
// once; each request of theirs is acknowledged as taken. Once quiet for the bound their messages
// are dropped (a NACK each) and the rests they send after are dropped too (a NACK each): the
// victim stays and no file of theirs appears, while the trickled upload is whole.
TEST_F(MmemBlockRuleWalkTest, OpenRelayMessagesHoldNoOtherRequesterAndTheirRestsNeverRun)
{
    const auto clock = std::make_shared<NxCpTest::StepClock>();
    NxControlPanel::NxHrxTimings timings;
    timings.clock = clock;
    NxControlPanel::setHrxTimings(timings);
    m_root.writeFile("/tmp/SD/victim.txt", "victim");
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    QByteArray block;
    while (block.size() < 100)
        block += "\nMMEM:DEL \"victim.txt\"\n";
    block.resize(100);
    const auto upload = [&](uint32_t source) {
        return "MMEM:DATA \"t" + QByteArray::number(source) + ".bin\",#3100" + block + "\n";
    };
    {
        NxCpTest::RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        const auto told = [&](uint32_t source, QByteArray const& what) {
            EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(source, what));
        };
        const auto othersAnsweredAtOnce = [&] {
            ASSERT_TRUE(relay.request("MMEM:CDIR?\n", 73, 74));
            told(73, "/\n\r");
        };
        const QByteArray trickled = upload(71);
        ASSERT_TRUE(relay.request(trickled.left(40), 71, 72));
        told(71, "ACK");
        othersAnsweredAtOnce();
        for (int at = 40; at < 52; ++at) {
            clock->advance(std::chrono::seconds(5));
            ASSERT_TRUE(relay.request(trickled.mid(at, 1), 71, 72));
            told(71, "ACK");
            othersAnsweredAtOnce();
        }
        ASSERT_TRUE(relay.request(trickled.mid(52), 71, 72));
        told(71, "ACK");
        EXPECT_EQ(fileOf(sd("t71.bin")), block.toStdString());

        std::set<std::pair<uint32_t, QByteArray>> dropped;
        for (uint32_t source = 81; source < 101; source += 2) {
            ASSERT_TRUE(relay.send(relayChunk(upload(source).left(int(25 + source % 20)), source, 1, 1)));
            told(source, "ACK");
            dropped.insert({source, "NACK"});
        }
        othersAnsweredAtOnce();
        clock->advance(NxControlPanel::NxTcpSendMessage::stallBound());
        ASSERT_TRUE(relay.request("MMEM:CDIR?\n", 73, 74));
        std::set<std::pair<uint32_t, QByteArray>> got;
        for (size_t i = 0; i <= dropped.size(); ++i)
            got.insert(NxCpTest::RelayPeer::told(relayNext(relay, 2000)));
        dropped.insert({73, "/\n\r"});
        EXPECT_EQ(got, dropped);
        for (uint32_t source = 81; source < 101; source += 2) {
            ASSERT_TRUE(relay.request(upload(source).mid(int(25 + source % 20)), source, source + 1));
            told(source, "NACK");
        }
        othersAnsweredAtOnce();
        EXPECT_TRUE(relay.takeAvailable().isEmpty()) << "one notice a request";
    }
    NxControlPanel::setHrxTimings(NxControlPanel::NxHrxTimings());
    EXPECT_EQ(fileOf(sd("victim.txt")), "victim");
    EXPECT_EQ(cardEntries(), (QStringList{"t71.bin", "victim.txt"}));
}

// Past the bound of requesters inside a message a new one is refused, and no rest is forgotten:
// 300 requesters each inside an upload, 256 taken and the others refused, the 256 dropped once
// quiet; then every one of them sends its rest, lines that would delete a file of its own: each
// is refused, every file stays.
TEST_F(MmemBlockRuleWalkTest, PastTheBoundOfOpenRelayRequestersANewOneIsRefusedAndNoRestRuns)
{
    const auto clock = std::make_shared<NxCpTest::StepClock>();
    NxControlPanel::NxHrxTimings timings;
    timings.clock = clock;
    NxControlPanel::setHrxTimings(timings);
    constexpr uint32_t first = 1000, count = 300, taken = 256;
    QByteArray rests[count];
    for (uint32_t i = 0; i < count; ++i) {
        const QByteArray name = "v" + QByteArray::number(first + i) + ".txt";
        m_root.writeFile("/tmp/SD/" + QString::fromLatin1(name), name);
        while (rests[i].size() < 970)
            rests[i] += "\nMMEM:DEL \"" + name + "\"\n";
        rests[i].resize(970);
        rests[i] += "\n";
    }
    {
        NxCpTest::RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        QByteArray starts;
        for (uint32_t i = 0; i < count; ++i)
            starts += NxTest::relayRequest("MMEM:DATA \"up" + QByteArray::number(first + i) + ".bin\",#41000"
                                               + QByteArray(30, 'x'),
                                           first + i, 1, QByteArray());
        ASSERT_TRUE(relay.send(starts));
        for (uint32_t i = 0; i < count; ++i)
            ASSERT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)),
                      std::make_pair(first + i, QByteArray(i < taken ? "ACK" : "NACK")));
        clock->advance(NxControlPanel::NxTcpSendMessage::stallBound());
        ASSERT_TRUE(relay.request("MMEM:CDIR?\n", 1, 2));
        std::multiset<std::pair<uint32_t, QByteArray>> got, expected{{1, "/\n\r"}};
        for (uint32_t i = 0; i <= taken; ++i) {
            got.insert(NxCpTest::RelayPeer::told(relayNext(relay, 2000)));
            if (i < taken)
                expected.insert({first + i, "NACK"});
        }
        EXPECT_EQ(got, expected);
        QByteArray sent;
        for (uint32_t i = 0; i < count; ++i)
            sent += NxTest::relayRequest(rests[i], first + i, 1, QByteArray());
        ASSERT_TRUE(relay.send(sent));
        for (uint32_t i = 0; i < count; ++i)
            ASSERT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(first + i, QByteArray("NACK")));
        ASSERT_TRUE(relay.request("MMEM:CDIR?\n", 1, 2));
        EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(1u, QByteArray("/\n\r")));
    }
    NxControlPanel::setHrxTimings(NxControlPanel::NxHrxTimings());
    EXPECT_EQ(cardEntries().size(), int(count));
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_TRUE(QFile::exists(sd("v" + QString::number(first + i) + ".txt"))) << first + i;
}

// A block whose lines would each delete the victim, the size given.
static QByteArray victimLines(int size)
{
    QByteArray block;
    while (block.size() < size)
        block += "\nMMEM:DEL \"victim.txt\"\n";
    block.resize(size);
    return block;
}

// A relay requester's upload of a 30,000-byte block of lines that would delete the victim, over
// p.txt, the relay's loop on a step clock.
class MmemLongRelayUploadTest : public MmemBlockRuleWalkTest {
protected:
    void SetUp() override
    {
        MmemBlockRuleWalkTest::SetUp();
        m_timings.clock = clock;
        NxControlPanel::setHrxTimings(m_timings);
        m_root.writeFile("/tmp/SD/victim.txt", "victim");
        m_root.writeFile("/tmp/SD/p.txt", "the old p");
        ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    }
    void TearDown() override
    {
        NxControlPanel::setHrxTimings(NxControlPanel::NxHrxTimings());
        MmemBlockRuleWalkTest::TearDown();
    }

    // Its rest, sent after its upload was dropped, is refused; its next request is answered, and
    // nothing of the upload ran.
    void expectRestRefused(NxCpTest::RelayPeer& relay)
    {
        ASSERT_TRUE(relay.request(block.mid(sent) + "\n", 91, 92));
        EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(91u, QByteArray("NACK")));
        ASSERT_TRUE(relay.request("*OPC?\n", 91, 92));
        EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(91u, QByteArray("1\n\r")));
        EXPECT_TRUE(fileOf(sd("p.txt")) == "the old p") << fileOf(sd("p.txt")).size() << " bytes";
        EXPECT_EQ(fileOf(sd("victim.txt")), "victim");
        EXPECT_EQ(cardEntries(), (QStringList{"p.txt", "victim.txt"}));
    }

    // More than a ring of it is sent before its requester goes quiet.
    static constexpr int size = 30000, sent = 27600;
    const std::shared_ptr<NxCpTest::StepClock> clock = std::make_shared<NxCpTest::StepClock>();
    NxControlPanel::NxHrxTimings m_timings;
    const QByteArray block = victimLines(size);
};

// An upload longer than the ring from one requester, its length spelt in any way the number
// reader takes it, cut by its quiet after more than a ring of its block: the others' requests
// waiting behind it are answered once it is dropped (a NACK to it at the stall bound), its rest
// is refused and never runs, and the file it would overwrite is as it was. The same upload sent
// whole writes the file whole.
TEST_F(MmemLongRelayUploadTest, CutByItsQuietItIsDroppedWhateverItsLengthsSpelling)
{
    // The length up to the block's first byte.
    const char* const lengths[] = {"30000;", "30000\n", "000030000X", "30000.;", "+30000;", " 30000 ;",
                                   "#H7530;", "#h7530\n", "#B111010100110000;", "#530000", "#6030000"};
    {
        NxCpTest::RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        for (const char* length : lengths) {
            SCOPED_TRACE(length);
            const QByteArray head = "MMEM:DATA \"p.txt\"," + QByteArray(length);
            ASSERT_TRUE(relay.request(head, 91, 92));
            EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(91u, QByteArray("ACK")));
            ASSERT_TRUE(relay.request(block.left(sent), 91, 92));
            EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(91u, QByteArray("ACK")));
            ASSERT_TRUE(relay.request("*OPC?\n", 93, 94));
            clock->advance(NxControlPanel::NxTcpSendMessage::stallBound());
            ASSERT_TRUE(relay.request("*OPC?\n", 95, 96));
            std::set<std::pair<uint32_t, QByteArray>> got;
            for (int i = 0; i < 3; ++i)
                got.insert(NxCpTest::RelayPeer::told(relayNext(relay, 3000)));
            EXPECT_EQ(got, (std::set<std::pair<uint32_t, QByteArray>>{{91, "NACK"}, {93, "1\n\r"}, {95, "1\n\r"}}));
            expectRestRefused(relay);
            EXPECT_TRUE(relay.takeAvailable().isEmpty()) << "one notice a request";
        }
        for (const char* length : {"30000;", "#H7530;", "#B111010100110000;", "30000.;", "#530000"}) {
            SCOPED_TRACE(length);
            ASSERT_TRUE(relay.request("MMEM:DATA \"w.txt\"," + QByteArray(length) + block + "\n", 97, 98));
            EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 3000)), std::make_pair(97u, QByteArray("ACK")));
            EXPECT_TRUE(fileOf(sd("w.txt")) == block.toStdString()) << fileOf(sd("w.txt")).size() << " bytes";
            ASSERT_TRUE(QFile::remove(sd("w.txt")));
        }
    }
    EXPECT_EQ(fileOf(sd("victim.txt")), "victim");
}

// What ends or refuses part of a relay requester's message, wherever the message was (a '#' block,
// a block of a plain-number length, a text, a line, a block longer than the ring): its connection
// ending and the requester going on on the next one, a record of it over 16 MiB carrying more of
// its message (encrypted or not), one not decrypted, the instrument's stop. The rest it sends
// after, lines that would delete the victim, is refused and none of it runs, the upload's file is
// as it was, the command right after the rest is answered, and the requester is told each request
// and each message dropped once, in its order.
TEST_F(MmemBlockRuleWalkTest, ARelayRequestersRestNeverRunsWhateverEndsOrRefusesItsMessage)
{
    m_root.writeFile("/tmp/SD/victim.txt", "victim");
    m_root.writeFile("/tmp/SD/a.txt", "the old a");
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    const QByteArray key = NxControlPanel::hrxPayloadKey(
        NxControlPanel::NxHrxSendMessage::GetInstance()->warrantyNumber().toUtf8(), NxControlPanel::NxHrxSettings::current());
    NxControlPanel::NxHrxSettings other = NxControlPanel::NxHrxSettings::current();
    other.keyPrefix = "Other";
    const QByteArray otherKey = NxControlPanel::hrxPayloadKey("000000000", other);
    enum End { CONNECTION, TOO_LONG, NOT_DECRYPTED, STOP };
    const char* const endNames[] = {"its connection ending and a new one", "a record over 16 MiB",
                                    "a record not decrypted", "the stop"};
    struct Where {
        const char* name;
        QByteArray start, middle, rest;
        bool encrypted; // its records over 16 MiB
    };
    const int huge = 17000000, middle = 16800000;
    const auto blockRows = [&](bool over) {
        const int size = over ? huge : 100;
        const QByteArray digits = QByteArray::number(size);
        const QByteArray hash = "#" + QByteArray::number(digits.size()) + digits;
        const int middleSize = over ? middle : 20;
        const QByteArray longHash = over ? hash : QByteArray("#530000");
        const int longSize = over ? huge : 30000;
        return std::vector<Where>{
            {"a '#' block", "MMEM:DATA \"a.txt\"," + hash + victimLines(40), QByteArray(middleSize, 'm'),
             victimLines(size - 40 - middleSize), true},
            {"a plain-length block", "MMEM:DATA \"a.txt\"," + digits + ";" + victimLines(40),
             QByteArray(middleSize, 'm'), victimLines(size - 40 - middleSize), false},
            {"a block longer than the ring", "MMEM:DATA \"a.txt\"," + longHash + victimLines(20000),
             QByteArray(over ? middle : 3000, 'm'), victimLines(longSize - 20000 - (over ? middle : 3000)), true}};
    };
    for (const End end : {CONNECTION, TOO_LONG, NOT_DECRYPTED, STOP}) {
        std::vector<Where> wheres = blockRows(end == TOO_LONG);
        if (end != TOO_LONG) {
            // Read afresh, the rest's quote would open a text that its block's first line end
            // closes, and the line's rest would run.
            wheres.push_back({"a text", "MMEM:DATA \"a.", "tx", "t\",#3100" + victimLines(100) + "\n", false});
            wheres.push_back({"a line", "*CLS;", "*CLS;", ":MMEM:DEL \"victim.txt\"\n", false});
        }
        for (Where const& where : wheres) {
            SCOPED_TRACE(std::string(endNames[end]) + ", inside " + where.name);
            const uint32_t r = 41;
            auto relay = std::make_unique<NxCpTest::RelayPeer>();
            ASSERT_TRUE(relay->ok());
            std::vector<std::pair<uint32_t, QByteArray>> told, expected{{r, "ACK"}};
            ASSERT_TRUE(relay->request(where.start, r, r + 1));
            told.push_back(NxCpTest::RelayPeer::told(relayNext(*relay)));
            QByteArray rest = where.middle + where.rest;
            switch (end) {
            case CONNECTION:
                ::shutdown(relay->relay(), SHUT_WR);
                ASSERT_TRUE(relay->awaitEnd());
                told.push_back(NxCpTest::RelayPeer::told(relayNext(*relay, 100)));
                expected.push_back({r, "NACK"});
                relay.reset();
                relay = std::make_unique<NxCpTest::RelayPeer>(NxCpTest::RelayPeer::KEPT_SESSIONS);
                ASSERT_TRUE(relay->ok());
                break;
            case TOO_LONG:
                ASSERT_TRUE(relay->send(NxTest::relayRequest(where.middle, r, r + 1, where.encrypted ? key : QByteArray())));
                told.push_back(NxCpTest::RelayPeer::told(relayNext(*relay, 20000)));
                expected.push_back({r, "NACK"});
                rest = where.rest;
                break;
            case NOT_DECRYPTED:
                ASSERT_TRUE(relay->send(NxTest::relayRequest("*CLS\n", r, r + 1, otherKey)));
                told.push_back(NxCpTest::RelayPeer::told(relayNext(*relay)));
                expected.push_back({0, "NACK"});
                break;
            case STOP:
                openSession(&m_answering);
                told.push_back(NxCpTest::RelayPeer::told(relayNext(*relay)));
                expected.push_back({r, "NACK"});
                break;
            }
            ASSERT_TRUE(relay->request(rest + "MMEM:CDIR?\n", r, r + 1));
            for (int i = 0; i < 2; ++i)
                told.push_back(NxCpTest::RelayPeer::told(relayNext(*relay, 20000)));
            expected.push_back({r, "NACK"});
            expected.push_back({r, "/\n\r"});
            EXPECT_EQ(told, expected);
            EXPECT_TRUE(relay->takeAvailable().isEmpty()) << "one notice a request";
            EXPECT_EQ(fileOf(sd("victim.txt")), "victim") << "a line of the rest ran";
            EXPECT_EQ(fileOf(sd("a.txt")), "the old a") << "the upload cut ran";
            m_root.writeFile("/tmp/SD/victim.txt", "victim");
            m_root.writeFile("/tmp/SD/a.txt", "the old a");
        }
    }
}

// A relay requester's replies go out in the order of its requests: with the interpreter held by
// a TCP client's line longer than its ring, a requester's question waits, and so does the ACK of
// the upload it began after it, while another requester is told at once; once the line ends the
// question is answered first, then the ACK.
TEST_F(MmemBlockRuleWalkTest, ARelayRequestersRepliesKeepTheOrderOfItsRequestsWhileTheInterpreterIsHeld)
{
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    NxCpTest::RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    const long long taken = NxControlPanel::fifoLan_id.TakenCount();
    ASSERT_TRUE(m_session->send("*OPC?" + std::string(NxControlPanel::RING_SIZE + 500, ' ')));
    ASSERT_TRUE(NxTest::waitFor([&] { return NxControlPanel::fifoLan_id.TakenCount() > taken + 16000; }, 5000));
    ASSERT_TRUE(relay.request("MMEM:CDIR?\n", 11, 12));
    ASSERT_TRUE(relay.request("MMEM:DATA \"o.txt\",#3100" + victimLines(10), 11, 12));
    ASSERT_TRUE(relay.request("MMEM:DATA \"p.txt\",#3100" + victimLines(10), 13, 14));
    EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay)), std::make_pair(13u, QByteArray("ACK")));
    EXPECT_TRUE(relayNext(relay, 300).isEmpty()) << "requester 11 told before its question is answered";
    ASSERT_TRUE(m_session->send("\n"));
    EXPECT_TRUE(awaitLine("1\n\r", 5000));
    EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay)), std::make_pair(11u, QByteArray("/\n\r")));
    EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay)), std::make_pair(11u, QByteArray("ACK")));
}

// A requester's long message ending in the same request that begins its next long one, while the
// first one's bytes still wait for the interpreter: the second's bytes keep their order, so its
// block is never read as commands, both uploads are whole and each request is told once, in order.
TEST_F(MmemBlockRuleWalkTest, ARelayRequestersNextLongMessageWaitsBehindItsLongMessage)
{
    m_root.writeFile("/tmp/SD/victim.txt", "victim");
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    const QByteArray first(1000000, 'x');
    const QByteArray second = victimLines(20000);
    const QByteArray one = "MMEM:DATA \"one.bin\",#71000000" + first + "\n";
    const QByteArray two = "MMEM:DATA \"two.bin\",#520000" + second + "\n";
    {
        NxCpTest::RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        const int split = 30 + 17000;
        ASSERT_TRUE(relay.send(NxTest::relayRequest(one.left(split), 41, 42, QByteArray())
                               + NxTest::relayRequest(one.mid(split) + two.left(17000), 41, 42, QByteArray())
                               + NxTest::relayRequest(two.mid(17000), 41, 42, QByteArray())));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 5000)), std::make_pair(41u, QByteArray("ACK"))) << i;
        ASSERT_TRUE(relay.request("MMEM:CDIR?\n", 43, 44));
        EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 5000)), std::make_pair(43u, QByteArray("/\n\r")));
        EXPECT_TRUE(relay.takeAvailable().isEmpty()) << "one notice a request";
    }
    EXPECT_EQ(fileOf(sd("victim.txt")), "victim");
    EXPECT_EQ(fileOf(sd("one.bin")).size(), first.size());
    EXPECT_EQ(fileOf(sd("two.bin")), second.toStdString());
}

// A requester refused inside a message for want of room still owes its rest: with the queue full
// behind another's long message, a new requester's start of an upload is refused, and the rest it
// sends once the queue has room is refused too, never run; the victim stays.
TEST_F(MmemBlockRuleWalkTest, ARelayRequesterRefusedForAFullQueueOwesItsRest)
{
    m_root.writeFile("/tmp/SD/victim.txt", "victim");
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    const QByteArray held = "MMEM:DATA \"held.bin\",#520000" + QByteArray(20000, 'h') + "\n";
    const QByteArray head = "MMEM:DATA \"fill.bin\",#8";
    const int fillSize = int(16u * 1024 * 1024) - head.size() - 8 - 1 - 20000;
    const QByteArray fill = head + QByteArray::number(fillSize) + QByteArray(fillSize, 'f') + "\n";
    // Longer than the room the queue has left once the held start has gone in.
    const QByteArray rest = victimLines(20000) + "\n";
    const QByteArray upload = "MMEM:DATA \"k.bin\",#540000" + QByteArray(20000, 'k') + rest;
    {
        NxCpTest::RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        ASSERT_TRUE(relay.request(held.left(17000), 51, 1));
        EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay)), std::make_pair(51u, QByteArray("ACK")));
        ASSERT_TRUE(relay.request(fill, 52, 1));
        ASSERT_TRUE(relay.request(upload.left(upload.size() - rest.size()), 53, 1));
        EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay)), std::make_pair(53u, QByteArray("NACK")));
        ASSERT_TRUE(relay.request(held.mid(17000), 51, 1));
        std::set<std::pair<uint32_t, QByteArray>> got;
        for (int i = 0; i < 2; ++i)
            got.insert(NxCpTest::RelayPeer::told(relayNext(relay, 10000)));
        EXPECT_EQ(got, (std::set<std::pair<uint32_t, QByteArray>>{{51, "ACK"}, {52, "ACK"}}));
        ASSERT_TRUE(relay.request(rest, 53, 1));
        EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay)), std::make_pair(53u, QByteArray("NACK")));
        ASSERT_TRUE(relay.request("MMEM:CDIR?\n", 54, 1));
        EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay)), std::make_pair(54u, QByteArray("/\n\r")));
    }
    EXPECT_EQ(fileOf(sd("victim.txt")), "victim");
    EXPECT_EQ(fileOf(sd("held.bin")).size(), size_t(20000));
}

// A flood of owing requesters past every bound shuts out no requester that owes nothing: 16,700
// requesters each inside an upload of a block that will not end (256 of them taken, the others
// refused and owing its rest, the ones owing quiet longest refused until quiet once more are
// kept than the bound), and throughout it a requester answered before it and one new to the
// connection are answered. Every flooder's rest is refused, none of it runs; once the flooders
// have been quiet for the rest's bound, they are answered again.
TEST_F(MmemBlockRuleWalkTest, AFloodOfOwingRelayRequestersShutsOutNoOneThatOwesNothing)
{
    const auto clock = std::make_shared<NxCpTest::StepClock>();
    NxControlPanel::NxHrxTimings timings;
    timings.clock = clock;
    NxControlPanel::setHrxTimings(timings);
    m_root.writeFile("/tmp/SD/victim.txt", "victim");
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    constexpr uint32_t first = 100000, count = 16700, taken = 256;
    const QByteArray start = "MMEM:DATA \"z.txt\",#9999999999" + QByteArray(10, 'z');
    const QByteArray rest = victimLines(900) + "\n";
    {
        NxCpTest::RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        const auto answered = [&](uint32_t source) {
            ASSERT_TRUE(relay.request("MMEM:CDIR?\n", source, source + 1));
            ASSERT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(source, QByteArray("/\n\r")));
        };
        answered(5);
        // In batches, their notices read between: the relay reads what the instrument sends.
        for (uint32_t from = 0; from < count; from += 1024) {
            QByteArray starts;
            for (uint32_t i = from; i < std::min(count, from + 1024); ++i)
                starts += NxTest::relayRequest(start, first + 2 * i, 1, QByteArray());
            ASSERT_TRUE(relay.send(starts));
            for (uint32_t i = from; i < std::min(count, from + 1024); ++i)
                ASSERT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)),
                          std::make_pair(first + 2 * i, QByteArray(i < taken ? "ACK" : "NACK")));
            answered(5);
            answered(7 + 2 * from);
        }
        // Those taken are dropped once quiet (the next request wakes the connection to it).
        clock->advance(NxControlPanel::NxTcpSendMessage::stallBound());
        ASSERT_TRUE(relay.request("MMEM:CDIR?\n", 9, 10));
        std::set<std::pair<uint32_t, QByteArray>> dropped, expected{{9, "/\n\r"}};
        for (uint32_t i = 0; i <= taken; ++i) {
            dropped.insert(NxCpTest::RelayPeer::told(relayNext(relay, 2000)));
            if (i < taken)
                expected.insert({first + 2 * i, "NACK"});
        }
        ASSERT_EQ(dropped, expected);
        for (uint32_t from = 0; from < count; from += 128) {
            QByteArray rests;
            for (uint32_t i = from; i < std::min(count, from + 128); ++i)
                rests += NxTest::relayRequest(rest, first + 2 * i, 1, QByteArray());
            ASSERT_TRUE(relay.send(rests));
            for (uint32_t i = from; i < std::min(count, from + 128); ++i)
                ASSERT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(first + 2 * i, QByteArray("NACK")));
            if (from % 1024 == 0)
                answered(5);
        }
        EXPECT_EQ(fileOf(sd("victim.txt")), "victim");
        // Quiet for the rest's bound, twice over: each one is its own again.
        for (int i = 0; i < 2; ++i) {
            clock->advance(NxControlPanel::NxHrxBounds().restQuiet);
            answered(5);
        }
        for (const uint32_t i : {0u, taken, count / 2, count - 1})
            answered(first + 2 * i);
    }
    NxControlPanel::setHrxTimings(NxControlPanel::NxHrxTimings());
    EXPECT_EQ(fileOf(sd("victim.txt")), "victim");
}

// What waits of the requesters' long messages is bounded all together, not each by itself: behind
// one's long message holding the ring, two others' long messages of 9 MB each are more than the
// queue holds, and one of them is dropped (a NACK) before the ring is free; once it is, the other
// is uploaded whole and the dropped one's file never appears.
TEST_F(MmemBlockRuleWalkTest, TheLongMessagesWaitingOfAllRelayRequestersAreBoundedTogether)
{
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    const QByteArray held = "MMEM:DATA \"held.bin\",#520000" + QByteArray(20000, 'h') + "\n";
    const auto upload = [](uint32_t source) {
        return "MMEM:DATA \"u" + QByteArray::number(source) + ".bin\",#79000000" + QByteArray(9000000, 'u') + "\n";
    };
    std::set<uint32_t> dropped;
    {
        NxCpTest::RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        ASSERT_TRUE(relay.request(held.left(17000), 61, 1));
        EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay)), std::make_pair(61u, QByteArray("ACK")));
        for (const uint32_t source : {63u, 65u}) {
            ASSERT_TRUE(relay.request(upload(source).left(17000), source, 1));
            EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay)), std::make_pair(source, QByteArray("ACK")));
        }
        for (const uint32_t source : {63u, 65u})
            ASSERT_TRUE(relay.request(upload(source).mid(17000), source, 1));
        ASSERT_TRUE(relay.request("*CLS\n", 67, 1));
        const auto first = NxCpTest::RelayPeer::told(relayNext(relay));
        EXPECT_EQ(first.second, "NACK");
        dropped.insert(first.first);
        ASSERT_TRUE(relay.request(held.mid(17000), 61, 1));
        std::set<std::pair<uint32_t, QByteArray>> got;
        for (int i = 0; i < 3; ++i)
            got.insert(NxCpTest::RelayPeer::told(relayNext(relay, 10000)));
        const uint32_t kept = first.first == 63 ? 65 : 63;
        EXPECT_EQ(got, (std::set<std::pair<uint32_t, QByteArray>>{{61, "ACK"}, {kept, "ACK"}, {67, "ACK"}}));
    }
    EXPECT_EQ(fileOf(sd("held.bin")).size(), size_t(20000));
    for (const uint32_t source : {63u, 65u})
        EXPECT_EQ(fileOf(sd("u" + QString::number(source) + ".bin")).size(),
                  dropped.count(source) ? std::string("<none>").size() : size_t(9000000))
            << source;
}

// A relay request whose messages are blanks and line ends only runs nothing, and is told so with
// an ACK, as an empty one is, however it comes: alone (a NUL ending a message as a line end
// does), after the blanks of an earlier request of its requester, beside a message of another.
// One notice each.
TEST_F(MmemBlockRuleWalkTest, ARelayRequestOfLineEndsAndBlanksOnlyIsAcknowledged)
{
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    {
        NxCpTest::RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        const auto told = [&](uint32_t source, QByteArray const& what) {
            EXPECT_EQ(NxCpTest::RelayPeer::told(relayNext(relay, 2000)), std::make_pair(source, what)) << source;
        };
        const std::pair<uint32_t, QByteArray> alone[] = {{71, "\n"},
                                                         {73, "   \n"},
                                                         {75, "\r\n"},
                                                         {77, " \t\r \n\n"},
                                                         {87, QByteArray(1, '\0')},
                                                         {89, QByteArray(" \0", 2)},
                                                         {91, QByteArray("\r\0\n", 3)}};
        for (auto const& request : alone) {
            ASSERT_TRUE(relay.send(relayChunk(request.second, request.first, 1, 1)));
            told(request.first, "ACK");
        }
        ASSERT_TRUE(relay.send(relayChunk("  ", 79, 1, 2)));
        ASSERT_TRUE(relay.send(relayChunk(" ", 81, 1, 1)));
        told(81, "ACK");
        ASSERT_TRUE(relay.send(relayChunk("\n", 79, 2, 2)));
        told(79, "ACK");
        ASSERT_TRUE(relay.send(relayChunk("\n", 81, 1, 1)));
        told(81, "ACK");
        ASSERT_TRUE(relay.send(relayChunk("*CLS\n\n  \n", 83, 1, 1)));
        told(83, "ACK");
        ASSERT_TRUE(relay.request("MMEM:CDIR?\n", 85, 1));
        told(85, "/\n\r");
        EXPECT_TRUE(relay.takeAvailable().isEmpty()) << "one notice a request";
    }
}

// Sessions of such messages over TCP and the relay at once, interleaved, each channel's session
// ended one way there is: TCP by the next message, the client's close, its reset, its
// half-close or its stall; the relay by the next request, its leaving, its leaving inside a
// record or the instrument's disconnection; the last message cut anywhere or not. One round of
// every run ends by the instrument's stop inside a TCP upload larger than the ring, more than the
// ring of it written. Then the relay's requesters, one's upload over two chunks or two requests,
// another's request between or a quiet past the bound; and the USB host's line, a message cut
// and ended by the host's going, a quiet once or twice with its rest sent after it, or the stop.
// The victim never changes; each upload's file is exactly the last upload whose block arrived
// whole (its line end cut or not), nothing is left beside it; every relay answer carries its own
// request's identifiers. The channel rings' grammar, given every stream whole, never ends a
// message inside a block.
TEST_F(MmemBlockRuleWalkTest, NoBlockRunsAndNoUploadIsHalfDoneWhateverTheTokensAndTheSessionsEnd)
{
    const NxTest::TestSeed seed("block rule walk", "NX_BLOCK_RULE_SEED", "block_rule_seed", std::random_device{}());
    // The parts run (all by default): "tcp" the channels' sessions, "relay" its requesters,
    // "usb" the serial line; each draws from its own stream of the seed, so one replays alone.
    const char* const partsGiven = std::getenv("NX_BLOCK_RULE_PARTS");
    const std::string parts = partsGiven != nullptr && *partsGiven != '\0' ? partsGiven : "tcp,relay,usb";
    const auto runs = [&parts](const char* part) { return parts.find(part) != std::string::npos; };
    SCOPED_TRACE("NX_BLOCK_RULE_PARTS=" + parts);
    RuleWalkMessages walk(seed.value());
    RuleWalkMessages requesters(seed.value() + 1);
    RuleWalkMessages host(seed.value() + 2);
    const auto stall = std::chrono::milliseconds(100);
    // The bound of the relay requesters' and the USB host's quiets.
    const auto quiet = std::chrono::milliseconds(250);
    // Time passes with the hand-over served: an upload asks the GUI side before its block.
    const auto serveFor = [](std::chrono::milliseconds ms) { NxTest::waitFor([] { return false; }, int(ms.count())); };
    NxControlPanel::NxTcpSendMessage::setStallBound(stall);
    const std::string victim = "victim";
    m_root.writeFile("/tmp/SD/victim.txt", QByteArray::fromStdString(victim));
    // Each channel uploads a file of its own: the order of two channels' uploads is not kept.
    const char* const upPaths[2] = {"/up.bin", "/upr.bin"};
    std::string ups[2] = {"the old upload", "the old relay upload"};
    m_root.writeFile("/tmp/SD/up.bin", QByteArray::fromStdString(ups[0]));
    m_root.writeFile("/tmp/SD/upr.bin", QByteArray::fromStdString(ups[1]));
    // Served once: the session has its worker, whose end a reconnection awaits (each round's
    // last question does the same for the next round).
    ASSERT_EQ(ask("MMEM:CDIR?"), "/\n\r");
    auto relay = std::make_unique<NxCpTest::RelayPeer>();
    ASSERT_TRUE(relay->ok());

    // The relay's requests, by their index: source 1000 + 2 index, destination one more; each
    // whole one closed by a question whose answer names it.
    uint32_t requests = 0;
    const auto sourceOf = [](uint32_t index) { return 1000 + 2 * index; };
    const auto relayMark = [](uint32_t index) { return "/r" + std::to_string(index) + "/"; };
    const auto markQuestion = [](std::string const& mark) {
        return "\nMMEM:CDIR \"" + mark + "\";:MMEM:CDIR?;:MMEM:CDIR\n";
    };
    // The index of the request the relay answers last came from; each answer's is at or after
    // it, and the answer naming a request is that request's. A request cut inside its message is
    // its requester's own session: it is told it was taken, or dropped, whenever that is so.
    uint32_t answeredUpTo = 0;
    std::set<uint32_t> cutRequests;
    const auto checkRelayAnswers = [&](uint32_t awaited) -> bool {
        const auto own = [&](uint32_t source, std::string const& what, bool notice = false) {
            const uint32_t index = (source - 1000) / 2;
            const bool apart = notice && cutRequests.count(index) != 0;
            EXPECT_TRUE(source >= 1000 && source % 2 == 0 && index < requests && (apart || index >= answeredUpTo))
                << what << " to source " << source << " after request " << answeredUpTo << " was answered";
            if (!apart)
                answeredUpTo = std::max(answeredUpTo, index);
            return index;
        };
        bool seen = awaited == UINT32_MAX;
        QElapsedTimer timer;
        timer.start();
        do {
            relay->takeAvailable();
            for (QByteArray record = relay->nextKept(); !record.isEmpty(); record = relay->nextKept()) {
                const uint32_t type = NxControlPanel::hrxGet32(record.constData());
                if (type == NxControlPanel::HRX_ACK || type == NxControlPanel::HRX_NACK) {
                    if (record.size() < 12)
                        return false;
                    own(NxControlPanel::hrxGet32(record.constData() + 8), type == NxControlPanel::HRX_ACK ? "ACK" : "NACK",
                        true);
                } else if (type == NxControlPanel::HRX_REQUEST) {
                    if (record.size() <= 52)
                        return false;
                    const uint32_t destination = NxControlPanel::hrxGet32(record.constData() + 8);
                    const uint32_t source = NxControlPanel::hrxGet32(record.constData() + 12);
                    const std::string text = NxCpTest::RelayPeer::answer(record).toStdString();
                    EXPECT_EQ(destination, source + 1) << "answer \"" << ruleWalkShown(text) << "\"";
                    const uint32_t index = own(source, "answer \"" + ruleWalkShown(text) + "\"");
                    if (text.size() > 2 && text.compare(0, 2, "/r") == 0) {
                        const uint32_t named = uint32_t(std::stoul(text.substr(2)));
                        EXPECT_EQ(index, named) << "the answer of request " << named << " went to request " << index;
                        seen = seen || named == awaited;
                    }
                } else {
                    EXPECT_EQ(type, NxControlPanel::HRX_HEARTBEAT) << "a record of type " << type;
                }
                if (::testing::Test::HasFailure())
                    return false;
            }
            if (!seen) {
                QCoreApplication::processEvents();
                pollfd p{relay->relay(), POLLIN, 0};
                ::poll(&p, 1, 2);
            }
        } while (!seen && timer.elapsed() < 10000);
        return seen;
    };

    enum End { NEXT, CLOSE, RESET, HALF_CLOSE, STALL, STOP };
    const char* const endNames[] = {"the next message", "close", "reset", "half-close", "stall", "stop"};
    enum RelayEnd { RELAY_NEXT, RELAY_CLOSE, RELAY_CUT_RECORD, RELAY_DISCONNECT };
    const char* const relayEndNames[] = {"the next request", "its leaving", "its leaving inside a record",
                                         "the disconnection"};
    // Where a file's temporary lies beside it while an upload of it is being written.
    const auto temporarySize = [&](const char* path) -> long long {
        const QString prefix = "." + QString(path).mid(1) + ".";
        for (const QString& name : cardEntries()) {
            if (name.startsWith(prefix))
                return QFileInfo(m_root.host("/tmp/SD/" + name)).size();
        }
        return -1;
    };
    constexpr int CASES = 32;
    // One round ends by the instrument's stop inside a TCP upload larger than the ring, more
    // than the ring of it taken: every run reaches it.
    const int stopRound = walk.pick(CASES);
    for (int round = 0; round < CASES && runs("tcp") && !HasFailure(); ++round) {
        const bool stopping = round == stopRound;
        // Each message goes to a channel, in the order made; the last of each may be cut.
        struct Sent {
            std::string bytes;
            std::vector<std::string> whole; // the uploads of the channel whose blocks arrive whole, in order
            size_t lastStart = 0;
            bool lastIsUpload = false;
            size_t lastBlockEnd = 0; // of the last upload, from its start
            std::vector<size_t> starts;
        } channels[2];
        std::vector<int> order;
        const int messages = 1 + walk.pick(6);
        for (int m = 0; m < messages; ++m) {
            const int c = walk.pick(2);
            Sent& to = channels[c];
            order.push_back(c);
            to.lastStart = to.bytes.size();
            to.starts.push_back(to.bytes.size());
            to.lastIsUpload = walk.pick(5) == 0;
            if (to.lastIsUpload) {
                std::string data;
                to.bytes += walk.upload(&data, upPaths[c], &to.lastBlockEnd);
                to.whole.push_back(data);
            } else {
                std::vector<std::pair<size_t, size_t>> blocks;
                to.bytes += walk.junk(to.bytes.size(), &blocks);
            }
        }
        const int e = walk.pick(20);
        const End end = stopping ? STOP : e < 8 ? NEXT : e < 11 ? CLOSE : e < 14 ? RESET : e < 17 ? HALF_CLOSE : STALL;
        const int r = walk.pick(8);
        const RelayEnd relayEnd = end == STOP ? RELAY_CLOSE
                                  : r < 4     ? RELAY_NEXT
                                  : r < 6     ? RELAY_CLOSE
                                  : r < 7     ? RELAY_CUT_RECORD
                                              : RELAY_DISCONNECT;
        // A channel's last message cut anywhere inside it, when its session ends. Every relay
        // request ends its messages, whoever sends the next one. An upload whose block has
        // arrived whole is whole, its line end cut or not.
        bool cuts[2] = {end != NEXT && end != STOP, end != STOP};
        size_t stopCut = 0; // at the stop: the bytes of the TCP upload's block taken
        for (int c = 0; c < 2; ++c) {
            Sent& to = channels[c];
            cuts[c] = cuts[c] && walk.pick(2) == 0 && to.bytes.size() - to.lastStart > 1;
            if (cuts[c]) {
                to.bytes.resize(to.lastStart + 1 + size_t(walk.pick(int(to.bytes.size() - to.lastStart - 1))));
                if (to.lastIsUpload && to.bytes.size() - to.lastStart < to.lastBlockEnd)
                    to.whole.pop_back();
            }
        }
        // A relay record cut short is no request: none of it runs.
        if (relayEnd == RELAY_CUT_RECORD && channels[1].lastIsUpload && !channels[1].whole.empty() &&
            !(cuts[1] && channels[1].bytes.size() - channels[1].lastStart < channels[1].lastBlockEnd))
            channels[1].whole.pop_back();
        if (stopping) {
            // The relay's requests go first, answered before the stop; then TCP's, the last
            // an upload cut past two pieces of it.
            std::stable_partition(order.begin(), order.end(), [](int c) { return c == 1; });
            Sent& to = channels[0];
            std::string data;
            size_t blockEnd = 0;
            const size_t size = size_t(32000 + walk.pick(40000));
            to.lastStart = to.bytes.size();
            to.starts.push_back(to.bytes.size());
            to.lastIsUpload = true;
            to.bytes += walk.upload(&data, upPaths[0], &blockEnd, size);
            stopCut = size_t(30001 + walk.pick(int(size - 30001)));
            to.bytes.resize(to.lastStart + blockEnd - size + stopCut);
            order.push_back(0);
            cuts[0] = true;
        }
        std::string shown[2];
        for (int c = 0; c < 2; ++c)
            shown[c] = ruleWalkShown(channels[c].bytes);
        SCOPED_TRACE("round " + std::to_string(round) + ", TCP ended by " + endNames[end] + (cuts[0] ? ", cut" : "") +
                     ": \"" + shown[0] + "\"; relay ended by " + relayEndNames[relayEnd] + (cuts[1] ? ", cut" : "") +
                     ": \"" + shown[1] + "\"");
        if (stopping) {
            // No channel is let go as stalled before the stop: it cuts the upload.
            NxControlPanel::NxTcpSendMessage::setStallBound(std::chrono::seconds(20));
            serveFor(2 * stall);
        }
        // Sent in the order made: TCP in pieces, the relay a request a message, each whole one
        // with its question behind it.
        size_t next[2] = {0, 0};
        const uint32_t firstRequest = requests;
        for (const int c : order) {
            Sent& to = channels[c];
            const size_t from = to.starts[next[c]];
            const bool last = ++next[c] == to.starts.size();
            const size_t until = last ? to.bytes.size() : to.starts[next[c]];
            if (c == 0) {
                if (stopping && from == 0 && requests > firstRequest) {
                    ASSERT_TRUE(checkRelayAnswers(requests - 1)) << "the relay unanswered before the stop";
                }
                for (size_t done = from; done < until;) {
                    const size_t piece = std::min(until - done, size_t(1 + walk.pick(walk.pick(2) == 0 ? 8 : 30000)));
                    ASSERT_TRUE(m_session->send(to.bytes.substr(done, piece)));
                    done += piece;
                }
            } else {
                const uint32_t index = requests++;
                std::string text = to.bytes.substr(from, until - from);
                if (!(last && cuts[1]))
                    text += markQuestion(relayMark(index));
                else
                    cutRequests.insert(index);
                QByteArray record = NxTest::relayRequest(QByteArray::fromStdString(text), sourceOf(index),
                                                         sourceOf(index) + 1, QByteArray());
                if (last && relayEnd == RELAY_CUT_RECORD) {
                    record.truncate(1 + walk.pick(record.size() - 1));
                    // Refused, and told so as the connection ends, whatever was answered before.
                    cutRequests.insert(index);
                }
                ASSERT_TRUE(relay->send(record));
            }
        }
        const int fd = m_session->fd();
        // Every byte is with the instrument before the sessions end.
        ASSERT_TRUE(NxTest::waitFor(
            [&] {
                int queued = -1;
                int relayQueued = -1;
                relay->takeAvailable();
                return ::ioctl(fd, SIOCOUTQ, &queued) == 0 && queued == 0 &&
                       ::ioctl(relay->relay(), SIOCOUTQ, &relayQueued) == 0 && relayQueued == 0;
            },
            5000));
        const linger zero{1, 0};
        switch (end) {
        case NEXT:
            break;
        case CLOSE:
            ASSERT_TRUE(m_session->reconnect());
            break;
        case RESET:
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &zero, sizeof zero);
            ASSERT_TRUE(m_session->reconnect());
            break;
        case HALF_CLOSE:
            ::shutdown(fd, SHUT_WR);
            EXPECT_TRUE(closedServing(fd, 5000));
            ASSERT_TRUE(m_session->reconnect());
            break;
        case STALL:
            // Let go only when it holds the interpreter; else it leaves after a while.
            closedServing(fd, int(5 * stall.count() / 2));
            ASSERT_TRUE(m_session->reconnect());
            break;
        case STOP: {
            // The upload being written, its pieces up to the cut on the card beside its file.
            const long long written = (long long)(stopCut / NxControlPanel::MMEM_PIECE) * NxControlPanel::MMEM_PIECE;
            ASSERT_TRUE(NxTest::waitFor([&] { return temporarySize(upPaths[0]) == written; }, 10000))
                << "the upload not being written at the stop: " << temporarySize(upPaths[0]) << " bytes of " << written;
            // The instrument stops, its TCP client still connected; the relay connection
            // ends with it.
            const int staying = ::dup(fd);
            m_session.reset();
            ::shutdown(relay->instrument(), SHUT_RDWR);
            ASSERT_TRUE(relay->awaitEnd());
            openSession(&m_answering);
            ::close(staying);
            NxControlPanel::NxTcpSendMessage::setStallBound(stall);
            break;
        }
        }
        switch (relayEnd) {
        case RELAY_NEXT:
            break;
        case RELAY_CLOSE:
        case RELAY_CUT_RECORD:
            ::shutdown(relay->relay(), SHUT_WR);
            ASSERT_TRUE(relay->awaitEnd());
            break;
        case RELAY_DISCONNECT:
            NxControlPanel::l_g_socket = relay->instrument();
            NxControlPanel::disconnectHrxServer();
            ASSERT_TRUE(relay->awaitEnd());
            break;
        }
        // Served after it: all of it has run.
        const std::string mark = "/m" + std::to_string(round) + "/";
        ASSERT_TRUE(m_session->send(markQuestion(mark)));
        ASSERT_TRUE(awaitLine(mark + "\n\r", 10000)) << "no answer after the session";
        if (relayEnd != RELAY_NEXT) {
            ASSERT_TRUE(checkRelayAnswers(UINT32_MAX));
            relay = std::make_unique<NxCpTest::RelayPeer>();
            ASSERT_TRUE(relay->ok());
        }
        const uint32_t closing = requests++;
        ASSERT_TRUE(relay->request(QByteArray::fromStdString(markQuestion(relayMark(closing))), sourceOf(closing),
                                   sourceOf(closing) + 1));
        ASSERT_TRUE(checkRelayAnswers(closing)) << "the relay unanswered after the session, requests "
                                                << firstRequest << " to " << closing;
        ASSERT_EQ(fileOf(sd("victim.txt")), victim) << "a block ran as commands";
        // Every message sent whole has run, whatever ended its session (the stop only after
        // what it cut): the file is the last upload whose block arrived whole.
        for (int c = 0; c < 2; ++c) {
            const std::string now = fileOf(sd(QString(upPaths[c]).mid(1)));
            const std::vector<std::string>& whole = channels[c].whole;
            const std::string& expected = whole.empty() ? ups[c] : whole.back();
            const bool known = now == ups[c] || std::find(whole.begin(), whole.end(), now) != whole.end();
            ASSERT_TRUE(known) << upPaths[c] << " holds " << now.size() << " bytes of no upload sent whole";
            ASSERT_TRUE(now == expected) << upPaths[c] << " holds " << now.size()
                                         << " bytes, not the last whole upload's " << expected.size();
            ups[c] = now;
        }
        for (const QString& name : cardEntries())
            ASSERT_FALSE(name.startsWith('.')) << "left beside: " << name.toStdString();
    }

    // ---- the relay's requesters, each one's bytes its own messages ----------------------------
    // Requester A uploads a file in two parts, its block holding lines that would delete the
    // victim; between the parts another requester's whole request, or nothing, or a quiet past
    // the bound. A message spread over one requester's chunks or requests runs whole; one left
    // quiet past the bound is dropped, refused to its requester, and its rest never runs, what
    // follows that rest running as the requester's next messages.
    // The instrument keeps one relay connection at a time: the walk's ends before the
    // requesters' own, or its quiet would end their messages and take their rests.
    relay.reset();
    NxControlPanel::NxTcpSendMessage::setStallBound(quiet);
    serveFor(2 * stall);
    enum RelayCase { RELAY_CHUNKS, RELAY_REQUESTS, RELAY_GAP_CHUNKS, RELAY_GAP_REQUESTS };
    const char* const relayCaseNames[] = {"two chunks", "two requests", "two chunks a quiet apart",
                                          "two requests a quiet apart"};
    std::string upa = "the old a upload";
    m_root.writeFile("/tmp/SD/upa.bin", QByteArray::fromStdString(upa));
    for (int k = 0; k < 4 && runs("relay") && !HasFailure(); ++k) {
        const RelayCase kind = RelayCase(k);
        const bool gap = kind == RELAY_GAP_CHUNKS || kind == RELAY_GAP_REQUESTS;
        const bool chunks = kind == RELAY_CHUNKS || kind == RELAY_GAP_CHUNKS;
        const bool between = requesters.pick(2) == 0;
        const size_t size = requesters.pick(2) == 0 ? size_t(100 + requesters.pick(3000))
                                                    : size_t(NxControlPanel::RING_SIZE + 2000 + requesters.pick(20000));
        const std::string data = requesters.laden(size);
        const std::string head =
            "MMEM:DATA \"/upa.bin\",#" + std::to_string(std::to_string(size).size()) + std::to_string(size);
        const size_t cut = head.size() + 1 + size_t(requesters.pick(int(size - 60)));
        const std::string message = head + data;
        const uint32_t a = 5001 + 2 * uint32_t(k) * 16;
        const uint32_t b = a + 8;
        const std::string markA = "/a" + std::to_string(k) + "/";
        const std::string markB = "/b" + std::to_string(k) + "/";
        SCOPED_TRACE(std::string("relay requester's upload of ") + std::to_string(size) + " bytes over " +
                     relayCaseNames[kind] + (between ? ", another's request between" : "") + ", cut after " +
                     std::to_string(cut) + ": \"" + ruleWalkShown(message) + "\"");
        NxCpTest::RelayPeer peer;
        ASSERT_TRUE(peer.ok());
        const auto part = [&](std::string const& text, uint32_t source, uint32_t number, uint32_t count) {
            QByteArray record = NxTest::relayRequest(QByteArray::fromStdString(text), source, source + 1, QByteArray());
            NxControlPanel::hrxPut32(record, 28, number);
            NxControlPanel::hrxPut32(record, 32, count);
            return peer.send(record);
        };
        ASSERT_TRUE(part(message.substr(0, cut), a, 1, chunks ? 2 : 1));
        std::string upb;
        if (between) {
            size_t blockEnd = 0;
            const std::string other = requesters.upload(&upb, "/upb.bin", &blockEnd);
            ASSERT_TRUE(part(other + markQuestion(markB), b, 1, 1));
        }
        if (gap) {
            // Quiet past the bound: the requester's message is dropped.
            serveFor(2 * quiet);
        }
        ASSERT_TRUE(part(message.substr(cut) + "\n" + markQuestion(markA), a, chunks ? 2 : 1, chunks ? 2 : 1));
        // Every record until both marks are answered: each to its own requester.
        bool seenA = false;
        bool seenB = !between;
        int refusedA = 0;
        ASSERT_TRUE(NxTest::waitFor(
            [&] {
                peer.takeAvailable();
                for (QByteArray record = peer.nextKept(); !record.isEmpty(); record = peer.nextKept()) {
                    const uint32_t type = NxControlPanel::hrxGet32(record.constData());
                    const uint32_t to = record.size() >= 16 ? NxControlPanel::hrxGet32(record.constData() + 12) : 0;
                    if (type == NxControlPanel::HRX_NACK) {
                        const uint32_t id = NxControlPanel::hrxGet32(record.constData() + 8);
                        EXPECT_TRUE(gap && id == a) << "a refusal to " << id;
                        refusedA += id == a;
                    } else if (type == NxControlPanel::HRX_ACK) {
                        const uint32_t id = NxControlPanel::hrxGet32(record.constData() + 8);
                        EXPECT_TRUE(id == a || (between && id == b)) << "an ACK to " << id;
                    } else if (type == NxControlPanel::HRX_REQUEST) {
                        const std::string text = NxCpTest::RelayPeer::answer(record).toStdString();
                        EXPECT_TRUE((text == markA + "\n\r" && to == a) || (text == markB + "\n\r" && to == b))
                            << "answer \"" << ruleWalkShown(text) << "\" to " << to;
                        seenA = seenA || text == markA + "\n\r";
                        seenB = seenB || text == markB + "\n\r";
                    }
                }
                return seenA && seenB;
            },
            10000))
            << "unanswered: " << (seenA ? "" : markA) << " " << (seenB ? "" : markB);
        if (gap) {
            EXPECT_GE(refusedA, 1) << "the dropped message not refused";
        }
        ASSERT_EQ(fileOf(sd("victim.txt")), victim) << "a block ran as commands";
        if (!gap)
            upa = data;
        ASSERT_TRUE(fileOf(sd("upa.bin")) == upa)
            << "/upa.bin holds " << fileOf(sd("upa.bin")).size() << " bytes, not " << upa.size();
        if (between) {
            ASSERT_TRUE(fileOf(sd("upb.bin")) == upb)
                << "/upb.bin holds " << fileOf(sd("upb.bin")).size() << " bytes, not " << upb.size();
        }
        for (const QString& name : cardEntries())
            ASSERT_FALSE(name.startsWith('.')) << "left beside: " << name.toStdString();
    }

    // ---- the USB host, on the serial line's own ends --------------------------------------------
    // Whole uploads answered first; then a message cut (an upload larger than the ring, its
    // block's rest holding lines that would delete the victim; a line longer than the ring in a
    // text; a short upload the ring holds unbegun), ended by the host's going, a quiet past the
    // bound once or twice (the rest sent after it, in part before the second), or the stop;
    // then whole uploads and a question. A message the instrument was inside at the end never
    // runs, nor its rest: the file is the last upload sent whole, and what follows the rest runs.
    enum UsbEnd { USB_GONE, USB_QUIET_ONCE, USB_QUIET_TWICE, USB_STOP };
    const char* const usbEndNames[] = {"the host's going", "a quiet", "two quiets", "the stop"};
    enum UsbCut { USB_BLOCK, USB_LINE, USB_SHORT };
    const char* const usbCutNames[] = {"an upload past the ring", "a line past the ring", "a short upload"};
    std::string upu = "the old USB upload";
    m_root.writeFile("/tmp/SD/upu.bin", QByteArray::fromStdString(upu));
    NxTest::LogLines usbLog("NxScpiUsb");
    if (runs("usb"))
        openUsbSession();
    std::vector<UsbEnd> usbEnds = {USB_GONE, USB_QUIET_ONCE, USB_QUIET_TWICE, USB_STOP};
    for (size_t i = usbEnds.size(); i > 1; --i)
        std::swap(usbEnds[i - 1], usbEnds[size_t(host.pick(int(i)))]);
    for (size_t u = 0; u < usbEnds.size() && runs("usb") && !HasFailure(); ++u) {
        const UsbEnd end = usbEnds[u];
        const int w = host.pick(20);
        const UsbCut cutKind = w < 9 ? USB_BLOCK : w < 16 ? USB_LINE : USB_SHORT;
        std::string before;
        std::vector<std::string> whole;
        for (int m = host.pick(3); m > 0; --m) {
            std::string data;
            size_t blockEnd = 0;
            before += host.upload(&data, "/upu.bin", &blockEnd) + "\n";
            whole.push_back(data);
        }
        std::string head;
        std::string rest;
        size_t blockCut = 0; // of an upload's block, the bytes sent before the end
        size_t dataSize = 0;
        std::string cutData;
        if (cutKind == USB_BLOCK) {
            dataSize = size_t(32000 + host.pick(20000));
            cutData = host.laden(dataSize);
            const size_t least = end == USB_STOP ? 30001 : size_t(NxControlPanel::RING_SIZE + 100);
            blockCut = least + size_t(host.pick(int(dataSize - 60 - least)));
            head = "MMEM:DATA \"/upu.bin\"," + host.length(dataSize) + cutData.substr(0, blockCut);
            rest = cutData.substr(blockCut) + "\n";
        } else if (cutKind == USB_LINE) {
            head = "MMEM:CDIR \"" + std::string(size_t(NxControlPanel::RING_SIZE + 16 + host.pick(2000)), 'a');
            rest = std::string(size_t(host.pick(50)), 'a') + "*ESE 36;:MMEM:DEL \"/victim.txt\"\n";
        } else {
            size_t blockEnd = 0;
            const std::string message = host.upload(&cutData, "/upu.bin", &blockEnd, size_t(1 + host.pick(300)));
            const size_t at = 1 + size_t(host.pick(int(blockEnd - 1)));
            head = message.substr(0, at);
            rest = message.substr(at, blockEnd - at) + "\n";
        }
        std::string after;
        std::vector<std::string> wholeAfter;
        for (int m = host.pick(3); m > 0; --m) {
            std::string data;
            size_t blockEnd = 0;
            after += host.upload(&data, "/upu.bin", &blockEnd) + "\n";
            wholeAfter.push_back(data);
        }
        const size_t split = 1 + size_t(host.pick(int(rest.size() - 1)));
        SCOPED_TRACE(std::string("USB ") + usbCutNames[cutKind] + " ended by " + usbEndNames[end] + ": \"" +
                     ruleWalkShown(head) + "\", its rest \"" + ruleWalkShown(rest) + "\"" +
                     (end == USB_QUIET_TWICE ? " after " + std::to_string(split) + " of it" : std::string()));
        const std::string markBefore = "/u" + std::to_string(u) + "a/";
        const std::string markAfter = "/u" + std::to_string(u) + "b/";
        ASSERT_TRUE(usbSend(before + markQuestion(markBefore), host));
        ASSERT_TRUE(usbAwait(markBefore + "\n\r", 10000)) << "the USB host unanswered before the end";
        if (!whole.empty())
            upu = whole.back();
        ASSERT_TRUE(fileOf(sd("upu.bin")) == upu) << "a whole upload over USB not kept";
        const int drops = usbLog.count("sent nothing for");
        ASSERT_TRUE(usbSend(head, host));
        // All of it with the instrument; the instrument inside the upload, its pieces written.
        ASSERT_TRUE(NxTest::waitFor(
            [&] {
                int held = -1;
                return ::ioctl(m_host->slave(), FIONREAD, &held) == 0 && held == 0;
            },
            5000));
        if (cutKind == USB_BLOCK) {
            const long long written = (long long)(blockCut / NxControlPanel::MMEM_PIECE) * NxControlPanel::MMEM_PIECE;
            ASSERT_TRUE(NxTest::waitFor([&] { return temporarySize("/upu.bin") == written; }, 10000))
                << "the upload not being written: " << temporarySize("/upu.bin") << " bytes of " << written;
        }
        const bool begun = cutKind != USB_SHORT;
        const auto quietOnce = [&](int drop) {
            // The instrument waits inside the message: it drops it after the bound.
            if (begun)
                return NxTest::waitFor([&] { return usbLog.count("sent nothing for") >= drop; }, 5000);
            serveFor(2 * quiet);
            return usbLog.count("sent nothing for") == drops;
        };
        std::string next = after + markQuestion(markAfter);
        switch (end) {
        case USB_GONE:
            m_host.reset();
            m_host = std::make_unique<NxCpTest::UsbPty>(m_root.host("/dev/ttyGS0").toStdString());
            ASSERT_TRUE(m_host->ready());
            break;
        case USB_QUIET_ONCE:
            ASSERT_TRUE(quietOnce(drops + 1)) << "not dropped";
            next = rest + next;
            break;
        case USB_QUIET_TWICE:
            ASSERT_TRUE(quietOnce(drops + 1)) << "not dropped";
            ASSERT_TRUE(usbSend(rest.substr(0, split), host));
            serveFor(2 * quiet);
            next = rest.substr(split) + next;
            break;
        case USB_STOP:
            openUsbSession();
            break;
        }
        ASSERT_TRUE(usbSend(next, host));
        ASSERT_TRUE(usbAwait(markAfter + "\n\r", 10000)) << "the USB host unanswered after the end";
        // A short upload the ring held unbegun was only slow: its rest makes it whole.
        if (!begun && (end == USB_QUIET_ONCE || end == USB_QUIET_TWICE))
            upu = cutData;
        if (!wholeAfter.empty())
            upu = wholeAfter.back();
        ASSERT_EQ(fileOf(sd("victim.txt")), victim) << "a block ran as commands";
        ASSERT_TRUE(fileOf(sd("upu.bin")) == upu) << "/upu.bin holds " << fileOf(sd("upu.bin")).size()
                                                  << " bytes, not the last whole upload's " << upu.size();
        for (const QString& name : cardEntries())
            ASSERT_FALSE(name.startsWith('.')) << "left beside: " << name.toStdString();
    }

    // The grammar alone, over many more messages: fast, and where every rule of it shows.
    for (int i = 0; i < 4000; ++i) {
        std::vector<std::pair<size_t, size_t>> blocks;
        const std::string message = walk.junk(0, &blocks);
        const auto ends = [&](size_t length) {
            return size_t(NxControlPanel::NxCpGrammar::wholeMessagesLength(NxControlPanel::tree(), message.data(),
                                                                           long(length), nullptr, 0));
        };
        // The last message end before a block's last byte lies before its first.
        for (auto const& b : blocks)
            ASSERT_LE(ends(b.second - 1), b.first) << "a message ends inside a block of \"" << ruleWalkShown(message)
                                                   << "\"";
        ASSERT_EQ(ends(message.size()), message.size()) << "\"" << ruleWalkShown(message) << "\"";
        // Followed on from a cut at any byte, as a cut message's rest is: its messages end where
        // they do read in one go, an upload's whatever spells its length.
        std::string data;
        size_t blockEnd = 0;
        const std::string upload =
            walk.upload(&data, "/x.bin", &blockEnd, size_t(walk.pick(300))).substr(0, blockEnd);
        for (const std::string& bytes : {message, upload}) {
            const size_t cut = size_t(walk.pick(int(bytes.size())));
            NxControlPanel::NxMessageFollower follower(NxControlPanel::tree());
            size_t end = 0;
            for (auto const& [from, to] : {std::make_pair(size_t(0), cut), std::make_pair(cut, bytes.size())}) {
                for (size_t at = from; at < to;) {
                    at += size_t(follower.follow(bytes.data() + at, long(to - at)));
                    if (follower.between())
                        end = at;
                }
            }
            ASSERT_EQ(end, bytes.size()) << "\"" << ruleWalkShown(bytes) << "\" cut at " << cut;
        }
    }
}

} // namespace

// A relay requester's long message ended where the interpreter ended it: the bytes of its that
// waited behind it are its next messages, every one of them, none taken for a rest.
TEST_F(MmemBlockRuleWalkTest, WhatWaitedBehindARelayRequestersEndedLongMessageIsItsNextMessagesWhole)
{
    const QByteArray upload = "MMEM:DATA \"l.bin\",#520000" + QByteArray(20000, 'l') + "\n";
    const QByteArray next = "*OPC?\n*IDN?\n";
    NxControlPanel::NxHrxRequester requester;
    const NxControlPanel::node* const grammar = NxControlPanel::tree();
    ASSERT_EQ(requester.take(upload.left(17000), grammar).stream, upload.left(17000));
    ASSERT_TRUE(requester.streaming());
    const NxControlPanel::NxHrxRequester::Taken last = requester.take(upload.mid(17000) + next, grammar);
    EXPECT_TRUE(last.ended);
    EXPECT_FALSE(requester.streaming());
    // Its long message's bytes have gone on; what waits behind them is its next messages.
    ASSERT_TRUE(requester.streamBytes().startsWith(upload.mid(17000)));
    requester.streamBytes().remove(0, upload.size() - 17000);
    ASSERT_EQ(requester.streamBytes(), next);
    const NxControlPanel::NxMessageFollower between;
    const NxControlPanel::NxHrxRequester::Taken after = requester.cutStream(&between, grammar);
    EXPECT_EQ(after.whole, next);
    EXPECT_TRUE(requester.idle());
}

// A requester gone quiet inside its long upload, its rest waiting for the interpreter behind a
// full ring (the upload asks the GUI side first, which serves nothing meanwhile), when the
// instrument stops: what waited of its block is the upload's rest, not commands, and what it
// still sends of it is refused. Nothing of it runs, its file is as it was, another's request
// that waited is told it will not be answered, and the instrument started again answers.
TEST_F(MmemLongRelayUploadTest, WaitingBehindTheRingAtTheStopItNeverRunsItsRest)
{
    QCoreApplication::processEvents();
    {
        NxCpTest::RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        // The relay's records, read without serving this thread's events.
        std::deque<QByteArray> notices;
        const auto unserved = [&](bool heartbeat, int ms) {
            QElapsedTimer timer;
            timer.start();
            do {
                relay.takeAvailable();
                for (QByteArray record = relay.nextKept(); !record.isEmpty(); record = relay.nextKept()) {
                    if ((NxControlPanel::hrxGet32(record.constData()) == NxControlPanel::HRX_HEARTBEAT) == heartbeat)
                        return record;
                    if (!heartbeat)
                        continue;
                    notices.push_back(record);
                }
                pollfd p{relay.relay(), POLLIN, 0};
                ::poll(&p, 1, 10);
            } while (timer.elapsed() < ms);
            return QByteArray();
        };
        ASSERT_TRUE(relay.request("MMEM:DATA \"p.txt\",30000;" + block.left(sent), 91, 92));
        EXPECT_EQ(NxCpTest::RelayPeer::told(unserved(false, 2000)), std::make_pair(91u, QByteArray("ACK")));
        clock->advance(NxControlPanel::NxTcpSendMessage::stallBound());
        ASSERT_TRUE(relay.request("*OPC?\n", 93, 94));
        // A heartbeat once the connection has been quiet after that request: its loop has seen
        // the requester's quiet since.
        QByteArray beat;
        for (int i = 0; i < 100 && beat.isEmpty(); ++i) {
            clock->advance(m_timings.silence);
            beat = unserved(true, 20);
        }
        ASSERT_FALSE(beat.isEmpty());
        openSession(&m_answering);
        std::set<std::pair<uint32_t, QByteArray>> got;
        for (QByteArray const& record : notices)
            got.insert(NxCpTest::RelayPeer::told(record));
        while (got.size() < 2) {
            const QByteArray record = relayNext(relay, 3000);
            if (record.isEmpty())
                break;
            got.insert(NxCpTest::RelayPeer::told(record));
        }
        EXPECT_EQ(got, (std::set<std::pair<uint32_t, QByteArray>>{{91, "NACK"}, {93, "NACK"}}));
        expectRestRefused(relay);
    }
}

// A requester's long message ended in a request that also carries whole messages and the start
// of one more, the long message's rest still waiting: when the ring's message ends (where the
// interpreter ended it, or where the stop left it), what waited goes on in the order it came,
// the unfinished one last, never glued in front of the whole ones.
TEST_F(MmemBlockRuleWalkTest, WhatWaitedBehindARelayRequestersLongMessageKeepsItsOrderWithItsUnfinishedOne)
{
    const QByteArray upload = "MMEM:DATA \"l.bin\",#520000" + QByteArray(20000, 'l') + "\n";
    const QByteArray whole = "*OPC?\n", start = "MMEM:DATA \"q.bin\",#15";
    const NxControlPanel::node* const grammar = NxControlPanel::tree();
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "cut by the stop" : "ended by the interpreter");
        NxControlPanel::NxHrxRequester requester;
        ASSERT_EQ(requester.take(upload.left(17000), grammar).stream, upload.left(17000));
        const NxControlPanel::NxHrxRequester::Taken last = requester.take(upload.mid(17000) + whole + start, grammar);
        EXPECT_TRUE(last.ended);
        ASSERT_TRUE(requester.streamBytes().startsWith(upload.mid(17000)));
        NxControlPanel::NxMessageFollower rest;
        if (stopped) {
            // The ring had its first 17,000 bytes when the stop came.
            NxControlPanel::TRingBuffer ring(17001, grammar);
            ring.Put(upload.constData(), 17000);
            ring.EndSession();
            rest = ring.TakeRest();
            ASSERT_FALSE(rest.between());
        } else {
            requester.streamBytes().remove(0, upload.size() - 17000);
        }
        const NxControlPanel::NxHrxRequester::Taken after = requester.cutStream(&rest, grammar);
        // The stop's rest may end at the block's end, its line end then a blank line of its own.
        EXPECT_TRUE(after.whole == whole || after.whole == "\n" + whole) << after.whole.toStdString();
        EXPECT_EQ(requester.take("12345\n", grammar).whole, start + "12345\n");
    }
}
