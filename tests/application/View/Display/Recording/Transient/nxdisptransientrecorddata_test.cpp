// The transient capture list on the real transient context over campaigns laid on the test's
// card: the rows of a page, their texts and icons, the pages, the messages, the filter column
// and the delete and filter keys.
#include "Recording/nxtransientscreentestsupport.h"

#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Context/Configuration/nxpageset.h"
#include "View/Display/Recording/Transient/nxdisptransientrecorddata.h"
#include "View/Display/Recording/Transient/nxdisptransientschedule.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Header/nxheader.h"
#include "View/Header/nxheaderhelp.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxcampaigneditortransient.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxviewtestsupport.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <vector>

namespace NxTransientCaptureListTest {

using NxView::NxDisp::NxDispTransientRecordData;
using namespace NxContainer;

// Folder name handed to campaignOn in openWith. Its 10h00 is the moment the row dates count from:
// a capture at T0 plus 930 s is expected as 10:15:30 on 05/11/23.
const QString tc_c_captureCampaign = QStringLiteral("2023-11-05_10h00m00+00h00");

// Fixture that owns a menu, an optional header and the screen under test, on top of the base
// class's manager, context and card. A test normally goes through openWith, which lays files,
// walks the list and calls show. m_header stays null unless a test builds it, and show hands its
// pointer to the screen's constructor, so a test that asks headerWarns has to create the header
// before openWith.
class NxDispTransientRecordDataTest : public NxTransientScreenTest::TransientScreenTest {
protected:
    // The colours and icons are provided before anything is drawn, since the menu, the screen and
    // the reference pictures all take their icons from the same locator. The menu comes after the
    // base SetUp because it is built on m_mgr. Its size of 800 by 41 must match the bar in
    // referenceKey, or the picture comparisons fail on size alone.
    void SetUp() override
    {
        initViewImages();
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        TransientScreenTest::SetUp();
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
    }
    // The screen was given raw pointers to the header, the menu and the manager, so it goes first.
    // The base TearDown runs last because the menu was built on the base's manager.
    void TearDown() override
    {
        m_screen.reset();
        m_header.reset();
        m_menu.reset();
        TransientScreenTest::TearDown();
    }
    // The old screen is destroyed before the new one is built. Assigning make_unique alone would
    // construct the second screen while the first still lived on the same menu and header.
    void show()
    {
        m_screen.reset();
        m_screen = std::make_unique<NxDispTransientRecordData>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_DATA, m_header.get());
        m_screen->resize(800, 405);
        m_screen->show();
        QCoreApplication::processEvents();
    }
    // The captures laid, the list walked to the campaign, the screen built on it.
    void openWith(std::function<void(QString const&)> const& lay,
                  NxConf::DistributionSystem system = NxConf::DISTRIBUTION_3P_5W)
    {
        // The folder and its captures are laid before showList, so that the walk over the card
        // finds them. The ASSERT macros below return without a value, which is why this helper has
        // to stay void.
        const QString dir = campaignOn(tc_c_captureCampaign, system);
        lay(dir);
        ASSERT_TRUE(showList());
        ASSERT_TRUE(openCampaign());
        ASSERT_EQ(context->displayId(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_DATA);
        show();
    }
    // Gives the row positions on the current page, from 0, not capture numbers: capture 7 alone on
    // page two yields {0}. isVisibleTo asks whether the row is hidden relative to the screen, so
    // the answer does not depend on the screen's own window being on display.
    std::vector<int> shownRows() const
    {
        std::vector<int> out;
        for (int i = 0; i < NxDispTransientRecordData::ROWS; ++i)
            if (m_screen->row(i)->isVisibleTo(m_screen.get()))
                out.push_back(i);
        return out;
    }
    QString rowText(int i) const
    {
        return m_screen->row(i)->label()->text();
    }
    // Both sides of a comparison pass through the same format, because QImage equality looks at
    // size and pixels. RGB32 leaves transparency out of it.
    static QImage grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Expected picture for rowIcon. Both convert to ARGB32, so the transparent parts of an icon
    // take part in the comparison.
    static QImage iconOf(NxView::NxIconId id)
    {
        return QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Screen))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    QImage rowIcon(int i) const
    {
        // The row's own icon label is its first direct child label.
        const QList<QLabel*> labels = m_screen->row(i)->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        return labels.isEmpty() ? QImage()
                                : labels.first()->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Keys are indexed from 0 here, while the softKey calls in the tests count from 1: softKey(8)
    // presses the key that keyIs(7, ...) looks at.
    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    // Draws the expected key on a fresh menu without a manager, so no context can alter it. The
    // index, the bar size and the three settings decide the picture; any difference from m_menu in
    // one of them shows up as a mismatch in keyIs.
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // One picture comparison covers the icon, the enabled state and the highlight together. A
    // mismatch is recorded here with ADD_FAILURE, which does not stop the test, so callers can
    // ignore the result and go on to the next key.
    bool keyIs(int i, NxView::NxIconId icon, bool enabled = true, bool highlighted = false)
    {
        const bool same = softKeyShot(i) == referenceKey(i, icon, enabled, highlighted);
        if (!same)
            ADD_FAILURE() << "soft key " << i << " is not icon " << icon << (enabled ? " enabled" : " disabled")
                          << (highlighted ? " highlighted" : "");
        return same;
    }
    // A slot's number is its position among the labels found in the warning bar, so a label added
    // to or moved within the bar would shift the numbers the tests expect. An empty result means
    // that no slot is lit.
    std::vector<int> litSlots() const
    {
        std::vector<int> out;
        auto* bar = m_screen->findChild<NxView::NxWidget::NxWarningBar*>();
        const QList<QLabel*> labels = bar->findChildren<QLabel*>();
        for (int i = 0; i < labels.size(); ++i)
            if (labels.at(i)->isVisibleTo(bar))
                out.push_back(i);
        return out;
    }
    // The screen is drawn on each call, even when nothing is saved, so painting is exercised in an
    // ordinary run too. A file is written when NX_VIEW_SHOTS names a folder.
    void keepShot(QString const& name)
    {
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        const QImage image = grab(*m_screen);
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/nx_capturelist_") + name + QStringLiteral(".png"));
    }

    // Whether the header's help shows the warning icon within one blink period.
    bool headerWarns()
    {
        auto* help = m_header->findChild<NxView::NxHead::NxHeaderHelp*>();
        if (!help)
            return false;
        const QImage warning = QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(267, NxView::Header))
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        // The icon alternates, so a single look could fall in its dark phase. Three ticks cover
        // both phases whichever one comes first. The slot is invoked by its name as a string, so
        // renaming it would still compile and the ticks would then do nothing.
        bool seen = false;
        for (int tick = 0; tick < 3; ++tick) {
            QMetaObject::invokeMethod(m_header.get(), "updateBlinkingIcons");
            seen = seen || help->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32) == warning;
        }
        return seen;
    }

    // The three members are declared in order of dependence: if they were left to implicit
    // destruction, the screen would still go before the header and the menu.
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxView::NxHead::NxHeader> m_header;
    std::unique_ptr<NxDispTransientRecordData> m_screen;
};

