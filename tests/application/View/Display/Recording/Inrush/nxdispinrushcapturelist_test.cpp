// The inrush capture list (display 54) and capture characteristics (display 56) over the
// inrush context, fed with captures laid out on the card and opened through the keys.
#include "../../Inrush/nxdispinrushtestsupport.h"
#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Recording/Inrush/nxdispinrushdata.h"
#include "View/Display/Recording/Inrush/nxdispinrushrecorddata.h"
#include "View/Header/nxheader.h"
#include "View/Header/nxheaderhelp.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtimelabel.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenubutton.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <functional>
#include <QStackedWidget>

namespace NxInrushCaptureListTest {

using NxView::NxDisp::NxDispInrushData;
using NxView::NxDisp::NxDispInrushRecordData;

// Nanoseconds in a millisecond. The unsigned long long type carries the products: 75250 * MS is
// 75,250,000,000, beyond 32 bits.
constexpr unsigned long long MS = 1000000ULL;

// The base fixture supplies the card, the inrush context, the manager and the soft key bar; this
// class adds the list, the characteristics and an optional header. A test opens a campaign first,
// may overwrite what was read with setCapture(), and then builds the screen it looks at.
class NxDispInrushCaptureListTest : public NxRecordedCurveTest::InrushFixture {
protected:
    // The list was given a plain pointer to the header, so it goes first. Tests that open several
    // campaigns also call this between them, before clearing the manager's history.
    void releaseScreens() override
    {
        m_data.reset();
        m_list.reset();
        m_header.reset();
        InrushFixture::releaseScreens();
    }
    // The optional shape adds one capture behind the others: openList(1, damaged, &sound) gives
    // 0001 damaged and 0002 sound. A failed assertion leaves only this helper, which is why some
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void openList(int captures, Shape const& shape = Shape(), Shape const* after = nullptr)
    {
        ASSERT_TRUE(m_card->openList(shape, captures, after));
        ASSERT_EQ(m_inrush->currentSubMode(), NxCtx::NxInrushSubMode::CaptureList);
    }
    NxCamp::NxCampaignInrush* campaign() const
    {
        return qobject_cast<NxCamp::NxCampaignInrush*>(m_inrush->getCampaign(-1));
    }
    // Start and RMS duration of capture number n.
    void setCapture(int n, Nx::NxTimeSpec start, unsigned long long durationNs)
    {
        // The two setters take no capture number and act on the current capture, so the capture
        // has to be made current first. It stays current afterwards.
        NxCamp::NxCampaignInrush* c = campaign();
        ASSERT_TRUE(c->setCurrentCapture(c->icdFilePathName(c->captureId(short(n)))));
        c->setStartTime(start, NxCamp::INRUSH_DATA_RMS);
        c->setRmsDuration(NxTools::NxDuration(durationNs));
    }
    void buildList()
    {
        // The header pointer is null unless the test has built one beforehand. The screen is shown
        // and events are processed so that the rows are laid out before they are read.
        m_list = std::make_unique<NxDispInrushRecordData>(m_mgr.get(), m_menu.get(),
                                                          NxView::NxDisp::DISPLAY_INRUSH_RECORD_DATA, m_header.get());
        m_list->resize(800, 405);
        m_list->show();
        QCoreApplication::processEvents();
    }
    void buildData()
    {
        m_data = std::make_unique<NxDispInrushData>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_INRUSH_DATA);
        m_data->resize(800, 405);
        m_data->show();
        QCoreApplication::processEvents();
    }
    void update()
    {
        // Announces the capture list again, as after a change in the campaign; the screens built
        // take up new values from it.
        emit m_inrush->newCaptureList(true);
        QCoreApplication::processEvents();
    }
    QString rowText(int i) const { return m_list->row(i)->text(); }
    // The button of the shared bar is compared, pixel for pixel, with one drawn on a separate bar
    // in the wanted state. A difference is recorded here as a non-fatal failure, so the result may
    // be ignored.
    bool keyIs(int i, NxView::NxIconId icon, bool enabled, bool highlighted = false)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        const bool same = grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)) ==
                          grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
        if (!same)
            ADD_FAILURE() << "soft key " << i << " is not icon " << icon << (enabled ? " enabled" : " disabled");
        return same;
    }
    void keepShot(QWidget& screen, QString const& name)
    {
        m_menu->resize(800, 41);
        // The picture is stacked to fill the display: the screen's 405 lines start at 34 and end
        // where the bar begins, at 439, and the bar's 41 lines reach 480.
        QImage shot(800, 480, QImage::Format_ARGB32);
        shot.fill(Qt::black);
        QPainter painter(&shot);
        painter.drawImage(0, 34, grab(screen));
        painter.drawImage(0, 439, grab(*m_menu));
        painter.end();
        // The picture is written only when this variable names a directory; otherwise the call has
        // no effect beyond sizing the bar. The result of the saving is not looked at.
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/nx_inrush_") + name + QStringLiteral(".png"));
    }

    // The curve screen of the capture opened: a sound capture's curves with soft keys 5 and 6
    // (RMS, waveforms) drawn as they act, a damaged one's warning, no key and its reason
    // (when given) in place of the curves.
    void expectCurves(bool isSound, bool waveform, char const* reason)
    {
        using NxView::NxIconId;
        // The screen stays in m_screen on return, so that the caller can take a picture of it
        // before resetting it.
        m_screen = std::make_unique<NxView::NxDisp::NxDispInrushCurves>(m_mgr.get(), m_menu.get(),
                                                                        NxView::NxDisp::DISPLAY_INRUSH_CURVES, nullptr);
        m_screen->updateGraphicData();
        // Warning 800 has to stand for a damaged capture and to be absent for a sound one,
        // whichever was opened before.
        EXPECT_EQ(m_inrush->isWarningPresent(800), !isSound);
        if (isSound) {
            EXPECT_GT(m_inrush->measuresSize(), 0);
            // Index 4 is soft key 5. Of the two view keys, the one for the view on display is
            // highlighted: this one for RMS, the next for waveforms.
            EXPECT_TRUE(keyIs(4, NxIconId(190), true, !waveform));
            EXPECT_TRUE(keyIs(5, NxIconId(269), true, waveform));
            return;
        }
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(keyIs(i, NxIconId(0), false)) << "soft key " << i;
        // The screen swaps a text page in for the curves. If the page on top is not a label the
        // pointer is null, which matters only when a reason is expected.
        auto* pages = m_screen->findChild<QStackedWidget*>();
        auto* label = pages ? qobject_cast<QLabel*>(pages->currentWidget()) : nullptr;
        if (reason != nullptr) {
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->text().contains(QLatin1String(reason))) << label->text().toStdString();
        }
    }

    // Capture n opened from the list, through the keys, its characteristics read as a user
    // sees them before choosing a view.
    void openCapture(int n)
    {
        using K = NxKeyboard::NxKeyboardMgr;
        // Back to the list, through the manager that owns the key.
        while (m_inrush->currentSubMode() != NxCtx::NxInrushSubMode::CaptureList) {
            // Press and release make one step back, and the loop repeats it until the list is
            // reached, from whatever depth the last capture was left.
            m_mgr->manageBackKeyPressed();
            m_mgr->manageBackKeyReleased();
        }
        ASSERT_TRUE(NxRecordedCurveTest::InrushCardCapture::waitFor([&] { return m_inrush->listReady(); }));
        // One of the two loops runs, depending on the side the selection lies. selectedCapture()
        // counts rows within the page, so n has to be on the first page, 1 to 6.
        while (m_inrush->selectedCapture() < n)
            m_card->tap(&K::downKeyPressed, &K::downKeyReleased);
        while (m_inrush->selectedCapture() > n)
            m_card->tap(&K::upKeyPressed, &K::upKeyReleased);
        ASSERT_EQ(m_inrush->selectedCapture(), n);
        m_card->tap(&K::enterKeyPressed, &K::enterKeyReleased);
        ASSERT_EQ(m_inrush->currentSubMode(), NxCtx::NxInrushSubMode::CaptureData);
        // Two waits in one: the list is ready and the campaign's files are no longer being read.
        // Building a screen earlier could show values still on their way.
        ASSERT_TRUE(NxRecordedCurveTest::InrushCardCapture::waitFor(
            [&] { return m_inrush->listReady() && !m_inrush->isCampaignReading(); }));
    }

    // Whether the header's help shows the warning icon within one blink period.
    bool headerWarns()
    {
        auto* help = m_header->findChild<NxView::NxHead::NxHeaderHelp*>();
        if (!help)
            return false;
        // Both pictures are brought to the same format, as the comparison of images takes the
        // format into account.
        const QImage warning = QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(267, NxView::Header))
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        bool seen = false;
        // The icon blinks, so a single look could fall in its dark phase. The tick is driven by
        // hand three times, and one sighting is enough.
        for (int tick = 0; tick < 3; ++tick) {
            QMetaObject::invokeMethod(m_header.get(), "updateBlinkingIcons");
            seen = seen || help->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32) == warning;
        }
        return seen;
    }

    // Declared before the list that points to it, so it is also destroyed after the list if
    // nothing resets them earlier.
    std::unique_ptr<NxView::NxHead::NxHeader> m_header;
    std::unique_ptr<NxDispInrushRecordData> m_list;
    std::unique_ptr<NxDispInrushData> m_data;
};

