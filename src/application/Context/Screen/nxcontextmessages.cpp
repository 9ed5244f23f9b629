#include "Context/Screen/nxcontextmessages.h"

#include "Common/nxlog.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "SystemLog/nxsystemloglib.h"

namespace NxCtx {

NxContextMessages::NxContextMessages(NxContextMgr* manager)
    : NxContext(manager), m_logger(NX_LOGGER("NxContextMessages")), m_current(NxMessageID::ConfirmShutdownRecording)
{
    qRegisterMetaType<NxCtx::NxMessages>("NxCtx::NxMessages");
    m_valid = true;
}

NxContextMessages::~NxContextMessages() = default;

void NxContextMessages::activate()
{
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    if (keyboard == nullptr)
        return;
    using NxKeyboard::NxKeyboardMgr;
    connect(keyboard, &NxKeyboardMgr::menu1KeyPressed, this, &NxContextMessages::manageMenu1KeyPressed);
    connect(keyboard, &NxKeyboardMgr::menu8KeyPressed, this, &NxContextMessages::manageMenu8KeyPressed);
    connect(keyboard, &NxKeyboardMgr::menu1KeyReleased, this, &NxContextMessages::manageMenu1KeyReleased);
    connect(keyboard, &NxKeyboardMgr::menu8KeyReleased, this, &NxContextMessages::manageMenu8KeyReleased);
    connect(keyboard, &NxKeyboardMgr::enterKeyPressed, this, &NxContextMessages::manageEnterKeyPressed);
    connect(keyboard, &NxKeyboardMgr::enterKeyReleased, this, &NxContextMessages::manageEnterKeyReleased);
}

void NxContextMessages::deactivate()
{
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    if (keyboard != nullptr)
        disconnect(keyboard, nullptr, this, nullptr);
}

void NxContextMessages::setCurrentMessage(NxMessages const& message)
{
    m_current = message;
    m_queue.append(message);
    emit newMessage(m_current);
}

void NxContextMessages::nextMessage()
{
    // A key released after the last answer finds nothing to drop.
    if (m_queue.isEmpty())
        return;
    const NxMessages removed = m_queue.takeLast();
    if (removed != m_current) {
        const std::string line =
            fmt::format("NxContextMessages::nextMessage problem current message {} is different of old message {}",
                        unsigned(uint8_t(m_current.messagesId())), unsigned(uint8_t(removed.messagesId())));
        NX_WARN(m_logger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, line);
    }
    if (m_queue.isEmpty()) {
        manageEmptyMessage();
        return;
    }
    m_current = m_queue.last();
    emit newMessage(m_current);
}

void NxContextMessages::deleteAllMessages(NxMessageID id)
{
    for (int i = m_queue.size() - 1; i >= 0; --i)
        if (m_queue.at(i).messagesId() == id)
            m_queue.removeAt(i);
    if (m_queue.isEmpty()) {
        manageEmptyMessage();
        return;
    }
    if (m_current != m_queue.last()) {
        m_current = m_queue.last();
        emit newMessage(m_current);
    }
}

void NxContextMessages::simulateKeyPressed()
{
    switch (currentKind()) {
    case MESSAGE_QUESTION:
        manageMenu1KeyPressed();
        break;
    case MESSAGE_NOTICE:
        manageEnterKeyPressed();
        break;
    default:
        break;
    }
}

void NxContextMessages::simulateKeyReleased()
{
    switch (currentKind()) {
    case MESSAGE_QUESTION:
        manageMenu1KeyReleased();
        break;
    case MESSAGE_NOTICE:
        manageEnterKeyReleased();
        break;
    default:
        break;
    }
}

void NxContextMessages::manageMenu1KeyPressed()
{
    if (currentKind() == MESSAGE_QUESTION)
        emit newMenuButtonHighlighting(0, true);
}

void NxContextMessages::manageMenu1KeyReleased()
{
    if (currentKind() != MESSAGE_QUESTION)
        return;
    emit newMenuButtonHighlighting(0, false);
    nextMessage();
}

void NxContextMessages::manageMenu8KeyPressed()
{
    if (currentKind() == MESSAGE_QUESTION)
        emit newMenuButtonHighlighting(7, true);
}

void NxContextMessages::manageMenu8KeyReleased()
{
    if (currentKind() != MESSAGE_QUESTION)
        return;
    emit newMenuButtonHighlighting(7, false);
    answer();
}

void NxContextMessages::manageEnterKeyPressed()
{
    if (currentKind() == MESSAGE_NOTICE)
        emit enterKeySelected(true, false);
}

void NxContextMessages::manageEnterKeyReleased()
{
    if (currentKind() != MESSAGE_NOTICE)
        return;
    emit enterKeySelected(false, false);
    answer();
}

void NxContextMessages::answer()
{
    if (m_queue.isEmpty())
        return;
    // nextMessage() makes the one below current: the manager gets the answered one.
    const NxMessages answered = m_current;
    nextMessage();
    if (m_contextMgr != nullptr)
        m_contextMgr->manageYesAndEnterMessage(answered);
}

void NxContextMessages::manageCurrentMessage(NxCtx::NxMessages message)
{
    m_current = message;
}

void NxContextMessages::manageEmptyMessage()
{
    if (m_contextMgr != nullptr)
        m_contextMgr->exitContextMessage();
}

} // namespace NxCtx
