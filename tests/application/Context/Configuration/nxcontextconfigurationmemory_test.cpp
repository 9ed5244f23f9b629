/*
 * Drives the memory page of the set-up menu by simulated key taps and touches, then checks the
 * page state, the warning codes and the folders left on a simulated card and key. The fixture
 * builds a private bus, a temporary root, a storage thread and a photo recorder; the tests create
 * folders or record snapshot sets, open the page and act on it. Folder walks, copies and removals
 * finish after the tap that starts them, so results are polled with waitFor, which pumps the event
 * loop. Paths are held as the instrument sees them and pass through m_root.host before the disk is
 * examined directly.
 */
#include "../../SystemLog/nxrecordinglogs.h"
#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/Sections/nxconfmemoryinternal.h"
#include "Configuration/Sections/nxconfmemorymedia.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Screen/nxscreenshotdata.h"
#include "Context/Screen/nxscreenshotmanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxfaccess.h"
#include "nxframebuffer.h"
#include "nxmemoryshotscreen.h"
#include "nxsetuppagefixture.h"
#include "nxtestbus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

using NxCtx::CONFIG_SUBMODE_MEMORY;

// These values are passed to open() as the tab and compared with subMenu(), so they must match the
// page's own numbering.
constexpr uint8_t TAB_SD = 0;
constexpr uint8_t TAB_USB = 1;
constexpr uint8_t TAB_PROFILES = 2;
constexpr uint8_t TAB_SD_CAMPAIGNS = 3;
// 2024-03-05 14:00:00 UTC.
constexpr unsigned tc_c_memoryShotDay = 1709647200u;

// The process's system bus is the private one before anything reaches for a bus.
struct MemoryPageBus {
    // Held in a base class because bases are built in the order they are listed: MemoryPageBus
    // comes before SetupPageTest, so the bus exists before the set-up fixture runs. As a member of
    // MemoryPageTest it would be built too late.
    NxTest::PrivateSystemBus bus;
};

