#include "controlpanel/nxcpinterpreter.h"

#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxtcpsendmessage.h"

namespace NxControlPanel {

namespace {

NxTcpSendMessage* cpSender()
{
    return po_g_responseToScpiRequests != nullptr ? po_g_responseToScpiRequests : NxTcpSendMessage::GetInstance();
}

} // namespace

NxCpInterpreter::NxCpInterpreter(const node* root, Hooks hooks)
    : NxCpGrammar(root != nullptr ? root : tree()), m_hooks(std::move(hooks))
{
    // The rings find where messages end by this interpreter's grammar.
    setChannelGrammar(m_root);
}

NxCpInterpreter::~NxCpInterpreter()
{
    setChannelGrammar(nullptr);
}

void NxCpInterpreter::beginMessage()
{
    startMessage();
    NxTcpSendMessage::dropStagedAnswer();
}

void NxCpInterpreter::beginCommand()
{
    NxTcpSendMessage::dropStagedAnswer();
}

void NxCpInterpreter::parseError(int e)
{
    // An error of a message whose client left is only the end of its bytes.
    if (messageLost())
        return;
    if (e != 0)
        error(e);
    send();
}

bool NxCpInterpreter::messageGone() const
{
    return messageLost();
}

void NxCpInterpreter::send()
{
    // The channel's next client may already be connected: the answer is not its.
    if (messageClientGone())
        return;
    NxTcpSendMessage* const sender = cpSender();
    const bool sent = sender->sendMessageToClient() > 0;
    // The TCP channel and the relay share the permission to answer: a TCP answer that went out
    // gives the relay its answers back after a send of its own failed (a mail record refused).
    if (sent && sender == NxTcpSendMessage::GetInstance())
        relayAnswersAllowed().store(true);
}

void NxCpInterpreter::run()
{
    f = m_entry->handler;
    int result = ERR_NONE;
    if (m_entry->service && !(m_hooks.serviceMode && m_hooks.serviceMode())) {
        // A factory command outside a service session runs nothing.
        result = ERR_EXECUTION;
    } else if (f == nullptr) {
        result = ERR_UNDEFINED_HEADER;
    } else {
        NxTcpSendMessage* sender = cpSender();
        sender->createScpiResponseFile();
        result = f(&ind, mass, &m_requests, sender);
        sender->closeScpiResponseFile();
        // The execution error of an answer that could not be written is that answer's loss:
        // the queue holds one error for it, the one that says why.
        const int staging = NxTcpSendMessage::stagingError();
        if (staging != ERR_NONE && result == ERR_EXECUTION)
            result = staging;
    }
    // What the handler left of an announced block (all of it when it did not run).
    discardBlock();
    if (messageLost()) {
        // Cut inside its block: nothing of it is handed over, queued or answered.
        m_requests.clear();
        etat = STATE_MESSAGE_START;
        return;
    }

    if (m_terminator == MESSAGE_END) {
        etat = STATE_MESSAGE_START;
        if (result != ERR_NONE)
            error(result);
    } else if (m_terminator == ';') {
        etat = STATE_AFTER_SEMICOLON;
        // The rest of the message runs no more, but is read by its grammar: a block in it
        // is its own, and the message ends where it would have.
        if (result != ERR_NONE) {
            error(result);
            m_discarding = true;
        }
    } else {
        error(ERR_INVALID_SEPARATOR);
        skip(&lexeme);
        etat = STATE_MESSAGE_START;
    }
    afterCommand(result);
}

void NxCpInterpreter::afterCommand(int result)
{
    if (m_hooks.activity)
        m_hooks.activity();
    while (!m_requests.isEmpty()) {
        const NxCpRequest request = m_requests.takeFirst();
        if (m_hooks.handOver)
            m_hooks.handOver(request);
    }
    if (result == ERR_NONE) {
        if (ind.completion == 11) {
            memesr(1, ESR_OPERATION_COMPLETE, 1);
        } else if (ind.completion == 12) {
            NxTcpSendMessage* sender = cpSender();
            sender->createScpiResponseFile(true);
            sender->putMessage("1\n\r", 3);
            sender->closeScpiResponseFile();
        }
    }
    // An answer that could not be staged whole is not sent at all; the queue says why, once.
    const int staging = NxTcpSendMessage::stagingError();
    if (staging != ERR_NONE && staging != result)
        error(staging);
    send();
}

} // namespace NxControlPanel
