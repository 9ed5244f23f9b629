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