// The memory manager on the simulated card and key, with a running storage thread for the
// folder walks and removals.
class MemoryPageTest : private MemoryPageBus, public NxTest::SetupPageTest {
protected:
    MemoryPageTest()
    {
        m_root.makeDir(QStringLiteral("/tmp/USB"));
        // Points the key's mount directory into the temporary root, so that copies land where the
        // tests can inspect them.
        NxFileSystem::NxFileSystem::setMountDir(STORAGE_USB, m_root.host(QStringLiteral("/tmp/USB")));
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        // folder() builds its paths from this model code, so it has to be read before a test names
        // a folder.
        m_model = conf()->memoryCard(false)->modelCode();
        // The photo recorder on a screen of one grey picture.
        const QString frameBuffer = m_root.host(QStringLiteral("/dev/fb0"));
        // One opaque grey 32-bit value per pixel, PIXELS in number, so the buffer written below
        // covers the whole picture.
        const std::vector<uint32_t> grey(NxCtx::NxScreenshotData::PIXELS, 0xff808080u);
        NxFrameBuffer(frameBuffer.toStdString()).write(grey.data());
        m_shots = std::make_unique<NxCtx::NxScreenshotManager>(&m_shotScreen, nullptr, frameBuffer);
    }
    ~MemoryPageTest() override
    {
        // The recorder writes through the storage thread and the manager uses it too, so both go
        // before the thread is stopped. Left to the members' own destruction, they would outlive
        // it, since members are destroyed after this body has run. The locator is emptied last, so
        // it no longer hands out the stopped manager.
        m_shots.reset();
        m_mgr.reset();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    QString folder(const char* medium, const char* kind) const
    {
        // Gives the instrument's path, such as /tmp/SD/<model>/Alarm for "SD" and "Alarm".
        // m_root.makeDir takes it as it is; QDir and QFileInfo need it wrapped in m_root.host.
        return QStringLiteral("/tmp/%1/%2/%3").arg(QLatin1String(medium), m_model, QLatin1String(kind));
    }
    // A snapshot set as the photo key records it, by the photo recorder: the screen's picture
    // captured at 14:mm on 2024-03-05, its PNG and documents written through the storage thread.
    QString shotSet(int minute)
    {
        // The minute is padded to two digits: 6 gives 14h06m00s0. The recorder chooses the real
        // folder name from the time fed below, so this text must agree with it or the PNG check
        // fails.
        const QString dir = folder("SD", "Photograph") +
                            QStringLiteral("/2024-03-05_14h%1m00s0+00h00").arg(minute, 2, 10, QLatin1Char('0'));
        m_shotScreen.refreshed(Nx::DEFAULT_TIME);
        // Minutes become seconds after 14:00, so minute 6 adds 360. Calls with different minutes
        // give separate campaigns, and calls with the same minute give the same folder.
        m_shotScreen.refreshed(Nx::NxTimeSpec(tc_c_memoryShotDay + unsigned(60 * minute), 0u));
        // The spy is attached before saving starts, so a signal sent during the call is still
        // recorded.
        QSignalSpy written(m_shots.get(), &NxCtx::NxScreenshotManager::signalAllFilesWrited);
        m_shots->formatAndSavePngFiles();
        // QSignalSpy::wait returns true only for a signal that arrives while it waits. The count
        // is therefore tested first; otherwise an early signal would cost ten seconds and fail.
        EXPECT_TRUE(written.count() > 0 || written.wait(10000)) << dir.toStdString();
        EXPECT_TRUE(!written.isEmpty() && written.first().first().toBool()) << dir.toStdString();
        EXPECT_FALSE(QDir(m_root.host(dir)).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty())
            << dir.toStdString();
        return dir;
    }
    // Polls a condition while delivering events, which lets queued results from other threads
    // reach the page. The condition is tested before the first event is handled and again after
    // the last one, so an outcome that arrives in the final round still counts. Returns false once
    // more than ms milliseconds have passed.
    static bool waitFor(std::function<bool()> done, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    // The SD list with the snapshots folder selected, then soft key 3: the campaign page.
    void openSnapshots()
    {
        // Needs a snapshots folder on the card, so shotSet must have run first: Down stops on row
        // 1 only if that folder exists.
        open(CONFIG_SUBMODE_MEMORY, TAB_SD, 1, 0);
        tap(DOWN);
        ASSERT_EQ(row(), 1);
        tap(SOFT3);
        // Besides the new tab, warning 207 has to be gone before the list is read. A count of 0 is
        // accepted, so callers wait for the number they expect. A failed ASSERT here leaves only
        // this helper, not the test that called it.
        ASSERT_TRUE(waitFor([this] { return subMenu() == TAB_SD_CAMPAIGNS && row() >= 0 && campaignCount() >= 0 &&
                                             !m_conf->getWarnings()->contains(207); }));
    }
    // Counts the campaigns of the page shown, not of the folder: seven sets give 6 on page 0 and 1
    // on page 1.
    int campaignCount() const { return conf()->memoryCampaign(false)->count(); }
    QString campaignName(int index) const { return conf()->memoryCampaign(false)->itemAt(uint8_t(index)).name; }
    bool warned(short code) const { return m_conf->getWarnings()->contains(code); }
    void mountUsbInDevice()
    {
        NxCtx::NxContextDevice* device = m_mgr->contextDevice();
        // The medium is marked as inserted before the device is told of it. The settle timer is
        // then stopped and its slot called directly, which avoids the delay and keeps the timer
        // from firing a second time later.
        NxSim::Media::setInserted(STORAGE_USB, true);
        device->slotUsbKey(true);
        device->usbSettleTimer().stop();
        device->EndOfUsbKeyTimerSlot();
        ASSERT_TRUE(device->usbKeyMounted());
    }
    // Select the campaign of a row of the shown page.
    void selectRow(uint8_t r)
    {
        // A first touch may only move the cursor to the row. The second is sent only if the
        // campaign is still unselected, so one that is already selected is not touched again. Rows
        // start at 1 and items at 0, so row 2 is item 1.
        touch(r, 1);
        if (row() == r && !conf()->memoryCampaign(false)->isSelected(uint8_t(r - 1)))
            touch(r, 1);
    }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    QString m_model;
    // Declared before m_shots, which keeps a pointer to it: members are destroyed in reverse
    // order, so the screen outlives the recorder.
    NxTest::MemoryShotScreen m_shotScreen;
    std::unique_ptr<NxCtx::NxScreenshotManager> m_shots;
};

TEST_F(MemoryPageTest, RowSearchSkipsMissingFoldersAndWraps)
{
    NxConf::NxConfMemoryMedia* card = conf()->memoryCard(false);
    // All folders missing.
    EXPECT_EQ(m_conf->selectNextOrPreviousRow(card, 1, NxKeyboard::KEY_DOWN, -1), 0);
    // Row 0 means that no row is selected, the result when the search finds no folder at all.
    EXPECT_EQ(m_conf->selectedObjRow(), 0);
    // Rows 1 (snapshots), 3 (alarm) and 6 (monitoring) present.
    for (const char* kind : {"Photograph", "Alarm", "Monitoring"})
        m_root.makeDir(folder("SD", kind));
    // With rows 1, 3 and 6 present, Down from 3 passes over 4 and 5 to reach 6, and Down from 6
    // wraps to 1. Up follows the same ring backwards, so 1 leads to 6.
    const struct {
        uint8_t from;
        NxKeyboard::NxKey key;
        uint8_t expected;
    } cases[] = {
        {0, NxKeyboard::KEY_DOWN, 1}, {1, NxKeyboard::KEY_DOWN, 3}, {3, NxKeyboard::KEY_DOWN, 6},
        {6, NxKeyboard::KEY_DOWN, 1}, {1, NxKeyboard::KEY_UP, 6},   {6, NxKeyboard::KEY_UP, 3},
        {3, NxKeyboard::KEY_UP, 1},
    };
    for (auto const& c : cases) {
        // The card object was obtained before the folders were made, so the search has to notice
        // folders that appear or vanish without the page being reopened.
        EXPECT_EQ(m_conf->selectNextOrPreviousRow(card, c.from, c.key, -1), c.expected)
            << "from " << int(c.from) << " key " << int(c.key);
        EXPECT_EQ(m_conf->selectedObjRow(), c.expected);
    }
    // A single folder: the search comes round to it.
    QDir(m_root.host(folder("SD", "Alarm"))).removeRecursively();
    QDir(m_root.host(folder("SD", "Monitoring"))).removeRecursively();
    EXPECT_EQ(m_conf->selectNextOrPreviousRow(card, 1, NxKeyboard::KEY_DOWN, -1), 1);
    EXPECT_EQ(m_conf->selectNextOrPreviousRow(card, 1, NxKeyboard::KEY_UP, -1), 1);
}

TEST_F(MemoryPageTest, OpeningWithoutRowWarns)
{
    // The folder exists and holds a campaign, so the warning can come only from the missing row
    // selection.
    shotSet(0);
    open(CONFIG_SUBMODE_MEMORY, TAB_SD, 1, 0);
    tap(SOFT3);
    EXPECT_TRUE(warned(213));
    EXPECT_FALSE(warned(207));
    EXPECT_EQ(subMenu(), TAB_SD);
}

TEST_F(MemoryPageTest, SevenCampaignsPageWithWrap)
{
    for (int i = 0; i < 7; ++i)
        shotSet(i);
    openSnapshots();
    ASSERT_TRUE(waitFor([this] { return campaignCount() == 6; }));
    EXPECT_EQ(m_conf->currentPage(), 0);
    // Pages count from 0 and hold six campaigns, so seven campaigns end on page 1.
    EXPECT_EQ(m_conf->lastPage(), 1);
    EXPECT_EQ(m_conf->recordTypeDisplayedInIntoModeSubMenu(), NxCamp::CAMPAIGN_SNAPSHOTS);
    EXPECT_EQ(row(), 1);
    // Soft key 2: next page; again: wraps to page 0. Soft key 1 from page 0: the last page.
    tap(SOFT2);
    EXPECT_EQ(m_conf->currentPage(), 1);
    EXPECT_EQ(campaignCount(), 1);
    // The seventh set, recorded with minute 6, is alone on the second page.
    EXPECT_EQ(campaignName(0), "2024-03-05_14h06m00s0+00h00");
    tap(SOFT2);
    EXPECT_EQ(m_conf->currentPage(), 0);
    tap(SOFT1);
    EXPECT_EQ(m_conf->currentPage(), 1);
    // Down on the last row of the last page: page 0, row 1; up: back to the last row there.
    tap(DOWN);
    // Page 1 has a single row, which is both its first and its last. Down therefore leaves for
    // page 0, row 1; Up from there returns to page 1, and a further Up reaches the last row of
    // page 0, row 6.
    EXPECT_EQ(m_conf->currentPage(), 0);
    EXPECT_EQ(row(), 1);
    tap(UP);
    EXPECT_EQ(m_conf->currentPage(), 1);
    EXPECT_EQ(row(), 1);
    tap(UP);
    EXPECT_EQ(m_conf->currentPage(), 0);
    EXPECT_EQ(row(), 6);
    // Back: the SD list with the opened folder's row.
    tap(BACK);
    EXPECT_EQ(subMenu(), TAB_SD);
    EXPECT_EQ(row(), 1);
}

// With the keys routed as on the instrument (the manager's back before the page's): back from
// a campaign list, with its last campaign deleted or not, is the card's list; back again is
// the set-up menu.
TEST_F(MemoryPageTest, BackFromACampaignListIsTheCardsListWhenTheManagerHearsTheKeysToo)
{
    m_mgr->startOtherContexts();
    for (bool deleteIt : {false, true}) {
        // The first pass leaves its set on the card and the second records the same minute into
        // the same folder, so the list holds one campaign in both passes.
        const QString set = shotSet(1);
        openSnapshots();
        ASSERT_TRUE(waitFor([this] { return campaignCount() == 1; })) << deleteIt;
        if (deleteIt) {
            selectRow(1);
            tap(SOFT7);
            ASSERT_TRUE(m_conf->deleteSelected());
            tap(ENTER);
            // The folder's absence alone is not enough: Back is tapped only after warning 204 has
            // cleared as well, when the page has finished with the deletion.
            ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(m_root.host(set)) && !warned(204); }));
        }
        tap(BACK);
        EXPECT_EQ(subMode(), NxCtx::CONFIG_SUBMODE_MEMORY) << deleteIt;
        EXPECT_EQ(subMenu(), TAB_SD) << deleteIt;
        EXPECT_EQ(row(), 1) << deleteIt;
        tap(BACK);
        EXPECT_EQ(subMode(), NxCtx::CONFIG_SUBMODE_GENERAL) << deleteIt;
    }
}

