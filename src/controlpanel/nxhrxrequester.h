#pragma once

#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxcpgrammar.h"
#include "controlpanel/nxcontrolpanelclock.h"

#include <QByteArray>

namespace NxControlPanel {

struct node;

// One relay requester (its source identifier), a session of its own as a TCP client is: of what
// it sends, its whole messages go on to the relay channel, and a message it has not finished
// waits here, in no other requester's way, until it finishes it. A message longer than a ring
// goes on as it comes, as a TCP client's long message does. Where its messages end is read as the
// channel ring reads its own bytes.
class NxHrxRequester {
public:
    // What one request of it comes to.
    struct Taken {
        QByteArray whole;    // whole messages to go on, the unfinished one they end included
        QByteArray stream;   // the start of a message longer than a ring
        bool dropped = false; // bytes of it were the rest of a message cut off: never commands
        bool ended = false;   // a message the interpreter answers ends among its own bytes
    };

    NxHrxRequester() = default;
    // A request (or a chunk of one) of it, heard at now.
    Taken take(QByteArray const& text, NxHrxReply const& reply, NxControlPanelClock::TimePoint now);
    NxHrxReply reply() const { return m_reply; }
    NxControlPanelClock::TimePoint heard() const { return m_heard; }

    // A message of it is unfinished here, in its own bytes.
    bool open() const { return !m_tail.isEmpty(); }
    // Its long message goes on as it comes: what is still to come of it is in streamBytes.
    bool streaming() const { return m_streaming; }
    QByteArray& streamBytes() { return m_stream; }
    QByteArray const& streamBytes() const { return m_stream; }
    // Nothing of it held and nothing owed: it may go.
    bool idle() const { return m_tail.isEmpty() && m_rest.between() && !m_streaming && m_stream.isEmpty(); }

    // Its unfinished message is dropped (it went quiet inside it, or its connection ended): what
    // it still sends of it is dropped too, up to its end.
    void cut();
    // Its long message was cut where rest says (the channel's cut, nullptr: none of it reached
    // the channel): what of it waits here goes, and so does what is still to come. Bytes after
    // its end are its next messages.
    Taken cutStream(const NxMessageFollower* rest);
    // The same bytes refused (no room for them): nothing of them runs, and a message they leave
    // unfinished is dropped as cut. Not while its long message goes on (that one is cut).
    void refuse(QByteArray const& text);

private:
    // Splits its unfinished message and the bytes after it into whole messages and what is left;
    // true when a message the interpreter answers ends among them.
    bool split(QByteArray bytes, Taken& taken);

    NxHrxReply m_reply;
    NxControlPanelClock::TimePoint m_heard{};
    QByteArray m_tail;           // its unfinished message
    NxMessageFollower m_rest;    // what is still to come of a message of it cut off
    bool m_streaming = false;
    NxMessageFollower m_follower; // what is still to come of its long message
    QByteArray m_stream;         // bytes of its long message not yet gone on
};

} // namespace NxControlPanel
