/*
 * Drives the screenshot browser with simulated keys and touches, and checks the selection, pages,
 * sub-modes, announced displays and files on disk that follow. A case usually writes its saved
 * sets below a temporary instrument root, then calls open(), which presses the photo key and waits
 * for the list to be read. The key helpers emit signals on the keyboard object the context manager
 * was built with, and the results are read back from the photo context and the current history
 * item. Configuration and state machines are shared through global locators, so the fixture fills
 * these before it builds the manager and clears them after the manager is gone.
 */
#include "Campaign/Screenshot/nxcampaignscreenshot.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxfaccess.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace NxCtx;
using K = NxKeyboard::NxKeyboardMgr;

namespace {

// A user profile whose date-time section reads back.
QByteArray photoTestProfile()
{
    // The section writes itself, so the profile follows the section's own format instead of a copy
    // kept by hand.
    NxConf::NxConfDateTime dt;
    QJsonObject section;
    dt.write(section);
    QJsonObject doc;
    doc.insert(QStringLiteral("DateTime"), section);
    return QJsonDocument(doc).toJson();
}

// Googletest builds a new fixture for each case, so no set, selection or announced display passes
// from one case to the next.
class NxContextPhotoTest : public ::testing::Test {
protected:
    NxContextPhotoTest()
    {
        m_root.makeDir("/tmp/SD");
        // The card's mount point is the host path of the directory just made, so the sets written
        // below /tmp/SD in the root are the ones found on the card.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        {
            // The configuration has to be in its locator by now. The handle from get() lives only
            // inside this block.
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            // The model goes in as hexadecimal without padding: 0x6103 would give
            // /tmp/SD/6103/Photograph/. The trailing slash lets a set name be appended directly.
            m_folder = QString("/tmp/SD/%1/Photograph/").arg(configuration->ssi(false)->instrumentModel(), 0, 16);
        }
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        m_keyboard = std::make_unique<K>(nullptr);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        // The lambda captures this without a context object, so the connection lasts as long as
        // the manager. The destructor resets the manager while displays still exists.
        QObject::connect(m_mgr.get(), &NxContextMgr::newDisplay,
                         [this](NxView::NxDisp::NxDisplayId d) { displays.push_back(int(d)); });
    }
    ~NxContextPhotoTest() override
    {
        // The manager holds the raw keyboard pointer it was given, so it goes before the keyboard.
        // The storage thread stops next, and the locators are emptied last.
        m_mgr.reset();
        m_keyboard.reset();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
    }

