#include "Campaign/Screenshot/nxcampaignscreenshot.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/Screen/nxscreenshotmanager.h"
#include "View/Display/Photo/nxdispphoto.h"
#include "View/Display/Photo/nxdispphotoviewer.h"
#include "View/Widget/nxcampaigneditorphoto.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxphotopopup.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/nxphotopopupmenu.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxsimscreenfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>

#include <cstdio>

namespace {

using K = NxKeyboard::NxKeyboardMgr;

class NxPhotoBrowserScreenTest : public NxTest::SimScreenFixture {
protected:
    void SetUp() override
    {
        SimScreenFixture::SetUp();
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
    }
    void TearDown() override
    {
        SimScreenFixture::TearDown();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    NxView::NxDisp::NxDispPhoto* folders() const
    {
        return dynamic_cast<NxView::NxDisp::NxDispPhoto*>(m_window->display());
    }
    NxView::NxDisp::NxDispPhotoViewer* viewer() const
    {
        return dynamic_cast<NxView::NxDisp::NxDispPhotoViewer*>(m_window->display());
    }
    NxCtx::NxContextPhoto* photo() const { return m_mgr->contextPhoto(); }
    QString photoFolder() const { return m_root.host(QStringLiteral("/tmp/SD/6103/Photograph")); }
    QStringList saveFolders() const
    {
        return QDir(photoFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    void tap(void (K::*pressed)(), void (K::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
    }
    // A short press of the photo key opens the browser.
    void openBrowser()
    {
        m_mgr->managePhotoKeyPressed();
        m_mgr->managePhotoKeyReleased();
        ASSERT_NE(folders(), nullptr) << "display 76";
    }
    // A long press saves the screen: the 2 s hold is the manager's own timer, run here. A few
    // refreshes of measured values first, each one mirrored into the frame buffer the manager
    // captures (a refresh before the first values is mirrored but not captured).
    void save(QSignalSpy& saved)
    {
        const int before = saved.count();
        const QString fb = m_root.host(QStringLiteral("/dev/fb0"));
        QSet<qint64> refreshes;
        ASSERT_TRUE(NxTest::waitFor(
            [&] {
                if (!advanceBoard())
                    return false;
                const QFileInfo info(fb);
                if (info.size() == 800 * 480 * 4 && m_screen.GetReaderContainer() != nullptr)
                    refreshes.insert(info.lastModified().toMSecsSinceEpoch());
                return refreshes.size() >= 4;
            },
            30000));
        m_mgr->managePhotoKeyPressed();
        ASSERT_TRUE(m_mgr->snapshotRequest());
        ASSERT_TRUE(NxTest::waitFor([&] { return saved.count() > before; }, 30000));
        m_mgr->managePhotoKeyReleased();
        ASSERT_TRUE(saved.last().at(0).toBool());
    }
    void keepShot(QWidget* widget, QString const& name)
    {
        QCoreApplication::processEvents();
        const QImage shot = widget->grab(QRect(0, 0, 800, 480)).toImage();
        ASSERT_EQ(shot.size(), QSize(800, 480));
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        const QString folder = dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir);
        const QString path = folder + QStringLiteral("/nx_photo_") + name + QStringLiteral(".png");
        ASSERT_TRUE(shot.save(path));
        QProcess check;
        check.start(QStringLiteral("pngcheck"), {QStringLiteral("-q"), path});
        EXPECT_TRUE(check.waitForFinished(10000) && check.exitCode() == 0) << path.toStdString();
        std::printf("screenshot: %s\n", qPrintable(path));
    }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
};

TEST_F(NxPhotoBrowserScreenTest, ThreeSavesAreListedShownFullScreenAndOnePictureIsDeleted)
{
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    ASSERT_NE(m_mgr->screenshotManager(), nullptr);
    m_window->mirrorToFrameBuffer(m_root.host(QStringLiteral("/dev/fb0")));

    // An empty card first: the list says so.
    ASSERT_NO_FATAL_FAILURE(openBrowser());
    EXPECT_EQ(folders()->shownMessage(), QStringLiteral("In progress..."));
    keepShot(m_window.get(), QStringLiteral("in_progress"));
    ASSERT_TRUE(NxTest::waitFor([&] { return photo()->readingFinished(); }));
    EXPECT_EQ(folders()->shownMessage(), QStringLiteral("No campaign to display"));
    keepShot(m_window.get(), QStringLiteral("empty"));

    // Back on the live screen, three saves.
    m_mgr->manageWaveformKeyPressed();
    m_mgr->manageWaveformKeyReleased();
    QSignalSpy saved(m_mgr->screenshotManager(), &NxCtx::NxScreenshotManager::signalAllFilesWrited);
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(save(saved));
    const QStringList sets = saveFolders();
    ASSERT_EQ(sets.size(), 3) << sets.join(' ').toStdString();

    ASSERT_NO_FATAL_FAILURE(openBrowser());
    ASSERT_TRUE(NxTest::waitFor([&] { return photo()->readingFinished(); }));
    ASSERT_EQ(photo()->getCampaignCount(), 3);
    EXPECT_EQ(photo()->numberSubPages(), 1u);
    EXPECT_FALSE(folders()->pageIndexLabel()->isVisible());
    int shown = 0;
    for (int k = 0; k < NxView::NxDisp::NxDispPhoto::ENTRIES; ++k)
        shown += folders()->entry(k)->isVisibleTo(folders()) ? 1 : 0;
    EXPECT_EQ(shown, 3);
    for (int i = 0; i < 3; ++i) {
        NxCamp::NxCampaignScreenshot* set = photo()->getCampaign(i);
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(set->valid()) << "its user profile was read";
        EXPECT_EQ(set->campaignRecordType(), QStringLiteral("Waveform"));
        EXPECT_TRUE(set->campaignDateTime().isValid());
        EXPECT_EQ(set->reference(), sets.at(i)) << "oldest first";
        EXPECT_GE(set->count(), 1);
        EXPECT_EQ(set->count(), QDir(photoFolder() + QLatin1Char('/') + sets.at(i))
                                    .entryList({QStringLiteral("*.png")}, QDir::Files)
                                    .size());
    }
    keepShot(m_window.get(), QStringLiteral("folders"));

    // Enter: the pictures of the first set.
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_NE(viewer(), nullptr) << "display 77";
    EXPECT_TRUE(viewer()->line(0)->isVisibleTo(viewer()));
    EXPECT_TRUE(viewer()->line(0)->text().endsWith(QStringLiteral("-0s0.png")))
        << viewer()->line(0)->text().toStdString();
    tap(&K::downKeyPressed, &K::downKeyReleased);
    EXPECT_EQ(photo()->selectedFile(), 2);
    keepShot(m_window.get(), QStringLiteral("viewer"));

    // Enter: that picture full screen, its name in the bar.
    NxCamp::NxCampaignScreenshot* set = photo()->getCampaign(-1);
    ASSERT_NE(set, nullptr);
    ASSERT_GE(set->count(), 2);
    const int pictures = set->count();
    const QString picture = (*set)[1];
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_TRUE(photo()->getPhotoView());
    NxView::NxWidget::NxPhotoPopup* popup = viewer()->popup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->menu()->fileName(), QFileInfo(picture).fileName());
    EXPECT_TRUE(viewer()->blinkTimer()->isActive());
    EXPECT_EQ(viewer()->blinkTimer()->interval(), 1000);
    keepShot(popup, QStringLiteral("popup"));

    // Soft key 8, then enter: the picture goes, its companions stay.
    tap(&K::menu8KeyPressed, &K::menu8KeyReleased);
    EXPECT_TRUE(popup->enterButton()->isVisible()) << "delete mode shows the enter button";
    keepShot(popup, QStringLiteral("popup_delete"));
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    EXPECT_FALSE(photo()->getPhotoView());
    ASSERT_TRUE(NxTest::waitFor([&] { return !QFileInfo::exists(picture); }));
    const QDir folder(QFileInfo(picture).path());
    EXPECT_EQ(folder.entryList({QStringLiteral("*.png")}).size(), pictures - 1);
    for (const char* companion : {"*.icp", "*.ssi", "*.up"})
        EXPECT_EQ(folder.entryList({QString::fromLatin1(companion)}).size(), 1) << companion;
    EXPECT_EQ(set->count(), pictures - 1);
    keepShot(m_window.get(), QStringLiteral("viewer_after_delete"));

    // Back: the folder list again, still three sets.
    tap(&K::backKeyPressed, &K::backKeyReleased);
    ASSERT_NE(folders(), nullptr);
    ASSERT_TRUE(NxTest::waitFor([&] { return photo()->readingFinished(); }));
    EXPECT_EQ(photo()->getCampaignCount(), 3);
}

} // namespace
