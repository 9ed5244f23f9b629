/*
 * Checks the page of real-time value settings: six rows of texts, icons and check boxes, their
 * selection, their locking and their keys. Changes go through changeRt into the live
 * configuration, and the tests then read the rows back in child order. Where a row shows a picture
 * rather than a text, it is compared pixel by pixel with a reference widget or an earlier grab.
 * Selection lives in the configuration context and reaches the page by signal, so the row is
 * stored before the signal is emitted.
 */
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Display/Configuration/nxdispconfrtvalues.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/nxmenubutton.h"
#include "View/nxuicolors.h"
#include "nxconfmeasuretestsupport.h"

namespace NxRtValuesPageTest {

using NxView::NxDisp::NxDispConfRtValues;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

class NxRtValuesPage : public NxConfMeasureTest::NxConfMeasureFixture {
protected:
    std::unique_ptr<NxDispConfRtValues> build()
    {
        // Adds an item when the history is empty and otherwise keeps the current one, whatever its
        // submenu.
        if (m_mgr->getCurrentHistoryItem() == nullptr)
            m_mgr->appendToHistory(conf(), QVariant::fromValue(NxCtx::CONFIG_SUBMODE_CALCULATION), 1, true);
        auto page = std::make_unique<NxDispConfRtValues>(m_mgr.get(), m_menu.get(),
                                                         NxView::NxDisp::DISPLAY_CONF_CALC_RT_VALUES);
        page->show();
        settle();
        return page;
    }
    // Rows count from 1 and follow the order in which findChildren returns the editors. Adding or
    // reordering line editors on the page shifts these numbers, which is why the first test
    // asserts that there are six.
    static NxLineEditor* editor(NxDispConfRtValues& page, int row)
    {
        return page.findChildren<NxLineEditor*>().at(row - 1);
    }
    static NxButton* label(NxDispConfRtValues& page, int row)
    {
        QList<NxButton*> labels;
        // Drops the buttons that sit directly inside a line editor and those with a text of three
        // characters or fewer, then counts the rest from 1. A row label with a very short text
        // would be skipped and would shift the rows after it.
        for (NxButton* b : page.findChildren<NxButton*>())
            if (qobject_cast<NxLineEditor*>(b->parent()) == nullptr && b->parent() != nullptr && b->text().size() > 3)
                labels << b;
        return labels.at(row - 1);
    }
    // A property that was never set reads as false, so an untouched editor counts as unlit.
    static bool lit(NxLineEditor* e) { return e->label()->property("NxHighlight").toBool(); }
    // Stores the row first, so that whoever handles the signal finds the new selection.
    void select(uint8_t row)
    {
        conf()->setSelectedObjRow(row);
        emit conf()->newObjectSelected(0, 0);
    }
    // Hands the callable the live section, so several settings can change in one call and the page
    // settles once afterwards.
    template <class F> void changeRt(F f)
    {
        withLive([&](NxConf::NxConfiguration& c) { f(*c.rtValues(false)); });
        settle();
    }
};

TEST_F(NxRtValuesPage, RowsShowTheirTextsIconsAndChecks)
{
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfRtValues"));
    ASSERT_EQ(page->findChildren<NxLineEditor*>().size(), 6);
    // Sets the 10 s frequency on and flagging off, so that rows 3 and 4 show one checked and one
    // unchecked box for the picture comparison below.
    changeRt([](NxConf::NxConfRtValues& rt) {
        rt.setRealTimeValues(NxConf::NxRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS));
        rt.setPowerFactorSymbol(NxConf::NxPowerFactorSymbol(NxConf::POWER_FACTOR_SYMBOL_COS_PHI));
        rt.setPhasorDiagramRef(NxConf::NxPhasorDiagramRef(NxConf::PHASOR_DIAGRAM_REF_CURRENT));
        rt.setPhasorDiagramDirection(NxConf::NxPhasorDiagramDirection(NxConf::PHASOR_DIAGRAM_DIRECTION_CLOCKWISE));
        rt.setTenSecFrequency(true);
        rt.setFlagging(false);
    });
    EXPECT_EQ(editor(*page, 1)->text(), QStringLiteral("10-12cycles and 200ms"));
    EXPECT_EQ(editor(*page, 2)->text(), QStringLiteral("cos phi"));
    EXPECT_EQ(editor(*page, 5)->text(), QStringLiteral("Current"));
    EXPECT_EQ(editor(*page, 1)->size(), QSize(360, 50));
    EXPECT_EQ(editor(*page, 2)->size(), QSize(160, 50));
    EXPECT_EQ(editor(*page, 5)->size(), QSize(210, 50));
    EXPECT_TRUE(editor(*page, 3)->text().isEmpty()) << "a check box, never a text";