TEST_F(MemoryPageTest, SixCampaignsDoNotPageAndAnEmptyFolderHasPageZero)
{
    for (int i = 0; i < 6; ++i)
        shotSet(i);
    openSnapshots();
    ASSERT_TRUE(waitFor([this] { return campaignCount() == 6; }));
    // Exactly six campaigns fill page 0 without opening a second one, so the two paging keys below
    // must leave the page as it is.
    EXPECT_EQ(m_conf->lastPage(), 0);
    tap(SOFT2);
    tap(SOFT1);
    EXPECT_EQ(m_conf->currentPage(), 0);
    EXPECT_EQ(campaignCount(), 6);

    for (int i = 0; i < 6; ++i)
        QDir(m_root.host(shotSet(i))).removeRecursively();
    // Removing the sets leaves the snapshots folder itself, now empty. Back returns to its row on
    // the card's list, so soft key 3 can open it again without a new selection.
    tap(BACK);
    tap(SOFT3);
    ASSERT_TRUE(waitFor([this] { return subMenu() == TAB_SD_CAMPAIGNS && !warned(207); }));
    EXPECT_EQ(campaignCount(), 0);
    EXPECT_EQ(m_conf->lastPage(), 0);
    tap(DOWN);
    EXPECT_EQ(m_conf->currentPage(), 0);
    // With nothing listed there is no row to move to, so the row stays 0 and the page does not
    // wrap.
    EXPECT_EQ(row(), 0);
    tap(UP);
    EXPECT_EQ(m_conf->currentPage(), 0);
}

