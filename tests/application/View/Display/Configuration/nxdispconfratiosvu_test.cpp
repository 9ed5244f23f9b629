/*
 * Drives the voltage ratio page through a live configuration and checks what it then displays. A
 * test writes modes and ratios with the setters, builds the page, and reads the widgets back by
 * object name. The page has two views, picked by the submenu of the current history item: 0 for
 * the phase voltages, 1 for the phase-to-phase ones. The submenu therefore has to be set before
 * the page is built, or be followed by the newSubMenu signal when it changes later. The setters
 * settle before they return, so a read straight after them sees the new state.
 */
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Display/Configuration/nxdispconfratiosvu.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenubutton.h"
#include "nxconfmeasuretestsupport.h"

namespace NxRatiosVUTest {

using NxView::NxDisp::NxDispConfRatiosVU;
using NxView::NxWidget::NxChannelIndicator;
using NxView::NxWidget::NxLineEditor;

// Rows count from 1 with the mode row first, while editors count from 0 and channels from 0.
// Selected row 3 is thus editor 2, which in mode 4 shows channel 1.
class NxRatiosVUPage : public NxConfMeasureTest::NxConfMeasureFixture {
protected:
    void showSubMenu(unsigned char subMenu)
    {
        // Appends a history item when there is none or when the current one belongs to another
        // context. Otherwise the current item is reused, so switching views does not grow the
        // history. The submenu is then set in both cases.
        if (m_mgr->getCurrentHistoryItem() == nullptr || m_mgr->getCurrentHistoryItem()->getContext() != conf())
            m_mgr->appendToHistory(conf(), QVariant::fromValue(NxCtx::CONFIG_SUBMODE_SENSORS_RATIOS), subMenu, true);
        m_mgr->getCurrentHistoryItem()->setSubMenu(subMenu);
    }
    std::unique_ptr<NxDispConfRatiosVU> build(unsigned char subMenu = 0)
    {
        // Must come before the constructor, so that the first display is already the requested
        // view.
        showSubMenu(subMenu);
        auto page =
            std::make_unique<NxDispConfRatiosVU>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_RATIOS_VU);
        page->show();
        settle();
        return page;
    }
    // Takes a plain number so that the case tables can list modes. By the texts expected below, 1
    // is "4V 1/1", 2 one common ratio, 3 the neutral apart and 4 one ratio per channel.
    static void setModeV(int mode)
    {
        withLive([&](NxConf::NxConfiguration& c) {
            c.sensorsRatios(false)->setRatiosVConfig(NxConf::NxRatiosConfig(NxConf::RatiosConfig(mode)));
        });
        settle();
    }
    static void setModeU(int mode)
    {
        withLive([&](NxConf::NxConfiguration& c) {
            c.sensorsRatios(false)->setRatiosUConfig(NxConf::NxRatiosConfig(NxConf::RatiosConfig(mode)));
        });
        settle();
    }
    // The channel counts from 0, with 3 for the neutral.
    static void setRatioV(uint8_t channel, NxConf::NxVoltageRatio const& ratio)
    {
        withLive([&](NxConf::NxConfiguration& c) { c.sensorsRatios(false)->setRatioV(channel, ratio); });
        settle();
    }
    // Editor 0 is the mode row and 1 to 4 are the ratio rows. The result is null when no child has
    // that name.
    static NxLineEditor* editor(QWidget& page, int n)
    {
        return page.findChild<NxLineEditor*>(QStringLiteral("RatiosEditor%1").arg(n));
    }
    static QString text(QWidget& page, int n)
    {
        NxLineEditor* e = editor(page, n);
        // The placeholder turns a missing editor into a readable mismatch instead of a null
        // dereference.
        return e ? e->label()->text() : QStringLiteral("<none>");
    }
    // Rows 2 to 5 shown, as "tags=text" per row: row 2 lists the strip's tags.
    static QStringList rows(QWidget& page)
    {
        // Tags 0 to 3 form the strip on the first ratio row, and tags 4 to 6 belong to the three
        // rows below it, hence r + 2. In mode 3 the first row shows tags 0 to 2 and the second
        // shows tag 4, which gives {"123", "N"}.
        const auto tag = [&](int t) { return page.findChild<NxChannelIndicator*>(QStringLiteral("RatiosTag%1").arg(t)); };
        QStringList out;
        for (int r = 1; r <= 4; ++r) {
            // Visibility is asked relative to the page, so the answer does not depend on whether
            // the page itself is on screen.
            if (!editor(page, r)->isVisibleTo(&page))
                continue;
            QString tags;
            if (r == 1) {
                for (int t = 0; t < 4; ++t)
                    if (tag(t)->isVisibleTo(&page))
                        tags += tag(t)->getText();
            } else if (tag(r + 2)->isVisibleTo(&page)) {
                tags = tag(r + 2)->getText();
            }
            // A visible row without visible tags still adds an empty entry, so a stray row changes
            // the list length and is noticed.
            out << tags;
        }
        return out;
    }
};

