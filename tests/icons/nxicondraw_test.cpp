// The interface images come from the generator's drawings: every name the resource file lists
// has a drawing of its own that stays a picture when its letters and figures are left out, in
// the day set (black ink) and the night set (white ink), and the images in the tree are the
// generator's current output.
#include "nxicondraw.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace nx_icondraw_test {

const QString tc_c_imagesRoot = QStringLiteral(NX_SOURCE_DIR "/resources/images");

QStringList listedImages()
{
    QStringList images;
    for (const QString& path : NxIconDraw::listedPaths(tc_c_imagesRoot))
        if (!path.startsWith("Sensors/"))
            images << path;
    return images;
}

int inked(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

// The same picture in the other colour set: Black/... and White/... differ only in their ink.
QString inSet(const QString& path, const QString& set)
{
    return set + path.mid(path.indexOf('/'));
}

} // namespace nx_icondraw_test

using namespace nx_icondraw_test;

TEST(NxIconDraw, TheListHoldsEveryImageOfTheResourceFile)
{
    const QStringList paths = NxIconDraw::listedPaths(tc_c_imagesRoot);
    ASSERT_GT(paths.size(), 400);
    QFile qrc(QStringLiteral(NX_SOURCE_DIR "/src/application/View/nxuiimages.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(qrc.readAll());
    QSet<QString> aliases;
    const QRegularExpression alias(QStringLiteral("alias=\"([^\"]+)\\.png\""));
    for (auto it = alias.globalMatch(text); it.hasNext();)
        aliases.insert(it.next().captured(1));
    EXPECT_EQ(aliases, QSet<QString>(paths.begin(), paths.end()));
}

// A name only a text label could stand for has no drawer: the generator then refuses it.
TEST(NxIconDraw, EveryListedNameHasADrawing)
{
    for (const QString& path : listedImages()) {
        const QString base = path.section('/', -1);
        EXPECT_NE(NxIconDraw::drawerOf(base), nullptr) << path.toStdString();
    }
    EXPECT_EQ(NxIconDraw::drawerOf(QStringLiteral("icon_no_such_picture")), nullptr);
    EXPECT_TRUE(NxIconDraw::render(QStringLiteral("Black/icon_no_such_picture")).isNull());
}

// Drawn without its letters and figures (a day number, a key's characters, a quantity's
// symbol), every picture keeps most of its ink: none is a text label with a frame.
TEST(NxIconDraw, EveryImageIsAPictureWithoutItsLettersInBothColourSets)
{
    for (const QString& listed : listedImages()) {
        for (const QString& set : {QStringLiteral("Black"), QStringLiteral("White")}) {
            const QString path = listed.startsWith("Red/") ? listed : inSet(listed, set);
            const QImage whole = NxIconDraw::render(path);
            const QImage bare = NxIconDraw::render(path, false);
            ASSERT_FALSE(whole.isNull()) << path.toStdString();
            const int area = whole.width() * whole.height();
            const int all = inked(whole), drawn = inked(bare);
            // Not blank: a stroke or two at least across the picture.
            EXPECT_GE(all, area / 16) << path.toStdString();
            EXPECT_GE(drawn, area / 20) << path.toStdString() << " is mostly letters";
            EXPECT_GE(drawn * 2, all) << path.toStdString() << " is mostly letters";
        }
    }
}

// The night set is the day's pictures in white: the same shapes, other ink.
TEST(NxIconDraw, NightImagesAreTheDayPicturesInWhite)
{
    for (const QString& listed : listedImages()) {
        if (!listed.startsWith("White/"))
            continue;
        const QImage night = NxIconDraw::render(listed);
        const QImage day = NxIconDraw::render(inSet(listed, "Black"));
        // The home tiles are drawn larger than their day namesakes.
        if (night.size() != day.size())
            continue;
        int sameShape = 0, whiteInk = 0, dark = 0;
        for (int y = 0; y < night.height(); ++y)
            for (int x = 0; x < night.width(); ++x) {
                const QRgb n = night.pixel(x, y), d = day.pixel(x, y);
                sameShape += qAlpha(n) == qAlpha(d);
                if (qAlpha(n) > 128 && qRed(n) == qGreen(n) && qGreen(n) == qBlue(n)) {
                    whiteInk += qRed(n) > 100;
                    dark += qRed(n) < 100;
                }
            }
        EXPECT_EQ(sameShape, night.width() * night.height()) << listed.toStdString();
        // Grey ink for the disabled ones; never black on the night screen, but for the warning
        // sign's dark mark on its amber ground.
        if (!listed.contains("warning")) {
            EXPECT_EQ(dark, 0) << listed.toStdString();
        }
        if (NxIconDraw::inkOf(listed).saturation() == 0) {
            EXPECT_GT(whiteInk, 0) << listed.toStdString();
        }
    }
}

// Two names of different meaning do not come out as one picture: the calendar's days, the pages,
// the profiles and the quantities each show their own.
TEST(NxIconDraw, DifferentNamesDrawDifferentPictures)
{
    // Names that stand for one thing on different screens.
    const QList<QSet<QString>> sameThing{{"icon_inside", "memoire_interne"},
                                         {"icon_photo_taken", "icon_photo_blink"},
                                         {"icon_big_u", "icon_u"},
                                         {"icon_big_v", "icon_v"},
                                         {"icon_backspace", "icon_kbBackspace"},
                                         {"icon_trend_next", "icon_page_next"},
                                         {"icon_trend_previous", "icon_page_prev"},
                                         {"icon_start", "icon_start_mini"},
                                         {"icon_pause", "icon_pause_mini"},
                                         {"icon_v_ground", "icon_v_terre"},
                                         {"icon_gsm", "icon_gsm_level4"}};
    QHash<QByteArray, QString> seen;
    for (const QString& path : listedImages()) {
        if (!path.startsWith("Black/") || path.contains("800x600"))
            continue;
        const QImage image = NxIconDraw::render(path);
        const QByteArray key =
            QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())) +
            QByteArray::number(image.width());
        const QString base = path.section('/', -1);
        const auto it = seen.constFind(key);
        if (it != seen.constEnd()) {
            const QString other = it.value();
            const bool alias = std::any_of(sameThing.begin(), sameThing.end(), [&](const QSet<QString>& s) {
                return s.contains(base) && s.contains(other);
            });
            EXPECT_TRUE(alias) << base.toStdString() << " draws as " << other.toStdString();
        } else {
            seen.insert(key, base);
        }
    }
}

