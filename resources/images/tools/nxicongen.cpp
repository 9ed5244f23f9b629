// Draws the interface images named in nxiconpaths.txt and writes their resource file.
// Build and run from the repository root:
//   g++ -std=c++17 -fPIC resources/images/tools/nxicongen.cpp resources/images/tools/draw/*.cpp \
//       -Iresources/images/tools/draw $(pkg-config --cflags --libs Qt5Gui Qt5Svg) -o /tmp/nxicongen
//   QT_QPA_PLATFORM=offscreen /tmp/nxicongen resources/images src/application/View/nxuiimages.qrc
#include "nxicondraw.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

// Exits with 2 when an argument is missing, and with 1 when the list is empty, an image has no
// drawing or an image file cannot be saved.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QStringList paths = NxIconDraw::listedPaths(root);
    if (paths.isEmpty())
        return 1;
    // Opened only after the list is known to hold something, because Truncate empties the previous
    // resource file at once.
    QFile qrc(QString::fromLocal8Bit(argv[2]));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/NxApp/images\">\n";
    for (const QString& path : paths) {
        const QImage img = NxIconDraw::render(path);
        if (img.isNull()) {
            std::fprintf(stderr, "nxicongen: no drawing for %s\n", qPrintable(path));
            return 1;
        }
        const QString file = root + "/" + path + ".png";
        // QImage::save creates no directories, so the folder part of the path has to exist first.
        QDir().mkpath(QFileInfo(file).path());
        if (!img.save(file, "PNG"))
            return 1;
        // A relative file entry is resolved from the .qrc file's own directory, so the three "../"
        // fit an output three levels below the repository root, such as src/application/View. The
        // alias hides them: path "Black/x" is loaded as ":/NxApp/images/Black/x.png".
        out << "    <file alias=\"" << path << ".png\">../../../resources/images/" << path << ".png</file>\n";
        if (NxIconDraw::isScalable(path)) {
            QFile svg(root + "/" + path + ".svg");
            const QByteArray drawn = NxIconDraw::renderSvg(path);
            // A short write counts as a failure too, hence the size comparison.
            if (drawn.isEmpty() || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                svg.write(drawn) != drawn.size())
                return 1;
            out << "    <file alias=\"" << path << ".svg\">../../../resources/images/" << path << ".svg</file>\n";
        }
    }
    out << "  </qresource>\n</RCC>\n";
    return 0;
}