    // A saved set: its pictures and companions; minute n past ten keeps the sets in order.
    QString makeSet(int n, QStringList const& pictures = {"a.png"}, bool profile = true)
    {
        // Both numbers are padded to two digits so that the names sort as text in the order of n:
        // n = 75 gives 11h15m, since 10 + 75 / 60 = 11 and 75 % 60 = 15.
        const QString name = QString("2024-03-05_%1h%2m00s0+00h00")
                                 .arg(10 + n / 60, 2, 10, QLatin1Char('0'))
                                 .arg(n % 60, 2, 10, QLatin1Char('0'));
        // The root's own functions take paths as the instrument sees them, while the returned host
        // path is what cases hand to QFile and QFileInfo.
        const QString dir = m_root.makeDir(m_folder + name);
        for (QString const& p : pictures)
            m_root.writeFile(m_folder + name + "/" + p, "png");
        m_root.writeFile(m_folder + name + "/Waveform.icp", "x");
        m_root.writeFile(m_folder + name + "/Profile.ssi", "{}");
        // Leaving out Profile.up is how a case gets a set whose valid() is false.
        if (profile)
            m_root.writeFile(m_folder + name + "/Profile.up", photoTestProfile());
        return dir;
    }
    // Opens the browser with the photo key and waits for the list.
    void open()
    {
        m_mgr->managePhotoKeyPressed();
        m_mgr->managePhotoKeyReleased();
        // A failed ASSERT in a helper leaves only the helper, so the calling case would still run
        // on from here.
        ASSERT_EQ(current(), photo());
        // The list is complete only when the reading reports its end; counts and pages checked
        // earlier could be too small.
        ASSERT_TRUE(NxTest::waitFor([&] { return photo()->readingFinished(); }));
    }
    NxContextPhoto* photo() const { return m_mgr->contextPhoto(); }
    NxContext* current() const
    {
        NxContextHistoryItem* item = m_mgr->getCurrentHistoryItem();
        return item ? item->getContext() : nullptr;
    }
    // Gives -1 when readSubMode rejects the stored value. A history item must be current, as it is
    // after open().
    int subMode() const
    {
        NxPhotoSubMode mode = NxContextPhoto::defaultSubMode;
        return NxContextPhoto::readSubMode(m_mgr->getCurrentHistoryItem()->getSubMode(), &mode) ? int(mode) : -1;
    }
    void tap(void (K::*pressed)(), void (K::*released)())
    {
        // emit expands to nothing, so this is a plain call through the member pointer. Slots
        // connected directly have run when it returns, which is why cases can check the result at
        // once.
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
    }
    void up() { tap(&K::upKeyPressed, &K::upKeyReleased); }
    void down() { tap(&K::downKeyPressed, &K::downKeyReleased); }
    void left() { tap(&K::leftKeyPressed, &K::leftKeyReleased); }
    void right() { tap(&K::rightKeyPressed, &K::rightKeyReleased); }
    void enter() { tap(&K::enterKeyPressed, &K::enterKeyReleased); }
    void back() { tap(&K::backKeyPressed, &K::backKeyReleased); }
    // Keys 1 and 2 turn the pages of the list, 7 steps to the next picture in the photo view and 8
    // toggles the delete mode. A number without a case fails the test and prints itself.
    void soft(int n)
    {
        switch (n) {
        case 1:
            return tap(&K::menu1KeyPressed, &K::menu1KeyReleased);
        case 2:
            return tap(&K::menu2KeyPressed, &K::menu2KeyReleased);
        case 7:
            return tap(&K::menu7KeyPressed, &K::menu7KeyReleased);
        case 8:
            return tap(&K::menu8KeyPressed, &K::menu8KeyReleased);
        default:
            FAIL() << n;
        }
    }
    int selectedIndex() const
    {
        // Page, column and row count from 1, with two columns of six sets on a page. Page 2,
        // column 1, row 1 gives 12; page 25, column 2, row 6 gives 288 + 6 + 5 = 299.
        return int(photo()->currentSubPage() - 1) * 12 + (photo()->selectedObjColumn() - 1) * 6 +
               (photo()->selectedObjRow() - 1);
    }

    // Declared first and so destroyed last: the directory tree outlasts the members that work on
    // it.
    NxTest::InstrumentRoot m_root;
    QString m_folder;
    // Comes from start() and is given back through stop() in the destructor.
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    std::unique_ptr<K> m_keyboard;
    std::unique_ptr<NxContextMgr> m_mgr;
    std::vector<int> displays;
};

} // namespace

// Twelve sets fill page 1, and the thirteenth, index 12, is alone on page 2.
TEST_F(NxContextPhotoTest, ThirteenSetsGiveTwoPagesAndThePagesWrap)
{
    for (int i = 0; i < 13; ++i)
        makeSet(i);
    open();
    EXPECT_EQ(displays.back(), 76);
    EXPECT_EQ(photo()->getCampaignCount(), 13);
    EXPECT_EQ(photo()->numberSubPages(), 2u);
    EXPECT_EQ(photo()->displayedRecordList().size(), 12);
    // Attached after open(), so only signals from the page change are counted.
    QSignalSpy lights(photo(), &NxContext::newMenuButtonHighlighting);
    soft(1);
    EXPECT_EQ(photo()->currentSubPage(), 2u) << "page 1 back to the last";
    // The displayed list holds indices into all sets, not cell numbers within the page.
    EXPECT_EQ(photo()->displayedRecordList(), QList<int>{12});
    EXPECT_EQ(photo()->selectedObjRow(), 1);
    EXPECT_EQ(photo()->selectedObjColumn(), 1);
    // Index -1 stands for the selected set, here the first cell of page 2.
    EXPECT_EQ(photo()->getCampaign(-1), photo()->getCampaign(12));
    // One page change sends two signals: the button lit, then dark again.
    ASSERT_EQ(lights.count(), 2);
    EXPECT_EQ(lights.at(0).at(1).toBool(), true);
    EXPECT_EQ(lights.at(1).at(1).toBool(), false);
    soft(2);
    EXPECT_EQ(photo()->currentSubPage(), 1u) << "the last page on to the first";
}

