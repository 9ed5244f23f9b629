/*
 * Drives the memory, campaign, About and update pages with simulated keys and compares what they
 * draw with reference widgets built on the spot. A test lays out folders under m_root, opens a tab
 * with showMemory or openSnapshots, then sends keys through enter, down and soft. Folder sizes and
 * campaign lists arrive later, so they are awaited with waitFor, which keeps the event loop
 * turning. A page widget can be replaced when the display changes, so tests fetch it again with
 * shown. AboutUpdatePagesTest adds known board data to the same set-up.
 */
#include "Configuration/Sections/nxconfabout.h"
#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/Sections/nxconfmemorymedia.h"
#include "Configuration/Sections/nxconfupdate.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontexttrend.h"
#include "View/Display/Configuration/nxdispconfabout.h"
#include "View/Display/Configuration/nxdispconfmemorycampaign.h"
#include "View/Display/Configuration/nxdispconfmemoryinternal.h"
#include "View/Display/Configuration/nxdispconfmemorysdcard.h"
#include "View/Display/Configuration/nxdispconfmemoryusb.h"
#include "View/Display/Configuration/nxdispconfupdate.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxverticalbargraphmemory.h"
#include "View/Widget/nxverticallabel.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxconfpagetestfixture.h"
#include "nxfaccess.h"
#include "nxtrendcampaignwriter.h"
#include "tools/Value/nxvalue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace NxView::NxDisp;
using NxConfPageTest::Live;
using NxView::NxWidget::NxCheckboxLabel;

