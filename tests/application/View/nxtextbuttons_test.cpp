/*
 * Exercises buttons that combine texts and icons, a radio button and a vertical label, through
 * their child labels, their signals and grabbed images. The child labels are addressed by creation
 * order, so adding or reordering labels in a widget shifts the indexes used here. Icons are
 * compared pixel by pixel with the image the shared icon store returns for an id. The last test
 * puts the widgets together on one screen in both themes and can save the picture for viewing.
 */
#include "View/Widget/nxradiobutton.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/Widget/nxtexticontextbutton.h"
#include "View/Widget/nxverticallabel.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTest>

using namespace NxView::NxWidget;

namespace {

class NxTextButtonsTest : public NxViewTest::NxThemeFixture {
protected:
    // The labels of a frame in the order they were created.
    static QList<QLabel*> labelsOf(QWidget& w)
    {
        // Searching direct children leaves out labels nested deeper, which would otherwise shift
        // the indexes the tests rely on.
        return w.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    }

    static QImage imageOf(NxView::NxIconId id)
    {
        // QImage equality also compares the pixel format, so this and labelImage() convert to the
        // same one before images are compared.
        return QImage(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Screen))
            .convertToFormat(QImage::Format_ARGB32);
    }

    static QImage labelImage(QLabel* label)
    {
        return label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    static void keep(QWidget& w, const char* name)
    {
        // With the variable unset the array is empty and no file is written, so an ordinary run
        // leaves nothing behind.
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            grab(w).save(QString::fromLocal8Bit(dir) + "/" + name);
    }
};

} // namespace

TEST_F(NxTextButtonsTest, TextIconButtonTextAndIcon)
{
    NxTextIconButton b(QBoxLayout::LeftToRight, QStringLiteral("Start"), 4, 5);
    const QList<QLabel*> labels = labelsOf(b);
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(labels.size(), 2);
    QLabel* text = labels[0];
    QLabel* icon = labels[1];
    EXPECT_EQ(b.height(), 50);
    EXPECT_EQ(text->font().pointSize(), 15);
    EXPECT_EQ(text->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The last constructor argument is the margin, doubled on the side where the direction starts:
    // 5 gives 10 at the left here, and 4 gives 8 at the bottom for the vertical button below.
    EXPECT_EQ(b.layout()->contentsMargins(), QMargins(10, 5, 5, 5));
    EXPECT_EQ(labelImage(icon), imageOf(4));

    // A child of a hidden window never counts as visible, so the button must be shown before the
    // visibility checks.
    b.show();
    b.setText(QString(), 100);
    EXPECT_FALSE(text->isVisible());
    const QString longText = QStringLiteral("A rather long text");
    // The second argument is the width the text has to fit. Eighteen characters in 40 px bring the
    // font from 15 down to 13 points, and "Go" in 400 px brings it back to 15, so the size is
    // chosen anew on a call and does not merely shrink.
    b.setText(longText, 40);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->font().pointSize(), 13);
    b.setText(QStringLiteral("Go"), 400);
    EXPECT_EQ(text->font().pointSize(), 15);

    NxTextIconButton vertical(QBoxLayout::BottomToTop, QStringLiteral("Up"), 4, 4);
    EXPECT_EQ(vertical.height(), 82);
    EXPECT_EQ(vertical.layout()->contentsMargins(), QMargins(4, 4, 4, 8));
}

TEST_F(NxTextButtonsTest, TextIconButtonScalesIntoItsFrame)
{
    NxTextIconButton b(QBoxLayout::LeftToRight, QString(), 4, 0);
    // The scale factor applies to the button's own size, so that size is fixed before the pixmap
    // is set.
    b.setFixedSize(200, 50);
    b.show();
    QLabel* icon = labelsOf(b)[1];
    b.setPixmap(4, 0.5f);
    // A 32 x 32 image kept square inside 100 x 25.
    EXPECT_EQ(icon->pixmap(Qt::ReturnByValue).size(), QSize(25, 25));
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(b.iconId(), 4);
    // Icon id 0 stands for no image: the label is hidden, not left showing the previous icon.
    b.setPixmap(0, 0.5f);
    EXPECT_FALSE(icon->isVisible());
}