// Both conversions are static, so this test needs neither card nor screen.
TEST(NxInrushDurationText, ListAndCharacteristicsForms)
{
    // Durations are cut, not rounded, to the millisecond: 2,500,000 ns gives .002. Anything below
    // a millisecond becomes "< 00:00.001", 999,999 ns included. Minutes do not roll over into
    // hours: 6,000 s reads 100:00.000. The list form puts three spaces where the sign would stand.
    const struct {
        unsigned long long ns;
        const char* list;
        const char* data;
    } cases[] = {
        {2500000ULL, "   00:00.002", "00:00.002"},
        {500000ULL, "< 00:00.001", "< 00:00.001"},
        {999999ULL, "< 00:00.001", "< 00:00.001"},
        {1000000ULL, "   00:00.001", "00:00.001"},
        {75250000000ULL, "   01:15.250", "01:15.250"},
        {59999000000ULL, "   00:59.999", "00:59.999"},
        {6000000000000ULL, "   100:00.000", "100:00.000"},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(NxDispInrushRecordData::DurationToString(c.ns), QString::fromLatin1(c.list)) << c.ns;
        EXPECT_EQ(NxDispInrushData::durationText(c.ns), QString::fromLatin1(c.data)) << c.ns;
    }
}

TEST_F(NxDispInrushCaptureListTest, RowsShowNumberStartDurationAndChannel)
{
    openList(3);
    // 1709647630 s is 5 March 2024, 14:07:10 UTC, and the second number holds nanoseconds:
    // 10,000,000 gives the .010 expected below.
    setCapture(1, Nx::NxTimeSpec(1709647630u, 10000000u), 2500000ULL);
    setCapture(2, Nx::NxTimeSpec(1709647631u, 500000000u), 75250 * MS);
    setCapture(3, Nx::NxTimeSpec(1709647632u, 0u), 500000ULL);
    buildList();
    EXPECT_EQ(m_list->objectName(), QStringLiteral("DisplayInrushCaptureList"));
    EXPECT_FALSE(m_list->messageShown());
    // The channel is taken from the campaign and must not be empty, or the row comparisons would
    // pass without showing one.
    const QString channel = campaign()->captureChannel(campaign()->captureId(1)).toText();
    EXPECT_FALSE(channel.isEmpty());
    // The five spaces before the duration are two of column gap and three of padding; the third
    // row has the same gap followed by the "< " form.
    EXPECT_EQ(rowText(0), QStringLiteral("  0001  05/03/24  14:07:10.010     00:00.002  ") + channel);
    EXPECT_EQ(rowText(1), QStringLiteral("  0002  05/03/24  14:07:11.500     01:15.250  ") + channel);
    EXPECT_EQ(rowText(2), QStringLiteral("  0003  05/03/24  14:07:12.000  < 00:00.001  ") + channel);
    // The page has six row widgets; those beyond the three captures must be hidden, not just
    // blank.
    for (int i = 3; i < 6; ++i)
        EXPECT_FALSE(m_list->row(i)->isVisibleTo(m_list.get())) << i;
    EXPECT_EQ(m_list->nameLabel()->text(), campaign()->name());
    EXPECT_EQ(m_list->row(0)->width(), 570);
    EXPECT_FALSE(m_list->filterColumn()->isVisibleTo(m_list.get()));
    EXPECT_FALSE(m_list->filterColumn()->isEnabled());
    keepShot(*m_list, QStringLiteral("capture_list"));
}