namespace nx_memorypagestest {

// Sub-menu numbers for openTab. The campaign lists are not opened by number here: the tests reach
// them with soft key 3 from the card or key tab.
constexpr uint8_t TAB_SD = 0;
constexpr uint8_t TAB_USB = 1;
constexpr uint8_t TAB_PROFILES = 2;
constexpr uint8_t TAB_SD_CAMPAIGNS = 3;
constexpr uint8_t TAB_USB_CAMPAIGNS = 4;

using KeySignal = void (NxKeyboard::NxKeyboardMgr::*)();

// The memory manager's pages on the simulated card and key, on the real configuration context
// with a running storage thread, shown in a main window that rebuilds them as the context asks.
class MemoryPagesTest : public NxConfPageTest::ConfPageFixture {
protected:
    void SetUp() override
    {
        ConfPageFixture::SetUp();
        m_root.makeDir(QStringLiteral("/tmp/USB"));
        m_root.makeDir(QStringLiteral("/tmp/User_part"));
        // The instrument paths stay as they are on the device; m_root.host gives the folder on the
        // test machine that the mount point is redirected to.
        NxFileSystem::NxFileSystem::setMountDir(STORAGE_USB, m_root.host(QStringLiteral("/tmp/USB")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        // The returned thread is kept because TearDown has to hand it back to stop.
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        // The model code is one level of the folder path on each medium, so folder needs it before
        // a test writes files.
        m_model = Live::get()->memoryCard(false)->modelCode();
        NxSim::Media::setInserted(STORAGE_SD, true);
        // Half the card free: its bar is told from the key's.
        devinfo info{};
        // The free limit below is derived from the capacity. Without this check a failed query
        // would leave 0 and make the card look full.
        ASSERT_EQ(NxFileSystem::NxFileSystem().getDeviceInfo(STORAGE_SD, &info), 0);
        NxSim::Media::setFreeLimit(STORAGE_SD, int64_t(info.capacity / 2));
        NxCtx::NxContextDevice* device = m_mgr->contextDevice();
        device->slotSdcard(true);
        // The settle time is not waited for: the timer is stopped so that it cannot fire later,
        // and its slot is called at once. mountUsb and the card removal test use the same
        // sequence.
        device->sdSettleTimer().stop();
        device->EndOfSdcardTimerSlot();
        ASSERT_TRUE(device->sdcardIsMounted());
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&m_factory);
        m_window->show();
        // Records each Enter signal, whether a test sends it or a touch button does. The
        // connection has no context object, so it lasts until m_keyboard is destroyed.
        QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::enterKeyPressed,
                         [this] { m_keys.push_back(int(NxKeyboard::KEY_ENTER)); });
    }
    void TearDown() override
    {
        // A probe may hold references to locals of a test body that has already ended, so it is
        // removed before anything else can start another walk.
        NxFileSystem::NxFileSystem::setWalkProbe(nullptr);
        m_window.reset();
        // Jobs still in the global pool are waited for before the context and the storage thread
        // go away.
        QThreadPool::globalInstance()->waitForDone();
        m_mgr.reset();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        // Cleared after the stop, so that the next test cannot pick up the stopped manager through
        // the locator.
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        // These settings are made through static calls and would outlast the fixture, so they are
        // put back for the next test.
        NxSim::Media::setFreeLimit(STORAGE_SD, -1);
        NxSim::Media::setFreeLimit(STORAGE_USB, -1);
        NxFileSystem::NxFileSystem::setMountDir(STORAGE_USB, QString());
        ConfPageFixture::TearDown();
    }
    // Expected look of one soft key. The index counts from 0 while soft counts from 1, so index 7
    // is soft(8). Lit and enabled are independent: index 5 is lit and enabled on the card tab, but
    // lit and disabled in the card's campaign list.
    struct SoftKey {
        int index;
        NxView::NxIconId icon;
        bool lit;
        bool enabled;
    };
    // Every key not listed is blank and disabled.
    void expectSoftKeys(std::vector<SoftKey> const& expected, const char* what)
    {
        // Relies on findChildren returning the buttons in key order, with at least eight of them.
        const auto keys = m_window->menuFrame()->findChildren<NxView::NxMTab::NxMenuButton*>();
        for (int i = 0; i < 8; ++i) {
            SoftKey k{i, 0, false, false};
            for (SoftKey const& e : expected)
                if (e.index == i)
                    k = e;
            // The enabled state is compared on its own as well as in the picture, so a failure
            // tells a wrong state from a wrong icon or highlight.
            EXPECT_EQ(keys.at(i)->isEnabled(), k.enabled) << what << " key " << i;
            EXPECT_EQ(grab(*keys.at(i)), referenceKey(i, k.icon, k.enabled, k.lit)) << what << " key " << i;
        }
    }
    QString folder(const char* medium, const char* kind) const
    {
        // For example folder("SD", "Trend") gives /tmp/SD, then the model code, then Trend. This
        // is the path as the instrument knows it; m_root.host turns it into one the test can open.
        return QStringLiteral("/tmp/%1/%2/%3").arg(QLatin1String(medium), m_model, QLatin1String(kind));
    }
    // A screenshot set as the photo key leaves it.
    QString shotSet(int minute, const char* medium = "SD")
    {
        // The minute is padded to two digits, so shotSet(6) makes 2024-03-05_14h06m00s0+00h00 and
        // the names sort by minute.
        const QString dir = folder(medium, "Photograph") +
                            QStringLiteral("/2024-03-05_14h%1m00s0+00h00").arg(minute, 2, 10, QLatin1Char('0'));
        // The picture grows with the minute, 3000 bytes for 0 and 3100 for 1, so that two sets do
        // not have the same size.
        m_root.writeFile(dir + "/a.png", QByteArray(3000 + 100 * minute, 'p'));
        m_root.writeFile(dir + "/Trend.icp", "AppName=");
        m_root.writeFile(dir + "/Profile.ssi", "{}");
        return dir;
    }
    // Turns the event loop until the condition holds, or gives up after ms milliseconds and
    // returns false. Results queued by other threads reach the pages only while events are
    // processed here, so a plain sleep would wait in vain. The condition is tested before the
    // clock, so one that already holds succeeds without handling an event.
    static bool waitFor(std::function<bool()> done, int ms = 8000)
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
    // Press and release follow each other with no event handling between them; drain then delivers
    // what both have queued. Tests that need a pause between the two emit the signals themselves.
    void tap(KeySignal pressed, KeySignal released)
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        drain();
    }
    void enter() { tap(&K::enterKeyPressed, &K::enterKeyReleased); }
    void down() { tap(&K::downKeyPressed, &K::downKeyReleased); }
    // The key number n must lie between 1 and 8, as on the keyboard, because n - 1 indexes both
    // tables.
    void soft(int n)
    {
        static const KeySignal p[] = {&K::menu1KeyPressed, &K::menu2KeyPressed, &K::menu3KeyPressed,
                                      &K::menu4KeyPressed, &K::menu5KeyPressed, &K::menu6KeyPressed,
                                      &K::menu7KeyPressed, &K::menu8KeyPressed};
        static const KeySignal r[] = {&K::menu1KeyReleased, &K::menu2KeyReleased, &K::menu3KeyReleased,
                                      &K::menu4KeyReleased, &K::menu5KeyReleased, &K::menu6KeyReleased,
                                      &K::menu7KeyReleased, &K::menu8KeyReleased};
        tap(p[n - 1], r[n - 1]);
    }
    // The memory tab shown as the set-up menu opens it.
    void showMemory(uint8_t tab, uint8_t row = 0)
    {
        openTab(tab, NxCtx::CONFIG_SUBMODE_MEMORY);
        // The selection is set before setDisplay, so that the new page finds it. Row 0 means that
        // nothing is selected, and the card page then moves to the first folder present.
        conf()->setSelectedObjColumn(1);
        conf()->setSelectedObjRow(row);
        // displayId is asked after openTab, because the same call has to yield the card, key or
        // profile page according to the tab just opened.
        m_window->setDisplay(conf()->displayId());
        drain();
    }
    // The card's snapshot folder opened from the SD tab.
    void openSnapshots()
    {
        // Opened with no row: the first folder present, the snapshots.
        showMemory(TAB_SD, 0);
        // Row 1 is the snapshot folder; with any other row key 3 would open another list. A failed
        // assertion leaves only this helper, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(conf()->selectedObjRow(), 1);
        soft(3);
        // The page alone is not enough: the list counts as ready once warning 207 has gone as
        // well.
        ASSERT_TRUE(waitFor([this] {
            return m_window->findChild<NxDispConfMemoryCampaign*>() && !conf()->getWarnings()->contains(207);
        }));
        drain();
    }
    // Searches anew at each call and returns null while another kind of page is up. Do not keep
    // the result across a display change, since the old widget may be deleted.
    template <typename Page> Page* shown() const { return m_window->findChild<Page*>(); }
    // Rows top to bottom.
    static std::vector<NxCheckboxLabel*> rowsOf(QWidget& page)
    {
        // findChildren follows the object tree, not the screen, so the rows are sorted by their
        // height within the page. Index 0 is the top row, which selectedObjRow calls 1. Hidden
        // rows are included.
        auto all = page.findChildren<NxCheckboxLabel*>();
        std::vector<NxCheckboxLabel*> out(all.begin(), all.end());
        std::stable_sort(out.begin(), out.end(), [&page](QWidget* a, QWidget* b) {
            return a->mapTo(&page, QPoint()).y() < b->mapTo(&page, QPoint()).y();
        });
        return out;
    }
    // Size labels are recognised by their geometry, a fixed width of 130 and a height of 50. If
    // the layout of the pages changes, this filter has to follow, or the tests would index an
    // empty list. Hidden labels are returned too, so index r belongs to row r whether or not its
    // size is shown.
    static std::vector<QLabel*> sizesOf(QWidget& page)
    {
        std::vector<QLabel*> out;
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->minimumWidth() == 130 && l->maximumWidth() == 130 && l->height() == 50)
                out.push_back(l);
        std::stable_sort(out.begin(), out.end(), [&page](QWidget* a, QWidget* b) {
            return a->mapTo(&page, QPoint()).y() < b->mapTo(&page, QPoint()).y();
        });
        return out;
    }
    // The page counter is the first label with a fixed width of 200, or null when there is none.
    // It is found even while hidden, as happens with a single page of campaigns.
    static QLabel* pageLabelOf(QWidget& page)
    {
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->minimumWidth() == 200 && l->maximumWidth() == 200)
                return l;
        return nullptr;
    }
    // The delete button, then the transfer button when the page has one.
    static std::vector<NxView::NxWidget::NxResetButton*> touchButtonsOf(QWidget& page)
    {
        // Hidden buttons are returned too, so finding one here does not mean it is shown; the
        // tests ask isVisibleTo for that.
        auto all = page.findChildren<NxView::NxWidget::NxResetButton*>();
        std::vector<NxView::NxWidget::NxResetButton*> out(all.begin(), all.end());
        std::stable_sort(out.begin(), out.end(), [&page](QWidget* a, QWidget* b) {
            return a->mapTo(&page, QPoint()).x() < b->mapTo(&page, QPoint()).x();
        });
        return out;
    }
    static int visibleRows(QWidget& page)
    {
        int n = 0;
        // isVisibleTo asks whether the row would show if the page did, so the count does not
        // depend on the state of the window.
        for (NxCheckboxLabel* r : rowsOf(page))
            n += r->isVisibleTo(&page) ? 1 : 0;
        return n;
    }
    // A check-box row drawn as the page should draw it.
    static QImage referenceRow(NxCheckboxLabel* like, bool checked, bool warning)
    {
        // Text, font, size, enabled state and highlight are copied from the row under test, so a
        // comparison can fail only on the check mark and the warning. A wrong highlight has to be
        // tested separately with getHighlight.
        NxCheckboxLabel row(like->getText(), true, 32, 32);
        row.setFont(like->font());
        row.setFixedSize(like->size());
        row.setEnabled(like->getEnabled());
        row.setHighlight(like->getHighlight());
        row.setChecked(checked);
        row.setWarning(warning);
        return grab(row);
    }
    // Draws the bar from the card's own figures, whatever page the bar under test is on. The used
    // part is the total minus the free space, about half the bar with the limit set in SetUp, and
    // the folder's bytes give its share. Without a mounted card both figures stay 0.
    static QImage referenceBar(QWidget* like, qint64 folder)
    {
        NxFileSystem::NxFileSystem files;
        devinfo info{};
        qint64 total = 0;
        qint64 freeSpace = 0;
        if (files.isMounted(STORAGE_SD) && files.getDeviceInfo(STORAGE_SD, &info) == 0) {
            total = qint64(info.capacity);
            freeSpace = files.getFreeSpace(STORAGE_SD);
        }
        NxView::NxWidget::NxVerticalBarGraphMemory bar;
        bar.setMemoryCapacity(NxTools::NxValue::formatSize(total));
        bar.setActualAndMaxValues(total - freeSpace, total);
        bar.setFolderSize(folder);
        bar.setFixedSize(like->size());
        // Only the progress bar inside the widget is compared; the capacity text is checked
        // through capacityOf.
        return grab(*bar.findChild<QProgressBar*>());
    }
    static QString capacityOf(QWidget& page)
    {
        auto* label = page.findChild<NxView::NxWidget::NxVerticalLabel*>();
        // The placeholder lets an absent label fail the comparison with a readable text instead of
        // a null access.
        return label ? label->text() : QStringLiteral("<none>");
    }
    QString sizeOf(const QString& instrumentPath) const
    {
        // The expected text is worked out from the files on disk, so the sizes a test writes can
        // change without touching its checks.
        return NxTools::NxValue::formatSize(NxFileSystem::NxFileSystem::directorySize(m_root.host(instrumentPath), 0));
    }
    // Sets the state directly without starting a recording; drain then lets the open page react to
    // it.
    void setTrendStatus(NxCtx::NxRecordingStatus status)
    {
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState()->setStatus(status);
        drain();
    }
    void mountUsb()
    {
        // SetUp mounts only the card. A test that does not call this runs with no key present,
        // which some checks of the copy key depend on.
        NxCtx::NxContextDevice* device = m_mgr->contextDevice();
        NxSim::Media::setInserted(STORAGE_USB, true);
        device->slotUsbKey(true);
        device->usbSettleTimer().stop();
        device->EndOfUsbKeyTimerSlot();
        ASSERT_TRUE(device->usbKeyMounted());
    }
    // Replaces the whole list directly, so newWarnings has to be emitted by hand for the page to
    // notice. An empty list takes the icons away again.
    void showWarnings(QVector<short> const& codes)
    {
        *conf()->getWarnings() = codes;
        emit conf()->newWarnings();
        drain();
    }

    using K = NxKeyboard::NxKeyboardMgr;
    // Handed to the window by address. TearDown destroys the window before the members go, so the
    // factory outlives its user.
    NxDisplayFactory m_factory{NxCtx::MODEL_MIDDLE};
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    QString m_model;
    // Enter presses recorded since the last clear, one entry for each.
    std::vector<int> m_keys;
};