TEST_F(NxTextButtonsTest, TextIconButtonHighlightAndTouch)
{
    NxTextIconButton b(QBoxLayout::LeftToRight, QStringLiteral("Start"), 4, 5);
    b.setFixedWidth(200);
    QSignalSpy pressed(&b, &NxTextIconButton::pressed);
    QSignalSpy released(&b, &NxTextIconButton::released);
    EXPECT_NE(grab(b).pixelColor(100, 25), NxView::YELLOW);
    b.setHighlight(true);
    // Two pixels below the top edge the sample meets the highlighted background, clear of the
    // text.
    EXPECT_EQ(grab(b).pixelColor(100, 2), NxView::YELLOW);
    // A highlighted text-icon button still answers a touch.
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&b, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
}

TEST_F(NxTextButtonsTest, TextIconTextButtonFocusedIsSilent)
{
    NxTextIconTextButton b(QStringLiteral("L1"), 4, 5, QStringLiteral("L2"));
    EXPECT_EQ(b.height(), 50);
    const QList<QLabel*> labels = labelsOf(b);
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("L1"));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("L2"));
    EXPECT_EQ(labels[0]->width(), 35);
    QSignalSpy pressed(&b, &NxTextIconTextButton::pressed);
    QSignalSpy released(&b, &NxTextIconTextButton::released);
    // Unlike the text-icon button above, this one swallows touches while highlighted: neither
    // signal may be sent.
    b.setHighlight(true);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(released.count(), 0);
    b.setHighlight(false);
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&b, Qt::MiddleButton);
    // A total of one shows that the click made under the highlight was dropped, not delivered
    // late, and that the middle button does not count.
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
}

TEST_F(NxTextButtonsTest, TextIconTextButtonEnabledImage)
{
    NxTextIconTextButton b(QStringLiteral("L1"), 4, 5, QStringLiteral("L2"));
    QLabel* icon = labelsOf(b)[2];
    EXPECT_EQ(labelImage(icon), imageOf(4));
    // The cache key identifies the pixmap itself, not its content. An unchanged key shows that
    // enabling an already enabled button does not set the image again, which comparing pixels
    // could not reveal.
    const qint64 before = icon->pixmap(Qt::ReturnByValue).cacheKey();
    b.setEnable(true);
    EXPECT_EQ(icon->pixmap(Qt::ReturnByValue).cacheKey(), before);
    b.setEnable(false);
    EXPECT_EQ(labelImage(icon), imageOf(5));
    EXPECT_FALSE(labelsOf(b)[0]->isEnabled());
    // The pair is enabled image, then disabled image. The button is still disabled, so 13 is drawn
    // at once, while iconId() goes on reporting the enabled one, 12.
    b.setPixmap(12, 13);
    EXPECT_EQ(labelImage(icon), imageOf(13));
    EXPECT_EQ(b.iconId(), 12);
}

TEST_F(NxTextButtonsTest, RadioButtonImages)
{
    // The cast makes it explicit that the icon constructor is meant, not the one taking a text.
    NxRadioButton b(NxView::NxIconId(4));
    const QList<QLabel*> labels = labelsOf(b);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labelImage(labels[0]), imageOf(185));
    EXPECT_EQ(labelImage(labels[1]), imageOf(4));
    b.setChecked(true);
    // Checking swaps the mark from image 185 to 184; the icon beside it must stay as it was.
    EXPECT_EQ(labelImage(labels[0]), imageOf(184));
    EXPECT_EQ(labelImage(labels[1]), imageOf(4));

    NxRadioButton t(QStringLiteral("Option"));
    t.resize(200, 32);
    EXPECT_EQ(labelsOf(t)[1]->font().pointSize(), 15);
    QSignalSpy pressed(&t, &NxRadioButton::pressed);
    QTest::mouseClick(&t, Qt::LeftButton);
    QTest::mouseClick(&t, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 1);
    // This setFocus takes a bool and switches the yellow background on and off; it is not
    // QWidget's keyboard focus call.
    t.setFocus(true);
    EXPECT_EQ(grab(t).pixelColor(100, 2), NxView::YELLOW);
    t.setFocus(false);
    EXPECT_NE(grab(t).pixelColor(100, 2), NxView::YELLOW);
}

