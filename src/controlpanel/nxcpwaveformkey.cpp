#include "controlpanel/nxcpwaveformkey.h"

#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace NxControlPanel {

void postWaveformKey(QObject* contextMgr)
{
    auto* mgr = qobject_cast<NxCtx::NxContextMgr*>(contextMgr);
    QObject* keyboard = mgr != nullptr ? mgr->keyboard() : nullptr;
    if (keyboard == nullptr)
        return;
    // Posted from the interpreter thread; the keyboard manager handles them on the GUI thread.
    QCoreApplication::postEvent(keyboard, new QKeyEvent(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QString(), false, 1));
    QCoreApplication::postEvent(keyboard,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, QString(), false, 1));
}

} // namespace NxControlPanel
