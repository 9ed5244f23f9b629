/*
 * Drives the relay connect, disconnect and send calls against a real context and checks their
 * return codes, the connection state left behind and the warning raised.
 */
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxhrxserver.h"
#include "nxtestroot.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Until the relay transport exists, a connection fails at once and no mail is taken.
TEST(NxHrxRelay, ConnectionFailsAndMailIsRefused)
{
    NxTest::InstrumentRoot root;
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    {
        NxCtx::NxContextConfiguration configuration(nullptr);
        // Starting from connecting proves that the failed state checked below was set by the call
        // and was not there before.
        configuration.setHrxConnectionState(NxCtx::HRX_CONNECTING);
        // Attached after the state change, so the count of one covers only what follows.
        QSignalSpy warnings(&configuration, &NxCtx::NxContext::newWarnings);
        EXPECT_EQ(NxControlPanel::connectToHrxServer(&configuration), -1);
        EXPECT_EQ(configuration.hrxConnectionState(), NxCtx::HRX_CONNECTION_FAILED);
        EXPECT_EQ(warnings.size(), 1) << "the page hears of it";
        // Disconnecting after a failure must leave the failed state in place.
        NxControlPanel::disconnectHrxServer();
        EXPECT_EQ(configuration.hrxConnectionState(), NxCtx::HRX_CONNECTION_FAILED);
    }
    // Without a context there is no state to update, yet the result is still -1.
    EXPECT_EQ(NxControlPanel::connectToHrxServer(nullptr), -1);
    EXPECT_EQ(NxControlPanel::NxHrxSendMessage::sendEmail(QStringLiteral("Test email from KX"),
                                                          QStringLiteral("Test OK"), QStringLiteral("ops@example.com")),
              -1);
    // The inner block has already destroyed the context, so it is gone before the configuration is
    // replaced by null.
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

} // namespace