    // Two stand-alone editors provide the reference icons: 53 for clockwise and 58 for
    // counter-clockwise.
    NxLineEditor clockwise(NxView::NxWidget::LINE_EDITOR_ARROWS, NxView::NxIconId(0), 0);
    clockwise.setIcon(53);
    NxLineEditor counter(NxView::NxWidget::LINE_EDITOR_ARROWS, NxView::NxIconId(0), 0);
    counter.setIcon(58);
    // Converted to images because QImage can be compared by content.
    const auto iconOf = [](NxLineEditor* e) { return e->label()->pixmap(Qt::ReturnByValue).toImage(); };
    EXPECT_EQ(iconOf(editor(*page, 6)), iconOf(&clockwise));
    const QImage checkedShot = grab(*editor(*page, 3));
    EXPECT_NE(checkedShot, grab(*editor(*page, 4))) << "checked and unchecked differ";

    changeRt([](NxConf::NxConfRtValues& rt) {
        rt.setRealTimeValues(NxConf::NxRealTimeDisp(NxConf::REAL_TIME_DISP_150_180C_3S));
        rt.setPowerFactorSymbol(NxConf::NxPowerFactorSymbol(NxConf::POWER_FACTOR_SYMBOL_DPF));
        rt.setPhasorDiagramRef(NxConf::NxPhasorDiagramRef(NxConf::PHASOR_DIAGRAM_REF_VOLTAGE));
        rt.setPhasorDiagramDirection(
            NxConf::NxPhasorDiagramDirection(NxConf::PHASOR_DIAGRAM_DIRECTION_COUNTER_CLOCKWISE));
        // The box of row 4 must now match the grab of row 3 taken earlier, which shows that both
        // rows draw the same checked state.
        rt.setFlagging(true);
    });
    EXPECT_EQ(editor(*page, 1)->text(), QStringLiteral("150-180cycles and 3s"));
    EXPECT_EQ(editor(*page, 2)->text(), QStringLiteral("DPF"));
    EXPECT_EQ(editor(*page, 5)->text(), QStringLiteral("Voltage"));
    EXPECT_EQ(iconOf(editor(*page, 6)), iconOf(&counter));
    EXPECT_EQ(grab(*editor(*page, 4)), checkedShot) << "flagging now checked like the 10 s row";
    changeRt([](NxConf::NxConfRtValues& rt) {
        rt.setPowerFactorSymbol(NxConf::NxPowerFactorSymbol(NxConf::POWER_FACTOR_SYMBOL_PF1));
    });
    EXPECT_EQ(editor(*page, 2)->text(), QStringLiteral("PF1"));
}

TEST_F(NxRtValuesPage, ALockMovesTheSelectionOffTheLockedRowsAndLeavesItThere)
{
    // Row 3 is one of the rows that a recording locks, so the lock is met with the selection on
    // it.
    conf()->setSelectedObjRow(3);
    auto page = build();
    ASSERT_TRUE(lit(editor(*page, 3)));
    // Rows 1 and 3 become disabled, and the selection moves from 3 to the free row 2, both in the
    // context and on the page.
    setRecording(true);
    EXPECT_EQ(conf()->selectedObjRow(), 2);
    EXPECT_TRUE(lit(editor(*page, 2)));
    EXPECT_TRUE(editor(*page, 1)->isDisabled());
    EXPECT_TRUE(editor(*page, 3)->isDisabled());
    EXPECT_TRUE(label(*page, 3)->isDisabled());
    for (int r : {2, 4, 5, 6})
        EXPECT_FALSE(editor(*page, r)->isDisabled()) << r;
    setRecording(false);
    EXPECT_FALSE(editor(*page, 3)->isDisabled());
    EXPECT_EQ(conf()->selectedObjRow(), 2) << "the selection stays after unlocking";

    // Row 5 stays enabled under the lock, so the selection has no reason to move.
    select(5);
    setRecording(true);
    EXPECT_EQ(conf()->selectedObjRow(), 5) << "an unlocked row keeps the selection";
    setRecording(false);
}