TEST_F(MemoryPageTest, ArmingChecksKeyPresenceSpaceAndExistingCopies)
{
    shotSet(0);
    shotSet(1);
    openSnapshots();
    ASSERT_TRUE(waitFor([this] { return campaignCount() == 2; }));
    selectRow(1);
    selectRow(2);
    // Both campaigns stay selected through the refusals below, so each attempt differs from the
    // last only in the condition just changed.
    ASSERT_EQ(conf()->memoryCampaign(false)->getCountOfSelectedItems(), 2);

    // No key in the device context.
    tap(SOFT8);
    EXPECT_TRUE(warned(214));
    EXPECT_FALSE(m_conf->getTransfertFlipFlop());

    mountUsbInDevice();
    // A limit of 1000 is too little for the two snapshot sets. It is lifted again with -1, or the
    // later attempts would still meet the space warning.
    NxSim::Media::setFreeLimit(STORAGE_USB, 1000);
    tap(SOFT8);
    EXPECT_TRUE(warned(216));
    EXPECT_FALSE(m_conf->getTransfertFlipFlop());
    NxSim::Media::setFreeLimit(STORAGE_USB, -1);

    // The first campaign is already on the key.
    m_root.makeDir(QStringLiteral("/tmp/USB") + conf()->memoryCampaign(false)->itemAt(0).path.mid(7));
    tap(SOFT8);
    EXPECT_TRUE(warned(211));
    EXPECT_FALSE(m_conf->getTransfertFlipFlop());

    // A recording refuses the copy.
    QDir(m_root.host(QStringLiteral("/tmp/USB/") + m_model)).removeRecursively();
    // The copy placed on the key was removed first, so the refusal here comes from the recording
    // and not from an existing folder.
    setRecording(true);
    tap(SOFT8);
    EXPECT_TRUE(warned(201));
    EXPECT_FALSE(m_conf->getTransfertFlipFlop());
    setRecording(false);

    tap(SOFT8);
    EXPECT_TRUE(m_conf->getTransfertFlipFlop());
    // A successful arming leaves none of the earlier refusals' warnings standing.
    EXPECT_TRUE(m_conf->getWarnings()->isEmpty());
}

