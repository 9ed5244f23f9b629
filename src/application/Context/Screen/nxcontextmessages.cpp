#include "nxcontextmessages.h"

#include "nxcontextmgr.h"

namespace NxCtx {

NxContextMessages::NxContextMessages(NxContextMgr* manager) : NxContext(manager) {}

NxContextMessages::~NxContextMessages() = default;

void NxContextMessages::setCurrentMessage(NxMessages const& message)
{
    m_queue.append(message);
    emit newMessage();
}

void NxContextMessages::deleteAllMessages(NxMessageID id)
{
    const bool shownGoes = !m_queue.isEmpty() && m_queue.first().id() == id;
    for (int i = m_queue.size() - 1; i >= 0; --i)
        if (m_queue.at(i).id() == id)
            m_queue.removeAt(i);
    if (shownGoes)
        emit newMessage();
}

void NxContextMessages::simulateKeyPressed()
{
    NxMessages const* shown = currentMessage();
    if (shown == nullptr || shown->kind() == MESSAGE_INFORMATION)
        return;
    m_highlighted = true;
}

void NxContextMessages::simulateKeyReleased()
{
    NxMessages const* shown = currentMessage();
    m_highlighted = false;
    if (shown == nullptr || shown->kind() == MESSAGE_INFORMATION)
        return;
    const NxMessages answered = *shown;
    // Soft key 1 closes a question without confirming it; enter acknowledges a notice.
    m_queue.removeFirst();
    if (answered.kind() == MESSAGE_NOTICE && m_contextMgr != nullptr)
        m_contextMgr->manageYesAndEnterMessage(answered);
    next();
}

void NxContextMessages::next()
{
    emit newMessage();
    if (m_queue.isEmpty() && m_contextMgr != nullptr)
        m_contextMgr->exitContextMessage();
}

} // namespace NxCtx
