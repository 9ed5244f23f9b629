#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Every test runs inside a Qt application on the offscreen platform.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A remote-control server or discovery responder started by a test listens on loopback, on
    // any free port.
    if (!qEnvironmentVariableIsSet("NX_SCPI_PORT"))
        qputenv("NX_SCPI_PORT", "0");
    if (!qEnvironmentVariableIsSet("NX_SCPI_ADDRESS"))
        qputenv("NX_SCPI_ADDRESS", "127.0.0.1");
    if (!qEnvironmentVariableIsSet("NX_DISCOVERY_PORT"))
        qputenv("NX_DISCOVERY_PORT", "0");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are looked for while the application still holds what Qt keeps to the end.
    __lsan_do_leak_check();
#endif
    return result;
}