// The card taken out of the simulated board while the browser shows its sets: the medium's
// event, followed by the manager as at start-up, empties the list (nothing is left to open),
// and the card put back lists the sets again.
TEST_F(NxContextPhotoTest, ACardTakenOutEmptiesTheBrowserAndItsReturnListsTheSetsAgain)
{
    // This case works through the manager's device context, so the other contexts are started too.
    m_mgr->startOtherContexts();
    for (int i = 0; i < 3; ++i)
        makeSet(i);
    open();
    ASSERT_EQ(photo()->getCampaignCount(), 3);
    // The simulated card changes first and the slot is called by hand afterwards, so the new state
    // is in place when the event is handled.
    NxSim::Media::setInserted(STORAGE_SD, false);
    m_mgr->contextDevice()->slotSdcard(false);
    ASSERT_TRUE(NxTest::waitFor([&] {
        // Each poll also runs the event loop, so that queued work on the list can go on while the
        // case waits.
        QCoreApplication::processEvents();
        return photo()->readingFinished() && photo()->getCampaignCount() == 0;
    })) << photo()->getCampaignCount() << " sets still listed";
    EXPECT_TRUE(photo()->displayedRecordList().isEmpty());

    NxSim::Media::setInserted(STORAGE_SD, true);
    m_mgr->contextDevice()->slotSdcard(true);
    // A returning card is given the device context's settle delay, and ten seconds more, to be
    // listed.
    ASSERT_TRUE(NxTest::waitFor(
        [&] {
            QCoreApplication::processEvents();
            return photo()->readingFinished() && photo()->getCampaignCount() == 3;
        },
        NxCtx::NxContextDevice::SETTLE_DELAY_MS + 10000))
        << photo()->getCampaignCount();
    EXPECT_EQ(photo()->displayedRecordList().size(), 3);
}

// Three hundred sets go past what eight bits can hold: a narrowed index would turn 299 into 43 and
// 270 into 14. They fill exactly 300 / 12 = 25 pages.
TEST_F(NxContextPhotoTest, OverTwoHundredFiftySixSetsKeepTheirIndices)
{
    for (int i = 0; i < 300; ++i)
        makeSet(i);
    open();
    ASSERT_EQ(photo()->getCampaignCount(), 300);
    EXPECT_EQ(photo()->numberSubPages(), 25u);
    up();
    EXPECT_EQ(selectedIndex(), 299) << "up on the first set selects the last";
    EXPECT_EQ(photo()->currentSubPage(), 25u);
    EXPECT_EQ(photo()->getCampaign(-1), photo()->getCampaign(299));
    // Page 25 starts at 24 * 12 = 288.
    EXPECT_EQ(photo()->displayedRecordList(), (QList<int>{288, 289, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299}));
    down();
    EXPECT_EQ(selectedIndex(), 0);
    // From index 0, 270 steps end on index 270: 22 full pages hold 264 sets, so it is the seventh
    // cell of page 23.
    for (int i = 0; i < 270; ++i)
        down();
    EXPECT_EQ(selectedIndex(), 270);
    EXPECT_EQ(photo()->currentSubPage(), 23u);
    EXPECT_EQ(photo()->getCampaign(-1), photo()->getCampaign(270));
}

TEST_F(NxContextPhotoTest, AbortedSavesCountInThePages)
{
    for (int i = 0; i < 12; ++i)
        makeSet(i);
    makeSet(12, {"a.png"}, false); // no profile: an aborted save
    open();
    EXPECT_EQ(photo()->getCampaignCount(), 13);
    // The set without a profile keeps its index. If only valid sets counted, twelve would give one
    // page while index 12 lies on the second.
    ASSERT_FALSE(photo()->getCampaign(12)->valid());
    ASSERT_TRUE(photo()->getCampaign(11)->valid());
    EXPECT_EQ(photo()->numberSubPages(), 2u) << "page 2 of 2, never page 2 of 1";
}

// With a single page the keys do not even light up, whereas a real page change sends two
// highlighting signals.
TEST_F(NxContextPhotoTest, OnePageLeavesThePageKeysAlone)
{
    for (int i = 0; i < 3; ++i)
        makeSet(i);
    open();
    QSignalSpy lights(photo(), &NxContext::newMenuButtonHighlighting);
    soft(1);
    soft(2);
    EXPECT_TRUE(lights.isEmpty());
    EXPECT_EQ(photo()->currentSubPage(), 1u);
}

