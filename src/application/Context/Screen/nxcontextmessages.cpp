#include "nxcontextmessages.h"

#include "nxcontextmgr.h"

namespace NxCtx {

NxContextMessages::NxContextMessages(NxContextMgr* manager) : NxContext(manager) {}

NxContextMessages::~NxContextMessages() = default;

void NxContextMessages::setCurrentMessage(NxMessages const& message)
{
    // The newest message is shown; the one it covers comes back when it is answered.
    m_queue.prepend(message);
    emit newMessage(message);
}

void NxContextMessages::deleteAllMessages(NxMessageID id)
{
    const bool shownGoes = !m_queue.isEmpty() && m_queue.first().id() == id;
    for (int i = m_queue.size() - 1; i >= 0; --i)
        if (m_queue.at(i).id() == id)
            m_queue.removeAt(i);
    if (shownGoes && !m_queue.isEmpty())
        emit newMessage(m_queue.first());
}

void NxContextMessages::simulateKeyPressed()
{
    NxMessages const* shown = currentMessage();
    if (shown == nullptr || shown->kind() == MESSAGE_INFORMATION)
        return;
    m_highlighted = true;
    // On a notice the key stands for enter: the dialog lights its enter button.
    if (shown->kind() == MESSAGE_NOTICE)
        emit enterKeySelected(true, false);
}

void NxContextMessages::simulateKeyReleased()
{
    NxMessages const* shown = currentMessage();
    m_highlighted = false;
    if (shown == nullptr || shown->kind() == MESSAGE_INFORMATION)
        return;
    const NxMessages answered = *shown;
    if (answered.kind() == MESSAGE_NOTICE)
        emit enterKeySelected(false, false);
    // Soft key 1 closes a question without confirming it; enter acknowledges a notice.
    m_queue.removeFirst();
    if (answered.kind() == MESSAGE_NOTICE && m_contextMgr != nullptr)
        m_contextMgr->manageYesAndEnterMessage(answered);
    next();
}

void NxContextMessages::next()
{
    if (!m_queue.isEmpty())
        emit newMessage(m_queue.first());
    else if (m_contextMgr != nullptr)
        m_contextMgr->exitContextMessage();
}

} // namespace NxCtx