// The images in the tree are what the generator draws today (run it after changing a drawing).
TEST(NxIconDraw, TheImagesInTheTreeAreTheGeneratorsOutput)
{
    for (const QString& path : NxIconDraw::listedPaths(tc_c_imagesRoot)) {
        const QImage stored = QImage(tc_c_imagesRoot + "/" + path + ".png").convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(stored.isNull()) << path.toStdString();
        const QImage drawn = NxIconDraw::render(path);
        ASSERT_EQ(stored.size(), drawn.size()) << path.toStdString();
        // Glyphs may be rasterised a shade apart by another font build: a few pixels may differ.
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += std::abs(qAlpha(stored.pixel(x, y)) - qAlpha(drawn.pixel(x, y))) > 64;
        EXPECT_LE(differing, drawn.width() * drawn.height() / 50) << path.toStdString();
    }
}

// The pictures a screen shows at any size come as drawings too, listed in the resource file:
// drawn at their own size they are the generator's images.
TEST(NxIconDraw, ScalablePicturesComeAsTheirDrawings)
{
    QFile qrc(QStringLiteral(NX_SOURCE_DIR "/src/application/View/nxuiimages.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(qrc.readAll());
    int scalable = 0;
    for (const QString& path : NxIconDraw::listedPaths(tc_c_imagesRoot)) {
        if (!NxIconDraw::isScalable(path))
            continue;
        ++scalable;
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("alias=\"%1.svg\"").arg(path)));
        QSvgRenderer stored(tc_c_imagesRoot + "/" + path + ".svg");
        ASSERT_TRUE(stored.isValid());
        const QImage drawn = NxIconDraw::render(path);
        ASSERT_EQ(stored.viewBox().size(), drawn.size());
        QImage shown(drawn.size(), QImage::Format_ARGB32);
        shown.fill(Qt::transparent);
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::Antialiasing);
        stored.render(&painter);
        painter.end();
        // As the images in the tree: a few pixels may be rasterised a shade apart.
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += std::abs(qAlpha(shown.pixel(x, y)) - qAlpha(drawn.pixel(x, y))) > 64;
        EXPECT_LE(differing, drawn.width() * drawn.height() / 50);
    }
    // The monitoring dashboard's ten pictograms, in both colour sets.
    EXPECT_EQ(scalable, 20);
}

// The generator draws the same bytes every time.
TEST(NxIconDraw, DrawingIsReproducible)
{
    for (const QString& path : {QStringLiteral("Black/icon_calendar3"), QStringLiteral("White/icon_inrush"),
                                QStringLiteral("White/New/800x600/icon_dip"), QStringLiteral("Black/icon_timesync_gps_lock")})
        EXPECT_EQ(NxIconDraw::render(path), NxIconDraw::render(path)) << path.toStdString();
}

// The home tiles' pictures also stand in the 32-pixel-high icon slot of a text key (the night
// set-up menu shows White/icon_alarm there), which shows the middle rows only: they are whole
// in those rows.
TEST(NxIconDraw, TilePicturesAreWholeInAThirtyTwoPixelSlot)
{
    int tiles = 0;
    for (const QString& path : listedImages()) {
        if (!NxIconDraw::isTile(path))
            continue;
        ++tiles;
        const QImage image = NxIconDraw::render(path);
        ASSERT_EQ(image.size(), QSize(48, 48)) << path.toStdString();
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                outside += (y < 8 || y >= 40) && qAlpha(image.pixel(x, y)) > 32;
        EXPECT_EQ(outside, 0) << path.toStdString();
    }
    EXPECT_EQ(tiles, 14);
}