// Seven captures are one more than the six rows of a page, the smallest number that needs a second
// page. Capture 7 is then alone in row 0 of page two.
TEST_F(NxDispTransientRecordDataTest, SevenCapturesGiveTwoPages)
{
    openWith([this](QString const& dir) {
        for (int n = 1; n <= 7; ++n)
            putTransient(dir, n, V1, T0 + n * SECOND);
    });
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayTransientCaptureList"));
    EXPECT_EQ(m_screen->nameLabel()->text(), QStringLiteral("SURGE01"));
    EXPECT_FALSE(m_screen->messageShown());
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(m_screen->pageLabel()->isVisibleTo(m_screen.get()));
    EXPECT_EQ(m_screen->pageLabel()->text(), context->captureListPage()->toString());
    // With a second page the two paging keys are enabled with icons 160 and 158. With a single
    // page the next test expects 161 and 159, disabled.
    keyIs(0, 160);
    keyIs(1, 158);
    keyIs(4, 86, true, true);
    keyIs(7, 83);
    EXPECT_FALSE(m_screen->filterColumn()->isEnabled()) << "disabled until the filter opens";
    keepShot(QStringLiteral("page1"));
    softKey(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(context->captureListPage()->current(), 2);
    EXPECT_EQ(shownRows(), std::vector<int>{0});
    // The number is padded to four digits and set off by two spaces on each side, so 7 reads 0007.
    EXPECT_TRUE(rowText(0).startsWith(QStringLiteral("  0007  ")));
}

TEST_F(NxDispTransientRecordDataTest, RowTextsIconsAndAnUnreadableTriggerTime)
{
    openWith([this](QString const& dir) {
        // The trigger time is in nanoseconds. 930 s is 15 min 30 s after 10:00:00, and 123456000
        // ns is 123 ms and 456 µs, hence 10:15:30.123.456 in the row.
        putTransient(dir, 12, U2, T0 + 930 * SECOND + 123456000LL);
        putSurge(dir, 13, 1, T0 + 931 * SECOND);
        // A seconds count of 0xFFFFFFFF stands for an error time. The capture still counts in the
        // displayed list, which has three entries, but it gets no row, so two rows are shown.
        putTransient(dir, 14, U1, 0xFFFFFFFFLL * SECOND);
    }, NxConf::DISTRIBUTION_3P_3W);
    EXPECT_EQ(context->displayedCaptureList().size(), 3) << context->captureCount() << " " << m_screen->messageShown();
    // With a single page the label is hidden, yet its text is still kept up to date as 1/1.
    EXPECT_FALSE(m_screen->pageLabel()->isVisibleTo(m_screen.get()));
    EXPECT_EQ(m_screen->pageLabel()->text(), QStringLiteral("1/1"));
    keyIs(0, 161, false);
    keyIs(1, 159, false);
    // The default settings: day/month/year and the 24-hour clock.
    const QString date = QStringLiteral("05/11/23");
    EXPECT_EQ(rowText(0), QStringLiteral("  0012  ") + date + QStringLiteral(" 10:15:30.123.456  U2"));
    // Row 0 holds the transient and row 1 the surge, so the two icons tell the kinds of capture
    // apart.
    EXPECT_EQ(rowIcon(0), iconOf(227));
    EXPECT_EQ(rowIcon(1), iconOf(229));
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1})) << "the error time has no row " << m_screen->messageShown()
                                                      << " " << context->displayedCaptureList().size();
    keepShot(QStringLiteral("kinds"));
}