TEST_F(NxTextButtonsTest, VerticalLabelRunsDownItsLeftSide)
{
    NxVerticalLabel label(QStringLiteral("MMMMMM"), 40, 200);
    EXPECT_EQ(label.size(), QSize(40, 200));
    // Black on white, whatever the theme, lets the grey threshold of 128 below tell text from
    // background.
    label.setStyleSheet(QStringLiteral("background-color: white; color: black;"));
    const QImage img = grab(label);
    // The bounds start inverted, so the first dark pixel sets all four. If none is found, right
    // stays at -1 and the assert after the loop stops the test.
    int left = 40, right = -1, top = 200, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    const int textWidth = QFontMetrics(label.font()).horizontalAdvance(label.text());
    // Along the height, centred; across, from the base line 5 px in towards the right.
    EXPECT_GT(bottom - top, right - left);
    // The text runs along the 200 px height, so its advance width gives the vertical extent: a
    // width of 100 would span 50 to 150. The 3 px tolerance covers the blank space around the
    // glyphs.
    EXPECT_NEAR(top, (200 - textWidth) / 2, 3);
    EXPECT_NEAR(bottom, (200 + textWidth) / 2, 3);
    EXPECT_GE(left, 4);
    EXPECT_LE(left, 7);
}

// Each new widget on an 800 x 480 screen, day and night; NX_VIEW_SHOTS names a folder to keep them.
TEST_F(NxTextButtonsTest, WidgetsScreenDayAndNight)
{
    for (const bool night : {false, true}) {
        // The theme is switched before the widgets are built, so they and the colours fetched next
        // belong to the same theme.
        setNight(night);
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        QWidget screen;
        screen.setFixedSize(800, 480);
        screen.setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                 .arg(colors.getDispBackground().name(), colors.getDispText().name()));
        // The layout is installed on the screen, so added widgets become its children and are
        // deleted with it at the end of each pass.
        auto* grid = new QGridLayout(&screen);
        grid->addWidget(new NxTextIconButton(QBoxLayout::LeftToRight, QStringLiteral("Left to right"), 4, 5), 0, 0);
        auto* lit = new NxTextIconButton(QBoxLayout::RightToLeft, QStringLiteral("Highlighted"), 231, 5);
        lit->setHighlight(true);
        grid->addWidget(lit, 0, 1);
        grid->addWidget(new NxTextIconButton(QBoxLayout::TopToBottom, QStringLiteral("Top"), 70, 4), 1, 0);
        grid->addWidget(new NxTextIconButton(QBoxLayout::BottomToTop, QStringLiteral("Bottom"), 171, 4), 1, 1);
        grid->addWidget(new NxTextIconTextButton(QStringLiteral("L1"), 4, 5, QStringLiteral("On")), 2, 0);
        auto* off = new NxTextIconTextButton(QStringLiteral("L2"), 4, 5, QStringLiteral("Off"));
        off->setEnable(false);
        grid->addWidget(off, 2, 1);
        auto* checked = new NxRadioButton(QStringLiteral("Checked"));
        checked->setChecked(true);
        grid->addWidget(checked, 3, 0);
        auto* focused = new NxRadioButton(NxView::NxIconId(270));
        focused->setFocus(true);
        grid->addWidget(focused, 3, 1);
        grid->addWidget(new NxVerticalLabel(QStringLiteral("Vertical text"), 40, 200), 0, 2, 4, 1);
        screen.show();
        const QImage shot = grab(screen);
        keep(screen, night ? "textbuttons_night.png" : "textbuttons_day.png");
        EXPECT_EQ(shot.size(), QSize(800, 480));
        // The geometry is in screen coordinates because the button is a direct child. The expected
        // colour comes from the theme, as the loop covers both.
        EXPECT_EQ(shot.pixelColor(lit->geometry().center().x(), lit->geometry().top() + 2), colors.getFocus());
    }
}
