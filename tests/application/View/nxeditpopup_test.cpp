/*
 * Checks the edit popup through its child widgets: which labels exist and are visible, which page
 * of the stack is current, and where the parts sit. Each test builds a popup around a fresh
 * content and title, mostly shows it, then calls its setters and looks the children up by text,
 * object name or type. Visibility and positions mean something only after show, because Qt reports
 * a child of a hidden window as not visible and lays it out late. The last test covers the message
 * popup, which shares the interface but has no edit parts.
 */
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxeditpopupwidget.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxmessagepopup.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtitle.h"
#include "nxeditortestsupport.h"
#include "nxviewtestsupport.h"

#include <QLabel>
#include <QStackedWidget>

using namespace NxView::NxWidget;

namespace {

// The factories return widgets without a parent, allocated on the heap because the popup adopts
// them as children and deletes them. A content on the stack would be destroyed twice.
class NxEditPopupTest : public NxViewTest::NxThemeFixture {
protected:
    static NxTitle* title() { return new NxTitle(QStringLiteral("Date"), 199, QString(), 0); }
    static NxMultiFieldsLineEditor* fields()
    {
        return new NxMultiFieldsLineEditor({QStringLiteral("17"), QStringLiteral("12"), QStringLiteral("2026")},
                                           {true, true, true}, {60, 60, 100});
    }
    // The label holding the given text among the pop-up's children.
    static QLabel* labelWithText(QWidget& w, const QString& text)
    {
        // Searches all levels and returns the first exact match, or null. The texts looked for
        // must therefore differ from those of the fields: "12" would find a field, "12/3" can only
        // be the page index.
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == text)
                return l;
        return nullptr;
    }
    // The edition-zone label: the one button column label that is neither button.
    static QLabel* zoneLabel(NxEditPopup& popup)
    {
        // Recognises the label by its minimum height of 32, so another label given that height
        // could be returned in its place. A change of the height in the popup has to be followed
        // here.
        for (QLabel* l : popup.findChildren<QLabel*>())
            if (l->minimumHeight() == 32 && l != popup.backButton() && l != popup.enterButton())
                return l;
        return nullptr;
    }
};

} // namespace

TEST_F(NxEditPopupTest, PageIndexShowsOnlyWithItsFlag)
{
    for (NxEditPopupFlags flags : {EDIT_POPUP_PLAIN, EDIT_POPUP_PAGE_INDEX}) {
        NxEditPopup popup(fields(), title(), nullptr, flags, 0);
        popup.show();
        // The label exists from the start, with or without the flag; the flag decides only whether
        // it is visible.
        ASSERT_NE(labelWithText(popup, QStringLiteral("0/0")), nullptr);
        popup.setPageIndex(12, 3);
        QLabel* index = labelWithText(popup, QStringLiteral("12/3"));
        ASSERT_NE(index, nullptr) << "the page is not checked against the count";
        EXPECT_EQ(index->isVisible(), flags == EDIT_POPUP_PAGE_INDEX);
        EXPECT_EQ(index->width(), 200);
    }
}

TEST_F(NxEditPopupTest, EditionZoneShowsItsIconOrTheWarning)
{
    NxEditPopup popup(fields(), title(), nullptr, EDIT_POPUP_PLAIN, 0);
    popup.show();
    QLabel* zone = zoneLabel(popup);
    ASSERT_NE(zone, nullptr);
    // From here the test walks through one label's states: hidden, icon 225, hidden by icon 0,
    // warning, hidden again. Each step starts from what the previous one left.
    EXPECT_FALSE(zone->isVisible());
    popup.setIconInEditionZone(225);
    EXPECT_TRUE(zone->isVisible());
    // Both sides are converted to ARGB32 first, since images in different pixel formats could
    // differ although they look the same.
    EXPECT_EQ(NxEditorTest::asArgb(zone->pixmap(Qt::ReturnByValue)), NxEditorTest::iconImage(225));
    popup.setIconInEditionZone(0);
    EXPECT_FALSE(zone->isVisible());
    popup.setWarningInEditionZone(false);
    EXPECT_TRUE(zone->isVisible());
    EXPECT_EQ(NxEditorTest::asArgb(zone->pixmap(Qt::ReturnByValue)), NxEditorTest::iconImage(267));
    popup.setWarningInEditionZone(true);
    EXPECT_FALSE(zone->isVisible());
}