// A capture file cut short on the card is never read: its row shows the dashes, not the
// clock's zero, beside a sound capture shown in full; the list warns of the damage.
TEST_F(NxDispTransientRecordDataTest, ACaptureFileCutShortShowsNoDate)
{
    // The header has to exist before openWith, since the screen receives its pointer on
    // construction.
    m_header = std::make_unique<NxView::NxHead::NxHeader>(m_mgr.get(), nullptr);
    openWith([this](QString const& dir) {
        putTransient(dir, 12, U2, T0 + 930 * SECOND + 123456000LL);
        putTransient(dir, 13, U2, T0 + 931 * SECOND);
        // The capture is laid whole and its measurement file then cut to 100 bytes, so the folder
        // and the number stay valid and the capture keeps its place in the list. Capture 12 is
        // left intact to show that the damage stays within one row.
        QFile file(sd(captureDir(dir, 13) + "Measurements.ctc"));
        ASSERT_TRUE(file.resize(100)) << file.fileName().toStdString();
    }, NxConf::DISTRIBUTION_3P_3W);
    ASSERT_EQ(context->displayedCaptureList().size(), 2);
    EXPECT_EQ(rowText(0), QStringLiteral("  0012  05/11/23 10:15:30.123.456  U2"));
    EXPECT_EQ(rowText(1), QStringLiteral("  0013  --/--/-- --:--:--.---.---  ----"));
    EXPECT_TRUE(context->isWarningPresent(1102));
    // The damage belongs to one capture: warning 1102 is raised although the campaign itself
    // carries no error.
    EXPECT_EQ(context->getCampaign(-1)->getError(), NxCamp::CampaignNoError) << "the capture's damage";
    EXPECT_TRUE(headerWarns());
    keepShot(QStringLiteral("capture_file_cut"));
}

TEST_F(NxDispTransientRecordDataTest, MessagesWhenNothingIsShown)
{
    // Nothing is laid, so the campaign opens with an empty list. Key 7 then shows 84 and is
    // disabled, where a list with captures gives 83.
    openWith([](QString const&) {});
    EXPECT_TRUE(m_screen->messageShown());
    EXPECT_EQ(m_screen->message(), QStringLiteral("No capture to display"));
    keyIs(7, 84, false);
}