TEST_F(NxRatiosVUPage, TheVoltageModeChoosesTheModeTextAndRows)
{
    struct Case {
        int mode;
        const char* text;
        QStringList rows;
    };
    // Mode 1 is a fixed 1/1 ratio, so it has nothing to edit and expects no ratio row at all.
    const Case cases[] = {{2, "4V", {"123N"}},
                          {3, "3V + VN", {"123", "N"}},
                          {4, "V1 + V2 + V3 + VN", {"1", "2", "3", "N"}},
                          {1, "4V 1/1", {}}};
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfSensorsRatios"));
    EXPECT_EQ(text(*page, 0), QStringLiteral("V1 + V2 + V3 + VN")) << "one ratio per channel by default";
    // Taken while the four ratio rows are shown, then compared in each mode, so that hiding rows
    // must not let the layout close up.
    const QRect row5 = editor(*page, 4)->geometry();
    for (Case const& c : cases) {
        setModeV(c.mode);
        EXPECT_EQ(text(*page, 0), QString::fromLatin1(c.text)) << c.mode;
        EXPECT_EQ(rows(*page), c.rows) << c.mode;
        EXPECT_EQ(editor(*page, 4)->geometry(), row5) << "hidden rows keep their place, mode " << c.mode;
    }
}

TEST_F(NxRatiosVUPage, RatiosReadWithTheirScaleAndRootThree)
{
    setModeV(4);
    auto page = build();
    EXPECT_EQ(text(*page, 1), QStringLiteral("1.0k <b>/</b> 1000.0"));
    // Both values are stored in tenths: 200 with the kilo scale reads 20.0k, and 1000 reads 100.0.
    // Each boolean adds the division by root three to the value before it.
    setRatioV(1, NxConf::NxVoltageRatio(200, true, NxConf::RATIOS_SCALE_KILO, 1000, true));
    EXPECT_EQ(text(*page, 2), QStringLiteral("20.0k/\u221a3 <b>/</b> 100.0/\u221a3"));
    setRatioV(2, NxConf::NxVoltageRatio(15, true, NxConf::RATIOS_SCALE_MEGA, 1100, true));
    EXPECT_EQ(text(*page, 3), QStringLiteral("1.5M/\u221a3 <b>/</b> 110.0/\u221a3"));
    // Without a scale letter or a root, 2300 reads 230.0 and 1100 reads 110.0.
    setRatioV(3, NxConf::NxVoltageRatio(2300, false, NxConf::RATIOS_SCALE_UNIT, 1100, false));
    EXPECT_EQ(text(*page, 4), QStringLiteral("230.0 <b>/</b> 110.0"));
}