TEST_F(MemoryPageTest, CopyReachesTheKeyWithoutLinks)
{
    const QString set = shotSet(0);
    // A link planted in the campaign folder towards a host folder, and one to a file.
    m_root.writeFile(QStringLiteral("/etc/secret/key"), "instrument");
    QFile::link(m_root.host(QStringLiteral("/etc/secret")), m_root.host(set + "/linkdir"));
    QFile::link(m_root.host(QStringLiteral("/etc/secret/key")), m_root.host(set + "/linkfile"));
    openSnapshots();
    ASSERT_TRUE(waitFor([this] { return campaignCount() == 1; }));
    selectRow(1);
    mountUsbInDevice();
    tap(SOFT8);
    ASSERT_TRUE(m_conf->getTransfertFlipFlop());
    tap(ENTER);
    ASSERT_TRUE(waitFor([this] { return !m_conf->getCopyRunning(); }));
    // The first seven characters, "/tmp/SD", are cut off and the rest is put behind the key's
    // mount directory. The model, kind and set folders thus keep their names on the key.
    const QString copy = m_root.host(QStringLiteral("/tmp/USB") + set.mid(7));
    // Every file of the set as recorded (its picture and documents), equal on the key.
    const QStringList files = QDir(m_root.host(set)).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    // A lower bound on the source list, so that comparing two empty or nearly empty folders cannot
    // pass.
    EXPECT_GE(files.size(), 3) << files.join(' ').toStdString();
    // Links are filtered out of the source list but not out of this one, so a file link carried
    // over to the key would make the lists differ.
    EXPECT_EQ(QDir(copy).entryList(QDir::Files, QDir::Name), files);
    for (QString const& file : files) {
        QFile a(m_root.host(set) + "/" + file), b(copy + "/" + file);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << file.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(copy + "/linkdir"));
    EXPECT_FALSE(QFileInfo::exists(copy + "/linkfile"));
    // The end of the copy and the clearing of its display state are separate events, so the name
    // of the folder being copied is awaited too.
    EXPECT_TRUE(waitFor([this] { return !warned(221) && m_conf->getTransferedFolder().isEmpty(); }));
}