TEST_F(NxDispTransientRecordDataTest, FilterColumnDeleteKeyAndWarnings)
{
    openWith([this](QString const& dir) {
        for (int n = 1; n <= 3; ++n)
            putTransient(dir, n, V1, T0 + n * SECOND);
    });
    // Touching the first row selects capture 1. The soft keys are refreshed by hand afterwards, so
    // that key 6 is judged on the selection just made.
    touch(1);
    QCoreApplication::processEvents();
    m_screen->updateMenuButtons();
    ASSERT_EQ(context->selectedCapture(), 1);
    keyIs(6, 61);
    // While the recording still writes the campaign's folder the capture cannot go.
    context->addWrittenFiles(context->getCampaign(-1)->directory() + QStringLiteral("SURGE01_stop.tss"));
    // Key 6 stays enabled for a capture that cannot go and changes its icon from 61 to 62. Further
    // down, with the filter open, it shows 62 disabled.
    m_screen->updateMenuButtons();
    keyIs(6, 62);
    EXPECT_TRUE(m_screen->row(0)->enterButton()->isVisibleTo(m_screen.get()));
    // Taken while the row is highlighted and before the filter opens; the later EXPECT_NE needs
    // this earlier state to compare with.
    const QImage selected = grab(*m_screen->row(0));
    // Filter on: the row loses its highlight and enter button, the column is enabled.
    softKey(8);
    QCoreApplication::processEvents();
    ASSERT_TRUE(context->filterActivated());
    EXPECT_TRUE(m_screen->filterColumn()->isEnabled());
    EXPECT_FALSE(m_screen->row(0)->enterButton()->isVisibleTo(m_screen.get()));
    EXPECT_NE(grab(*m_screen->row(0)), selected);
    m_screen->updateMenuButtons();
    keyIs(6, 62, false);
    keyIs(7, 83, true, true);
    keepShot(QStringLiteral("filter_on"));
    // A filter that matches no capture of this campaign.
    for (int step = 0; step < 7 && !context->displayedCaptureList().isEmpty(); ++step) {
        // Each step moves one filter down. The loop ends when the list is empty, when the
        // selection no longer moves, or after seven steps, so it cannot run on without end. If no
        // filter emptied the list, the else branch below reports it, so the message checks are not
        // skipped silently.
        const int before = context->filterSelected();
        context->manageDownKeyPressed();
        context->manageDownKeyReleased();
        QCoreApplication::processEvents();
        if (context->filterSelected() == before)
            break;
    }
    if (context->displayedCaptureList().isEmpty()) {
        EXPECT_TRUE(m_screen->messageShown());
        EXPECT_EQ(m_screen->message(), QStringLiteral("No capture to display"));
        m_screen->updateMenuButtons();
        keyIs(7, 83, true, true);
    } else {
        ADD_FAILURE() << "no filter left the list empty";
    }
    softKey(8);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_screen->filterColumn()->isEnabled());

    // The warnings are cleared before each code is added, so the lit slots can be put down to that
    // one code: 1103 lights slot 6 and 1102 lights none.
    context->clearWarnings();
    context->addWarning(1103);
    m_screen->updateWarnings();
    EXPECT_EQ(litSlots(), std::vector<int>{6});
    context->clearWarnings();
    context->addWarning(1102);
    m_screen->updateWarnings();
    EXPECT_TRUE(litSlots().empty());
}

// Warning 1102 lights the header's warning indicator, through the warnings' and the soft
// keys' refresh alike; the readable captures stay listed and no slot of the bar is lit.
TEST_F(NxDispTransientRecordDataTest, LostCampaignDataLightsTheHeader)
{
    m_header = std::make_unique<NxView::NxHead::NxHeader>(m_mgr.get(), nullptr);
    openWith([this](QString const& dir) {
        for (int n = 1; n <= 2; ++n)
            putTransient(dir, n, V1, T0 + n * SECOND);
    });
    // Opening the campaign may have left warnings behind. They are cleared and both refreshes run,
    // so the header starts dark before the first code is added.
    context->clearWarnings();
    m_screen->updateMenuButtons();
    m_screen->updateWarnings();
    EXPECT_FALSE(headerWarns());
    context->addWarning(1103);
    m_screen->updateWarnings();
    EXPECT_FALSE(headerWarns()) << "1103 has its slot, not the header";
    context->addWarning(1102);
    m_screen->updateWarnings();
    EXPECT_TRUE(headerWarns());
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1}));
    // 1103 and 1102 are both present now. Slot 6 belongs to 1103, and 1102 adds no slot of its
    // own.
    EXPECT_EQ(litSlots(), std::vector<int>{6});
    // A screen built anew lights it from its soft keys' refresh.
    m_screen.reset();
    EXPECT_FALSE(headerWarns()) << "a screen going away puts the indicator out";
    show();
    // The 1102 added earlier does not carry over to the rebuilt screen: after this refresh the
    // header is still dark. The code is therefore added again before the second refresh, which has
    // to light it.
    m_screen->updateMenuButtons();
    EXPECT_FALSE(headerWarns());
    context->addWarning(1102);
    m_screen->updateMenuButtons();
    EXPECT_TRUE(headerWarns());
}