TEST_F(NxContextPhotoTest, SelectionWrapsAndThePageFollows)
{
    for (int i = 0; i < 13; ++i)
        makeSet(i);
    open();
    up();
    EXPECT_EQ(selectedIndex(), 12) << "up on the first set selects the last";
    EXPECT_EQ(photo()->currentSubPage(), 2u);
    down();
    EXPECT_EQ(selectedIndex(), 0) << "down on the last set selects the first";
    EXPECT_EQ(photo()->currentSubPage(), 1u);
    // Two steps down reach index 2, row 3 of column 1, and right adds six to give 8.
    down();
    down();
    right();
    EXPECT_EQ(selectedIndex(), 8) << "row 3 of column 2";
    // Right in column 2 stays where it is and does not go on to page 2, although a set is there.
    right();
    EXPECT_EQ(selectedIndex(), 8);
    left();
    EXPECT_EQ(selectedIndex(), 2);
}

TEST_F(NxContextPhotoTest, RightNeedsASetSixPlacesFurtherAndEmptyCellsIgnoreTouches)
{
    for (int i = 0; i < 4; ++i)
        makeSet(i);
    open();
    // Right from index 0 would need index 6, but only 0 to 3 exist.
    right();
    EXPECT_EQ(selectedIndex(), 0);
    // Arguments are row, then column: (2, 1) is index 1, while (6, 2) would be index 11, past the
    // last set.
    emit m_keyboard->objectPressed(2, 1);
    EXPECT_EQ(selectedIndex(), 1);
    emit m_keyboard->objectPressed(6, 2);
    EXPECT_EQ(selectedIndex(), 1) << "an empty cell selects nothing";
    emit m_keyboard->objectPressed(4, 1);
    EXPECT_EQ(selectedIndex(), 3);
}

// With an empty list the keys and touches find nothing to select, so the browser stays in sub-mode
// 1 and index -1 gives null.
TEST_F(NxContextPhotoTest, WithoutSetsNothingMovesAndEnterStays)
{
    open();
    EXPECT_EQ(photo()->getCampaignCount(), 0);
    EXPECT_TRUE(photo()->displayedRecordList().isEmpty());
    up();
    down();
    emit m_keyboard->objectPressed(1, 2);
    enter();
    EXPECT_EQ(subMode(), 1);
    EXPECT_EQ(photo()->getCampaign(-1), nullptr);
}

TEST_F(NxContextPhotoTest, ViewerPicturesWrapAndEmptySetsHaveNoPhotoView)
{
    makeSet(0, {"c.png", "a.png", "b.png"});
    // The braces pass an empty picture list; leaving the argument out would give the default
    // a.png.
    makeSet(1, {});
    open();
    enter();
    EXPECT_EQ(subMode(), 2);
    EXPECT_EQ(displays.back(), 77);
    // Pictures are numbered from 1, unlike the sets, which are indexed from 0.
    EXPECT_EQ(photo()->selectedFile(), 1);
    up();
    EXPECT_EQ(photo()->selectedFile(), 3) << "up on picture 1 selects the last";
    down();
    EXPECT_EQ(photo()->selectedFile(), 1);
    emit m_keyboard->objectPressed(2, 1);
    EXPECT_EQ(photo()->selectedFile(), 2);

    QSignalSpy edition(photo(), &NxContext::editionModeSelected);
    // The second enter goes from the viewer to the photo view and announces it once through
    // editionModeSelected. The sub-mode stays 2, so getPhotoView() is what tells the two apart.
    enter();
    EXPECT_TRUE(photo()->getPhotoView());
    ASSERT_EQ(edition.count(), 1);
    soft(7);
    EXPECT_EQ(photo()->selectedFile(), 3);
    back();
    EXPECT_FALSE(photo()->getPhotoView()) << "back leaves the photo view first";
    EXPECT_EQ(subMode(), 2);
    back();
    EXPECT_EQ(subMode(), 1);
    EXPECT_EQ(displays.back(), 76);
    // The list may be read again on the way back, so the next key waits for the reading to end.
    ASSERT_TRUE(NxTest::waitFor([&] { return photo()->readingFinished(); }));

    down();
    ASSERT_EQ(photo()->getCampaign(-1)->count(), 0);
    // The first enter opens the viewer of the empty set; the second would open the photo view if
    // there were a picture.
    enter();
    enter();
    EXPECT_FALSE(photo()->getPhotoView()) << "a set without pictures has no photo view";
}

