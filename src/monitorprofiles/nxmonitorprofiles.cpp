// Writes the factory monitoring profiles into the folder named by its one argument:
//   nxmonitorprofiles <folder>
// The build runs it; scripts/run and the test fixtures copy the folder into the instrument's
// "/tmp/Monitor_part".
#include "Monitor/Factory/nxfactoryprofiles.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: nxmonitorprofiles <folder>\n");
        return 2;
    }
    QString error;
    if (!NxMonit::NxFactoryProfiles::writeAll(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "nxmonitorprofiles: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