// ---- SD card and USB key pages -------------------------------------------------------------

TEST_F(MemoryPagesTest, CheckedFolderShowsItsSizeAndItsShareOfTheCard)
{
    shotSet(0);
    shotSet(1);
    m_root.writeFile(folder("SD", "Trend") + "/t.bin", QByteArray(70000, 't'));
    showMemory(TAB_SD);
    auto* page = shown<NxDispConfMemorySdcard>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(conf()->selectedObjRow(), 1) << "the first folder present";
    const auto sizes = sizesOf(*page);
    // There are six labels although only two folders exist here, so an index stays tied to its row
    // whatever the card holds.
    ASSERT_EQ(sizes.size(), 6u);
    EXPECT_EQ(capacityOf(*page), NxTools::NxValue::formatSize(qint64([] {
                                     devinfo info{};
                                     NxFileSystem::NxFileSystem().getDeviceInfo(STORAGE_SD, &info);
                                     return info.capacity;
                                 }())));

    enter();
    // Checking a row only starts the sizing; the text follows when the job reports back.
    ASSERT_TRUE(waitFor([&] { return sizes[0]->text() == sizeOf(folder("SD", "Photograph")); }));
    EXPECT_TRUE(sizes[0]->isVisibleTo(page));
    EXPECT_FALSE(sizes[1]->isVisibleTo(page));
    const qint64 photos = NxFileSystem::NxFileSystem::directorySize(m_root.host(folder("SD", "Photograph")), 0);
    auto* bar = page->findChild<NxView::NxWidget::NxVerticalBarGraphMemory*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(grab(*bar->findChild<QProgressBar*>()), referenceBar(bar, photos));
    // Gives the check above its value: if a share of this size left the picture unchanged, a bar
    // without any share would pass too.
    EXPECT_NE(grab(*bar->findChild<QProgressBar*>()), referenceBar(bar, 0)) << "the folder's share is drawn";

    // While a trend records nothing is sized and the folder's share goes.
    setTrendStatus(NxCtx::RECORDING_IN_PROGRESS);
    down();
    ASSERT_EQ(conf()->selectedObjRow(), 2);
    enter();
    // A result that must not come cannot be waited for. The first drain lets the key start
    // whatever it would start, the pool is then emptied, and the second drain delivers anything a
    // job has posted. Only after that does a hidden label prove that nothing was sized.
    drain();
    QThreadPool::globalInstance()->waitForDone();
    drain();
    EXPECT_TRUE(rowsOf(*page)[1]->ischecked());
    EXPECT_FALSE(sizes[1]->isVisibleTo(page));
    // The share has to fall back to 0 although the first folder was sized before the recording
    // began.
    EXPECT_EQ(grab(*bar->findChild<QProgressBar*>()), referenceBar(bar, 0));
}

TEST_F(MemoryPagesTest, QuickChecksLandInTheirOwnRowsAndStrayResultsAreDropped)
{
    shotSet(0);
    // The folders hold about 3, 170 and 400 thousand bytes, so a size written to the wrong row
    // shows up as a wrong text.
    m_root.writeFile(folder("SD", "Trend") + "/t.bin", QByteArray(170000, 't'));
    m_root.writeFile(folder("SD", "Alarm") + "/a.bin", QByteArray(400000, 'a'));
    showMemory(TAB_SD);
    auto* page = shown<NxDispConfMemorySdcard>();
    ASSERT_NE(page, nullptr);
    const auto sizes = sizesOf(*page);
    // Two checks before any result came back.
    emit m_keyboard->enterKeyPressed();
    emit m_keyboard->enterKeyReleased();
    // The signals are emitted directly because tap ends with a drain, which could deliver the
    // first result before the second row is checked.
    emit m_keyboard->downKeyPressed();
    emit m_keyboard->downKeyReleased();
    emit m_keyboard->enterKeyPressed();
    emit m_keyboard->enterKeyReleased();
    ASSERT_TRUE(waitFor([&] {
        return sizes[0]->text() == sizeOf(folder("SD", "Photograph")) &&
               sizes[1]->text() == sizeOf(folder("SD", "Trend"));
    }));
    // With equal texts the wait above would also accept swapped rows.
    EXPECT_NE(sizes[0]->text(), sizes[1]->text());

    // Results for rows the page does not have (the list shrank meanwhile) change nothing.
    for (signed char stray : {static_cast<signed char>(6), static_cast<signed char>(-1),
                              static_cast<signed char>(100)})
        emit page->directorySizeSignal(folder("SD", "Alarm"), 400000, stray);
    // With six rows the valid indexes are 0 to 5: 6 is the first one past the end, -1 lies below
    // and 100 far beyond.
    drain();
    EXPECT_EQ(sizes[0]->text(), sizeOf(folder("SD", "Photograph")));
    EXPECT_EQ(sizes[1]->text(), sizeOf(folder("SD", "Trend")));
    // A result is matched by its row alone.
    emit page->directorySizeSignal(QStringLiteral("/elsewhere"), 1234, 1);
    drain();
    EXPECT_EQ(sizes[1]->text(), NxTools::NxValue::formatSize(1234));
}