TEST_F(MemoryPageTest, SoftKey6CancelsACopyAndAFailureLeavesNoPartialFolder)
{
    shotSet(0);
    shotSet(1);
    openSnapshots();
    ASSERT_TRUE(waitFor([this] { return campaignCount() == 2; }));
    selectRow(1);
    selectRow(2);
    mountUsbInDevice();

    // A copy that writes a file and waits for the cancel.
    std::mutex m;
    std::condition_variable cv;
    bool started = false;
    // Stands in for the real copy and runs on a worker thread. It reports its start, then stays
    // busy until the page clears the running flag, which makes the moment of the cancel certain.
    // The lambda refers to locals of this test, so it must have returned before they go out of
    // scope.
    m_conf->setFolderCopyFunction([&](QString const&, QString const& destination, std::atomic_bool const* running) {
        QDir().mkpath(destination);
        // Opening the temporary QFile creates an empty file, which is closed at once. The
        // destination then has partial content for the cancel to remove.
        QFile(destination + "/part").open(QIODevice::WriteOnly);
        {
            std::lock_guard<std::mutex> lock(m);
            started = true;
        }
        cv.notify_all();
        while (running->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    });
    tap(SOFT8);
    tap(ENTER);
    {
        std::unique_lock<std::mutex> lock(m);
        // The predicate covers a start signalled before this wait began; the time limit keeps a
        // copy that never starts from blocking the test.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return started; }));
    }
    EXPECT_TRUE(m_conf->getCopyRunning());
    // The folder reported is the source on the card, not the destination on the key.
    EXPECT_EQ(m_conf->getTransferedFolder(), conf()->memoryCampaign(false)->itemAt(0).path);
    tap(SOFT6);
    ASSERT_TRUE(waitFor([this] { return !m_conf->getCopyRunning(); }));
    // The worker may still be leaving the copy function after the running flag has dropped.
    // Waiting for the pool ends its use of the locals, and the event round after it delivers what
    // it queued.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_conf->getTransferedFolder(), QString());
    // The cancelled campaign's folder went; the second was never started.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(QFileInfo::exists(
            m_root.host(QStringLiteral("/tmp/USB") + conf()->memoryCampaign(false)->itemAt(uint8_t(i)).path.mid(7))));
    EXPECT_FALSE(warned(221)); // a cancel is no failure

    // The first campaign copies, the second fails part-way (key full): 221, nothing partial.
    int calls = 0;
    m_conf->setFolderCopyFunction([&](QString const& source, QString const& destination, std::atomic_bool const* running) {
        // The first call makes a real copy; the next one leaves a half-written folder and reports
        // failure without any cancel, which is the case that must raise 221.
        if (++calls == 1)
            return NxFileSystem::NxFileSystem::copyFoldersAndFiles(source, destination, running);
        QDir().mkpath(destination);
        QFile(destination + "/half").open(QIODevice::WriteOnly);
        return false;
    });
    tap(SOFT8);
    // No row is touched again: the selection outlived the cancel. Arming also shows that nothing
    // was left on the key, since an existing copy would be refused.
    ASSERT_TRUE(m_conf->getTransfertFlipFlop());
    tap(ENTER);
    ASSERT_TRUE(waitFor([this] { return !m_conf->getCopyRunning() && warned(221); }));
    const QString first = m_root.host(QStringLiteral("/tmp/USB") + conf()->memoryCampaign(false)->itemAt(0).path.mid(7));
    const QString second = m_root.host(QStringLiteral("/tmp/USB") + conf()->memoryCampaign(false)->itemAt(1).path.mid(7));
    // A later failure does not undo a campaign already copied; only the folder of the failed one
    // is removed.
    EXPECT_FALSE(QDir(first).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(MemoryPageTest, RecordingRefusesTrendDeletionAndCardUnmount)
{
    m_root.makeDir(folder("SD", "Trend"));
    open(CONFIG_SUBMODE_MEMORY, TAB_SD, 1, 0);
    tap(DOWN);
    // Only the trend folder exists, so Down goes from no row straight to row 2, which is item 1 in
    // the card's list.
    ASSERT_EQ(row(), 2);
    tap(ENTER);
    ASSERT_TRUE(conf()->memoryCard(false)->isSelected(1));
    setRecording(true);
    tap(SOFT7);
    EXPECT_TRUE(warned(205));
    // The refusal comes before the confirmation step, so no deletion is pending that Enter could
    // carry out.
    EXPECT_FALSE(m_conf->deleteSelected());
    tap(SOFT8);
    EXPECT_TRUE(warned(215));
    setRecording(false);
    // Idle: the folder goes.
    tap(SOFT7);
    EXPECT_TRUE(m_conf->deleteSelected());
    tap(ENTER);
    // Warning 204 stands while the storage thread removes the folder, and clears when it is done.
    EXPECT_TRUE(warned(204));
    ASSERT_TRUE(waitFor([this] { return !QFileInfo::exists(m_root.host(folder("SD", "Trend"))) && !warned(204); }));
}

// A folder of the card's list that really holds a log the running recording writes (the log's
// folder is a link into it) is not deleted from the memory page, whichever of the two logs it
// holds, while the folder's own kind records nothing; once the recording stops both go.
TEST_F(MemoryPageTest, AFolderHoldingARunningRecordingsLogIsNotDeletedUntilItStops)
{
    // The index is the row less one: snapshots are row 1 and item 0, alarms row 3 and item 2.
    const struct Holder {
        uint8_t index; // in the card's list
        const char* kind;
        const char* log;
    } holders[] = {{0, "Photograph", "System_Events"}, {2, "Alarm", "Class-A_Events"}};
    const QString logFolder = QStringLiteral("/tmp/SD/%1/Log/").arg(m_model);
    m_root.makeDir(logFolder);
    for (Holder const& h : holders) {
        const QString inside = folder("SD", h.kind) + QStringLiteral("/logs");
        m_root.makeDir(inside);
        // The log's usual folder becomes a link into the kind's folder, so the log files
        // physically lie in what the user asks to delete. The links must be in place before the
        // logs are opened.
        ASSERT_EQ(::symlink(m_root.host(inside).toUtf8().constData(),
                            m_root.host(logFolder + QLatin1String(h.log)).toUtf8().constData()),
                  0);
    }
    conf()->progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(0, 0), 0));
    NxTest::RecordingLogs logs(m_model);
    setRecording(true);
    logs.open();
    // Waits until each log has bytes in it, so the refusals below are tested against files that
    // are really being written. A file not yet created has size 0 and keeps the wait going.
    ASSERT_TRUE(waitFor([&] {
        for (std::string const& name : NxTest::RecordingLogs::names())
            if (QFileInfo(m_root.host(logFolder + QString::fromStdString(name))).size() == 0)
                return false;
        return true;
    }));

    open(CONFIG_SUBMODE_MEMORY, TAB_SD, 1, 0);
    // Sets the selection in the configuration directly and clears the previous one first, so each
    // refusal is due to a single folder.
    auto select = [](std::initializer_list<uint8_t> indices) {
        auto c = conf();
        c->memoryCard(false)->unselectAll();
        for (uint8_t i : indices)
            c->memoryCard(false)->setSelected(i, true);
    };
    for (Holder const& h : holders) {
        SCOPED_TRACE(h.kind);
        select({h.index});
        tap(SOFT7);
        EXPECT_TRUE(warned(205));
        EXPECT_FALSE(m_conf->deleteSelected());
        EXPECT_TRUE(QFileInfo::exists(m_root.host(folder("SD", h.kind))));
    }

    setRecording(false);
    // The logs may close some time after the recording state changes, and deletion is tried only
    // once they have stopped.
    ASSERT_TRUE(waitFor([&] { return logs.stopped(); }));
    select({holders[0].index, holders[1].index});
    tap(SOFT7);
    ASSERT_TRUE(m_conf->deleteSelected());
    tap(ENTER);
    ASSERT_TRUE(waitFor([&] {
        return !QFileInfo::exists(m_root.host(folder("SD", "Photograph"))) &&
               !QFileInfo::exists(m_root.host(folder("SD", "Alarm")));
    }));
}

