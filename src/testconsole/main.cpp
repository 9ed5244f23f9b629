#include <QCoreApplication>
#include <cstdio>

// Factory test console: exercises each board device.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("NxAppTest\n");
    return 0;
}
