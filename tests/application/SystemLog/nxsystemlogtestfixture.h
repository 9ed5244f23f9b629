#pragma once

#include "../WriterReaderStorage/nxstoragetestfixture.h"
#include "Configuration/nxconfiguration.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "SystemLog/nxsystemloglib.h"
#include "SystemLog/nxsystemlogmanager.h"
#include "SystemLog/nxsystemlogthread.h"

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

    // The core's start: manager in the GUI thread, then moved into the log thread.
    void startLog()
    {
        m_logManager = new NxSystemLog::NxSystemLogManager(nullptr, nullptr, nullptr);
        NxSystemLog::setSystemLogManager(m_logManager);
        m_logThread = new NxSystemLog::NxSystemLogThread(nullptr);
        m_logThread->setObjectName(QStringLiteral("nxSystemLogThread"));
        m_logManager->moveToThread(m_logThread);
        g_semSyncLog.acquire();
    }
    // The core's stop: both writers flush and close, then the thread ends.
    void stopLog()
    {
        NxSystemLog::NxSystemLogManager* manager = m_logManager;
        QThread* thread = m_logThread;
        QMetaObject::invokeMethod(
            manager, [manager, thread] { manager->quitLog(thread); }, Qt::QueuedConnection);
        ASSERT_TRUE(m_logThread->wait(30000));
        delete m_logThread;
        m_logThread = nullptr;
        EXPECT_EQ(NxSystemLog::systemLogManager(), nullptr) << "the manager is gone and says so";
    }
    NxSystemLog::NxSystemLogManager* m_logManager = nullptr;
    NxSystemLog::NxSystemLogThread* m_logThread = nullptr;
};

} // namespace NxTest