TEST_F(NxContextPhotoTest, DeleteModeTogglesAndEnterRemovesExactlyThatPicture)
{
    const QString dir = makeSet(0, {"a.png", "b.png"});
    open();
    enter();
    down(); // b.png
    enter();
    ASSERT_TRUE(photo()->getPhotoView());
    QSignalSpy modes(photo(), &NxContextPhoto::deleteMode);
    // Two presses switch the delete mode on and off again with one signal each; the third press
    // below leaves it on.
    soft(8);
    soft(8);
    EXPECT_FALSE(photo()->isDeleteMode()) << "soft key 8 twice: no delete mode";
    ASSERT_EQ(modes.count(), 2);
    soft(8);
    EXPECT_TRUE(photo()->isDeleteMode());
    // In delete mode enter removes the picture shown, leaves both the mode and the photo view, and
    // puts the selection back on picture 1.
    enter();
    EXPECT_FALSE(photo()->isDeleteMode());
    EXPECT_FALSE(photo()->getPhotoView());
    EXPECT_EQ(photo()->selectedFile(), 1);
    // The file may vanish after the key has been handled, so its absence is waited for before the
    // files that must stay are checked.
    ASSERT_TRUE(NxTest::waitFor([&] { return !QFileInfo::exists(dir + "/b.png"); }));
    EXPECT_TRUE(QFileInfo::exists(dir + "/a.png"));
    for (const char* companion : {"Waveform.icp", "Profile.ssi", "Profile.up"})
        EXPECT_TRUE(QFileInfo::exists(dir + "/" + companion)) << companion;
    EXPECT_EQ(photo()->getCampaign(-1)->count(), 1);
}

TEST_F(NxContextPhotoTest, ALinkOrAFolderNamedPngIsNotDeleted)
{
    const QString outside = m_root.writeFile("/tmp/precious.png", "keep");
    const QString dir = makeSet(0, {"a.png"});
    // The walk lists only regular files: put the traps in place of a listed picture.
    open();
    enter();
    enter();
    ASSERT_TRUE(photo()->getPhotoView());
    // The picture is already in the list when the link takes its place, so the refusal has to come
    // at the moment of deletion.
    QFile::remove(dir + "/a.png");
    ASSERT_TRUE(QFile::link(outside, dir + "/a.png"));
    soft(8);
    enter();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(outside));
    // exists() would follow the link to its target; isSymLink() shows that the link itself is
    // still there.
    EXPECT_TRUE(QFileInfo(dir + "/a.png").isSymLink()) << "a link is refused";

    QFile::remove(dir + "/a.png");
    ASSERT_TRUE(QDir().mkpath(dir + "/a.png/inner"));
    // writeFile needs the path as the instrument sees it, so the set's name is taken back out of
    // the host path.
    m_root.writeFile(m_folder + QFileInfo(dir).fileName() + "/a.png/inner/x", "keep");
    enter();
    ASSERT_TRUE(photo()->getPhotoView());
    soft(8);
    enter();
    // There is no condition to wait for when nothing should happen, so several passes of the event
    // loop give a deletion the chance to run first.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(dir + "/a.png/inner/x")) << "a folder named x.png is refused";
}

TEST_F(NxContextPhotoTest, DamagedSetShowsTheWarningInTheViewerUntilAPictureIsDeleted)
{
    makeSet(0, {"a.png", "b.png"});
    open();
    enter();
    EXPECT_TRUE(photo()->checkWarnings(NxKeyboard::NxKey(0), false).isEmpty());
    // No view runs in this fixture, so the failed load is reported by a direct call. From then on
    // the warning list holds 1000 until a picture is deleted.
    photo()->fromViewErrorLoadFile("ignored");
    EXPECT_EQ(photo()->checkWarnings(NxKeyboard::NxKey(0), false), QVector<short>{1000});
    enter();
    soft(8);
    enter();
    EXPECT_TRUE(photo()->checkWarnings(NxKeyboard::NxKey(0), false).isEmpty());
}

TEST_F(NxContextPhotoTest, DisplayFollowsTheSubMode)
{
    makeSet(0);
    open();
    EXPECT_EQ(photo()->displayId(), 76);
    enter();
    EXPECT_EQ(photo()->displayId(), 77);
    // The value is written straight into the history item, which shows that displayId() follows
    // the stored sub-mode and not only the keys.
    m_mgr->getCurrentHistoryItem()->setSubMode(QVariant(5));
    EXPECT_EQ(photo()->displayId(), 94);
    EXPECT_EQ(photo()->type(), CONTEXT_PHOTO);
}