// Three threads meet here: this one leaves the page, a pool job is held inside its walk by the
// probe, and a releaser frees that job. The test passes when leaving the page lasts until the hold
// is over.
TEST_F(MemoryPagesTest, LeavingThePageWaitsForTheRunningSizing)
{
    const QString photos = folder("SD", "Photograph") + "/2024-03-05_14h00m00s0+00h00";
    m_root.makeDir(photos);
    {
        // 200 MB, sparse: the walk reads sizes, not blocks.
        QFile big(m_root.host(photos + "/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(200LL * 1024 * 1024));
    }
    std::mutex m;
    std::condition_variable cv;
    bool entered = false;
    bool release = false;
    std::atomic_bool walkDone{false};
    std::atomic_bool armed{true};
    NxFileSystem::NxFileSystem::setWalkProbe([&] {
        // Only the first walk is held. The exchange clears the flag in one step, so another walk
        // on any thread passes straight through.
        if (!armed.exchange(false))
            return;
        std::unique_lock<std::mutex> lock(m);
        entered = true;
        cv.notify_all();
        // Waiting gives up the mutex, so the test can see that the walk was entered and the
        // releaser can set its flag.
        cv.wait(lock, [&] { return release; });
        // Marks the end of the hold; the walk itself goes on after the probe returns.
        walkDone = true;
    });
    showMemory(TAB_SD);
    QPointer<NxDispConfMemorySdcard> page = shown<NxDispConfMemorySdcard>();
    ASSERT_FALSE(page.isNull());
    enter();
    {
        std::unique_lock<std::mutex> lock(m);
        // The page must not be left before the job is inside its walk, as a job that has not
        // started would prove nothing. This thread handles no events meanwhile, so the walk has to
        // run on another one.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return entered; }));
    }
    // The walk goes on once the page is gone, or after two seconds: a page that waits for
    // it is gone only after the walk, one that does not before it.
    bool left = false;
    // A separate thread is needed because setDisplay blocks this one while the page waits. In that
    // case left stays false, the two seconds run out, the walk is released and setDisplay returns
    // with walkDone true. A page that does not wait returns at once, with walkDone still false.
    std::thread releaser([&] {
        std::unique_lock<std::mutex> lock(m);
        cv.wait_for(lock, std::chrono::seconds(2), [&] { return left; });
        release = true;
        cv.notify_all();
    });
    m_window->setDisplay(DISPLAY_CONF_ABOUT);
    // Read before left is set, because from then on the releaser frees the walk anyway and the
    // flag would say nothing about the page.
    EXPECT_TRUE(walkDone) << "the page went before its job ended";
    {
        std::lock_guard<std::mutex> lock(m);
        left = true;
        cv.notify_all();
    }
    // Joined while the mutex, the condition variable and the flags it uses are still in scope.
    releaser.join();
    EXPECT_TRUE(page.isNull());
    drain();
    EXPECT_NE(shown<NxDispConfAbout>(), nullptr);
}

TEST_F(MemoryPagesTest, RemovedCardHasNoCapacityAndNoEjectKey)
{
    shotSet(0);
    showMemory(TAB_SD);
    auto* page = shown<NxDispConfMemorySdcard>();
    ASSERT_NE(page, nullptr);
    expectSoftKeys({{2, 115, false, true},
                    {3, 116, false, true},
                    {4, 250, false, true},
                    {5, 131, true, true},
                    {6, 62, false, false},
                    {7, 68, false, true}},
                   "card in");
    NxSim::Media::setInserted(STORAGE_SD, false);
    NxCtx::NxContextDevice* device = m_mgr->contextDevice();
    device->slotSdcard(false);
    device->sdSettleTimer().stop();
    device->EndOfSdcardTimerSlot();
    ASSERT_FALSE(device->sdcardIsMounted());
    // The device context already knows that the card is gone; this call passes the news on to the
    // configuration, whose page has to follow.
    conf()->manageSdCardStatus(false);
    drain();
    // The page may have been rebuilt by the removal, so the earlier pointer is not used again.
    page = shown<NxDispConfMemorySdcard>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(capacityOf(*page), NxTools::NxValue::formatSize(0));
    // Only index 7 differs from the list above: icon 68, enabled, becomes 69, disabled.
    expectSoftKeys({{2, 115, false, true},
                    {3, 116, false, true},
                    {4, 250, false, true},
                    {5, 131, true, true},
                    {6, 62, false, false},
                    {7, 69, false, false}},
                   "card out");
    const auto keys = m_window->menuFrame()->findChildren<NxView::NxMTab::NxMenuButton*>();
    EXPECT_FALSE(keys.at(7)->isEnabled());
}

// Three causes on two tabs give six pages and 18 rows, of which three must be marked: rows 0, 1
// and 2 of the card tab, one for each cause.
TEST_F(MemoryPagesTest, FoldersInUseAreMarkedOnTheCardOnly)
{
    const QString set = shotSet(0);
    shotSet(0, "USB");
    for (const char* kind : {"Trend", "Alarm"}) {
        m_root.makeDir(folder("SD", kind));
        m_root.makeDir(folder("USB", kind));
    }
    mountUsb();
    struct Case {
        const char* what;
        int row; // from 0: Photograph, Trend, Alarm
    };
    // The file being written comes last because the loop resets the recording status and the
    // copied path after use, but not the list of written files.
    const Case cases[] = {{"the folder being copied", 0}, {"a kind recording", 1}, {"a file being written", 2}};
    const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
    for (Case const& c : cases) {
        for (uint8_t tab : {TAB_SD, TAB_USB}) {
            showMemory(tab);
            // Both the card and the key page are found through their common base class, so one
            // loop serves the two tabs.
            auto* page = m_window->findChild<NxDispConfMemory*>();
            ASSERT_NE(page, nullptr);
            // The path announced is that of a file, so the page has to work out which row's folder
            // it lies in. It stays empty for the other two causes, which also clears the mark of
            // the copy case.
            QString copied;
            if (c.row == 0)
                copied = (tab == TAB_SD ? set : folder("USB", "Photograph") + "/x") + "/a.png";
            if (c.row == 1)
                setTrendStatus(NxCtx::RECORDING_STANDBY);
            // The file is not created: what counts is that its path lies inside the folder.
            if (c.row == 2)
                m_mgr->contextTrend()->addWrittenFiles(folder(tab == TAB_SD ? "SD" : "USB", "Alarm") + "/rec.bin");
            // Sent for each cause, with or without a path, because it also makes the page bring
            // its marks up to date.
            emit conf()->copyFileSignal(copied);
            drain();
            const auto rows = rowsOf(*page);
            const auto sizes = sizesOf(*page);
            for (int r = 0; r < 3; ++r) {
                const bool marked = tab == TAB_SD && r == c.row;
                EXPECT_EQ(grab(*rows[r]), referenceRow(rows[r], false, marked))
                    << c.what << " tab " << int(tab) << " row " << r;
                // The mark shows in two places, the warning look of the row and the error colour
                // in the style of its size label, and both must agree.
                EXPECT_EQ(sizes[r]->styleSheet().contains(colors.getError().name()), marked)
                    << c.what << " tab " << int(tab) << " row " << r;
            }
            setTrendStatus(NxCtx::RECORDING_IDLE);
        }
    }
}

TEST_F(MemoryPagesTest, DeleteButtonSendsEnterOnlyWithoutWarning)
{
    shotSet(0);
    showMemory(TAB_SD);
    enter();
    // Enter has checked the first row; key 7 then turns the delete mode on, and that brings up the
    // touch button.
    soft(7);
    ASSERT_TRUE(conf()->deleteSelected());
    auto* page = shown<NxDispConfMemorySdcard>();
    ASSERT_NE(page, nullptr);
    auto* button = touchButtonsOf(*page).at(0);
    ASSERT_TRUE(button->isVisibleTo(page));
    struct Case {
        QVector<short> warnings;
        bool sends;
    };
    // The warning case first: the other one deletes on release.
    for (Case const& c : {Case{{205}, false}, Case{{}, true}}) {
        *conf()->getWarnings() = c.warnings;
        // Sent again in each case, so that the page meets the delete mode with the new warnings in
        // place before the press.
        emit conf()->deleteModeSelected(true);
        m_keys.clear();
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        drain();
        EXPECT_TRUE(button->isVisibleTo(page)) << c.warnings.size();
        // Checked between press and release: the press alone must send Enter, and with warning 205
        // nothing may have been recorded by then.
        EXPECT_EQ(!m_keys.empty(), c.sends) << c.warnings.size();
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        drain();
    }
    conf()->getWarnings()->clear();
    emit conf()->deleteModeSelected(false);
    EXPECT_FALSE(button->isVisibleTo(page));
}

TEST_F(MemoryPagesTest, CardPageSelectsTheFirstFolderOnlyWhenNoneIs)
{
    shotSet(0);
    for (const char* kind : {"Trend", "Alarm"})
        m_root.makeDir(folder("SD", kind));
    {
        auto live = Live::get();
        NxConf::NxConfMemoryMedia* card = live->memoryCard(false);
        card->evaluateSelectableItems();
        // These indexes count from 0, so 1 and 2 are the Trend and Alarm folders. Alarm is
        // therefore the row that selectedObjRow calls 3.
        card->setSelected(1, true);
        card->setSelected(2, true);
    }
    showMemory(TAB_SD, 3);
    auto* page = shown<NxDispConfMemorySdcard>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(conf()->selectedObjRow(), 3);
    EXPECT_TRUE(rowsOf(*page)[1]->ischecked());
    EXPECT_TRUE(rowsOf(*page)[2]->ischecked());
    EXPECT_TRUE(rowsOf(*page)[2]->getHighlight());

    // Opening with row 0 starts afresh: the cursor goes to the first folder and the earlier check
    // marks are dropped, in the drawn rows as well as in the list behind them.
    showMemory(TAB_SD, 0);
    page = shown<NxDispConfMemorySdcard>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(conf()->selectedObjRow(), 1);
    for (NxCheckboxLabel* r : rowsOf(*page))
        EXPECT_FALSE(r->ischecked());
    EXPECT_EQ(Live::get()->memoryCard(false)->getCountOfSelectedItems(), 0);
}

TEST_F(MemoryPagesTest, InternalPageStartsOnTheFirstProfileAndDeletesDuringACopy)
{
    // Row 3 is asked for, yet the page moves to row 2. The card page differs here, as it keeps a
    // row it is given.
    showMemory(TAB_PROFILES, 3);
    auto* page = shown<NxDispConfMemoryInternal>();
    ASSERT_NE(page, nullptr);
    const auto rows = rowsOf(*page);
    ASSERT_EQ(rows.size(), 3u);
    // The profile in use (the first) cannot be reset: the second is the first selectable.
    EXPECT_EQ(conf()->selectedObjRow(), 2);
    EXPECT_TRUE(rows[1]->getHighlight());
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxVerticalBarGraphMemory*>(), nullptr);
    expectSoftKeys({{3, 116, true, false}, {4, 250, false, true}, {5, 131, false, true}, {6, 62, false, false}},
                   "nothing checked");
    // A copy to the key running: the profile reset is still offered.
    std::atomic_bool go{false};
    // Replaces the folder copy by one that spins until go is set, so the copy counts as running
    // for as long as the checks need.
    conf()->setFolderCopyFunction([&go](QString const&, QString const&, std::atomic_bool const*) {
        while (!go)
            std::this_thread::yield();
        return true;
    });
    // The copy is called on its own thread, which leaves this one free to send keys while the copy
    // spins.
    std::thread copy([this] {
        NxConf::NxConfMemory list;
        list.addItem(QStringLiteral("x"), true, true, QStringLiteral("/tmp/SD/x"), NxCamp::CAMPAIGN_NONE);
        conf()->copyDirectoriesFromSdcardToUsbKey(&list);
    });
    ASSERT_TRUE(waitFor([this] { return conf()->getCopyRunning(); }));
    enter();
    ASSERT_TRUE(rows[1]->ischecked());
    // Compared with the first check only index 6 changes, from 62, disabled, to 61, enabled.
    expectSoftKeys({{3, 116, true, false}, {4, 250, false, true}, {5, 131, false, true}, {6, 61, false, true}},
                   "copy running");
    // Has to come before the join, which would otherwise wait forever for the spinning copy.
    go = true;
    copy.join();
}

TEST_F(MemoryPagesTest, EachPageShowsItsOwnTabWarnings)
{
    shotSet(0);
    mountUsb();
    shotSet(0, "USB");
    // The slot is the place of the icon among eight. Code 209, for example, shows nothing on the
    // card tab but puts icon 268 in slot 5 on the key and profile tabs.
    struct Case {
        uint8_t tab;
        short code;
        int slot; // -1: not shown
        NxView::NxIconId icon;
    };
    const Case cases[] = {
        {TAB_SD, 209, -1, 0},   {TAB_USB, 209, 5, 268},      {TAB_PROFILES, 209, 5, 268},
        {TAB_SD, 210, 4, 268},  {TAB_USB, 210, -1, 0},       {TAB_PROFILES, 210, 4, 268},
        {TAB_SD, 215, 7, 267},  {TAB_USB, 215, -1, 0},       {TAB_PROFILES, 215, -1, 0},
        {TAB_USB, 205, 6, 267}, {TAB_PROFILES, 205, -1, 0}, {TAB_SD, 204, 6, 268},
        {TAB_SD, 213, 2, 267},  {TAB_PROFILES, 213, -1, 0},
    };
    for (Case const& c : cases) {
        showMemory(c.tab, 1);
        auto* page = m_window->findChild<NxDispConfMemory*>();
        ASSERT_NE(page, nullptr);
        showWarnings({c.code});
        const auto icons = warningSlots(*page);
        // All eight slots are looked at, so an icon that also appears in a second place fails too.
        for (int s = 0; s < 8; ++s) {
            if (s == c.slot)
                EXPECT_EQ(icons[s], warningPicture(c.icon)) << c.code << " tab " << int(c.tab);
            else
                EXPECT_TRUE(icons[s].isNull()) << c.code << " tab " << int(c.tab) << " slot " << s;
        }
        showWarnings({});
    }
}

// ---- Campaign page -------------------------------------------------------------------------

TEST_F(MemoryPagesTest, SevenCampaignsMakeTwoPages)
{
    // A page holds six rows, so seven sets make one full page and one page with a single row.
    for (int i = 0; i < 7; ++i)
        shotSet(i);
    ASSERT_NO_FATAL_FAILURE(openSnapshots());
    auto* page = shown<NxDispConfMemoryCampaign>();
    ASSERT_NE(page, nullptr);
    QLabel* label = pageLabelOf(*page);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisibleTo(page));
    EXPECT_EQ(label->text(), "1/2");
    EXPECT_EQ(visibleRows(*page), 6);
    // The oldest set comes first: minute 00 heads page 1, which leaves minute 06 for page 2.
    EXPECT_EQ(rowsOf(*page)[0]->getText(), "2024-03-05_14h00m00s0+00h00");
    expectSoftKeys({{0, 160, false, true},
                    {1, 158, false, true},
                    {5, 131, true, false},
                    {6, 62, false, false},
                    {7, 195, false, true}},
                   "page 1");
    // Turning the page may replace the widget, so it is fetched again before its label and rows
    // are read.
    soft(2);
    page = shown<NxDispConfMemoryCampaign>();
    EXPECT_EQ(pageLabelOf(*page)->text(), "2/2");
    EXPECT_EQ(visibleRows(*page), 1);
    EXPECT_EQ(rowsOf(*page)[0]->getText(), "2024-03-05_14h06m00s0+00h00");
    // The key is not there: the copy key stays enabled, the context says why.
    enter();
    expectSoftKeys({{0, 160, false, true},
                    {1, 158, false, true},
                    {5, 131, true, false},
                    {6, 61, false, true},
                    {7, 195, false, true}},
                   "page 2, one checked, no key");
}

