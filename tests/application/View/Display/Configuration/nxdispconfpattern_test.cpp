/*
 * Exercises the behaviour shared by configuration pages through one minimal page that has a single
 * label and editor row. A test builds the page on the fixture's context, changes that context and
 * emits its signals, then checks what the page does in return: refreshes counted, widgets laid
 * out, keys sent, label lit. The selected row has to be stored before its signal goes out, since
 * the signal is sent here with zeros.
 */
#include "Context/Configuration/nxpopupvalue.h"
#include "View/Display/Configuration/nxdispconf.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "nxconfmeasuretestsupport.h"

#include <QGridLayout>
#include <QLabel>

namespace NxConfPatternTest {

using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

// A page that, like several set-up pages, wires the value refresh itself as well.
class NxPatternPage : public NxView::NxDisp::NxDispConf {
public:
    NxPatternPage(NxCtx::NxContextMgr* manager, NxView::NxMTab::NxMenu* menu)
        : NxDispConf(manager, menu, NxView::NxDisp::DISPLAY_CONF_CALC, QStringLiteral("PATTERN"), 147, nullptr)
    {
        grid = new QGridLayout(body());
        label = new NxButton(QStringLiteral("Nominal"), 360, nullptr);
        editor = new NxLineEditor(NxView::NxWidget::LINE_EDITOR_ARROWS, QStringLiteral("50 Hz"), 0);
        NxView::NxDisp::NxDispConfRows::addRow(grid, 0, label, editor);
        // A null label and editor form the empty row, which has to leave row 1 of the grid without
        // any item.
        NxView::NxDisp::NxDispConfRows::addRow(grid, 1, nullptr, nullptr);
        buttons = {label};
        lineEditors = {editor};
        NxView::NxDisp::NxDispConfRows::forwardEditorKeys(this, editor);
        // This connection comes on top of the one made for an open pop-up, so one signal gives two
        // refreshes. Closing the pop-up has to drop this one too.
        connect(getContext(), &NxCtx::NxContext::newPopupValue, this, &NxPatternPage::updatePopupValue);
    }
    void open(QVector<QString> const& fields)
    {
        QVector<bool> editable(fields.size(), true);
        openEditPopup(
            new NxView::NxWidget::NxMultiFieldsLineEditor(fields, editable, QVector<unsigned short>(fields.size(), 30)),
            new NxView::NxWidget::NxTitle(*title(), QStringLiteral("Nominal")));
    }
    void close() { closeEditPopup(); }
    // Being virtual, this also receives calls made through the base class, so the counter sees
    // both wirings. It counts before delegating, whatever the base then does.
    void updatePopupValue() override
    {
        ++refreshes;
        NxDispConf::updatePopupValue();
    }

    QGridLayout* grid;
    NxButton* label;
    NxLineEditor* editor;
    int refreshes = 0;
};

class NxConfPattern : public NxConfMeasureTest::NxConfMeasureFixture {};

TEST_F(NxConfPattern, AClosedPopUpHearsNoValueRefreshNotEvenThePagesOwn)
{
    NxPatternPage page(m_mgr.get(), m_menu.get());
    page.show();
    NxCtx::NxPopUpValue* value = conf()->popUpValue();
    value->clear();
    value->append(QStringLiteral("2"), true);
    conf()->setEditionMode(true);
    page.open({QStringLiteral("2")});
    emit conf()->newPopupValue();
    EXPECT_EQ(page.refreshes, 2) << "the page's own wiring and the pop-up's";
    page.close();
    emit conf()->newPopupValue();
    EXPECT_EQ(page.refreshes, 2) << "nothing reaches a closed pop-up";
    page.open({QStringLiteral("3")});
    // The constructor does not run again, so only the new pop-up's wiring is left: 2 + 1 = 3,
    // where a surviving page connection would give 4.
    emit conf()->newPopupValue();
    EXPECT_EQ(page.refreshes, 3) << "a new pop-up is wired once";
    page.close();
    conf()->setEditionMode(false);
}

TEST_F(NxConfPattern, RowsSitLabelThenEditorAndEditorButtonsBecomeKeys)
{
    NxPatternPage page(m_mgr.get(), m_menu.get());
    page.show();
    EXPECT_EQ(page.grid->itemAtPosition(0, 0)->widget(), page.label);
    EXPECT_EQ(page.grid->itemAtPosition(0, 1)->widget(), page.editor);
    // The bit test looks at the horizontal flag alone, so a vertical flag in the same value does
    // not matter.
    EXPECT_TRUE(page.grid->itemAtPosition(0, 0)->alignment() & Qt::AlignRight);
    EXPECT_TRUE(page.grid->itemAtPosition(0, 1)->alignment() & Qt::AlignLeft);
    EXPECT_EQ(page.grid->itemAtPosition(1, 0), nullptr) << "an empty row adds nothing";

    conf()->setSelectedObjRow(1);
    emit conf()->newObjectSelected(0, 0);
    touch(page.editor->leftButton());
    touch(page.editor->rightButton());
    // The enter button is reached only after the type is changed, the editor rebuilt and its
    // buttons shown, in that order. The forwarding set up once in the constructor must still cover
    // it.
    page.editor->setType(NxView::NxWidget::LINE_EDITOR_ENTER);
    page.editor->buildUI();
    page.editor->showButtons(true);
    touch(page.editor->enterButton());
    // Each touch gives a code on press and its negative on release: 17 for left, 18 for right, 20
    // for enter.
    EXPECT_EQ(keys, (std::vector<int>{17, -17, 18, -18, 20, -20}));
}

TEST_F(NxConfPattern, APasswordHighlightsNothingUntilItIsCleared)
{
    NxPatternPage page(m_mgr.get(), m_menu.get());
    page.show();
    conf()->setSelectedObjRow(1);
    emit conf()->newObjectSelected(0, 0);
    const auto lit = [&] { return page.label->property("NxHighlight").toBool(); };
    // The label must be lit to begin with, or the later checks for an unlit one would prove
    // nothing.
    ASSERT_TRUE(lit());
    setPassword(QStringLiteral("0000"));
    EXPECT_FALSE(lit());
    emit conf()->newObjectSelected(0, 0);
    EXPECT_FALSE(lit()) << "still nothing while the password is set";
    EXPECT_FALSE(page.editor->leftButton()->isVisible()) << "no editor shows its buttons";
    // The same call sets and clears the lock: the first "0000" locks, "1111" does not match and
    // changes nothing, the second "0000" unlocks.
    setPassword(QStringLiteral("1111"));
    EXPECT_FALSE(lit()) << "a wrong password leaves the lock";
    setPassword(QStringLiteral("0000"));
    EXPECT_TRUE(lit()) << "the right one clears it";
}

} // namespace NxConfPatternTest