// A full page of six captures, the sixth selected, with a second page and a delete asked:
// every row, its highlight and its enter button, the page and the delete button lie whole
// between the title and the warning bar, none over another.
TEST_F(NxDispInrushCaptureListTest, SixRowsThePageAndTheDeleteButtonFitTheScreen)
{
    openList(7);
    for (int n = 1; n <= 7; ++n)
        setCapture(n, Nx::NxTimeSpec(1709647630u + unsigned(n), 0u), 2500000ULL);
    // Five steps down from the first capture reach the sixth, the last row of the page. The
    // selection is made before the list is built, so the screen has to pick it up by itself.
    for (int i = 0; i < 5; ++i) {
        emit m_keyboard->downKeyPressed();
        emit m_keyboard->downKeyReleased();
    }
    ASSERT_EQ(m_inrush->selectedCapture(), 6);
    buildList();
    m_list->handleDeleteRequest(true);
    QCoreApplication::processEvents();
    // Positions are brought to the list's own coordinates, because the widgets need not share a
    // parent.
    auto rectOf = [this](QWidget* w) { return QRect(w->mapTo(m_list.get(), QPoint(0, 0)), w->size()); };
    auto* title = m_list->findChild<NxView::NxWidget::NxTitle*>();
    auto* bar = m_list->findChild<NxView::NxWidget::NxWarningBar*>();
    ASSERT_TRUE(title && bar);
    // The free area runs from the line under the title to the line above the warning bar. Both
    // corner points belong to the rectangle, so 799 is the last column of an 800 wide screen.
    const QRect body(QPoint(0, rectOf(title).bottom() + 1), QPoint(799, rectOf(bar).top() - 1));
    // Seven captures at six to a page make two pages.
    ASSERT_EQ(m_list->pageLabel()->text(), QStringLiteral("1/2"));
    ASSERT_TRUE(m_list->pageLabel()->isVisibleTo(m_list.get()));
    std::vector<QRect> placed{rectOf(m_list->pageLabel()), rectOf(m_list->nameLabel())};
    QWidget* del = m_list->findChild<NxView::NxWidget::NxResetButton*>();
    ASSERT_NE(del, nullptr);
    ASSERT_TRUE(del->isVisibleTo(m_list.get()));
    placed.push_back(rectOf(del));
    for (int i = 0; i < 6; ++i) {
        NxView::NxWidget::NxLineEditor* row = m_list->row(i);
        ASSERT_TRUE(row->isVisibleTo(m_list.get())) << i;
        EXPECT_EQ(row->height(), 50) << i;
        placed.push_back(rectOf(row));
        NxView::NxWidget::NxIconButton* enter = row->enterButton();
        ASSERT_NE(enter, nullptr);
        // Only the selected row shows its enter button, but the hidden ones must lie within their
        // rows as well, since any row can become the selected one.
        EXPECT_EQ(enter->isVisibleTo(m_list.get()), i == 5) << "the enter button of the selected row only";
        EXPECT_TRUE(rectOf(row).contains(rectOf(enter))) << i;
    }
    // Nine rectangles are compared in 36 pairs; starting j at i + 1 avoids comparing one with
    // itself. Rectangles that merely touch share no pixel and do not count as overlapping.
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(body.contains(placed[i])) << i;
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " over " << j;
    }
    keepShot(*m_list, QStringLiteral("capture_list_six"));
}

TEST_F(NxDispInrushCaptureListTest, WrittenRowsKeepTheirTextUntilThePageChanges)
{
    openList(3);
    setCapture(1, Nx::NxTimeSpec(1709647630u, 0u), 2 * MS);
    // The second capture not read yet, its successor already.
    setCapture(2, Nx::ERROR_TIME, 0);
    setCapture(3, Nx::NxTimeSpec(1709647632u, 0u), 3 * MS);
    buildList();
    // After the 8 characters of the number come columns of 11, 19 and 22 characters for date, time
    // and duration, with two spaces after each.
    const QString dashes = QStringLiteral("  0002  ") + QStringLiteral("     ----  ") + QStringLiteral("  ") +
                           QStringLiteral("           ----    ") + QStringLiteral("  ") +
                           QStringLiteral("             ----     ") + QStringLiteral("  ");
    EXPECT_TRUE(rowText(1).startsWith(dashes)) << rowText(1).toStdString();
    EXPECT_TRUE(rowText(2).startsWith(QStringLiteral("  0003  05/03/24  14:07:12.000")));
    // Having no start yet is not damage: without a status saying so, the row shows dashes and no
    // warning is raised.
    EXPECT_FALSE(m_inrush->isWarningPresent(NxDispInrushRecordData::WARNING_CAPTURE_CORRUPTED));

    // Read after its successor: it still gets its row; a written row is not rewritten.
    setCapture(2, Nx::NxTimeSpec(1709647631u, 250000000u), 4 * MS);
    // Capture 1 already has its row. Its new start and duration are in the campaign but must not
    // appear until the page is written afresh.
    setCapture(1, Nx::NxTimeSpec(1709647639u, 0u), 9 * MS);
    update();
    EXPECT_TRUE(rowText(1).startsWith(QStringLiteral("  0002  05/03/24  14:07:11.250     00:00.004")))
        << rowText(1).toStdString();
    EXPECT_TRUE(rowText(0).startsWith(QStringLiteral("  0001  05/03/24  14:07:10.000     00:00.002")))
        << rowText(0).toStdString();

    // A page change rewrites the page from its first row.
    emit m_inrush->newRecordListSubPage();
    // After the page signal, the same announcement that left row 0 alone now writes it again:
    // 14:07:19 and 9 ms replace 14:07:10 and 2 ms.
    update();
    EXPECT_TRUE(rowText(0).startsWith(QStringLiteral("  0001  05/03/24  14:07:19.000     00:00.009")))
        << rowText(0).toStdString();
}

TEST_F(NxDispInrushCaptureListTest, CorruptedCaptureAddsItsWarning)
{
    openList(2);
    setCapture(2, Nx::ERROR_TIME, 0);
    // This status is what sets the capture apart from one not read yet: the reader has finished
    // and found no start, so the dashes are final and the warning is due.
    campaign()->setCaptureStatus(NxCamp::NxCaptureStatus::NoStart, campaign()->captureId(2));
    buildList();
    EXPECT_TRUE(m_inrush->isWarningPresent(NxDispInrushRecordData::WARNING_CAPTURE_CORRUPTED));
    // The offsets follow the row's layout: 8 characters of number, 11 of date, a gap of 2 (21), 19
    // of time, a gap of 2 (42), then 22 of duration.
    EXPECT_EQ(rowText(1).mid(8, 11), QStringLiteral("     ----  "));
    EXPECT_EQ(rowText(1).mid(21, 19), QStringLiteral("           ----    "));
    EXPECT_EQ(rowText(1).mid(42, 22), QStringLiteral("             ----     "));
}

