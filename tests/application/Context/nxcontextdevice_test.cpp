#include "nxcontextdevice.h"
#include "nxtestbus.h"

#include <QDBusConnection>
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