TEST_F(MemoryPagesTest, TrendCampaignsAsTheRecordingLeavesThemArePagedAndMarked)
{
    NxConf::NxConfTrend setup;
    NxTest::TrendCampaignWriter::only(setup, {NxConf::GT_Vrms});
    for (int i = 0; i < 7; ++i) {
        NxTest::TrendCampaignWriter writer(m_root.host(QStringLiteral("/tmp/SD")), setup, m_model);
        // The start times lie one hour apart, from 14:00 to 20:00 UTC, so that seven separate
        // campaigns result, one more than a page holds.
        const long long start = 1709647200LL + 3600LL * i;
        writer.begin(start, NxConf::AGGREGATION_1S);
        // The start is counted in seconds, while a record's time is scaled by SECOND. One record,
        // a second after the start, gives the campaign some data.
        writer.data(NxConf::AGGREGATION_1S, {writer.record((start + 1) * NxTest::TrendCampaignWriter::SECOND)});
        writer.stop(start + 60);
    }
    // No snapshots folder: the trend folder is the first one present.
    showMemory(TAB_SD, 0);
    ASSERT_EQ(conf()->selectedObjRow(), 2);
    soft(3);
    // The list itself is asked as well: it must hold six entries, the first page of the seven
    // campaigns.
    ASSERT_TRUE(waitFor([this] {
        return shown<NxDispConfMemoryCampaign>() && !conf()->getWarnings()->contains(207) &&
               Live::get()->memoryCampaign(false)->count() == 6;
    }));
    drain();
    auto* page = shown<NxDispConfMemoryCampaign>();
    EXPECT_EQ(pageLabelOf(*page)->text(), "1/2");
    EXPECT_EQ(visibleRows(*page), 6);
    // The third campaign's files are being written.
    const QString third = Live::get()->memoryCampaign(false)->itemAt(2).path;
    m_mgr->contextTrend()->addWrittenFiles(third + "/TREND01_1s.bin");
    // The empty path names no campaign; the signal is sent to make the page redraw its marks with
    // the written file taken into account.
    emit conf()->copyFileSignal(QString());
    drain();
    const auto rows = rowsOf(*page);
    EXPECT_EQ(grab(*rows[2]), referenceRow(rows[2], false, true));
    // The neighbouring row must stay unmarked, which shows that the mark belongs to one campaign
    // and not to the whole folder.
    EXPECT_EQ(grab(*rows[3]), referenceRow(rows[3], false, false));
    soft(2);
    page = shown<NxDispConfMemoryCampaign>();
    EXPECT_EQ(pageLabelOf(*page)->text(), "2/2");
    EXPECT_EQ(visibleRows(*page), 1);
}