// The indicator follows the opened campaign's state: it goes out once the campaign reads
// without error again (a walk over its completed files), by both refreshes.
TEST_F(NxDispTransientRecordDataTest, TheHeaderGoesOutWhenTheCampaignDataReadAgain)
{
    m_header = std::make_unique<NxView::NxHead::NxHeader>(m_mgr.get(), nullptr);
    openWith([this](QString const& dir) { putTransient(dir, 1, V1, T0 + SECOND); });
    NxCamp::NxCampaign* campaign = context->getCampaign(-1);
    ASSERT_NE(campaign, nullptr);
    // The context's rebuild with its signal (the warnings' refresh), or without it followed by
    // the soft keys' refresh.
    const auto rebuild = [&](bool fromKeys) {
        // This route checks the soft keys' refresh on its own: checkWarnings rebuilds the warnings
        // and updateMenuButtons carries the result to the header. The other route leaves the
        // refresh to the signal.
        if (fromKeys) {
            context->checkWarnings(NxKeyboard::NxKey(32), true);
            m_screen->updateMenuButtons();
        } else {
            context->updateWarnings();
        }
        QCoreApplication::processEvents();
    };
    // The test changes the campaign's error and does not add 1102 itself, so the warning must come
    // from the rebuild. Each route is run through error and recovery, and the second route starts
    // from the dark header the first one left.
    for (bool fromKeys : {false, true}) {
        campaign->setError(NxCamp::CampaignFileError);
        rebuild(fromKeys);
        EXPECT_TRUE(context->isWarningPresent(1102));
        EXPECT_TRUE(headerWarns()) << fromKeys;
        campaign->setError(NxCamp::CampaignNoError);
        rebuild(fromKeys);
        EXPECT_FALSE(context->isWarningPresent(1102));
        EXPECT_FALSE(headerWarns()) << fromKeys;
    }
}

TEST_F(NxDispTransientRecordDataTest, TheScheduleStartKeyAsksForATransientStart)
{
    {
        // The block ends the configuration handle before the context is switched and the screen is
        // built.
        auto live = NxTransientScreenTest::Live::get();
        NxConf::NxConfProgTransient* p = live->progTransient(false);
        // The seconds are dropped before the ten minutes are added, so the start falls on a whole
        // minute. With a clock of 10:07:42 the start is 10:17:00 and the stop 11:17:00.
        QDateTime start = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()), Qt::UTC).addSecs(600);
        QDateTime stop = start.addSecs(3600);
        p->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        p->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
        p->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE_AND_TRANSIENT));
    }
    m_mgr->switchDisplayContext(context, QVariant::fromValue(NxCtx::TRANSIENT_SCHEDULE), 0, false);
    QCoreApplication::processEvents();
    auto schedule = std::make_unique<NxView::NxDisp::NxDispTransientSchedule>(
        m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TRANSIENT_SCHEDULE, [this] { return now; });
    schedule->resize(800, 405);
    keyIs(7, 207);
    // Requests made while the context was switched are discarded. The comparison with a
    // one-element list then shows that the key press made exactly one request, and of the right
    // kind.
    requests.clear();
    softKey(8);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, std::vector<NxCtx::NxAcquisitionRequest>{NxCtx::REQUEST_TRANSIENT_START});
    schedule.reset();
}

TEST_F(NxDispTransientRecordDataTest, TheFactoryBuildsBothScreensOnAnIdleContext)
{
    NxView::NxDisp::NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    std::unique_ptr<NxView::NxDisp::NxDisplay> list(
        factory.getNewFactory(NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_DATA, m_mgr.get(), m_menu.get(), nullptr));
    // qobject_cast gives null when the factory builds another type, so the ASSERT stops the test
    // before the pointer is used.
    auto* captures = qobject_cast<NxDispTransientRecordData*>(list.get());
    ASSERT_NE(captures, nullptr);
    EXPECT_EQ(captures->objectName(), QStringLiteral("DisplayTransientCaptureList"));
    // Without a campaign the name stays empty.
    EXPECT_EQ(captures->nameLabel()->text(), QString());
    // The first screen is destroyed before the factory builds the second, so the two are not alive
    // on the same menu at once.
    list.reset();
    std::unique_ptr<NxView::NxDisp::NxDisplay> schedule(
        factory.getNewFactory(NxView::NxDisp::DISPLAY_TRANSIENT_SCHEDULE, m_mgr.get(), m_menu.get(), nullptr));
    auto* screen = qobject_cast<NxView::NxDisp::NxDispTransientSchedule*>(schedule.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), QStringLiteral("DispTransientSchedule"));
    EXPECT_EQ(screen->titleText(), QStringLiteral("TRANSIENT SCHEDULE"));
}

} // namespace NxTransientCaptureListTest
