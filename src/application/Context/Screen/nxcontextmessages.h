#pragma once

#include "nxcontext.h"
#include "nxmessages.h"

#include <QList>

namespace NxCtx {

// Controller of the modal messages, put in front of the current screen. Messages pile up and
// are shown one at a time, the newest first.
class NxContextMessages : public NxContext {
    Q_OBJECT
public:
    explicit NxContextMessages(NxContextMgr* manager);
    ~NxContextMessages() override;

    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_MESSAGES; }
    NxContextId type() override { return CONTEXT_MESSAGES; }

    void setCurrentMessage(NxMessages const& message);
    void deleteAllMessages(NxMessageID id);
    // The message shown, null when none is.
    NxMessages const* currentMessage() const { return m_queue.isEmpty() ? nullptr : &m_queue.first(); }
    int messageCount() const { return m_queue.size(); }

    // A function key given to the message: soft key 1 on a question, enter on a notice.
    void simulateKeyPressed();
    void simulateKeyReleased();
    bool keyHighlighted() const { return m_highlighted; }

signals:
    // The message now shown; not sent when the last one goes.
    void newMessage(NxCtx::NxMessages message);

private:
    // Drops the shown message; the manager is told when none is left.
    void next();

    QList<NxMessages> m_queue;
    bool m_highlighted = false;
};

} // namespace NxCtx