TEST_F(MemoryPagesTest, SixCampaignsOrNoneHaveNoPageKeys)
{
    // Six is the largest number that fits on one page, so this is the last count without page
    // keys.
    for (int i = 0; i < 6; ++i)
        shotSet(i);
    ASSERT_NO_FATAL_FAILURE(openSnapshots());
    auto* page = shown<NxDispConfMemoryCampaign>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(pageLabelOf(*page)->isVisibleTo(page));
    EXPECT_EQ(visibleRows(*page), 6);
    // The page keys carry 161 and 159, disabled, where two pages showed 160 and 158, enabled.
    expectSoftKeys({{0, 161, false, false},
                    {1, 159, false, false},
                    {5, 131, true, false},
                    {6, 62, false, false},
                    {7, 195, false, true}},
                   "six");
    const auto keys = m_window->menuFrame()->findChildren<NxView::NxMTab::NxMenuButton*>();
    EXPECT_FALSE(keys.at(0)->isEnabled());
    EXPECT_FALSE(keys.at(1)->isEnabled());

    // An empty folder: the message instead of the rows.
    QDir(m_root.host(folder("SD", "Photograph"))).removeRecursively();
    // The folder itself has to exist, since openSnapshots expects it to be the first one present;
    // only its content goes.
    m_root.makeDir(folder("SD", "Photograph"));
    ASSERT_NO_FATAL_FAILURE(openSnapshots());
    page = shown<NxDispConfMemoryCampaign>();
    ASSERT_TRUE(waitFor([&] { return textsOf(*page).contains(QStringLiteral("No campaign to display")); }));
}

TEST_F(MemoryPagesTest, KeyCampaignsKeepTheCardBarGraph)
{
    // The key gets two sets and the card one, so the number of rows tells which medium is listed.
    shotSet(0, "USB");
    shotSet(1, "USB");
    shotSet(0);
    mountUsb();
    NxSim::Media::setFreeLimit(STORAGE_USB, 1000);
    showMemory(TAB_USB, 0);
    soft(3);
    // openSnapshots starts from the card tab, so the wait is written out here. The sub-menu check
    // makes sure that the list opened is the key's.
    ASSERT_TRUE(waitFor([this] {
        return shown<NxDispConfMemoryCampaign>() && !conf()->getWarnings()->contains(207) &&
               m_mgr->getCurrentHistoryItem()->getSubMenu() == TAB_USB_CAMPAIGNS;
    }));
    auto* page = shown<NxDispConfMemoryCampaign>();
    EXPECT_EQ(visibleRows(*page), 2);
    auto* bar = page->findChild<NxView::NxWidget::NxVerticalBarGraphMemory*>();
    ASSERT_NE(bar, nullptr);
    // The key holds far more free space than the card: the bar is the card's.
    EXPECT_EQ(grab(*bar->findChild<QProgressBar*>()), referenceBar(bar, 0)) << "the card's capacity";
    enter();
    // The key's list lights index 4, where the card's list lights index 5, and leaves index 7
    // blank.
    expectSoftKeys({{0, 161, false, false}, {1, 159, false, false}, {4, 250, true, false}, {6, 61, false, true}},
                   "key campaigns");
    // The key's campaigns are never marked in use.
    const QString first = conf()->getTransferedFolder().isEmpty()
                              ? Live::get()->memoryCampaign(false)->itemAt(0).path
                              : QString();
    // With an empty path the lines below would announce /a.png, which lies in no campaign, and the
    // last check would pass without testing anything.
    ASSERT_FALSE(first.isEmpty());
    // Two causes that mark a campaign on the card, a written file and a running copy, are both
    // applied to the key's first campaign.
    m_mgr->contextTrend()->addWrittenFiles(first + "/a.png");
    emit conf()->copyFileSignal(first + "/a.png");
    drain();
    const auto rows = rowsOf(*page);
    EXPECT_EQ(grab(*rows[0]), referenceRow(rows[0], true, false));
}

TEST_F(MemoryPagesTest, CopyToTheKeyMarksTheCampaignAndPausesOnKey6)
{
    const QString first = shotSet(0);
    shotSet(1);
    mountUsb();
    ASSERT_NO_FATAL_FAILURE(openSnapshots());
    enter();
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    // Holds the copy until go is set, so that the page can be examined halfway, and then does the
    // real copy with the same running flag.
    conf()->setFolderCopyFunction([&](QString const& from, QString const& to, std::atomic_bool const* running) {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return go; });
        return NxFileSystem::NxFileSystem::copyFoldersAndFiles(from, to, running);
    });
    // Key 8 does not start the copy yet: it turns the transfer mode on and shows the button, and
    // the Enter below confirms.
    soft(8);
    ASSERT_TRUE(conf()->getTransfertFlipFlop());
    auto* page = shown<NxDispConfMemoryCampaign>();
    auto buttons = touchButtonsOf(*page);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[1]->isVisibleTo(page)) << "the transfer button";
    enter();
    ASSERT_TRUE(waitFor([&] { return conf()->getCopyRunning() && conf()->getTransferedFolder() == first; }));
    // The copy announces its folder from its own thread: the mark follows once that is handled.
    EXPECT_TRUE(waitFor([&] {
        // The page is looked up at each turn because it may be rebuilt during the wait. While none
        // is found, the empty list simply makes the condition false.
        auto* shownPage = shown<NxDispConfMemoryCampaign>();
        const std::vector<NxCheckboxLabel*> shownRows = shownPage ? rowsOf(*shownPage) : std::vector<NxCheckboxLabel*>{};
        return !shownRows.empty() && grab(*shownRows[0]) == referenceRow(shownRows[0], true, true);
    }));
    drain();
    page = shown<NxDispConfMemoryCampaign>();
    ASSERT_NE(page, nullptr);
    // Index 5 is soft key 6. It changes from icon 131, lit and disabled, to 162, unlit and
    // enabled, while index 7 becomes 194 and is lit.
    expectSoftKeys({{0, 161, false, false},
                    {1, 159, false, false},
                    {5, 162, false, true},
                    {6, 62, false, false},
                    {7, 194, true, true}},
                   "copying");
    const auto rows = rowsOf(*page);
    EXPECT_EQ(grab(*rows[0]), referenceRow(rows[0], true, true)) << "the campaign being copied";
    EXPECT_EQ(grab(*rows[1]), referenceRow(rows[1], false, false));
    {
        // Changed under the mutex, so the waiting copy cannot miss the notification between its
        // test of go and its sleep.
        std::lock_guard<std::mutex> lock(m);
        go = true;
        cv.notify_all();
    }
    ASSERT_TRUE(waitFor([&] { return !conf()->getCopyRunning(); }));
    drain();
    // The path starts with /tmp/SD, which is seven characters, so mid(7) leaves the model and
    // campaign part to be put after /tmp/USB.
    EXPECT_TRUE(QFileInfo::exists(m_root.host(QStringLiteral("/tmp/USB") + first.mid(7) + "/a.png")));
    // The mark ends with the copy, while the campaign stays checked.
    EXPECT_EQ(grab(*rows[0]), referenceRow(rows[0], true, false));
}

