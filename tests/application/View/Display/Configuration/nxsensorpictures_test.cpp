/*
 * Loads the listed sensor pictures from the Qt resources and checks that each decodes, measures 64
 * by 64, has a pixel with alpha above 128 and equals none of those before it. The pictures are
 * also painted side by side on one sheet, which is saved when NX_VIEW_SHOTS names a directory.
 */
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

namespace NxSensorPicturesTest {

// The current sensors page reads these extension-less paths; Qt's reader finds the ".png".
const char* const tc_c_sensorPictures[] = {"kp",   "kb_clamp", "kt_clamp", "flex", "kd",
                                           "kh70", "adapter",  "kh72",     "kw90"};

TEST(NxSensorPictures, EveryCurrentSensorHasItsOwnDrawnPicture)
{
    // Nine cells of 70 pixels, one per listed name; a tenth name would be painted beyond the right
    // edge, so the width must grow with the list.
    QImage sheet(9 * 70, 70, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QList<QImage> seen;
    int x = 0;
    for (const char* name : tc_c_sensorPictures) {
        const QImage image(QStringLiteral(":/NxApp/images/Sensors/") + QString::fromLatin1(name));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(64, 64)) << name;
        bool inked = false;
        for (int py = 0; py < image.height() && !inked; ++py)
            for (int px = 0; px < image.width() && !inked; ++px)
                inked = qAlpha(image.pixel(px, py)) > 128;
        EXPECT_TRUE(inked) << name << " is drawn";
        EXPECT_FALSE(seen.contains(image)) << name << " differs from the others";
        seen << image;
        painter.drawImage(x + 3, 3, image);
        x += 70;
    }
    painter.end();
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        sheet.save(QString::fromLocal8Bit(dir) + QStringLiteral("/sensor_pictures.png"));
}

} // namespace NxSensorPicturesTest
