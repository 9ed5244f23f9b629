#include "View/Status/nxstatusline.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxenterresetbutton.h"
#include "View/Widget/nxfastleftbutton.h"
#include "View/Widget/nxfastrightbutton.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxupbutton.h"
#include "View/nxmenu.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <set>

using namespace NxView::NxWidget;

namespace {

class NxButtonsTest : public NxViewTest::NxThemeFixture {};

// A text whose width at 15 pt lies just above or below the limit.
int nxButtonsWidthAt(int points, const QString& text)
{
    QFont f = QApplication::font();
    f.setPointSize(points);
    return QFontMetrics(f).horizontalAdvance(text);
}

std::set<std::pair<int, int>> nxButtonsShape(NxDirectionButton& b)
{
    b.setHighlight(true);
    const QImage img = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (img.pixelColor(x, y) == NxView::YELLOW)
                pixels.insert({x, y});
    return pixels;
}

} // namespace

TEST_F(NxButtonsTest, TextButtonFontFollowsItsWidthAtFifteenPoints)
{
    const QString text = QStringLiteral("Measurement");
    const int at15 = nxButtonsWidthAt(15, text);
    const int at13 = nxButtonsWidthAt(13, text);
    ASSERT_LT(at13, at15);
    struct Case {
        int width;
        int points;
    };
    for (const Case c : {Case{at15, 15}, Case{at15 - 1, 13}, Case{at13, 13}, Case{at13 - 1, 13}, Case{at15 + 20, 15}}) {
        NxButton b(text, short(c.width), nullptr);
        EXPECT_EQ(b.font().pointSize(), c.points) << c.width;
    }
}

TEST_F(NxButtonsTest, InvalidButtonIsRedAndSilent)
{
    NxButton b(QStringLiteral("MMMM"), 200, nullptr);
    b.resize(120, 40);
    QSignalSpy pressed(&b, &NxButton::pressed);
    QTest::mouseClick(&b, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 0);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    const auto hasColour = [&b](const QColor& c) {
        const QImage img = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    };
    EXPECT_FALSE(hasColour(NxView::RED));
    b.setValid(false);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(hasColour(NxView::RED));
    b.setValid(true);
    b.setHighlight(true, false);
    EXPECT_TRUE(hasColour(NxView::YELLOW));
}

TEST_F(NxButtonsTest, IconButtonBackgrounds)
{
    NxIconButton b(4, NxView::Header, nullptr);
    EXPECT_EQ(b.size(), QSize(64, 40));
    EXPECT_EQ(b.grab().toImage().pixelColor(32, 3), NxView::GREY);
    b.setHighlight(true, false);
    EXPECT_EQ(b.grab().toImage().pixelColor(32, 3), NxView::YELLOW);
    b.setHighlight(true, true);
    EXPECT_EQ(b.grab().toImage().pixelColor(32, 3), NxView::RED);
    NxResetButton r(nullptr);
    EXPECT_EQ(r.size(), QSize(100, 40));
    r.setPhotoViewerMode(true);
    EXPECT_EQ(r.grab().toImage().pixelColor(50, 3), NxView::ORANGE_LIGHT);
}