TEST_F(MemoryPagesTest, PageReplacedWhileItsMarksAreShownIsLeftAlone)
{
    shotSet(0);
    shotSet(1);
    ASSERT_NO_FATAL_FAILURE(openSnapshots());
    // A QPointer turns null when the page is deleted, which is what the test has to observe.
    QPointer<NxDispConfMemoryCampaign> page = shown<NxDispConfMemoryCampaign>();
    ASSERT_FALSE(page.isNull());
    // A screen change waiting in the queue runs while the marks are refreshed.
    QMetaObject::invokeMethod(
        m_window.get(), [this] { m_window->setDisplay(DISPLAY_CONF_ABOUT); }, Qt::QueuedConnection);
    // The page handles events while it refreshes its marks, so the queued screen change runs
    // inside this emit and deletes the page. The pointer must be null without any drain in
    // between, and the refresh must not touch the page's widgets once that has happened.
    emit conf()->updateDisplay(true);
    EXPECT_TRUE(page.isNull());
    drain();
    EXPECT_NE(shown<NxDispConfAbout>(), nullptr);
    // Also from the copy's folder announcement.
    ASSERT_NO_FATAL_FAILURE(openSnapshots());
    page = shown<NxDispConfMemoryCampaign>();
    QMetaObject::invokeMethod(
        m_window.get(), [this] { m_window->setDisplay(DISPLAY_CONF_ABOUT); }, Qt::QueuedConnection);
    // This path belongs to no listed campaign; the announcement alone is enough to start the
    // refresh.
    emit conf()->copyFileSignal(QStringLiteral("/tmp/SD/x"));
    EXPECT_TRUE(page.isNull());
}

TEST_F(MemoryPagesTest, RefusedUnmountLeavesNoLitKey)
{
    shotSet(0);
    showMemory(TAB_SD);
    setTrendStatus(NxCtx::RECORDING_IN_PROGRESS);
    // Press and release are sent apart, with a drain between them, so that the refusal is handled
    // while the key is still down.
    emit m_keyboard->menu8KeyPressed();
    drain();
    emit m_keyboard->menu8KeyReleased();
    drain();
    ASSERT_TRUE(conf()->getWarnings()->contains(215));
    // Index 7 must look as it did before the press: icon 68, enabled and not lit.
    expectSoftKeys({{2, 115, false, true},
                    {3, 116, false, true},
                    {4, 250, false, true},
                    {5, 131, true, true},
                    {6, 62, false, false},
                    {7, 68, false, true}},
                   "unmount refused");
    EXPECT_EQ(warningSlots(*shown<NxDispConfMemorySdcard>())[7], warningPicture(267));
}

TEST_F(MemoryPagesTest, CampaignWarningsBySlot)
{
    shotSet(0);
    ASSERT_NO_FATAL_FAILURE(openSnapshots());
    auto* page = shown<NxDispConfMemoryCampaign>();
    ASSERT_NE(page, nullptr);
    struct Case {
        short code;
        int slot;
        NxView::NxIconId icon;
    };
    // Codes 207, 210, 213, 215, 217 and 600 must draw nothing on this page, although 210, 213 and
    // 215 have a slot on the card tab.
    const Case cases[] = {{200, 7, 268}, {201, 7, 267}, {202, 7, 268}, {203, 7, 267}, {204, 6, 268}, {205, 6, 267},
                          {206, 6, 267}, {207, -1, 0},  {210, -1, 0},  {211, 7, 267}, {212, 7, 267}, {213, -1, 0},
                          {214, 7, 267}, {215, -1, 0},  {216, 7, 267}, {217, -1, 0},  {600, -1, 0}};
    for (Case const& c : cases) {
        showWarnings({c.code});
        const auto icons = warningSlots(*page);
        for (int s = 0; s < 8; ++s) {
            if (s == c.slot)
                EXPECT_EQ(icons[s], warningPicture(c.icon)) << c.code;
            else
                EXPECT_TRUE(icons[s].isNull()) << c.code << " slot " << s;
        }
    }
    // With a warning the transfer button stays hidden.
    emit conf()->transfertModeSelected(true);
    // The list still holds 600 from the last turn of the loop. That code draws no icon here, yet
    // it is enough to keep the button hidden.
    EXPECT_FALSE(touchButtonsOf(*page).at(1)->isVisibleTo(page));
    showWarnings({});
    // The page decides about the button when this signal arrives, so it is sent again once the
    // list is empty.
    emit conf()->transfertModeSelected(true);
    EXPECT_TRUE(touchButtonsOf(*page).at(1)->isVisibleTo(page));
    emit conf()->transfertModeSelected(false);
}

// ---- About and update pages ----------------------------------------------------------------