TEST_F(NxDispInrushCaptureListTest, SoftKeysAndWarningSlot)
{
    openList(2);
    buildList();
    keyIs(4, 86, true, true);
    keyIs(5, 135, true);
    keyIs(6, 61, true);
    for (int k : {0, 1, 2, 3, 7})
        keyIs(k, 0, false);
    // The warning is added after the list was built, so updateWarnings() is called to bring it to
    // the bar. Exactly the label at index 6 may light.
    m_inrush->addWarning(NxDispInrushRecordData::WARNING_RECORDING);
    m_list->updateWarnings();
    auto* bar = m_list->findChild<NxView::NxWidget::NxWarningBar*>();
    const QList<QLabel*> marks = bar->findChildren<QLabel*>();
    for (int i = 0; i < marks.size(); ++i)
        EXPECT_EQ(marks.at(i)->isVisibleTo(bar), i == 6) << i;
}

// The delete key: its disabled icon while the campaign is being recorded, the delete icon
// once it is recorded; disabled on an empty list.
TEST_F(NxDispInrushCaptureListTest, DeleteKeyFollowsTheListAndTheRecording)
{
    openList(2);
    buildList();
    keyIs(6, 61, true);
    // In progress the key changes its icon to 62 but stays enabled, unlike on an empty list, where
    // the same icon is drawn disabled.
    campaign()->setState(NxCamp::CampaignInProgress);
    m_list->updateMenuButtons();
    keyIs(6, 62, true);
    campaign()->setState(NxCamp::CampaignStopped);
    m_list->updateMenuButtons();
    keyIs(6, 61, true);
}

TEST_F(NxDispInrushCaptureListTest, NothingToDeleteInACampaignWithoutCaptures)
{
    openList(0);
    // Guards the premise: with a capture in the list, the key would be enabled and the test would
    // check something else.
    ASSERT_TRUE(m_inrush->captureList().isEmpty());
    buildList();
    keyIs(6, 62, false);
    // The recording state makes no difference when there is nothing to delete: the key stays
    // disabled either way.
    campaign()->setState(NxCamp::CampaignInProgress);
    m_list->updateMenuButtons();
    keyIs(6, 62, false);
}

// Warning 802 lights the header's warning indicator while it stands.
TEST_F(NxDispInrushCaptureListTest, LostDataLightsTheHeader)
{
    // The header has to exist before buildList(), because the list receives its pointer on
    // construction.
    m_header = std::make_unique<NxView::NxHead::NxHeader>(m_mgr.get(), nullptr);
    openList(2);
    buildList();
    // Starts from no warnings at all, so that the dark indicator checked next does not depend on
    // what opening the campaign raised.
    m_inrush->clearWarnings();
    m_list->updateMenuButtons();
    EXPECT_FALSE(headerWarns());
    m_inrush->addWarning(NxDispInrushRecordData::WARNING_RECORDING);
    m_list->updateMenuButtons();
    EXPECT_FALSE(headerWarns()) << "807 has its slot, not the header";
    m_inrush->addWarning(NxDispInrushRecordData::WARNING_DATA_LOST);
    m_list->updateMenuButtons();
    EXPECT_TRUE(headerWarns());
    // The indicator follows the warning both ways: once the warning is gone, the next update of
    // the keys puts it out.
    m_inrush->clearWarnings();
    m_list->updateMenuButtons();
    EXPECT_FALSE(headerWarns());
}

TEST_F(NxDispInrushCaptureListTest, CharacteristicsOfTheSelectedCapture)
{
    openList(2);
    setCapture(1, Nx::NxTimeSpec(1709647630u, 10000000u), 75250 * MS);
    // Threshold and hysteresis belong to the whole campaign, so unlike start and duration they are
    // set without choosing a capture.
    campaign()->setThreshold(5, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_A));
    campaign()->setHysteresis(NxConf::NxCurrentHysteresis(NxConf::CURRENT_HYSTERESIS_5));
    ASSERT_EQ(m_inrush->selectedCapture(), 1);
    buildData();
    EXPECT_EQ(m_data->objectName(), QStringLiteral("DisplayInrushData"));
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_THRESHOLD)->text(), QStringLiteral("5  A (RMS)"));
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_HYSTERESIS)->text(), QStringLiteral("5%"));
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_CHANNEL)->text(),
              campaign()->captureChannel(campaign()->captureId(1)).toText());
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_START)->text(), QStringLiteral("05/03/24  14:07:10.010"));
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_DURATION)->text(), QStringLiteral("01:15.250"));
    // No waveforms in this campaign: soft key 5 stays blank.
    keyIs(4, 190, true);
    keyIs(5, 0, false);
    keepShot(*m_data, QStringLiteral("capture_data"));

    // A date format change rewrites the duration only.
    setCapture(1, Nx::NxTimeSpec(1709647630u, 10000000u), 2500000ULL);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->dateTime(false)->setDateFormat(NxConf::NxDateFormat(NxConf::DATE_FORMAT_YMD));
    // The campaign's duration was changed to 2.5 ms beforehand, so a rewritten row reads
    // 00:00.002. The start keeps its day-first text although the format is now year first, which
    // shows that it was left alone.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_START)->text(), QStringLiteral("05/03/24  14:07:10.010"));
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_DURATION)->text(), QStringLiteral("00:00.002"));
}

TEST_F(NxDispInrushCaptureListTest, CharacteristicsOfACaptureWithoutStart)
{
    openList(1);
    // Not read yet: the characteristics wait for the reader.
    setCapture(1, Nx::ERROR_TIME, 0);
    // Marks the reading as not done, so the missing start counts as still to come and not as
    // damage.
    campaign()->setCaptureReading(NxCamp::NxCaptureReading::Unread, nullptr, NxCamp::INRUSH_DATA_RMS);
    buildData();
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_DURATION)->text(), QStringLiteral("----"));
    // While waiting, channel and start are empty and the duration alone shows dashes. Once a
    // reader has found no start, the start shows dashes too, as the next test checks.
    EXPECT_TRUE(m_data->value(NxDispInrushData::ROW_CHANNEL)->text().isEmpty());
    EXPECT_TRUE(m_data->value(NxDispInrushData::ROW_START)->text().isEmpty());
    setCapture(1, Nx::NxTimeSpec(1709647630u, 0u), 2500000ULL);
    // The new values alone do not end the wait: the reading has to be marked as placed, and the
    // list announced again, before the screen fills its rows.
    campaign()->setCaptureReading(NxCamp::NxCaptureReading::Placed, nullptr, NxCamp::INRUSH_DATA_RMS);
    update();
    EXPECT_FALSE(m_data->value(NxDispInrushData::ROW_CHANNEL)->text().isEmpty());
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_START)->text(), QStringLiteral("05/03/24  14:07:10.000"));
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_DURATION)->text(), QStringLiteral("00:00.002"));
}