// In mode 3 the second ratio row shows channel 3, the neutral, although in mode 4 the same row
// shows channel 1.
TEST_F(NxRatiosVUPage, NeutralApartShowsPhaseOneAndNeutralOnly)
{
    setModeV(3);
    auto page = build();
    setRatioV(0, NxConf::NxVoltageRatio(200, false, NxConf::RATIOS_SCALE_KILO, 1000, false));
    setRatioV(3, NxConf::NxVoltageRatio(300, false, NxConf::RATIOS_SCALE_KILO, 1000, false));
    const QString row2 = text(*page, 1), row3 = text(*page, 2);
    EXPECT_TRUE(row2.startsWith(QStringLiteral("20.0k"))) << row2.toStdString();
    EXPECT_TRUE(row3.startsWith(QStringLiteral("30.0k"))) << row3.toStdString();
    // Channel 1 has no row of its own in this mode, so neither text may change.
    setRatioV(1, NxConf::NxVoltageRatio(400, false, NxConf::RATIOS_SCALE_KILO, 1000, false));
    EXPECT_EQ(text(*page, 1), row2);
    EXPECT_EQ(text(*page, 2), row3);
}

TEST_F(NxRatiosVUPage, ThePhaseToPhaseViewFollowsOnlyItsOwnSettings)
{
    setModeV(1);
    auto page = build(0);
    // Changes the phase-to-phase mode while the phase view is displayed. The new value must stay
    // out of sight until the submenu changes.
    setModeU(4);
    EXPECT_EQ(text(*page, 0), QStringLiteral("4V 1/1")) << "the other view is not followed";
    showSubMenu(1);
    // The page learns of the new submenu from this signal, which has to come after the history
    // item was updated.
    emit conf()->newSubMenu();
    settle();
    EXPECT_EQ(text(*page, 0), QStringLiteral("U1 + U2 + U3"));
    EXPECT_EQ(rows(*page), (QStringList{"1", "2", "3"}));
    const QString row2 = text(*page, 1);
    // The same check in the other direction: phase settings change while the phase-to-phase view
    // is displayed.
    setModeV(2);
    setRatioV(0, NxConf::NxVoltageRatio(200, false, NxConf::RATIOS_SCALE_KILO, 1000, false));
    EXPECT_EQ(text(*page, 0), QStringLiteral("U1 + U2 + U3"));
    EXPECT_EQ(text(*page, 1), row2);
    setModeU(2);
    EXPECT_EQ(text(*page, 0), QStringLiteral("3U"));
    EXPECT_EQ(rows(*page), (QStringList{"123"}));
    setModeU(1);
    EXPECT_EQ(text(*page, 0), QStringLiteral("3U 1/1"));
    showSubMenu(0);
    emit conf()->newSubMenu();
    settle();
    // Mode 2 was set while this view was hidden, so the return must read the configuration again
    // rather than restore the old "4V 1/1".
    EXPECT_EQ(text(*page, 0), QStringLiteral("4V"));
}