class AboutUpdatePagesTest : public MemoryPagesTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it creates the context, the window and the mounted card
        // that these pages use too.
        MemoryPagesTest::SetUp();
        NxConf::NxDeviceInfoSource::set(&NxCtx::NxContextDevice::GetVersions,
                                        &NxCtx::NxContextDevice::GetEepromAdjustment);
        // Model, serial number and warranty number are all different, so that swapped rows show
        // up. GetVersions returns them at indexes 13, 14 and 15.
        m_fake->with([](NxTest::FakeBoardState& s) {
            s.identity = {{"CRC", true},           {"Model", "6103"},        {"Brand", 7},
                          {"SerialNumber", "SN-0042-77"}, {"WarrantyNumber", "W2417-0042"}, {"Subsidiary", 5},
                          {"Fabrication", 8},      {"Type", 9}};
            // 2024-03-05 and 2025-03-05, 00:00 UTC.
            s.adjustment = {{"CRC", true},
                            {"AdjustementSite", 1},
                            {"AdjustementDate", 1709596800u},
                            {"NextAdjustementDate", 1741132800u},
                            {"AdjustementCoefficients", QVariantList({1})}};
        });
    }
    void showAbout(uint8_t tab)
    {
        // The four sub pages share one display number, so the tab has to be chosen before
        // setDisplay builds the page.
        openTab(tab, NxCtx::CONFIG_SUBMODE_ABOUT);
        m_window->setDisplay(DISPLAY_CONF_ABOUT);
        drain();
    }
    QString titleText() const
    {
        // Requires the About page to be up. Its title can consist of several labels, so their
        // texts are joined and the callers search the result for a part.
        auto* t = shown<NxDispConfAbout>()->findChild<NxView::NxWidget::NxTitle*>();
        QStringList all;
        for (QLabel* l : t->findChildren<QLabel*>())
            all << l->text();
        return all.join(QLatin1Char('|'));
    }
    // Label and value texts, row by row.
    QStringList rowsText() const
    {
        QWidget& page = *shown<NxDispConfAbout>();
        std::vector<NxView::NxWidget::NxButton*> all;
        // Labels and values are both of the button class. Icon buttons derive from it as well, so
        // they are left out, as are hidden ones.
        for (auto* b : page.findChildren<NxView::NxWidget::NxButton*>())
            if (!qobject_cast<NxView::NxWidget::NxIconButton*>(b) && b->isVisibleTo(&page))
                all.push_back(b);
        // Sorting by height and then from left to right puts each label just before its value, as
        // in Model, 6103, SerialNumber. The two need exactly the same y for this to hold.
        std::stable_sort(all.begin(), all.end(), [&page](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(&page, QPoint());
            const QPoint pb = b->mapTo(&page, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList out;
        for (auto* b : all)
            out << b->text();
        return out;
    }
};

TEST_F(AboutUpdatePagesTest, AboutSubPagesShowTheBoardManagersValues)
{
    const QVector<QString> versions = NxCtx::NxContextDevice::GetVersions();
    // Index 15 is the highest one read below, so the list needs at least 16 entries.
    ASSERT_GE(versions.size(), 16);
    struct Case {
        uint8_t tab;
        const char* name;
        QStringList rows;
    };
    // What the fake board manager serves.
    EXPECT_EQ(versions[13], "6103");
    EXPECT_EQ(versions[14], "SN-0042-77");
    EXPECT_EQ(versions[15], "W2417-0042");
    EXPECT_EQ(versions[7], "1.3");
    EXPECT_EQ(versions[8], "1.21");
    EXPECT_EQ(versions[2], "4.7");
    QVector<QString> dates;
    ASSERT_TRUE(Live::get()->about(false)->getAdjustmentDates(dates, NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY)));
    ASSERT_EQ(dates.size(), 2);
    // A known next date is what brings the fourth sub page; the end of the test takes it away and
    // expects three keys.
    EXPECT_NE(dates[1], "unknown");
    const Case cases[] = {
        {0, "MAIN INFORMATION", {"Model", "6103", "SerialNumber", "SN-0042-77", "Warranty Number", "W2417-0042",
                                 "Package", versions[6]}},
        {1, "HARDWARE", {"SoM version", versions[0], "Ethernet MAC address", versions[3], "WIFI MAC address",
                         versions[5]}},
        {2, "SOFTWARE", {"NxBoardManager", "1.3", "NxApp", "1.21", "HPS version", versions[1], "FPGA version", "4.7"}},
        {3, "MISCELLANEOUS", {"Adjustment Date", dates[0], "Next Adjustment Date", dates[1]}},
    };
    for (Case const& c : cases) {
        showAbout(c.tab);
        ASSERT_NE(shown<NxDispConfAbout>(), nullptr);
        EXPECT_TRUE(titleText().contains(QStringLiteral("ABOUT  - ") + c.name)) << titleText().toStdString();
        EXPECT_EQ(rowsText(), c.rows) << c.name;
        const QStringList texts = textsOf(*shown<NxDispConfAbout>());
        // Never: the USB MAC address, brand, type, subsidiary, fabrication.
        for (int hidden : {4, 9, 10, 11, 12})
            if (!versions[hidden].isEmpty() && !c.rows.contains(versions[hidden])) {
                // Empty texts, and texts that equal one of the page's own rows, are passed over,
                // because finding those would prove nothing.
                EXPECT_FALSE(texts.contains(versions[hidden])) << c.name << " index " << hidden;
            }
        // Only the key of the open tab is lit: for tab 2 that is index 2, while the other three
        // stay enabled but unlit.
        expectSoftKeys({{0, 153, c.tab == 0, true},
                        {1, 154, c.tab == 1, true},
                        {2, 155, c.tab == 2, true},
                        {3, 156, c.tab == 3, true}},
                       c.name);
    }
    // Without a next adjustment date: three page keys.
    m_fake->with([](NxTest::FakeBoardState& s) { s.adjustment.insert("NextAdjustementDate", 0u); });
    // The next date is now 0, which counts as none, and the page is shown anew with it.
    showAbout(0);
    expectSoftKeys({{0, 153, true, true}, {1, 154, false, true}, {2, 155, false, true}}, "no next date");
}

TEST_F(AboutUpdatePagesTest, UpdatePageFollowsThePackageAndTheRecordings)
{
    openTab(0, NxCtx::CONFIG_SUBMODE_UPDATE);
    m_window->setDisplay(DISPLAY_CONF_UPDATE);
    drain();
    auto* page = shown<NxDispConfUpdate>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(textsOf(*page).contains(QStringLiteral("No update available")));
    expectSoftKeys({{0, 209, false, true}}, "no package");
    // The display is not set again: the open page has to follow the package by itself, which is
    // why the same pointer is used on.
    Live::get()->updating(false)->setPackageAvailable(NxConf::UPDATE_SD);
    drain();
    ASSERT_TRUE(waitFor([&] { return textsOf(*page).contains(QStringLiteral("Update available on SD card")); }));
    expectSoftKeys({{0, 207, false, true}}, "package on the card");
    // A hint that is absent and one that exists but is hidden both count as not shown.
    auto restartShown = [&] {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Please, restart device after shutdown..."))
                return l->isVisibleTo(page);
        return false;
    };
    EXPECT_FALSE(restartShown());

    // A trend recording: the key shows it is refused and its press warns.
    setTrendStatus(NxCtx::RECORDING_IN_PROGRESS);
    // Emitted by hand to have the keys redrawn for the new recording status.
    emit conf()->newMenuButtons();
    drain();
    // The icon is the one used without a package, but the key stays enabled, so that its press
    // still arrives and can raise warning 601.
    expectSoftKeys({{0, 209, false, true}}, "recording");
    emit m_keyboard->menu1KeyPressed();
    drain();
    emit m_keyboard->menu1KeyReleased();
    drain();
    EXPECT_EQ(warningSlots(*page)[0], warningPicture(267));
    EXPECT_TRUE(conf()->getWarnings()->contains(601));
    EXPECT_FALSE(restartShown());
    setTrendStatus(NxCtx::RECORDING_IDLE);
    showWarnings({});
    // Accepted: the hint comes with the key's highlight and stays after it.
    emit conf()->newMenuButtonHighlighting(0, true);
    // Only the highlight signals are sent, on and then off for index 0, without going through a
    // key press.
    emit conf()->newMenuButtonHighlighting(0, false);
    drain();
    EXPECT_TRUE(restartShown());
}

// ---- Screenshots ---------------------------------------------------------------------------

TEST_F(AboutUpdatePagesTest, ScreenshotsOfTheMemoryAboutAndUpdatePages)
{
    // Eight sets make two pages, six and two, so the campaign picture includes working page keys.
    for (int i = 0; i < 8; ++i)
        shotSet(i);
    m_root.writeFile(folder("SD", "Trend") + "/t.bin", QByteArray(900000, 't'));
    m_root.makeDir(folder("SD", "Alarm"));
    mountUsb();
    shotSet(0, "USB");
    // The second turn starts from what the first one left behind, so each mode switched on below
    // is switched off again.
    for (bool night : {false, true}) {
        setNight(night);
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");
        // Fetched after setNight in each turn, so that the background check uses the palette in
        // force.
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        auto save = [&](const char* name) {
            drain();
            const QImage shot = grab(*m_window);
            keep(shot, QLatin1String(name) + suffix);
            EXPECT_EQ(shot.width(), 800);
            EXPECT_GE(shot.height(), 480);
            // The pixel at 5, 134 has to carry the background colour of that palette, which
            // catches a picture taken in the wrong mode.
            EXPECT_EQ(shot.pixelColor(5, 34 + 100), colors.getDispBackground()) << name;
        };
        // Opening with row 0 drops the check marks of the turn before; otherwise the Enter keys
        // below would uncheck the rows the second time.
        showMemory(TAB_SD);
        enter();
        down();
        enter();
        // Waits for the size in the second row, so that the picture shows it.
        ASSERT_TRUE(waitFor([&] {
            auto sizes = sizesOf(*shown<NxDispConfMemorySdcard>());
            return sizes[1]->text() == sizeOf(folder("SD", "Trend"));
        }));
        save("memory_sdcard");
        soft(7);
        save("memory_sdcard_delete");
        // A second press leaves the delete mode before the next page is opened.
        soft(7);
        showMemory(TAB_USB);
        save("memory_usb");
        showMemory(TAB_PROFILES);
        save("memory_internal");
        ASSERT_NO_FATAL_FAILURE(openSnapshots());
        enter();
        save("memory_campaigns");
        // Makes sure that the Alarm folder is present but empty, so that opening row 3 leads to
        // the message instead of a list.
        QDir(m_root.host(folder("SD", "Alarm"))).removeRecursively();
        m_root.makeDir(folder("SD", "Alarm"));
        showMemory(TAB_SD, 3);
        soft(3);
        ASSERT_TRUE(waitFor([&] {
            auto* page = shown<NxDispConfMemoryCampaign>();
            return page && textsOf(*page).contains(QStringLiteral("No campaign to display"));
        }));
        save("memory_no_campaign");
        for (uint8_t tab = 0; tab < 4; ++tab) {
            showAbout(tab);
            // The temporary byte array lives until the end of the statement, so the pointer stays
            // valid throughout save.
            save(QStringLiteral("about_%1").arg(tab).toLatin1().constData());
        }
        Live::get()->updating(false)->setPackageAvailable(NxConf::UPDATE_USB);
        openTab(0, NxCtx::CONFIG_SUBMODE_UPDATE);
        m_window->setDisplay(DISPLAY_CONF_UPDATE);
        save("update");
        // Taken back so that the night turn begins without a package, as the day turn did.
        Live::get()->updating(false)->setPackageAvailable(NxConf::UPDATE_NONE);
    }
}

} // namespace nx_memorypagestest