// A capture read from the card whose header gives no start: the characteristics show what
// the header gives (its triggering channel, as the list row does) and dashes for the rest.
TEST_F(NxDispInrushCaptureListTest, CharacteristicsOfACaptureTheCardGivesNoStart)
{
    Shape shape;
    shape.noStart = true;
    openList(1, shape);
    const short id = campaign()->captureId(1);
    // The status is a set of flags, so it is tested by its bit; others may stand beside it.
    ASSERT_TRUE(campaign()->captureStatus(id) & NxCamp::NxCaptureStatus::NoStart);
    buildList();
    const QString channel = campaign()->captureChannel(id).toText();
    EXPECT_EQ(channel, QStringLiteral("A1"));
    // The beginning of the row is left to other tests; here it matters that the channel survives
    // although the start does not.
    EXPECT_TRUE(rowText(0).endsWith(QStringLiteral("  ") + channel)) << rowText(0).toStdString();
    buildData();
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_CHANNEL)->text(), channel);
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_START)->text(), QStringLiteral("----"));
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_DURATION)->text(), QStringLiteral("----"));
    keepShot(*m_data, QStringLiteral("capture_data_no_start"));
}

TEST_F(NxDispInrushCaptureListTest, CurveKeysWaitForTheRecordingToEnd)
{
    openList(1);
    // The pointer is kept, while the handle from the locator ends with this statement and is not
    // held during the event processing below.
    NxCtx::NxRecordingState* state = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->inrushState();
    state->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    QCoreApplication::processEvents();
    // The context learns of the status through the events just processed. Without this check, a
    // key disabled for another reason could pass.
    ASSERT_EQ(m_inrush->getRecordingStatus(), NxCtx::RECORDING_IN_PROGRESS);
    buildData();
    keyIs(4, 190, false);
    state->setStatus(NxCtx::RECORDING_IDLE);
    QCoreApplication::processEvents();
    // The screen stays the same and is asked to work out its keys again; the view key comes back
    // without reopening the capture.
    m_data->updateMenuButtons();
    keyIs(4, 190, true);
}

// Captures a damaged card may hold, each read by the real reader and shown by the list, the
// characteristics and both curve views: every view ends its wait, shows "----" where the
// reader found no value, and the reason the reader found (none without one), never another's.
TEST_F(NxDispInrushCaptureListTest, DamagedCapturesEndEveryWaitWithTheReadersReason)
{
    using Header = NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile;
    using K = NxKeyboard::NxKeyboardMgr;
    struct Case {
        const char* name;
        std::function<void(Shape&)> damage;
        const char* reason; // in every view that shows one; null for none
        bool channel;       // the header's triggering channel is a value
    };
    // Held apart from the table because the check at the end of the loop excludes this message for
    // all the other cases.
    const QString tooLarge = QStringLiteral("File too large! use Zeltor3 to consult this file");
    // A case spoils the capture in one of three ways: edited header fields, a file cut short, or a
    // wrong CRC. The channel is expected wherever the header can still be used, so it is lost in
    // just two cases, the cut header and the wrong CRC.
    const Case cases[] = {
        {"no_start", [](Shape& s) { s.noStart = true; }, nullptr, true},
        {"index_beyond_payloads", [](Shape& s) { s.header = [](Header& h) { h.IndexStart = 30000; }; },
         "its sample indexes lie outside a payload", true},
        {"payload_beyond_file", [](Shape& s) { s.header = [](Header& h) { h.PayloadStart = 500; }; },
         "its payload positions lie outside the file", true},
        {"cut_in_payloads", [](Shape& s) { s.keep = 2000; }, "its payload positions lie outside the file", true},
        {"cut_in_header", [](Shape& s) { s.keep = 40; }, "its inrush header is cut", false},
        {"bad_crc", [](Shape& s) { s.badCrc = true; }, "its header CRC is wrong", false},
        {"too_large", [](Shape& s) { s.header = [](Header& h) { h.setPayloadNumber(1000000u); }; },
         "File too large! use Zeltor3 to consult this file", true},
        {"stop_before_start", [](Shape& s) { s.header = [](Header& h) { h.PayloadStart = 3; h.PayloadStop = 1; }; },
         "its payload positions are out of order", true},
        {"trigger_beyond_stop", [](Shape& s) { s.header = [](Header& h) { h.PayloadStop = 1; h.PayloadTrigger = 3; }; },
         "its payload positions are out of order", true},
        {"trigger_before_start", [](Shape& s) { s.header = [](Header& h) { h.PayloadStart = 2; h.PayloadTrigger = 1; }; },
         "its payload positions are out of order", true},
        {"end_before_start_in_a_payload",
         [](Shape& s) {
             s.header = [](Header& h) {
                 // Start, stop and trigger share payload 1, so the payload numbers are in order;
                 // it is the sample indexes, 10 to 5, that run backwards within it.
                 h.PayloadStart = h.PayloadStop = h.PayloadTrigger = 1;
                 h.IndexStart = 10;
                 h.IndexStop = 5;
             };
         },
         "its payload positions are out of order", true},
        {"payload_size_beyond_the_file",
         [](Shape& s) { s.header = [](Header& h) { h.setPayloadSize(h.getPayloadSize() + 16); }; },
         "its payload positions lie outside the file", true},
        {"negative_stop", [](Shape& s) { s.header = [](Header& h) { h.PayloadStop = -7; }; },
         "its payload positions lie outside the file", true},
        {"huge_trigger", [](Shape& s) { s.header = [](Header& h) { h.PayloadTrigger = 0x7fffffff; }; },
         "its payload positions lie outside the file", true},
        {"zero_payload_size", [](Shape& s) { s.header = [](Header& h) { h.setPayloadSize(0); }; },
         "its payloads have no size", true},
        {"zero_payloads", [](Shape& s) { s.header = [](Header& h) { h.setPayloadNumber(0); }; },
         "its payload positions lie outside the file", true},
    };
    // Gives the text shown in place of the curves, or an empty string when there is no screen or
    // the page on top is not a label. It can therefore be used in failure messages at any point.
    auto pageText = [this]() -> QString {
        auto* pages = m_screen ? m_screen->findChild<QStackedWidget*>() : nullptr;
        auto* label = pages ? qobject_cast<QLabel*>(pages->currentWidget()) : nullptr;
        return label ? label->text() : QString();
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.name);
        // The screens of the previous case go before its campaign is replaced, and the history is
        // cleared so that a case does not start from the former one's place.
        releaseScreens();
        m_mgr->clearHistory();
        Shape shape;
        // Waveform payloads are laid out too, as both the RMS and the waveform view are opened
        // below.
        shape.wavePayloads = 4;
        k.damage(shape);
        // A sound capture behind the damaged one: the damage hides nothing of it.
        Shape sound;
        sound.wavePayloads = 4;
        ASSERT_NO_FATAL_FAILURE(openList(1, shape, &sound));
        // An empty string here stands for a case without a reason; the branches below test for it
        // because every text contains an empty string.
        const QString reason = k.reason ? QString::fromLatin1(k.reason) : QString();
        // The triggering channel comes from the header: when the header was refused, dashes take
        // its place.
        const QString channel = k.channel ? QStringLiteral("A1") : QStringLiteral("----");

        // The list: dashes for the date, time and duration, the channel only when read.
        buildList();
        // simplified() reduces the column padding to single spaces, leaving number, date, time,
        // duration and channel. The second row must carry full values although the first capture
        // was refused.
        EXPECT_EQ(rowText(0).simplified(), QStringLiteral("0001 ---- ---- ---- ") + channel) << rowText(0).toStdString();
        EXPECT_EQ(rowText(1).simplified(), QStringLiteral("0002 05/03/24 14:07:10.010 00:02.990 A1"))
            << rowText(1).toStdString();
        EXPECT_TRUE(m_inrush->isWarningPresent(800));

        // The characteristics: the wait is over at once.
        buildData();
        EXPECT_EQ(m_data->value(NxDispInrushData::ROW_CHANNEL)->text(), channel);
        EXPECT_EQ(m_data->value(NxDispInrushData::ROW_START)->text(), QStringLiteral("----"));
        EXPECT_EQ(m_data->value(NxDispInrushData::ROW_DURATION)->text(), QStringLiteral("----"));
        if (reason.isEmpty())
            EXPECT_TRUE(m_data->reason()->text().isEmpty()) << m_data->reason()->text().toStdString();
        else
            EXPECT_TRUE(m_data->reason()->text().contains(reason)) << m_data->reason()->text().toStdString();
        keepShot(*m_data, QStringLiteral("damaged_data_") + QLatin1String(k.name));

        // Both curve views end their wait with the same reason, or the curves without values.
        m_card->tap(&K::enterKeyPressed, &K::enterKeyReleased);
        ASSERT_EQ(m_inrush->currentSubMode(), NxCtx::NxInrushSubMode::CaptureData);
        for (bool waveform : {false, true}) {
            SCOPED_TRACE(waveform ? "waveform view" : "RMS view");
            // view() returning true means that the wait for the data has ended, which has to
            // happen for a refused capture too. The -1 below tells that no measures were taken
            // from it.
            ASSERT_TRUE(m_card->view(waveform)) << "the view still waits";
            EXPECT_EQ(m_inrush->measuresSize(), -1);
            EXPECT_EQ(m_inrush->triggerTime(), NxCtx::NxContextInrush::NO_TIME);
            m_screen = std::make_unique<NxView::NxDisp::NxDispInrushCurves>(
                m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_INRUSH_CURVES, nullptr);
            m_screen->updateGraphicData();
            if (reason.isEmpty()) {
                // Without a reason the curve page itself is shown: no progress display may be
                // left, and the trigger time reads as dashes.
                EXPECT_FALSE(m_screen->showsProgress()) << pageText().toStdString();
                EXPECT_EQ(valuePane().triggerLabel()->time()->text(), QStringLiteral("      ----      "));
            } else {
                EXPECT_TRUE(pageText().contains(reason)) << pageText().toStdString();
            }
            // The size message belongs to one case only; elsewhere it would mean that another
            // capture's reason, or a default one, was shown.
            if (reason != tooLarge)
                EXPECT_FALSE(pageText().contains(QStringLiteral("too large"))) << pageText().toStdString();
            keepShot(*m_screen, QStringLiteral("damaged_%1_%2").arg(QLatin1String(k.name), waveform ? "wave" : "rms"));
            // The screen goes before the next view is opened, so that each view is judged on a
            // freshly built one.
            m_screen.reset();
        }
    }
}

