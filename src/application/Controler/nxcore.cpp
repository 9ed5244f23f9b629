#include "nxcore.h"

#include "nxlocator.h"
#include "nxlog.h"
#include "nxmainwindow.h"
#include "nxpowerman.h"
#include "nxstoragemanager.h"
#include "nxstoragemanagerthread.h"
#include "nxsystemloglib.h"
#include "nxsystemlogmanager.h"
#include "nxsystemlogthread.h"

#include <QApplication>

namespace NxControler {

namespace {
const auto logger = NX_LOGGER("NxCore");
}

NxCore::NxCore(NxErrorStart error, QObject* parent) : QObject(parent), m_error(error) {}

NxCore::~NxCore()
{
    shutdown();
}

bool NxCore::initialize(QApplication&)
{
    startStorage();
    startSystemLog();
    return true;
}

void NxCore::startSystemLog()
{
    auto* manager = new NxSystemLog::NxSystemLogManager(nullptr, this, nullptr);
    NxSystemLog::setSystemLogManager(manager);
    m_systemLogThread = new NxSystemLog::NxSystemLogThread(nullptr);
    m_systemLogThread->setObjectName(QStringLiteral("nxSystemLogThread"));
    manager->moveToThread(m_systemLogThread);
    connect(this, &NxCore::quitLogs, manager, &NxSystemLog::NxSystemLogManager::quitLog);
    g_semSyncLog.acquire();
}

// The writers flush and close their files; the manager goes with the thread.
void NxCore::stopSystemLog()
{
    if (!m_systemLogThread || !NxSystemLog::systemLogManager())
        return;
    emit quitLogs(m_systemLogThread);
    m_systemLogThread->wait();
    delete m_systemLogThread;
    m_systemLogThread = nullptr;
}

void NxCore::startStorage()
{
    using NxWriterReaderStorage::NxStorageManager;
    m_storageThread = NxStorageManager::start();
    connect(this, &NxCore::newWaitAskStorage, &Nx::NxLocator<NxStorageManager>::get(),
            &NxStorageManager::askWaitEndStorage);
}

// Every request queued so far is run or refused before the manager thread ends.
void NxCore::stopStorage()
{
    if (!m_storageThread)
        return;
    emit newWaitAskStorage();
    g_semSyncStorage.acquire();
    m_storageThread->quit();
    m_storageThread->wait();
    delete m_storageThread;
    m_storageThread = nullptr;
}

NxView::NxMainWindow* NxCore::buildUI()
{
    m_mainWindow = new NxView::NxMainWindow();
    m_mainWindow->show();
    return m_mainWindow;
}

void NxCore::start()
{
    NX_INFO(logger, "started, start-up error {}", int(m_error));
}

void NxCore::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    delete m_mainWindow;
    m_mainWindow = nullptr;
    stopSystemLog();
    stopStorage();
    NxPowerman().shutdown();
}

} // namespace NxControler
