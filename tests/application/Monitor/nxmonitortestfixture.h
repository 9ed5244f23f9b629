#pragma once

#include "../SystemLog/nxsystemlogtestfixture.h"
#include "nxtestsystemlog.h"

namespace NxTest {

// The system-log fixture with the lines posted to the system log taken as they come.
class MonitorLogTest : public SystemLogTest {
protected:
    void SetUp() override
    {
        SystemLogTest::SetUp();
        m_system = std::make_unique<SystemLogLines>();
    }
    void TearDown() override
    {
        m_system.reset();
        SystemLogTest::TearDown();
    }
    // The system-log lines so far, without their time stamps.
    std::vector<std::string> const& systemLines()
    {
        QCoreApplication::processEvents();
        return m_system->lines;
    }

    std::unique_ptr<SystemLogLines> m_system;
};

} // namespace NxTest
