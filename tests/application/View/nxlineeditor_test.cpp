/*
 * Builds the two row editors on their own and checks what they display. NxLineEditor is read
 * through its label, which carries text, a check box image or an icon depending on the type, and
 * through its buttons, whose visibility also follows the type. NxMultiFieldsLineEditor is read
 * through its child labels, found by object name, and through the pixels they paint. Pictures are
 * compared after both sides have gone through the helpers of NxEditorTest, and colours are checked
 * by counting pixels in a shot of one label.
 */
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "nxeditortestsupport.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

using namespace NxView::NxWidget;

namespace {

class NxLineEditorTest : public NxViewTest::NxThemeFixture {
protected:
    // Text width in pixels in the application font. The cutting test relies on it to judge widths,
    // so it holds only while the editor measures in that same font.
    static int appWidth(const QString& text) { return QFontMetrics(QApplication::font()).horizontalAdvance(text); }
    // Collects the labels named Field0, Field1 and so on, in that order, and stops at the first
    // number that isn't found. A gap in the numbering therefore hides the fields after it.
    static QVector<QLabel*> fieldsOf(NxMultiFieldsLineEditor& editor)
    {
        QVector<QLabel*> fields;
        for (int i = 0;; ++i) {
            auto* l = editor.findChild<QLabel*>(QStringLiteral("Field%1").arg(i));
            if (l == nullptr)
                return fields;
            fields.append(l);
        }
    }
};

} // namespace

TEST_F(NxLineEditorTest, MaskedTextShowsStarsOrDashes)
{
    NxLineEditor editor(LINE_EDITOR_ENTER, QString(), 0);
    editor.setMasked(true);
    EXPECT_EQ(editor.label()->text(), QString()) << "masking an empty text shows nothing";
    // An empty text set while masked shows eight dashes, unlike the empty text the editor was
    // built with, which shows nothing when masking is switched on.
    editor.setText(QString(), -1);
    EXPECT_EQ(editor.label()->text(), QStringLiteral("--------"));
    editor.setText(QStringLiteral("s3cret!"), -1);
    // Seven characters give eight stars, so the number of stars does not tell the length of the
    // text.
    EXPECT_EQ(editor.label()->text(), QStringLiteral("********"));
    EXPECT_EQ(editor.text(), QStringLiteral("s3cret!"));
    // Switching the mask off and on must bring back the stars from the kept text, without a new
    // setText().
    editor.setMasked(false);
    editor.setMasked(true);
    EXPECT_EQ(editor.label()->text(), QStringLiteral("********"));
    editor.setMasked(false);
    EXPECT_EQ(editor.label()->text(), QStringLiteral("s3cret!"));
}

TEST_F(NxLineEditorTest, LongTextIsCutWithDotsToTheWidth)
{
    const QString fits = QStringLiteral("Short");
    const QString wide = QStringLiteral("A campaign name far too long for the row");
    // The two guards make sure that 100 pixels lies between both widths in the font in use;
    // otherwise the cutting checks below would prove nothing.
    ASSERT_LT(appWidth(fits), 100);
    ASSERT_GT(appWidth(wide), 100);
    NxLineEditor editor(LINE_EDITOR_ENTER, QString(), 0);
    editor.setText(fits, 100);
    EXPECT_EQ(editor.label()->text(), fits);
    editor.setText(wide, 100);
    const QString shown = editor.label()->text();
    ASSERT_TRUE(shown.endsWith(QStringLiteral("...")));
    // With the three dots removed, what is left must be an unchanged beginning of the text. If n
    // characters are kept, the label holds n + 3, so left(shown.size() - 2) further down takes n +
    // 1 characters.
    EXPECT_TRUE(wide.startsWith(shown.chopped(3)));
    EXPECT_GT(shown.size(), 3);
    EXPECT_LE(appWidth(shown), 100);
    // One character more would not fit.
    EXPECT_GT(appWidth(wide.left(shown.size() - 2) + QStringLiteral("...")), 100);
    // The cut touches the label only; text() still returns the whole string.
    EXPECT_EQ(editor.text(), wide);
    // Both -1 and 0 mean no width limit, so the label takes the text uncut however wide it is.
    for (short uncut : {short(-1), short(0)}) {
        editor.setText(wide, uncut);
        EXPECT_EQ(editor.label()->text(), wide);
    }
    // Narrower than "..." itself: the dots alone, the loop ends.
    editor.setText(wide, 3);
    EXPECT_EQ(editor.label()->text(), QStringLiteral("..."));
}