TEST_F(NxEditPopupTest, SandGlassAndBackKeepTheContent)
{
    auto* content = fields();
    NxEditPopup popup(content, title(), nullptr, EDIT_POPUP_PLAIN, 0);
    popup.show();
    // The highlight is set before the values, so the test also shows that new values do not clear
    // it.
    content->setFieldHighlighted(2);
    content->setValueVector({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("2027")});
    auto* stack = popup.findChild<QStackedWidget*>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentIndex(), 0);
    popup.displaySandGlass();
    // Index 0 is the edition page and 1 the sand glass. The stack hides the page that is not
    // current, which is why the content turns invisible without being removed.
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_FALSE(content->isVisible());
    popup.displayEdition();
    EXPECT_EQ(stack->currentIndex(), 0);
    EXPECT_EQ(popup.insidePopupWidget(), content);
    // Fields are numbered from 0, so Field2 is the third one, the year.
    EXPECT_EQ(content->findChild<QLabel*>(QStringLiteral("Field2"))->text(), QStringLiteral("2027"));
    // The highlighted field still carries the focus colour.
    const QImage img = NxEditorTest::shot(popup);
    EXPECT_GT(NxEditorTest::countColour(img, NxView::YELLOW), 100);
}

TEST_F(NxEditPopupTest, ContentWidthZeroKeepsTheContentsOwnSize)
{
    auto* own = fields();
    // Taken before the popup exists, because its constructor is the step that could change the
    // size.
    const QSize before = own->minimumSize();
    NxEditPopup keep(own, title(), nullptr, EDIT_POPUP_PLAIN, 0);
    EXPECT_EQ(own->minimumSize(), before);
    auto* fixed = fields();
    NxEditPopup set(fixed, title(), nullptr, EDIT_POPUP_PLAIN, 420);
    // Equal minimum and maximum fix the width: no layout can stretch or shrink the content from
    // 420.
    EXPECT_EQ(fixed->minimumWidth(), 420);
    EXPECT_EQ(fixed->maximumWidth(), 420);
    EXPECT_EQ(set.size(), QSize(800, 373));
    EXPECT_EQ(set.objectName(), QStringLiteral("EditPopupWidget"));
    EXPECT_EQ(fixed->parentWidget(), set.findChild<QFrame*>(QStringLiteral("EditField")));
}

TEST_F(NxEditPopupTest, ButtonsSitRightOfTheContentAndTitleOnTop)
{
    NxEditPopup popup(fields(), title(), nullptr, EDIT_POPUP_PLAIN, 0);
    popup.show();
    QWidget* content = popup.insidePopupWidget();
    // The x of content->width() is one pixel past the right edge. A content covering 100 to 319
    // gives 320, so a button starting at 320 touches it without overlapping and still passes.
    const QPoint contentRight = content->mapTo(&popup, QPoint(content->width(), 0));
    const QPoint back = popup.backButton()->mapTo(&popup, QPoint(0, 0));
    const QPoint enter = popup.enterButton()->mapTo(&popup, QPoint(0, 0));
    EXPECT_GE(back.x(), contentRight.x());
    EXPECT_LT(back.y(), enter.y());
    auto* t = popup.findChild<NxTitle*>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mapTo(&popup, QPoint(0, 0)).y(), 0);
}

TEST_F(NxEditPopupTest, MessagePopUpHasNoEditParts)
{
    auto* text = new QLabel(QStringLiteral("Wait"));
    NxMessagePopUp popup(text, nullptr);
    EXPECT_EQ(popup.size(), QSize(800, 405));
    EXPECT_EQ(popup.objectName(), QStringLiteral("DispMessageDialogue"));
    EXPECT_EQ(popup.backButton(), nullptr);
    EXPECT_EQ(popup.enterButton(), nullptr);
    EXPECT_EQ(popup.insidePopupWidget(), nullptr);
    EXPECT_EQ(text->parentWidget(), &popup);
    // These calls carry no expectation. The test passes if they return normally although the popup
    // has no buttons and no edit content to act on.
    popup.setPageIndex(1, 2);
    popup.displaySandGlass();
    popup.setWarningInEditionZone(false);
}
