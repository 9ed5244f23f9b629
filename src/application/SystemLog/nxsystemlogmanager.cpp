#include "SystemLog/nxsystemlogmanager.h"

#include "Common/nxeventlog.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "SystemLog/nxsystemlogconstants.h"
#include "SystemLog/nxsystemloglib.h"
#include "SystemLog/nxwriterlogcond.h"
#include "SystemLog/nxwriterlogrotate.h"

#include <QThread>

namespace NxSystemLog {

NxSystemLogManager::NxSystemLogManager(QObject* contextManager, QObject* core, QObject* parent)
    : QObject(parent), m_contextManager(contextManager), m_core(core), m_logger(NX_LOGGER("NxSystemLogManager"))
{
    creatLogger();
}

NxSystemLogManager::~NxSystemLogManager()
{
    // Lines logged from now on are dropped.
    if (systemLogManager() == this)
        setSystemLogManager(nullptr);
    // The writers still here go with this object: they must not call back into it.
    for (QObject* child : children())
        disconnect(child, nullptr, this, nullptr);
}

void NxSystemLogManager::creatLogger()
{
    // The configuration released before the conditional writer takes the state machines,
    // which go first.
    QString model;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        model = QString::number(conf->ssi(false)->instrumentModel(), 16);
    }
    m_cond = new NxWriterLogCond(m_contextManager, model, this);
    addChild(m_cond);
    m_rotate =
        new NxWriterLogRotate(m_contextManager, NxFileSystem::USER_PART, QString::fromLatin1(fileNameEmpty), this);
    addChild(m_rotate);
}

void NxSystemLogManager::addChild(QObject* child)
{
    ++m_children;
    connect(child, &QObject::destroyed, this, &NxSystemLogManager::destroyedChild);
}

void NxSystemLogManager::destroyedChild(QObject* child)
{
    if (child == m_cond)
        m_cond = nullptr;
    if (child == m_rotate)
        m_rotate = nullptr;
    if (--m_children == 0 && m_thread)
        m_thread->quit();
}

bool NxSystemLogManager::event(QEvent* event)
{
    if (event->type() == Nx::NxEventLog::TYPE)
        return ManageLog(static_cast<Nx::NxEventLog*>(event));
    return QObject::event(event);
}

bool NxSystemLogManager::ManageLog(Nx::NxEventLog* event)
{
    if (m_cond)
        m_cond->setEventLog(*event);
    if (m_rotate)
        m_rotate->setEventLog(*event);
    return true;
}

void NxSystemLogManager::quitLog(QThread* thread)
{
    m_thread = thread;
    connect(thread, &QThread::finished, this, &QObject::deleteLater);
    if (m_children == 0) {
        thread->quit();
        return;
    }
    if (m_rotate)
        m_rotate->connectFinished();
    if (m_cond)
        m_cond->connectFinished();
}

} // namespace NxSystemLog