TEST_F(NxLineEditorTest, CheckBoxImageFollowsCheckedAndDisabled)
{
    struct Case {
        bool checked;
        bool disabled;
        int image;
    };
    NxLineEditor editor(LINE_EDITOR_CHECKBOX, QString(), 0);
    // Each of the four combinations has its own image: 47 and 50 for enabled, 48 and 51 for
    // disabled, the lower of each pair being the checked one for 47 and 48.
    for (const Case c : {Case{true, true, 48}, Case{false, true, 51}, Case{true, false, 47}, Case{false, false, 50}}) {
        editor.setDisabled(c.disabled);
        editor.setChecked(c.checked);
        EXPECT_EQ(NxEditorTest::asArgb(editor.label()->pixmap(Qt::ReturnByValue)), NxEditorTest::iconImage(c.image))
            << c.image;
    }
    // isVisible() is false for children of a widget that isn't shown, so without show() the three
    // checks below would pass for any type.
    editor.show();
    EXPECT_FALSE(editor.leftButton()->isVisible());
    EXPECT_FALSE(editor.rightButton()->isVisible());
    EXPECT_FALSE(editor.enterButton()->isVisible());
}

TEST_F(NxLineEditorTest, SetTypeRebuildsOnlyOnAChange)
{
    NxLineEditor editor(LINE_EDITOR_ARROWS, QStringLiteral("50 Hz"), 0);
    editor.show();
    EXPECT_TRUE(editor.leftButton()->isVisible());
    EXPECT_FALSE(editor.enterButton()->isVisible());
    NxButton* label = editor.label();
    // Setting the type it already has must leave the text alone; the change to another type below
    // starts again with an empty label.
    editor.setType(LINE_EDITOR_ARROWS);
    EXPECT_EQ(editor.label()->text(), QStringLiteral("50 Hz"));
    editor.setType(LINE_EDITOR_ENTER);
    EXPECT_EQ(editor.label()->text(), QString());
    EXPECT_NE(editor.label(), nullptr);
    EXPECT_FALSE(editor.leftButton()->isVisible());
    EXPECT_TRUE(editor.enterButton()->isVisible());
    // Labels of every type start at the same place.
    NxLineEditor arrows(LINE_EDITOR_ARROWS, QStringLiteral("x"), 0);
    // Both editors get the same size and their pending events run before the positions are
    // compared, as x() depends on the finished layout.
    arrows.resize(500, 50);
    editor.resize(500, 50);
    arrows.show();
    QApplication::processEvents();
    EXPECT_EQ(arrows.label()->x(), editor.label()->x());
    Q_UNUSED(label)
}

TEST_F(NxLineEditorTest, HighlightCentresOnlyTheArrowsType)
{
    NxLineEditor arrows(LINE_EDITOR_ARROWS, QStringLiteral("On"), 0);
    NxLineEditor enter(LINE_EDITOR_ENTER, QStringLiteral("On"), 0);
    arrows.setHighlight(true);
    enter.setHighlight(true);
    EXPECT_EQ(arrows.label()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(enter.label()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // The label needs a real size for the pixel count: more than 500 yellow pixels means a filled
    // background.
    arrows.resize(500, 50);
    arrows.show();
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*arrows.label()), NxView::YELLOW), 500);
    arrows.setHighlight(false);
    EXPECT_EQ(arrows.label()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(NxLineEditorTest, IconEditorAndCustomIcon)
{
    // The first number is the icon on the editor's label, the second the custom icon in a label of
    // its own.
    NxLineEditor editor(LINE_EDITOR_ENTER, 75, 225);
    editor.updateAppColors();
    EXPECT_EQ(NxEditorTest::asArgb(editor.label()->pixmap(Qt::ReturnByValue)), NxEditorTest::iconImage(75));
    editor.show();
    QLabel* custom = nullptr;
    // The custom icon is recognised by its 64 x 32 size, leaving out the editor's own label.
    for (QLabel* l : editor.findChildren<QLabel*>())
        if (l->size() == QSize(64, 32) && l != editor.label())
            custom = l;
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(NxEditorTest::asArgb(custom->pixmap(Qt::ReturnByValue)), NxEditorTest::iconImage(225));
    editor.showCustomIcon(false);
    EXPECT_FALSE(custom->isVisible());
}

TEST_F(NxLineEditorTest, WideFieldRowsAreHalvedInASmallerFont)
{
    struct Case {
        QVector<unsigned short> widths;
        QVector<int> shown;
        int points;
        int margin;
    };
    // Widths of 300 + 300 + 120 = 720 are halved to 150, 150 and 60 with an 11 point font and
    // margin 1; 300 + 300 = 600 stays as given with 15 points and margin 4. The cases show both
    // outcomes, not the exact limit between them.
    const Case cases[] = {{{300, 300, 120}, {150, 150, 60}, 11, 1}, {{300, 300}, {300, 300}, 15, 4}};
    for (const Case& c : cases) {
        QVector<QString> values(c.widths.size(), QStringLiteral("0"));
        NxMultiFieldsLineEditor editor(values, QVector<bool>(c.widths.size(), true), c.widths);
        const QVector<QLabel*> fields = fieldsOf(editor);
        ASSERT_EQ(fields.size(), c.shown.size());
        for (int i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i]->width(), c.shown[i]);
            EXPECT_EQ(fields[i]->font().pointSize(), c.points);
            EXPECT_EQ(fields[i]->margin(), c.margin);
            EXPECT_EQ(fields[i]->height(), 36);
        }
    }
}