// Seven damaged captures before a sound one: the reading goes on past every refusal, and the
// second page shows the sound capture in full.
TEST_F(NxDispInrushCaptureListTest, ManyDamagedCapturesHideNoSoundOneOnTheNextPage)
{
    Shape damaged;
    damaged.wavePayloads = 2;
    damaged.header = [](NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile& h) {
        // The trigger in payload 0 lies before the start in payload 1, so the order check refuses
        // the capture, while its channel A1 is still given.
        h.PayloadStart = 1;
        h.PayloadTrigger = 0;
    };
    Shape sound;
    sound.wavePayloads = 2;
    // Seven damaged and one sound make eight captures: 0001 to 0006 on the first page, 0007 and
    // 0008 on the second.
    ASSERT_NO_FATAL_FAILURE(openList(7, damaged, &sound));
    ASSERT_TRUE(NxRecordedCurveTest::InrushCardCapture::waitFor([&] { return m_inrush->listReady(); }));
    buildList();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rowText(i).simplified(), QStringLiteral("%1 ---- ---- ---- A1").arg(i + 1, 4, 10, QLatin1Char('0')));
    // Seven steps down from 0001 reach 0008 and cross to the second page on the way, where the
    // selection counts from 1 again.
    for (int i = 0; i < 7; ++i) {
        emit m_keyboard->downKeyPressed();
        emit m_keyboard->downKeyReleased();
    }
    // The row of its page: the second of the second.
    ASSERT_EQ(m_inrush->selectedCapture(), 2);
    // The rows still hold the first page's texts until the list is announced again.
    update();
    EXPECT_EQ(m_list->pageLabel()->text(), QStringLiteral("2/2"));
    EXPECT_EQ(rowText(0).simplified(), QStringLiteral("0007 ---- ---- ---- A1")) << rowText(0).toStdString();
    EXPECT_EQ(rowText(1).simplified(), QStringLiteral("0008 05/03/24 14:07:10.010 00:02.990 A1"))
        << rowText(1).toStdString();
    keepShot(*m_list, QStringLiteral("many_damaged_page_2"));
}

// A capture still being recorded: its files have no payload count nor CRC yet, and the reader's
// checks refuse none of it; the list and the characteristics show it as read so far.
TEST_F(NxDispInrushCaptureListTest, ACaptureBeingRecordedShowsAsReadSoFar)
{
    Shape open;
    open.wavePayloads = 2;
    open.header = [](NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile& h) {
        // The payload count is all ones and both stop positions are -1. A stop of -7 with a proper
        // count is refused in the table of damages above; this combination must pass as a
        // recording not yet closed.
        h.setPayloadNumber(0xFFFFFFFFu);
        h.PayloadStop = -1;
        h.IndexStop = -1;
    };
    ASSERT_NO_FATAL_FAILURE(openList(1, open));
    buildList();
    EXPECT_EQ(rowText(0).simplified(), QStringLiteral("0001 05/03/24 14:07:10.010 00:02.990 A1")) << rowText(0).toStdString();
    buildData();
    EXPECT_EQ(m_data->value(NxDispInrushData::ROW_DURATION)->text(), QStringLiteral("00:02.990"));
    // An empty reason confirms that the capture was accepted, not merely shown with the values
    // that could be saved.
    EXPECT_TRUE(m_data->reason()->text().isEmpty()) << m_data->reason()->text().toStdString();
}