TEST_F(NxRtValuesPage, TouchesReportAtOnceAndArrowsBecomeKeys)
{
    auto page = build();
    select(4);
    touch(label(*page, 4));
    touch(editor(*page, 2)->label());
    // The pairs are row and column, with column 1 for the label and 2 for the editor. Row 4 was
    // already selected and is still reported.
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{4, 1}, {2, 2}})) << "even the selected row, at the press";
    select(1);
    touch(editor(*page, 1)->leftButton());
    touch(editor(*page, 1)->rightButton());
    // A touch records the key code and then its negative: 17 for the left arrow, 18 for the right
    // one.
    EXPECT_EQ(keys, (std::vector<int>{17, -17, 18, -18}));
    // The first argument carries the pressed state, and the arrow's highlight follows it on and
    // off.
    emit conf()->leftKeySelected(true, false);
    EXPECT_TRUE(editor(*page, 1)->leftButton()->highlight());
    emit conf()->leftKeySelected(false, false);
    EXPECT_FALSE(editor(*page, 1)->leftButton()->highlight());
}

TEST_F(NxRtValuesPage, TheSelectedRowShowsBothArrowsWhole)
{
    conf()->setSelectedObjRow(2);
    auto page = build();
    NxLineEditor* row = editor(*page, 2);
    ASSERT_TRUE(row->leftButton()->isVisible());
    // Grabbed through the editor, so anything lying over an arrow shows.
    const QImage shot = grab(*row);
    // The points are given in each button's own coordinates and mapped to the editor's, since the
    // grab covers the whole editor. Both lie on the arrow shape, so anything drawn over it would
    // change the colour found there.
    const QPoint left = row->leftButton()->mapTo(row, QPoint(30, 5));
    const QPoint right = row->rightButton()->mapTo(row, QPoint(9, 5));
    const QColor arrow = Nx::NxLocator<NxView::NxUiColors>::get().getHeaderMenusBackground();
    EXPECT_EQ(shot.pixelColor(left), arrow);
    EXPECT_EQ(shot.pixelColor(right), arrow);
}

TEST_F(NxRtValuesPage, SoftKeysLeadToTheCalculationViewsWithThisOneLit)
{
    auto page = build();
    auto keysShown = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    ASSERT_EQ(keysShown.size(), 8);
    struct Key {
        int index;
        NxView::NxIconId icon;
        bool highlighted;
    };
    // Icon 0 stands for an empty key, which must be disabled. Keys 0 to 4 have icons, and key 1,
    // the view of this page, is the highlighted one.
    for (Key k : {Key{0, 147, false}, Key{1, 191, true}, Key{2, 270, false}, Key{3, 98, false}, Key{4, 216, false},
                  Key{5, 0, false}, Key{6, 0, false}, Key{7, 0, false}}) {
        // A fresh bar is built for each key and only that key is set up, then the real key must
        // match it pixel for pixel. This checks icon, enabled state and highlight together.
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(k.index), k.icon);
        bar.setButtonDisabled(uchar(k.index), k.icon == 0);
        bar.setButtonHighlighting(uchar(k.index), k.highlighted);
        EXPECT_EQ(grab(*keysShown.at(k.index)), grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(k.index)))
            << k.index;
        EXPECT_EQ(keysShown.at(k.index)->isEnabled(), k.icon != 0) << k.index;
    }
}

TEST_F(NxRtValuesPage, Screenshot)
{
    // Adds the history item itself, since the display is requested by its id and build is not
    // called.
    m_mgr->appendToHistory(conf(), QVariant::fromValue(NxCtx::CONFIG_SUBMODE_CALCULATION), 1, true);
    conf()->setSelectedObjRow(2);
    const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_CALC_RT_VALUES, QStringLiteral("conf_rtvalues.png"));
    EXPECT_EQ(shot.size(), QSize(800, 480));
}

} // namespace NxRtValuesPageTest
