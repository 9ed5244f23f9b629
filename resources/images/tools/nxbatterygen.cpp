// Draws the charging window's battery pictures and writes their resource file.
// Build and run from the repository root:
//   g++ -std=c++17 -fPIC resources/images/tools/nxbatterygen.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/nxbatterygen
//   QT_QPA_PLATFORM=offscreen /tmp/nxbatterygen resources/images src/application/View/nxbatteryimages.qrc
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

// A battery on its side: body, terminal, one green bar per level (five bars), "?" when unknown.
QImage batteryImage(int level)
{
    QImage image(305, 205, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(20, 35, 245, 135);
    p.setPen(QPen(Qt::white, 8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(269, 75, 20, 55), 5, 5);
    if (level < 0) {
        p.setPen(Qt::white);
        QFont font;
        font.setPixelSize(100);
        font.setBold(true);
        p.setFont(font);
        p.drawText(body, Qt::AlignCenter, QStringLiteral("?"));
        return image;
    }
    const QColor fill = level <= 1 ? QColor(230, 40, 40) : QColor(40, 200, 60);
    p.setBrush(fill);
    for (int bar = 0; bar < level; ++bar)
        p.drawRect(QRectF(36 + bar * 44, 51, 36, 103));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(root + "/BatNx");
    QFile qrc(QString::fromLocal8Bit(argv[2]));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/NxApp/images\">\n";
    const QString rel = QDir(QFileInfo(qrc).absolutePath()).relativeFilePath(QDir(root).absolutePath());
    for (int level = -1; level <= 5; ++level) {
        const QString name = level < 0 ? QStringLiteral("batnx-unknowned") : QStringLiteral("batnx-%1").arg(level);
        if (!batteryImage(level).save(root + "/BatNx/" + name + ".png"))
            return 1;
        out << "    <file alias=\"BatNx/" << name << "\">" << rel << "/BatNx/" << name << ".png</file>\n";
    }
    out << "  </qresource>\n</RCC>\n";
    return 0;
}
