#pragma once

#include "../WriterReaderStorage/nxstoragetestfixture.h"
#include "Configuration/nxconfiguration.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxTest {

// The storage fixture plus the configuration and the state machines the logs read.
class SystemLogTest : public StorageTest {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        StorageTest::SetUp();
    }
    void TearDown() override
    {
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    QString systemLog() const { return m_root.host("/tmp/User_part/Log/System_Events/System.log"); }
};

} // namespace NxTest
