/*
 * Checks the alarm row editor and its label through what they show: cell texts, colours found in
 * grabbed images, geometry and mouse signals. The fixture's helpers read the cells through
 * findChildren, so the tests depend on the order in which the label's child widgets are found.
 * Colour checks compare exact pixels with the theme's colours instead of asking the widget for its
 * state. Each test builds its own widget, and the state tests change one flag at a time to show
 * which flag wins.
 */
#include "View/Widget/nxalarmeditor.h"
#include "View/Widget/nxalarmlabel.h"
#include "View/Widget/nxiconbutton.h"
#include "nxviewtestsupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace nx_alarmwidgetstest {

using NxView::NxWidget::NxAlarmEditor;
using NxView::NxWidget::NxAlarmLabel;

class AlarmWidgets : public NxViewTest::NxThemeFixture {
protected:
    // Returns the texts in child order, which the last test pins to the order on screen.
    static QStringList cells(NxAlarmEditor& editor)
    {
        QStringList texts;
        for (QLabel* cell : editor.label()->findChildren<QLabel*>())
            texts << cell->text();
        return texts;
    }
    static QStringList dashes() { return QStringList{"-", "-", "-", "-", "-", "-", "-"}; }
    static NxView::NxUiColors const& colors() { return Nx::NxLocator<NxView::NxUiColors>::get(); }
    // The colours the seven cells are drawn in (pixels that are exactly one of the three).
    static bool drawnIn(NxAlarmEditor& editor, QColor const& colour)
    {
        // Every cell must hold at least one matching pixel; a false result means that at least one
        // cell has none. The mask drops the alpha byte, so only red, green and blue count.
        for (QLabel* cell : editor.label()->findChildren<QLabel*>()) {
            const QImage image = grab(*cell);
            bool found = false;
            for (int y = 0; y < image.height() && !found; ++y)
                for (int x = 0; x < image.width() && !found; ++x)
                    found = (image.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF);
            if (!found)
                return false;
        }
        return true;
    }
};

TEST_F(AlarmWidgets, HarmonicOrderOnThreeDigits)
{
    NxAlarmEditor editor;
    struct Case {
        uchar order;
        const char* shown;
    };
    // The order is padded with zeros to three digits, so 5 gives 005 and 127 stays as it is. Both
    // 0 and the three-digit case are covered.
    for (Case c : {Case{5, "V-h005"}, Case{0, "V-h000"}, Case{40, "V-h040"}, Case{127, "V-h127"}}) {
        editor.setHarmonicType(QStringLiteral("V-h"), c.order);
        // value(0) gives an empty string if there are no cells, so the check fails instead of
        // asserting. The cast makes the message print a number, not a character.
        EXPECT_EQ(cells(editor).value(0), QString::fromLatin1(c.shown)) << int(c.order);
    }
}

TEST_F(AlarmWidgets, EmptyDisabledRowBeatsInvalid)
{
    NxAlarmEditor editor;
    editor.resize(640, 50);
    editor.show();
    editor.setType(QStringLiteral("Urms"));
    editor.setThreshold(QStringLiteral("230 V"));
    // Type and threshold were filled in first, so the dashes prove that this call replaces
    // existing texts.
    editor.displayEmptyConfiguration();
    editor.setEnable(false);
    EXPECT_EQ(cells(editor), dashes());
    EXPECT_TRUE(drawnIn(editor, colors().getDisabled()));
    editor.setInvalid(true);
    EXPECT_TRUE(drawnIn(editor, colors().getDisabled())) << "disabled beats invalid";
    EXPECT_FALSE(drawnIn(editor, colors().getError()));
    // The invalid flag was set while the row was disabled and is not set again here, so the error
    // colour shows that it was remembered.
    editor.setEnable(true);
    EXPECT_TRUE(drawnIn(editor, colors().getError()));
    editor.setInvalid(false);
    EXPECT_TRUE(drawnIn(editor, colors().getDispText()));
    EXPECT_EQ(cells(editor), dashes()) << "flags leave the texts";
}

TEST_F(AlarmWidgets, HighlightedEditorKeepsItsEnterButtonWhenDisabled)
{
    NxAlarmEditor editor;
    editor.resize(640, 50);
    editor.show();
    // isVisibleTo() asks whether the button would show within the editor, whatever the state of
    // the windows above it.
    EXPECT_FALSE(editor.enterButton()->isVisibleTo(&editor));
    const QImage plain = grab(*editor.label());
    editor.setHighlight(true);
    EXPECT_TRUE(editor.enterButton()->isVisibleTo(&editor));
    const QImage lit = grab(*editor.label());
    EXPECT_NE(plain, lit);
    // The probe sits halfway across and two pixels below the top edge, to hit background and not
    // text.
    EXPECT_EQ(lit.pixelColor(lit.width() / 2, 2).rgb() & 0xFFFFFF, colors().getFocus().rgb() & 0xFFFFFF)
        << "the focus background";
    editor.setEnable(false);
    EXPECT_TRUE(editor.enterButton()->isVisibleTo(&editor));
    const QImage litDisabled = grab(*editor.label());
    EXPECT_EQ(litDisabled.pixelColor(litDisabled.width() / 2, 2).rgb() & 0xFFFFFF,
              colors().getFocus().rgb() & 0xFFFFFF);
    editor.setHighlight(false);
    EXPECT_FALSE(editor.enterButton()->isVisibleTo(&editor));
    // The hidden button keeps its place: the label does not move.
    EXPECT_EQ(editor.label()->geometry().left(), 10);
}

TEST_F(AlarmWidgets, OnlyTheLeftButtonReports)
{
    NxAlarmLabel label;
    label.resize(540, 50);
    label.show();
    QSignalSpy pressed(&label, &NxAlarmLabel::pressed);
    QSignalSpy released(&label, &NxAlarmLabel::released);
    QTest::mousePress(&label, Qt::RightButton);
    QTest::mouseRelease(&label, Qt::RightButton);
    QTest::mousePress(&label, Qt::MiddleButton);
    QTest::mouseRelease(&label, Qt::MiddleButton);
    // Counted before the left button is used, so a signal from the right or middle button can't
    // hide among the later ones.
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(released.count(), 0);
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
}

TEST_F(AlarmWidgets, CellsInDisplayOrderAndWidths)
{
    // Each field gets its own one-letter text, so two swapped cells would show up. Duration is set
    // before hysteresis, yet H is expected ahead of D: position does not follow call order.
    NxAlarmEditor editor;
    editor.setType(QStringLiteral("T"));
    editor.setPeriod(QStringLiteral("P"));
    editor.setTarget(QStringLiteral("C"));
    editor.setInequality(QStringLiteral("<"));
    editor.setThreshold(QStringLiteral("V"));
    editor.setDuration(QStringLiteral("D"));
    editor.setHysteresis(QStringLiteral("H"));
    editor.show();
    // The hysteresis stands before the duration on screen.
    EXPECT_EQ(cells(editor), (QStringList{"T", "P", "C", "<", "V", "H", "D"}));
    QList<int> widths;
    for (QLabel* cell : editor.label()->findChildren<QLabel*>())
        widths << cell->width();
    EXPECT_EQ(widths, (QList<int>{75, 90, 25, 15, 85, 45, 70}));
    // The seven widths add up to 405; six gaps of 20 between them and a margin of 5 on either side
    // make 535.
    EXPECT_EQ(editor.label()->width(), 5 + 405 + 6 * 20 + 5);
    EXPECT_EQ(editor.height(), 50);
}

} // namespace nx_alarmwidgetstest