TEST_F(NxLineEditorTest, FieldsFollowTheShortestVectorAndEmptyWhenGivenFewer)
{
    // Three values, two editable flags and four widths give two fields, the length of the shortest
    // list.
    NxMultiFieldsLineEditor editor({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, {true, false},
                                   {50, 50, 50, 50});
    QVector<QLabel*> fields = fieldsOf(editor);
    ASSERT_EQ(fields.size(), 2);
    // One value for two fields: the second is emptied instead of keeping its old "2".
    editor.setValueVector({QStringLiteral("9")});
    EXPECT_EQ(fields[0]->text(), QStringLiteral("9"));
    EXPECT_EQ(fields[1]->text(), QString());
}

TEST_F(NxLineEditorTest, HighlightedAndEditableFieldsTakeTheirColours)
{
    NxMultiFieldsLineEditor editor({QStringLiteral("MMM"), QStringLiteral("MMM"), QStringLiteral("MMM")},
                                   {true, true, false}, {80, 80, 80});
    editor.show();
    const QVector<QLabel*> fields = fieldsOf(editor);
    // The number counts from 1, so 2 lights fields[1]; 0, used further down, lights none.
    editor.setFieldHighlighted(2);
    EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*fields[0]), NxView::YELLOW), 0);
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*fields[1]), NxView::YELLOW), 1000);
    // Not editable: drawn in the disabled colour, not in the text colour.
    const QImage locked = NxEditorTest::shot(*fields[2]);
    EXPECT_GT(NxEditorTest::countColour(locked, NxView::DARK_GREY), 5);
    EXPECT_EQ(NxEditorTest::countColour(locked, NxView::BLACK), 0);
    // The single flag reaches field 0, which was editable until now and must lose its black text.
    editor.setEditableVector({false});
    EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*fields[0]), NxView::BLACK), 0);
    editor.setFieldHighlighted(0);
    for (QLabel* f : fields)
        EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*f), NxView::YELLOW), 0);
}

TEST_F(NxLineEditorTest, IconVariantShowsTheImageInTheSecondField)
{
    NxMultiFieldsLineEditor editor({QStringLiteral("230"), QString(), QStringLiteral("V")}, 255, {true, false, false});
    const QList<QLabel*> named = editor.findChildren<QLabel*>();
    QLabel* image = nullptr;
    // The image label is the one without an object name, as the text fields are named.
    for (QLabel* l : named)
        if (l->objectName().isEmpty())
            image = l;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(64, 32));
    EXPECT_EQ(NxEditorTest::asArgb(image->pixmap(Qt::ReturnByValue)), NxEditorTest::iconImage(255));
    // The third value stays Field2: the image takes the second place without shifting the numbers
    // after it.
    EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("Field2"))->text(), QStringLiteral("V"));
    EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("Field0"))->font().pointSize(), 15);
}
