/*
 * Shows a message over the current screen and turns alarm events into mail lines. setNewMessage
 * first offers the message to m_photoKey, then remembers the covered screen in
 * m_contextUnderMessage, which the key handlers consult. Alarm lines collect in m_alarmMail until
 * emailTimeoutSlot flushes them.
 */
#include "Context/nxcontextmgr.h"

#include "Acquisition/Alarm/nxeventalarm.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxphotokey.h"

// The manager's messages: the modal message screen, the alarm lines gathered into mails,
// and the messages a snapshot holds back until it is over.

namespace NxCtx {

void NxContextMgr::setNewMessage(NxCtx::NxMessages message)
{
    // A snapshot would catch the message: it waits until the snapshot is over.
    if (m_photoKey->hold(message))
        return;
    // The covered screen is recorded only for the first message. A second one replaces the text,
    // as recording again would store the message screen as its own background.
    if (!messagesCurrent()) {
        m_contextUnderMessage = currentContext();
        switchDisplayContext(m_messages, QVariant(), 0, true);
    }
    m_messages->setCurrentMessage(message);
}

void NxContextMgr::exitContextMessage()
{
    if (messagesCurrent())
        switchDisplayContext(nullptr, QVariant(), 0, true);
}

// Only two messages lead to an action on Yes; for the others nothing is emitted.
void NxContextMgr::manageYesAndEnterMessage(NxCtx::NxMessages message)
{
    if (message.messagesId() == NxMessageID::ConfirmShutdownRecording)
        emit okShutdown();
    else if (message.messagesId() == NxMessageID::LowBatteryWarning)
        emit okPowerFailure();
}

// Returns true with or without a mail, because event() passes the result on as "handled".
bool NxContextMgr::receiveNewAlarmEvent(Nx::NxEventAlarm const* event)
{
    const unsigned number = event->alarm().AlarmConfNum;
    NxConf::NxAlarmParameters parameters;
    NxConf::NxPowerFactorSymbol symbol;
    {
        // Parameters and symbol are copied out here, so the mail line is built after the
        // configuration accessor is gone.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        parameters = configuration->alarm(false)->getAlarmParameters(static_cast<unsigned char>(number));
        symbol = configuration->rtValues(false)->powerFactorSymbol();
    }
    if (!parameters.getSendMailOnAlarm())
        return true;
    pushEmailContent(NxAlarmMail::line(number, parameters, symbol));
    return true;
}

void NxContextMgr::pushEmailContent(QString const& line)
{
    m_alarmMail.push(line);
}

void NxContextMgr::emailTimeoutSlot()
{
    m_alarmMail.flush();
}

int NxContextMgr::heldMessageCount() const
{
    return m_photoKey->heldCount();
}

int32_t NxContextMgr::snapshotState() const
{
    return m_photoKey->state();
}

bool NxContextMgr::snapshotRequest()
{
    return m_photoKey->request();
}

void NxContextMgr::slotSnapshotEnding()
{
    m_photoKey->ending();
}

} // namespace NxCtx