// The curves of a sound capture seen first, then those of a damaged one: its view ends its wait
// with the reader's reason, not held by the earlier capture's page.
TEST_F(NxDispInrushCaptureListTest, ADamagedCaptureOpenedAfterASoundOneEndsItsWait)
{
    using K = NxKeyboard::NxKeyboardMgr;
    // The damaged capture is laid out first and the sound one second, so the test walks down to 2,
    // back, and then up to 1.
    Shape damaged;
    damaged.header = [](NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile& h) { h.IndexStart = 30000; };
    Shape sound;
    ASSERT_NO_FATAL_FAILURE(openList(1, damaged, &sound));
    ASSERT_EQ(m_inrush->selectedCapture(), 1);
    m_card->tap(&K::downKeyPressed, &K::downKeyReleased);
    ASSERT_EQ(m_inrush->selectedCapture(), 2);
    m_card->tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_TRUE(m_card->view(false));
    // Without measures from the sound capture there would be no earlier page that could hold the
    // next view back.
    ASSERT_GT(m_inrush->measuresSize(), 0) << "the sound capture's page";
    // Back twice, through the manager that owns the key: the characteristics, then the list.
    for (int i = 0; i < 2; ++i) {
        m_mgr->manageBackKeyPressed();
        m_mgr->manageBackKeyReleased();
    }
    // Both conditions are needed before a key is sent: the list may be on display again while it
    // is still being read.
    ASSERT_TRUE(NxRecordedCurveTest::InrushCardCapture::waitFor([&] {
        return m_inrush->currentSubMode() == NxCtx::NxInrushSubMode::CaptureList && m_inrush->listReady();
    }));
    m_card->tap(&K::upKeyPressed, &K::upKeyReleased);
    ASSERT_EQ(m_inrush->selectedCapture(), 1);
    m_card->tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_TRUE(m_card->view(false)) << "the view still waits";
    // The sound capture's measures must be gone: a positive size here would be its curves shown
    // under the damaged capture.
    EXPECT_EQ(m_inrush->measuresSize(), -1);
    EXPECT_EQ(m_inrush->triggerTime(), NxCtx::NxContextInrush::NO_TIME);
    m_screen = std::make_unique<NxView::NxDisp::NxDispInrushCurves>(m_mgr.get(), m_menu.get(),
                                                                    NxView::NxDisp::DISPLAY_INRUSH_CURVES, nullptr);
    m_screen->updateGraphicData();
    auto* pages = m_screen->findChild<QStackedWidget*>();
    auto* label = pages ? qobject_cast<QLabel*>(pages->currentWidget()) : nullptr;
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().contains(QStringLiteral("its sample indexes lie outside a payload")))
        << label->text().toStdString();
}

// A campaign holding a sound capture and a damaged one, in either order and for each kind of
// damage a card may hold: the sound capture's curves carry no corrupted warning and their keys
// are drawn as they act; the damaged one keeps its warning, its reason and no key.
TEST_F(NxDispInrushCaptureListTest, OnlyTheDamagedCaptureOfACampaignShowsItsDamage)
{
    using K = NxKeyboard::NxKeyboardMgr;
    using NxView::NxIconId;
    // The damages are picked for where they are found: in the header's positions, in its CRC, and
    // in a file that is not on the card.
    struct Damage {
        const char* name;
        std::function<void(Shape&)> spoil;
        const char* reason; // nullptr: the capture's reason is not looked at
    };
    const Damage damages[] = {
        {"index start beyond the payloads",
         [](Shape& s) { s.header = [](NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile& h) { h.IndexStart = 30000; }; },
         "its sample indexes lie outside a payload"},
        {"header CRC wrong",
         [](Shape& s) {
             // The index is altered along with the CRC; the reason expected is the CRC's.
             s.header = [](NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile& h) { h.IndexStart = 7; };
             s.badCrc = true;
         },
         "its header CRC is wrong"},
        {"a waveform file missing", [](Shape& s) { s.missing = QStringLiteral("L2.icw"); },
         "a waveform file of it is missing"},
    };
    Shape sound;
    sound.wavePayloads = 4;
    // Three damages in two orders make six campaigns. Each is opened once for its sound capture
    // and once for its damaged one, so neither result depends on the other having been shown
    // first.
    for (Damage const& damage : damages)
        for (bool damagedFirst : {false, true}) {
            SCOPED_TRACE(damage.name);
            Shape damaged;
            damaged.wavePayloads = 4;
            damage.spoil(damaged);
            for (bool isSound : {true, false}) {
                SCOPED_TRACE(damagedFirst ? "0001 damaged, 0002 sound" : "0001 sound, 0002 damaged");
                SCOPED_TRACE(isSound ? "the sound capture" : "the damaged capture");
                releaseScreens();
                m_mgr->clearHistory();
                // The first shape becomes 0001 and the second 0002, so swapping the arguments
                // swaps the order on the card.
                ASSERT_NO_FATAL_FAILURE(damagedFirst ? openList(1, damaged, &sound) : openList(1, sound, &damaged));
                // The two flags are equal exactly when the wanted capture is the second. Sound
                // wanted and damaged first gives 0002, as does damaged wanted and sound first; in
                // the other two cases the selection is already right.
                if (isSound == damagedFirst)
                    m_card->tap(&K::downKeyPressed, &K::downKeyReleased);
                ASSERT_EQ(m_inrush->selectedCapture(), isSound == damagedFirst ? 2 : 1);
                m_card->tap(&K::enterKeyPressed, &K::enterKeyReleased);
                ASSERT_EQ(m_inrush->currentSubMode(), NxCtx::NxInrushSubMode::CaptureData);
                // The damaged capture's waveform view shows the same as its RMS view.
                for (bool waveform : {false, true}) {
                    if (waveform && !isSound)
                        break;
                    SCOPED_TRACE(waveform ? "waveform view" : "RMS view");
                    ASSERT_TRUE(m_card->view(waveform));
                    expectCurves(isSound, waveform, damage.reason);
                    // The damage goes into the file name by its place in the table, 0 to 2,
                    // because its own name contains spaces.
                    keepShot(*m_screen, QStringLiteral("%1_%2_%3_%4")
                                            .arg(QString::number(int(&damage - damages)),
                                                 QLatin1String(damagedFirst ? "damaged_first" : "sound_first"),
                                                 QLatin1String(isSound ? "sound" : "damaged"),
                                                 QLatin1String(waveform ? "wave" : "rms")));
                    m_screen.reset();
                }
            }
        }
}