TEST_F(NxButtonsTest, ArrowShapesAreTurnsOfOneFigure)
{
    NxUpButton up(nullptr);
    NxDownButton down(nullptr);
    NxLeftButton left(nullptr);
    NxRightButton right(nullptr);
    NxFastLeftButton fastLeft(nullptr);
    NxFastRightButton fastRight(nullptr);
    const auto u = nxButtonsShape(up);
    std::set<std::pair<int, int>> mirrored, transposed, rightOfLeft;
    for (const auto& p : u) {
        mirrored.insert({p.first, 39 - p.second});
        transposed.insert({p.second, p.first});
        rightOfLeft.insert({39 - p.second, p.first});
    }
    // The image covers part of the shape: compare outside the central images.
    const auto outline = [](const std::set<std::pair<int, int>>& s) {
        std::set<std::pair<int, int>> out;
        for (const auto& p : s)
            if (p.first < 8 || p.first > 31 || p.second < 8 || p.second > 31)
                out.insert(p);
        return out;
    };
    EXPECT_EQ(outline(nxButtonsShape(down)), outline(mirrored));
    EXPECT_EQ(outline(nxButtonsShape(left)), outline(transposed));
    EXPECT_EQ(outline(nxButtonsShape(right)), outline(rightOfLeft));
    // The two fast images span the width: compare above and below them.
    const auto rows = [](const std::set<std::pair<int, int>>& s) {
        std::set<std::pair<int, int>> out;
        for (const auto& p : s)
            if (p.second < 10 || p.second > 29)
                out.insert(p);
        return out;
    };
    EXPECT_EQ(rows(nxButtonsShape(fastLeft)), rows(transposed));
    EXPECT_EQ(rows(nxButtonsShape(fastRight)), rows(rightOfLeft));
    EXPECT_GT(u.size(), 800u);
    EXPECT_LE(u.size(), 952u);
    // The outer ring stays empty and the colour follows the highlight.
    EXPECT_EQ(u.count({0, 30}), 0u);
    EXPECT_EQ(u.count({1, 30}), 1u);
    up.setHighlight(false);
    EXPECT_EQ(up.grab().toImage().pixelColor(1, 30), NxView::GREY);
    EXPECT_EQ(up.size(), QSize(40, 40));
}

// The shell pieces on an 800 x 480 screen, day and night; NX_VIEW_SHOTS names a folder to keep them.
TEST_F(NxButtonsTest, ShellScreenDayAndNight)
{
    for (const bool night : {false, true}) {
        setNight(night);
        QWidget screen;
        screen.setFixedSize(800, 480);
        screen.setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                 .arg(Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground().name(),
                                      Nx::NxLocator<NxView::NxUiColors>::get().getDispText().name()));
        auto* layout = new QVBoxLayout(&screen);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* status = new NxView::NxStatus::NxStatusLine(nullptr);
        layout->addSpacing(40);
        layout->addWidget(status);
        auto* row = new QHBoxLayout;
        row->addWidget(new NxButton(QStringLiteral("Text button"), 150, nullptr));
        auto* lit = new NxButton(QStringLiteral("Highlighted"), 150, nullptr);
        lit->setHighlight(true, false);
        row->addWidget(lit);
        auto* invalid = new NxButton(QStringLiteral("Invalid"), 150, nullptr);
        invalid->setValid(false);
        row->addWidget(invalid);
        row->addWidget(new NxIconButton(267, NxView::Header, nullptr));
        row->addWidget(new NxEnterResetButton(nullptr));
        row->addWidget(new NxResetButton(nullptr));
        layout->addLayout(row);
        auto* arrows = new QHBoxLayout;
        arrows->addWidget(new NxUpButton(nullptr));
        arrows->addWidget(new NxDownButton(nullptr));
        auto* left = new NxLeftButton(nullptr);
        left->setHighlight(true);
        arrows->addWidget(left);
        arrows->addWidget(new NxRightButton(nullptr));
        arrows->addWidget(new NxFastLeftButton(nullptr));
        arrows->addWidget(new NxFastRightButton(nullptr));
        arrows->addStretch();
        layout->addLayout(arrows);
        layout->addStretch();
        auto* menu = new NxView::NxMTab::NxMenu(nullptr);
        menu->setButtonIcon(0, 108);
        menu->setButtonIcon(1, 4);
        menu->setButtonHighlighting(1, true);
        menu->setButtonText(2, QStringLiteral("Text"));
        menu->setButtonIcon(3, 285);
        menu->setButtonDisabled(3, true);
        menu->setButtonVisible(4, false);
        menu->setButtonIcon(5, 166);
        menu->setPhotoViewerMode(6);
        menu->setButtonIcon(6, 199);
        menu->setButtonIcon(7, 18);
        layout->addWidget(menu);
        screen.show();
        const QImage shot = grab(screen);
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + (night ? "/shell_night.png" : "/shell_day.png"));
        const QColor background = night ? NxView::BLACK : NxView::WHITE;
        EXPECT_EQ(shot.pixelColor(400, 20), background);
        EXPECT_EQ(shot.pixelColor(4 + 99 + 10, 480 - 41 + 30), night ? NxView::BLUE_LIGHT : NxView::YELLOW);
        EXPECT_EQ(shot.pixelColor(4 + 99 * 4 + 49, 480 - 41 + 30), background);
    }
}
