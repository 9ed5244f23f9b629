/*
 * Checks that the router passes a command with its value and pointer to the handler registered for
 * it and returns that handler's answer. Handlers from recorder() append to one call list in the
 * fixture, which shows whether a handler ran, in what order and with which arguments.
 */
#include "Context/Services/nxrequestrouter.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <vector>

using namespace NxCtx;

namespace {

struct Call {
    NxControlPanelCommand command;
    int value;
    void* pointer;
};

class NxRequestRouterTest : public ::testing::Test {
protected:
    // The handler captures the fixture, so it must not be called after the fixture is gone.
    NxRequestRouter::Handler recorder(int answer)
    {
        return [this, answer](NxControlPanelCommand command, int value, void* pointer) {
            calls.push_back({command, value, pointer});
            return answer;
        };
    }

    NxTest::InstrumentRoot m_root;
    NxRequestRouter m_router;
    std::vector<Call> calls;
};

TEST_F(NxRequestRouterTest, EachCommandReachesItsHandlerWithItsArguments)
{
    int data = 0;
    m_router.serve(CP_TREND, recorder(SCPI_NO_ERROR));
    m_router.serve(CP_PROFILE, recorder(SCPI_ILLEGAL_PARAMETER));
    // Dispatched in the reverse order of registration and with different answers, so a mix-up of
    // handlers would show.
    EXPECT_EQ(m_router.dispatch(CP_PROFILE, 7, &data), SCPI_ILLEGAL_PARAMETER);
    EXPECT_EQ(m_router.dispatch(CP_TREND, 2, nullptr), SCPI_NO_ERROR);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].command, CP_PROFILE);
    EXPECT_EQ(calls[0].value, 7);
    EXPECT_EQ(calls[0].pointer, &data);
    EXPECT_EQ(calls[1].command, CP_TREND);
}

TEST_F(NxRequestRouterTest, NobodyServesItAnswersNoError)
{
    EXPECT_FALSE(m_router.serves(CP_ENERGY));
    EXPECT_EQ(m_router.dispatch(CP_ENERGY, 1, nullptr), SCPI_NO_ERROR);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NxRequestRouterTest, ALaterHandlerReplacesTheEarlier)
{
    m_router.serve(CP_MONITOR, recorder(SCPI_EXECUTION_ERROR));
    // The answers differ, so the result tells which handler ran, and the single call shows that
    // the first did not.
    m_router.serve(CP_MONITOR, recorder(SCPI_NO_ERROR));
    EXPECT_EQ(m_router.dispatch(CP_MONITOR, 0, nullptr), SCPI_NO_ERROR);
    EXPECT_EQ(calls.size(), 1u);
}

// Calibration, identity and adjustment writes and raw registers need the service mode: without
// its file they never reach their handler.
TEST_F(NxRequestRouterTest, ServiceCommandsNeedTheServiceMode)
{
    m_router.serve(CP_FPGA_REGISTER_BITS, recorder(SCPI_NO_ERROR));
    m_router.serve(CP_ALARM, recorder(SCPI_NO_ERROR));
    EXPECT_EQ(m_router.dispatch(CP_FPGA_REGISTER_BITS, 0, nullptr), SCPI_EXECUTION_ERROR);
    EXPECT_EQ(m_router.dispatch(CP_ALARM, 0, nullptr), SCPI_NO_ERROR);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].command, CP_ALARM);

    // An empty file is enough, and the same router sees it at the next dispatch without a new
    // registration.
    m_root.writeFile("/opt/service-mode", "");
    EXPECT_EQ(m_router.dispatch(CP_FPGA_REGISTER_BITS, 0, nullptr), SCPI_NO_ERROR);
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace
