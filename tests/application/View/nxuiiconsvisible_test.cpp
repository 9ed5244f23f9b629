// The pictures the screens draw straight on the display's background must stand out from it in
// both themes: the night screen shows several day pictures on black.
#include "View/nxuidaycolors.h"
#include "View/nxuinightcolors.h"
#include "nxviewtestsupport.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace nx_uiiconsvisible_test {

// Opaque pixels with a colour channel far from the background's.
int contrastingPixels(QImage const& image, QColor const& background)
{
    const QRgb b = background.rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int distance = std::max({std::abs(qRed(p) - qRed(b)), std::abs(qGreen(p) - qGreen(b)),
                                           std::abs(qBlue(p) - qBlue(b))});
            n += qAlpha(p) > 128 && distance > 120;
        }
    return n;
}

} // namespace nx_uiiconsvisible_test

// The division verdicts (dashboard badges, warning bar) and the warning signs.
TEST(NxUiIconsVisible, VerdictAndWarningPicturesStandOutOnTheScreenInBothThemes)
{
    initViewImages();
    const NxView::NxUiDayIcons day;
    const NxView::NxUiNightIcons night;
    const NxView::NxUiDayColors dayColours;
    const NxView::NxUiNightColors nightColours;
    for (bool isNight : {false, true}) {
        const NxView::NxUiIcons& icons = isNight ? static_cast<const NxView::NxUiIcons&>(night) : day;
        const QColor background = isNight ? nightColours.getDispBackground() : dayColours.getDispBackground();
        for (NxView::NxIconId id : {149, 121, 267, 268}) {
            const QString path = icons.getIcon(id, NxView::Screen);
            ASSERT_FALSE(path.isEmpty()) << id;
            const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            EXPECT_GT(nx_uiiconsvisible_test::contrastingPixels(image, background), 40)
                << (isNight ? "night " : "day ") << path.toStdString();
        }
    }
}

namespace nx_uiiconsvisible_test {

bool inked(QImage const& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 128;
}

} // namespace nx_uiiconsvisible_test

// The eye of the monitoring keys (outcome screens, record data) is a drawing with its pupil in
// the middle, not the hollow box of a character the font lacks.
TEST(NxUiIconsVisible, TheEyeHasItsPupilInTheMiddle)
{
    initViewImages();
    const NxView::NxUiDayIcons day;
    const NxView::NxUiNightIcons night;
    for (const NxView::NxUiIcons* icons :
         {static_cast<const NxView::NxUiIcons*>(&day), static_cast<const NxView::NxUiIcons*>(&night)}) {
        for (NxView::NxIconId id : {80, 81}) {
            const QImage image = QImage(icons->getIcon(id, NxView::Header)).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull()) << id;
            const int cx = image.width() / 2, cy = image.height() / 2;
            EXPECT_TRUE(nx_uiiconsvisible_test::inked(image, cx, cy)) << id;
            EXPECT_TRUE(nx_uiiconsvisible_test::inked(image, cx - 2, cy + 2)) << id;
        }
    }
}

// The earth sign beside the letter narrows downwards, which the box of a missing character
// does not.
TEST(NxUiIconsVisible, TheEarthSignNarrowsDownwards)
{
    initViewImages();
    const NxView::NxUiDayIcons day;
    const NxView::NxUiNightIcons night;
    const struct {
        const NxView::NxUiIcons* icons;
        NxView::NxIconId id;
        NxView::NxBackgroundType background;
    } cases[] = {{&day, 205, NxView::Screen}, {&day, 261, NxView::Screen}, {&night, 205, NxView::Screen},
                 {&night, 205, NxView::Header}};
    for (auto const& c : cases) {
        const QImage image = QImage(c.icons->getIcon(c.id, c.background)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << c.id;
        // Inked width of each row in the right part of the picture, from the top.
        std::vector<int> widths;
        for (int y = 0; y < image.height(); ++y) {
            int w = 0;
            for (int x = image.width() * 6 / 10; x < image.width(); ++x)
                w += nx_uiiconsvisible_test::inked(image, x, y);
            if (w > 0)
                widths.push_back(w);
        }
        ASSERT_GE(widths.size(), 4u) << c.id;
        EXPECT_GT(*std::max_element(widths.begin(), widths.end()), widths.back() + 2) << c.id;
    }
}

// The warning-bar slots that show 267 or 268 tell a refusal from a wait in both themes.
TEST(NxUiIconsVisible, TheWaitingWarningDiffersFromThePlainOne)
{
    initViewImages();
    const NxView::NxUiDayIcons day;
    const NxView::NxUiNightIcons night;
    for (const NxView::NxUiIcons* icons :
         {static_cast<const NxView::NxUiIcons*>(&day), static_cast<const NxView::NxUiIcons*>(&night)}) {
        const QImage plain = QImage(icons->getIcon(267, NxView::Screen)).convertToFormat(QImage::Format_ARGB32);
        const QImage waiting = QImage(icons->getIcon(268, NxView::Screen)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(plain.isNull());
        ASSERT_FALSE(waiting.isNull());
        ASSERT_EQ(plain.size(), waiting.size());
        // Differ in their drawing, not only in a few edge pixels.
        int differing = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                differing += std::abs(qGray(plain.pixel(x, y)) - qGray(waiting.pixel(x, y))) > 100 &&
                             qAlpha(plain.pixel(x, y)) > 128 && qAlpha(waiting.pixel(x, y)) > 128;
        EXPECT_GT(differing, 10);
    }
}