TEST_F(MemoryPageTest, ResettingUser2RestoresTheDefaultProfile)
{
    // The two documents differ in content, so reading user 2's file afterwards shows which one it
    // holds.
    m_root.writeFile(QStringLiteral("/tmp/User_part/default_user_profile/Profile.up"), "{\"default\":1}");
    m_root.writeFile(QStringLiteral("/tmp/User_part/user2_profile/Profile.up"), "{\"mine\":2}");
    conf()->profile(false)->setProfileName(NxConf::PROFILE_USER2, QStringLiteral("Mine"));
    open(CONFIG_SUBMODE_MEMORY, TAB_SD, 1, 0);
    tap(SOFT4);
    ASSERT_EQ(subMenu(), TAB_PROFILES);
    EXPECT_EQ(conf()->internalMemory(false)->itemAt(1).name, "Mine");
    // The first touch moves to row 2 and the second selects it, which is item 1 of the internal
    // memory.
    touch(2, 1);
    touch(2, 1);
    ASSERT_TRUE(conf()->internalMemory(false)->isSelected(1));
    tap(SOFT7);
    ASSERT_TRUE(m_conf->deleteSelected());
    tap(ENTER);
    QFile doc(m_root.host(QStringLiteral("/tmp/User_part/user2_profile/Profile.up")));
    // Read right after Enter without waiting: the profile has to be replaced by the time the key
    // has been handled.
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    EXPECT_EQ(doc.readAll(), "{\"default\":1}");
    // The reset also covers the name the user gave, both in the profile section and in the list
    // shown.
    EXPECT_EQ(conf()->profile(false)->profileName(NxConf::PROFILE_USER2), "USER2");
    EXPECT_EQ(conf()->internalMemory(false)->itemAt(1).name, "USER2");
    EXPECT_FALSE(conf()->internalMemory(false)->isSelected(1));
}

TEST_F(MemoryPageTest, CardRemovedWhileListedUnselectsEverything)
{
    m_root.makeDir(folder("SD", "Photograph"));
    open(CONFIG_SUBMODE_MEMORY, TAB_SD, 1, 0);
    tap(DOWN);
    ASSERT_EQ(row(), 1);
    // Only the disk changes here. The page learns of it from the device's signal below, so the
    // display spy is attached before that signal is sent.
    QDir(m_root.host(QStringLiteral("/tmp/SD/") + m_model)).removeRecursively();
    QSignalSpy shown(m_conf, &NxCtx::NxContextConfiguration::updateDisplay);
    emit m_mgr->contextDevice()->setSdCardMounted(false);
    ASSERT_TRUE(waitFor([&] { return shown.count() > 0; }));
    EXPECT_EQ(row(), 0);
    EXPECT_FALSE(conf()->memoryCard(false)->itemAt(0).selectable);
}

} // namespace
