#pragma once

#include "nxconfiguration.h"
#include "nxcontextstatemachines.h"
#include "nxfilesystem.h"
#include "nxlocator.h"
#include "nxstoragemanager.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <functional>
#include <sys/stat.h>

namespace NxTest {

// Instrument root with its media, configuration, state machines and a running storage
// manager.
class SystemLogTest : public InstrumentRootTest {
protected:
    void SetUp() override
    {
        for (const char* m : {"/tmp/SD", "/tmp/USB", "/tmp/User_part"})
            m_root.makeDir(m);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USB_KEY, m_root.host("/tmp/USB"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        ::umask(022);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
    }
    void TearDown() override
    {
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    static QByteArray readAll(QString const& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool waitFor(std::function<bool()> const& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 20000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    QString systemLog() const { return m_root.host("/tmp/User_part/Log/System_Events/System.log"); }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
};

} // namespace NxTest
