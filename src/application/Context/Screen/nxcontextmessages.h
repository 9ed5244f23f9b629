#pragma once

#include "Context/Screen/nxmessages.h"
#include "Context/nxcontext.h"

#include <QVector>

#include <log4cplus/logger.h>

namespace NxCtx {

// Controller of the modal messages (display 59, put in front of the current screen). The
// pending messages form a stack: the last raised is shown, and answering it shows the one
// raised before it. Questions are answered with soft keys 1 ("NO") and 8 ("YES"), notices
// with enter; an information ignores every key.
class NxContextMessages : public NxContext {
    Q_OBJECT
public:
    explicit NxContextMessages(NxContextMgr* manager);
    ~NxContextMessages() override;

    void activate() override;
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_MESSAGES; }
    NxContextId type() override { return CONTEXT_MESSAGES; }

    // Pushes the message and shows it.
    void setCurrentMessage(NxMessages const& message);
    // Drops the answered message (the top) and shows the next one, or leaves the context.
    void nextMessage();
    // Drops every pending message with that identifier.
    void deleteAllMessages(NxMessageID id);
    // The message shown; the last one stays current once none waits.
    NxMessages const* currentMessage() const { return &m_current; }
    int messageCount() const { return m_queue.size(); }

    // A function key given to the message: soft key 1 on a question, enter on a notice.
    void simulateKeyPressed();
    void simulateKeyReleased();

public slots:
    void manageMenu1KeyPressed();
    void manageMenu1KeyReleased();
    void manageMenu8KeyPressed();
    void manageMenu8KeyReleased();
    void manageEnterKeyPressed();
    void manageEnterKeyReleased();
    // Makes a message current without pushing or showing it.
    void manageCurrentMessage(NxCtx::NxMessages message);
    void manageEmptyMessage();

signals:
    void newMessage(NxCtx::NxMessages message);

private:
    NxMessageKind currentKind() const { return m_current.messageType(); }
    // The answer "YES" or an acknowledgement: the manager acts on the answered message.
    void answer();

    log4cplus::Logger m_logger;
    NxMessages m_current;
    QVector<NxMessages> m_queue;
};

} // namespace NxCtx
