#include "controlpanel/nxhrxrequester.h"

#include "controlpanel/tringbuffer.h"

#include <algorithm>

namespace NxControlPanel {

namespace {

// The bytes read as the channel's ring reads them: the whole messages' length, and what is still
// to come of the message they leave unfinished.
struct NxHrxReading {
    long whole = 0;
    NxMessageFollower rest;
};

NxHrxReading hrxRead(QByteArray const& bytes, bool withRest)
{
    NxHrxReading reading;
    const node* const grammar = fifoHrx_id.Grammar();
    if (grammar == nullptr) {
        // No messages known yet: every request is taken as whole, as the channel ring takes it.
        reading.whole = bytes.size();
        return reading;
    }
    TRingBuffer ring(bytes.size() + 1, grammar);
    ring.Put(bytes.constData(), bytes.size());
    reading.whole = ring.WholeHeld();
    if (withRest) {
        ring.EndSession();
        reading.rest = ring.TakeRest();
    }
    return reading;
}

// Whether the interpreter answers anything of these whole messages: one of blanks and its line
// end only runs nothing and is answered nothing.
bool hrxAnswered(const char* messages, long count)
{
    return std::any_of(messages, messages + count, [](char c) {
        return !lexIsBlank(static_cast<unsigned char>(c)) && c != '\r' && c != '\n';
    });
}

} // namespace

NxHrxRequester::Taken NxHrxRequester::take(QByteArray const& text, NxHrxReply const& reply,
                                           NxControlPanelClock::TimePoint now)
{
    m_reply = reply;
    m_heard = now;
    Taken taken;
    QByteArray bytes = text;
    if (!m_rest.between()) {
        const long dropped = m_rest.follow(bytes.constData(), bytes.size());
        taken.dropped = dropped > 0;
        bytes.remove(0, int(dropped));
    }
    if (m_streaming && !bytes.isEmpty()) {
        const long part = m_follower.follow(bytes.constData(), bytes.size());
        m_stream += bytes.left(int(part));
        bytes.remove(0, int(part));
        if (m_follower.between()) {
            m_streaming = false;
            taken.ended = true;
        }
    }
    if (!bytes.isEmpty() && split(bytes, taken))
        taken.ended = true;
    return taken;
}

bool NxHrxRequester::split(QByteArray bytes, Taken& taken)
{
    bytes.prepend(m_tail);
    m_tail.clear();
    // Bytes of its long message still wait to go on: what follows them goes on behind them, in
    // its order, never beside them.
    const bool behind = !m_stream.isEmpty();
    const bool tooLong = bytes.size() >= RING_SIZE - 1;
    NxHrxReading reading = hrxRead(bytes, tooLong);
    (behind ? m_stream : taken.whole) += bytes.left(int(reading.whole));
    const bool answered = hrxAnswered(bytes.constData(), reading.whole);
    bytes.remove(0, int(reading.whole));
    if (bytes.size() < RING_SIZE - 1) {
        m_tail = bytes;
        return answered;
    }
    // More than a ring holds and no end in it: it goes on as it comes, the interpreter reading it
    // as a TCP client's long message, and what is still to come of it follows it.
    (behind ? m_stream : taken.stream) += bytes;
    m_follower = reading.rest;
    m_streaming = !m_follower.between();
    return answered;
}

void NxHrxRequester::cut()
{
    if (m_tail.isEmpty())
        return;
    m_rest = hrxRead(m_tail, true).rest;
    m_tail.clear();
}

NxHrxRequester::Taken NxHrxRequester::cutStream(const NxMessageFollower* rest)
{
    Taken taken;
    m_streaming = false;
    QByteArray left = m_stream;
    m_stream.clear();
    if (rest == nullptr) {
        // None of it went on: what is still to come is where its own bytes leave it.
        m_rest = m_follower;
        m_follower.reset();
        return taken;
    }
    m_follower.reset();
    // Its unfinished message came after every byte waiting: it stays behind them.
    left += m_tail;
    m_tail.clear();
    // Between messages, its bytes left are its next messages, none of them owed.
    m_rest = *rest;
    if (!m_rest.between())
        left.remove(0, int(m_rest.follow(left.constData(), left.size())));
    if (!left.isEmpty())
        split(left, taken);
    return taken;
}

void NxHrxRequester::refuse(QByteArray const& text)
{
    QByteArray bytes = text;
    if (!m_rest.between()) {
        bytes.remove(0, int(m_rest.follow(bytes.constData(), bytes.size())));
        if (bytes.isEmpty())
            return;
    }
    bytes.prepend(m_tail);
    m_tail.clear();
    m_rest = hrxRead(bytes, true).rest;
}

} // namespace NxControlPanel