// Campaigns of sound captures beside several damaged ones at once (a header CRC, sample
// indexes, a waveform file missing, files shorter than their headers say, payloads without
// size), each capture opened in turn from the list, forwards, then backwards: a sound one
// shows its curves and every key that acts, a damaged one its warning and its own reason in
// its characteristics and its curves, whatever capture was refused or shown before it.
TEST_F(NxDispInrushCaptureListTest, EveryCaptureShowsItsOwnDamageInEveryOrder)
{
    using NxView::NxIconId;
    // Pairs what is laid on the card with what must be shown for it, so a campaign and its
    // expectations are written as one list.
    struct Capture {
        Shape shape;
        const char* reason; // nullptr: a sound capture
    };
    Shape sound;
    sound.wavePayloads = 4;
    // Works on a copy, so the sound shape stays intact and a damaged capture differs from it by
    // its damage alone.
    auto spoilt = [&](std::function<void(Shape&)> const& spoil) {
        Shape s = sound;
        spoil(s);
        return s;
    };
    const Capture crc{spoilt([](Shape& s) {
                          s.header = [](NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile& h) { h.IndexStart = 7; };
                          s.badCrc = true;
                      }),
                      "its header CRC is wrong"};
    const Capture indexes{spoilt([](Shape& s) {
                              s.header = [](NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile& h) { h.IndexStart = 30000; };
                          }),
                          "its sample indexes lie outside a payload"};
    // Two captures lose different waveform files but expect the same words, as the reason does not
    // say which file it was.
    const Capture noL1{spoilt([](Shape& s) { s.missing = QStringLiteral("L1.icw"); }), "a waveform file of it is missing"};
    const Capture noL2{spoilt([](Shape& s) { s.missing = QStringLiteral("L2.icw"); }), "a waveform file of it is missing"};
    const Capture cut{spoilt([](Shape& s) { s.keep = 62 + 100; }), "its payload positions lie outside the file"};
    const Capture sizeless{spoilt([](Shape& s) {
                               s.header = [](NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile& h) { h.setPayloadSize(0); };
                           }),
                           "its payloads have no size"};
    const Capture whole{sound, nullptr};
    // The first campaign starts with a sound capture and the second with a damaged one, and the
    // second puts sound captures between damaged ones. Neither exceeds six captures, so all stay
    // on the first page, as openCapture() needs.
    const QVector<QVector<Capture>> campaigns = {{whole, crc, noL1}, {noL2, cut, whole, sizeless, whole, indexes}};
    for (QVector<Capture> const& captures : campaigns) {
        releaseScreens();
        m_mgr->clearHistory();
        QVector<Shape> shapes;
        for (Capture const& c : captures)
            shapes << c.shape;
        ASSERT_TRUE(m_card->openCampaign(shapes));
        ASSERT_EQ(m_inrush->currentSubMode(), NxCtx::NxInrushSubMode::CaptureList);
        // For three captures the order is 1, 2, 3, 3, 2, 1. Each is reached from both neighbours,
        // and the last is opened twice running.
        QVector<int> order;
        for (int n = 1; n <= captures.size(); ++n)
            order << n;
        for (int n = captures.size(); n >= 1; --n)
            order << n;
        for (int n : order) {
            // Capture numbers count from 1 and the vector from 0.
            Capture const& capture = captures.at(n - 1);
            const bool isSound = capture.reason == nullptr;
            SCOPED_TRACE(QStringLiteral("capture %1 of %2, %3")
                             .arg(n)
                             .arg(captures.size())
                             .arg(isSound ? QStringLiteral("sound") : QLatin1String(capture.reason))
                             .toStdString());
            ASSERT_NO_FATAL_FAILURE(openCapture(n));
            // The characteristics are read while the context is still on the capture's data,
            // before a view is chosen, and released before the curve screen uses the same soft
            // keys.
            buildData();
            if (isSound)
                EXPECT_TRUE(m_data->reason()->text().isEmpty()) << m_data->reason()->text().toStdString();
            else
                EXPECT_TRUE(m_data->reason()->text().contains(QLatin1String(capture.reason)))
                    << m_data->reason()->text().toStdString();
            m_data.reset();
            for (bool waveform : {false, true}) {
                // A damaged capture is checked in its RMS view alone, a sound one in both.
                if (waveform && !isSound)
                    break;
                SCOPED_TRACE(waveform ? "waveform view" : "RMS view");
                ASSERT_TRUE(m_card->view(waveform))
                    << "the view still waits, in sub-mode " << int(m_inrush->currentSubMode());
                expectCurves(isSound, waveform, capture.reason);
                keepShot(*m_screen, QStringLiteral("own_damage_%1_%2_%3")
                                        .arg(captures.size())
                                        .arg(n)
                                        .arg(QLatin1String(waveform ? "wave" : "rms")));
                m_screen.reset();
            }
        }
    }
}

// A waveform file that goes from the card once the list is read (taken away, or no longer
// readable) is the damage of its own capture: its curves warn and say why, the campaign's
// other captures are drawn as before.
TEST_F(NxDispInrushCaptureListTest, AFileGoneAfterTheListWasReadIsItsCapturesDamage)
{
    Shape sound;
    sound.wavePayloads = 4;
    ASSERT_TRUE(m_card->openCampaign({sound, sound, sound}));
    // The path is asked for once the list has been read, so the reader has already accepted
    // capture 2 with all its files. The empty check keeps a failed lookup apart from a failed
    // removal.
    const QString gone = campaign()->icwFilePathName(1, campaign()->captureId(2));
    ASSERT_FALSE(gone.isEmpty());
    ASSERT_TRUE(QFile::remove(gone));
    // Capture 2 is opened first, then again after a sound one, and 1 and 3 are both opened right
    // after it. Its damage must neither fade nor spread.
    for (int n : {2, 1, 2, 3}) {
        const bool isSound = n != 2;
        SCOPED_TRACE(QStringLiteral("capture %1").arg(n).toStdString());
        ASSERT_NO_FATAL_FAILURE(openCapture(n));
        ASSERT_TRUE(m_card->view(true)) << "the view still waits, in sub-mode " << int(m_inrush->currentSubMode());
        // The wording differs from that of a file absent when the list was read: here the loss
        // shows only when the waveform view tries to load the file.
        expectCurves(isSound, true, isSound ? nullptr : "a file of it cannot be read");
        m_screen.reset();
    }
}

} // namespace NxInrushCaptureListTest
