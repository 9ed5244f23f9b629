// Contact sheets of the interface images, for looking at them all at once: every listed image
// at its own size and at twice its size, on the backgrounds it is shown on (the day screen's
// white, the grey of the header and soft keys, the night screen's black).
// Build and run from the repository root:
//   g++ -std=c++17 -fPIC resources/images/tools/nxiconsheet.cpp resources/images/tools/draw/*.cpp \
//       -Iresources/images/tools/draw $(pkg-config --cflags --libs Qt5Gui Qt5Svg) -o /tmp/nxiconsheet
//   QT_QPA_PLATFORM=offscreen /tmp/nxiconsheet resources/images /tmp/sheets
#include "nxicondraw.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QStringList paths = NxIconDraw::listedPaths(QString::fromLocal8Bit(argv[1]));
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(outDir);
    struct Sheet {
        const char* name;
        const char* folder;
        QColor background;
    };
    const Sheet sheets[] = {{"day-screen", "Black", QColor(255, 255, 255)},
                            {"day-keys", "Black", QColor(200, 200, 200)},
                            {"night-screen", "White", QColor(0, 0, 0)},
                            {"red-and-sensors", "", QColor(255, 255, 255)}};
    const int cellW = 150, cellH = 130, columns = 12;
    for (const Sheet& s : sheets) {
        QStringList mine;
        for (const QString& path : paths) {
            const QString folder = path.section('/', 0, 0);
            if (s.folder[0] ? folder == s.folder : (folder == "Red" || folder == "Sensors"))
                mine << path;
        }
        // Pages of eight rows, small enough to look at.
        const int perPage = columns * 8;
        for (int first = 0; first < mine.size(); first += perPage) {
        const int count = qMin(perPage, int(mine.size()) - first);
        const int rows = (count + columns - 1) / columns;
        QImage sheet(columns * cellW, rows * cellH, QImage::Format_ARGB32);
        sheet.fill(s.background);
        QPainter p(&sheet);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(10);
        p.setFont(f);
        for (int k = 0; k < count; ++k) {
            const QImage img = NxIconDraw::render(mine[first + k]);
            const QPoint cell((k % columns) * cellW, (k / columns) * cellH);
            p.drawImage(cell + QPoint(6, 8), img);
            p.drawImage(QRect(cell + QPoint(6 + img.width() + 8, 8), img.size() * 2), img);
            p.setPen(s.background.lightness() > 128 ? Qt::black : Qt::white);
            QString label = mine[first + k];
            label.remove("icon_");
            p.drawText(QRect(cell.x() + 2, cell.y() + cellH - 26, cellW - 4, 24), Qt::AlignCenter | Qt::TextWordWrap,
                       label);
        }
        p.end();
        sheet.save(QStringLiteral("%1/%2-%3.png").arg(outDir, s.name).arg(first / perPage + 1));
        }
    }
    return 0;
}