TEST_F(NxRatiosVUPage, SoftKeysLightTheShownView)
{
    auto page = build(1);
    const auto buttons = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    ASSERT_EQ(buttons.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(buttons.at(i)->isEnabled(), i < 4) << i;
    // The lit picture is the reference. Clearing the highlight must alter it, which proves that
    // the key was lit, and updateMenuButtons must bring it back.
    const QImage key1 = grab(*buttons.at(1));
    m_menu->setButtonHighlighting(1, false);
    EXPECT_NE(grab(*buttons.at(1)), key1) << "key 1 is lit on the phase-to-phase view";
    page->updateMenuButtons();
    EXPECT_EQ(grab(*buttons.at(1)), key1);
}

TEST_F(NxRatiosVUPage, ALockDisablesTheRows)
{
    setModeV(4);
    auto page = build();
    setRecording(true);
    // Starts at 0, so the mode row is covered together with the four ratio rows.
    for (int n = 0; n <= 4; ++n)
        EXPECT_TRUE(editor(*page, n)->label()->isDisabled()) << n;
    setRecording(false);
    for (int n = 0; n <= 4; ++n)
        EXPECT_FALSE(editor(*page, n)->label()->isDisabled()) << n;
}

TEST_F(NxRatiosVUPage, TheRatioEditorHasSixteenFieldsUnderThePageTitle)
{
    setModeV(4);
    conf()->setSelectedObjRow(3);
    auto page = build();
    NxCtx::NxPopUpValue* value = conf()->popUpValue();
    value->clear();
    // Fills the sixteen characters before edition mode starts, so that the pop-up has a value to
    // lay out.
    for (int i = 0; i < 16; ++i)
        value->append(QString::number(i % 10), true);
    value->setSelectedColumn(0);
    conf()->setEditionMode(true);
    settle();
    NxView::NxWidget::NxEditPopup* popup = nullptr;
    // Several pop-ups may exist as children. The open one is recognised by having a widget inside
    // it.
    for (auto* p : page->findChildren<NxView::NxWidget::NxEditPopup*>())
        if (p->insidePopupWidget())
            popup = p;
    ASSERT_NE(popup, nullptr);
    auto* editor = qobject_cast<NxView::NxWidget::NxMultiFieldsLineEditor*>(popup->insidePopupWidget());
    ASSERT_NE(editor, nullptr);
    QVector<int> widths;
    for (int i = 0; i < 16; ++i)
        if (auto* field = editor->findChild<QLabel*>(QStringLiteral("Field%1").arg(i)))
            widths << field->maximumWidth();
    // Two groups of eight fields, one for each side of the ratio. The last field of each group is
    // 55 wide, and field 6 is the other exception with 22.
    EXPECT_EQ(widths, (QVector<int>{20, 20, 20, 20, 20, 20, 22, 55, 20, 20, 20, 20, 20, 20, 20, 55}));
    bool titled = false;
    for (auto* t : popup->findChildren<NxView::NxWidget::NxTitle*>())
        titled = titled || t->titleText() == QStringLiteral("VOLTAGE RATIOS");
    EXPECT_TRUE(titled) << "the page's title, no suffix";
    for (auto* key : m_menu->findChildren<NxView::NxMTab::NxMenuButton*>())
        EXPECT_FALSE(key->isEnabled()) << "edition mode blanks the soft keys";
    conf()->setEditionMode(false);
    settle();
    bool open = false;
    for (auto* p : page->findChildren<NxView::NxWidget::NxEditPopup*>())
        open = open || p->insidePopupWidget();
    EXPECT_FALSE(open);

    // Row 1 is the mode row, whose choices are stepped through with the row in view, so edition
    // mode must not open a pop-up.
    conf()->setSelectedObjRow(1);
    conf()->setEditionMode(true);
    settle();
    for (auto* p : page->findChildren<NxView::NxWidget::NxEditPopup*>())
        EXPECT_EQ(p->insidePopupWidget(), nullptr) << "the mode row steps in place";
    conf()->setEditionMode(false);
}

TEST_F(NxRatiosVUPage, TheModeLabelIsDrawnHighlightedWithItsRow)
{
    setModeV(2);
    conf()->setSelectedObjRow(2);
    auto page = build();
    NxView::NxWidget::NxButton* label = nullptr;
    for (auto* b : page->findChildren<NxView::NxWidget::NxButton*>())
        if (b->text() == QStringLiteral("Ratio set-up"))
            label = b;
    ASSERT_NE(label, nullptr);
    // Drawn while row 2 is selected, as the unlit reference for the comparison after row 1 is
    // selected.
    const QImage plain = grab(*label);
    conf()->setSelectedObjRow(1);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_NE(grab(*label), plain) << "label and editor of row 1 light together";
}

TEST_F(NxRatiosVUPage, Screenshot)
{
    setModeV(3);
    setRatioV(0, NxConf::NxVoltageRatio(200, true, NxConf::RATIOS_SCALE_KILO, 1000, true));
    // Called directly because build, which normally prepares the history item, is not used here.
    showSubMenu(0);
    const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_RATIOS_VU, QStringLiteral("conf_ratios_v_mode3.png"));
    EXPECT_EQ(shot.size(), QSize(800, 480));
}

} // namespace NxRatiosVUTest
