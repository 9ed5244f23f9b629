#pragma once

#include "controlpanel/nxcpgrammar.h"

#include <QByteArray>

namespace NxControlPanel {

struct node;

// What one relay requester (its source identifier) sends, a session of its own as a TCP client
// is: of its bytes, its whole messages go on to the relay channel, and a message it has not
// finished waits here, in no other requester's way, until it finishes it. A message longer than a
// ring goes on as it comes, as a TCP client's long message does. Where its messages end is read
// by the grammar of the keyword tree given (nullptr: none known yet, every byte whole).
//
// Between its requests it is one of: idle, inside a message of its own (open), inside a long
// message going on (streaming), or owing the rest of a message cut off, which is dropped as it
// comes. One reading of the grammar serves whichever it is, so a requester that only owes costs
// that reading and little more.
class NxHrxRequester {
public:
    // What one piece of its bytes comes to.
    struct Taken {
        QByteArray whole;     // whole messages to go on, the unfinished one they end included
        QByteArray stream;    // the start of a message longer than a ring
        bool dropped = false; // bytes of it were the rest of a message cut off: never commands
        bool ended = false;   // a message the interpreter runs and answers ends among its own bytes
        // Of the bytes it hands on (its whole messages, its long message's, in the order they go
        // on), how many there are up to the end of the last message of it that runs; -1: none.
        long endedAt = -1;
    };

    // A piece of its bytes (a request, or a piece of one).
    Taken take(QByteArray const& text, const node* grammar);

    // A message of it is unfinished here, in its own bytes.
    bool open() const { return !m_tail.isEmpty(); }
    long tailSize() const { return m_tail.size(); }
    // Its long message goes on as it comes.
    bool streaming() const { return m_streaming; }
    // Bytes of its long message, and of what followed it, not yet gone on.
    QByteArray& streamBytes() { return m_stream; }
    QByteArray const& streamBytes() const { return m_stream; }
    // The rest of a message cut off is still to come, to be dropped.
    bool owes() const { return !m_streaming && m_tail.isEmpty() && !m_reading.between(); }
    // Nothing of it held and nothing owed: it may go.
    bool idle() const { return m_tail.isEmpty() && !m_streaming && m_stream.isEmpty() && m_reading.between(); }

    // Its unfinished message is dropped (it went quiet inside it, its connection ended, the
    // instrument stops): what it still sends of it is dropped too, up to its end.
    void cut();
    // Its long message was cut where rest says (the channel's reading of it at the cut; nullptr:
    // none of it reached the channel, and what is still to come is where its own bytes leave it):
    // what of it waits here goes, and so does what is still to come. Bytes after its end are its
    // next messages.
    Taken cutStream(const NxMessageFollower* rest, const node* grammar);
    // The same bytes refused (no room for them, too long a request): nothing of them runs, and a
    // message they leave unfinished is dropped as cut. Not while its long message goes on (that
    // one is cut first).
    void refuse(QByteArray const& text, const node* grammar);

private:
    // Its unfinished message and the bytes after it into whole messages and what is left; true
    // when a message the interpreter runs ends among them.
    bool split(QByteArray const& bytes, Taken& taken, const node* grammar, long handed);
    // The reading after its unfinished message, a fresh one when there is none.
    NxMessageFollower& reading(const node* grammar);

    QByteArray m_tail; // its unfinished message
    bool m_streaming = false;
    // Where the grammar's reading of its bytes stands: after its unfinished message, in its long
    // message, or in the message it owes the rest of.
    NxMessageFollower m_reading;
    QByteArray m_stream; // bytes of its long message, and what came behind it, not yet gone on
};

} // namespace NxControlPanel
