#include "nxcontextdevice.h"
#include "nxtestbus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <gtest/gtest.h>

// Without a board manager on the bus every call fails cleanly, and the version
// lines still have all their entries.
TEST(NxContextDevice, CallsFailWithoutBoardManager)
{
    NxTest::PrivateSystemBus bus;
    ASSERT_TRUE(bus.isRunning());
    ASSERT_TRUE(QDBusConnection::systemBus().isConnected());
    QMap<QString, QVariant> map;
    EXPECT_FALSE(NxCtx::NxContextDevice::GetEepromIdentity(map));
    EXPECT_TRUE(map.isEmpty());
    const auto versions = NxCtx::NxContextDevice::GetVersions();
    ASSERT_EQ(versions.size(), 19u);
    EXPECT_FALSE(versions.at(6).isEmpty());
}

namespace {
// A board manager's identity answer, on the same private bus.
class IdentityService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.Version")
public:
    QString model;

public slots:
    QVariantMap getEepromInstrument() { return QVariantMap{{QStringLiteral("Model"), model}}; }
};
} // namespace

// The model is asked until a read succeeds, then kept.
TEST(NxContextDevice, ModelIsReadAsHexadecimalThenKept)
{
    NxTest::PrivateSystemBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection connection = QDBusConnection::systemBus();
    ASSERT_TRUE(connection.isConnected());
    EXPECT_EQ(NxCtx::NxContextDevice::GetModel(), 0);

    IdentityService service;
    service.model = QStringLiteral("6103");
    ASSERT_TRUE(connection.registerObject(QLatin1String(NxCtx::BOARD_MANAGER_DEVICE_OBJECT), &service,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService(QLatin1String(NxCtx::BOARD_MANAGER_SERVICE)))
        << connection.lastError().message().toStdString();
    EXPECT_EQ(NxCtx::NxContextDevice::GetModel(), 0x6103);
    service.model = QStringLiteral("6107");
    EXPECT_EQ(NxCtx::NxContextDevice::GetModel(), 0x6103);
    connection.unregisterService(QLatin1String(NxCtx::BOARD_MANAGER_SERVICE));
    connection.unregisterObject(QLatin1String(NxCtx::BOARD_MANAGER_DEVICE_OBJECT));
}

#include "nxcontextdevice_test.moc"
