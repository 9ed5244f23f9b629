#include "controlpanel/nxhrxrequester.h"

#include "controlpanel/tringbuffer.h"

namespace NxControlPanel {

NxMessageFollower& NxHrxRequester::reading(const node* grammar)
{
    if (m_tail.isEmpty() && m_reading.between())
        m_reading = NxMessageFollower(grammar);
    return m_reading;
}

NxHrxRequester::Taken NxHrxRequester::take(QByteArray const& text, const node* grammar)
{
    Taken taken;
    QByteArray bytes = text;
    if (owes()) {
        const long dropped = m_reading.follow(bytes.constData(), bytes.size());
        taken.dropped = dropped > 0;
        bytes.remove(0, int(dropped));
    }
    long handed = 0;
    if (m_streaming && !bytes.isEmpty()) {
        const long part = m_reading.follow(bytes.constData(), bytes.size());
        m_stream += bytes.left(int(part));
        bytes.remove(0, int(part));
        handed = part;
        if (m_reading.between()) {
            m_streaming = false;
            taken.ended = m_reading.endedRuns();
            if (taken.ended)
                taken.endedAt = part;
        }
    }
    if (!bytes.isEmpty() && split(bytes, taken, grammar, handed))
        taken.ended = true;
    return taken;
}

bool NxHrxRequester::split(QByteArray const& bytes, Taken& taken, const node* grammar, long handed)
{
    // Bytes of its long message still wait to go on: what follows them goes on behind them, in
    // its order, never beside them.
    QByteArray& whole = m_stream.isEmpty() ? taken.whole : m_stream;
    NxMessageFollower& follower = reading(grammar);
    long wholeEnd = -1;
    bool runs = false;
    const long tail = m_tail.size();
    for (long at = 0; at < bytes.size();) {
        at += follower.follow(bytes.constData() + at, bytes.size() - at);
        if (follower.between()) {
            wholeEnd = at;
            if (follower.endedRuns()) {
                runs = true;
                taken.endedAt = handed + tail + at;
            }
        }
    }
    if (wholeEnd >= 0) {
        whole += m_tail;
        whole += bytes.left(int(wholeEnd));
        m_tail.clear();
    }
    const QByteArray left = bytes.mid(int(std::max(wholeEnd, 0L)));
    if (m_tail.size() + left.size() < RING_SIZE - 1) {
        m_tail += left;
        return runs;
    }
    // More than a ring holds and no end in it: it goes on as it comes, the interpreter reading it
    // as a TCP client's long message, and what is still to come of it follows it.
    (m_stream.isEmpty() ? taken.stream : m_stream) += m_tail + left;
    m_tail.clear();
    m_streaming = true;
    return runs;
}

void NxHrxRequester::cut()
{
    // The reading after its unfinished message is what is still to come of it.
    m_tail.clear();
}

NxHrxRequester::Taken NxHrxRequester::cutStream(const NxMessageFollower* rest, const node* grammar)
{
    Taken taken;
    if (rest == nullptr) {
        // None of it went on, nor of what waited behind it: what is still to come is where its
        // own bytes leave it (in its long message, or in the unfinished one after it).
        m_streaming = false;
        m_stream.clear();
        m_tail.clear();
        return taken;
    }
    m_streaming = false;
    QByteArray left = m_stream;
    m_stream.clear();
    // Its unfinished message came after every byte waiting: it stays behind them, read anew.
    left += m_tail;
    m_tail.clear();
    // Between messages, its bytes left are its next messages, none of them owed.
    m_reading = *rest;
    if (!m_reading.between())
        left.remove(0, int(m_reading.follow(left.constData(), left.size())));
    if (!left.isEmpty())
        split(left, taken, grammar, 0);
    return taken;
}

void NxHrxRequester::refuse(QByteArray const& text, const node* grammar)
{
    QByteArray bytes = text;
    if (owes()) {
        bytes.remove(0, int(m_reading.follow(bytes.constData(), bytes.size())));
        if (bytes.isEmpty())
            return;
    }
    // Read as they would have been, nothing of them kept: where the reading stands is owed.
    NxMessageFollower& follower = reading(grammar);
    for (long at = 0; at < bytes.size();)
        at += follower.follow(bytes.constData() + at, bytes.size() - at);
    m_tail.clear();
}

} // namespace NxControlPanel
