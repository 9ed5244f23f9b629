#include "controlpanel/nxhrxsessions.h"

#include "Common/nxlog.h"
#include "controlpanel/nxtcpsendmessage.h"

#include <algorithm>

namespace NxControlPanel {

namespace {

const log4cplus::Logger& sessionsLogger()
{
    static const auto l = NX_LOGGER("NxHrx");
    return l;
}

// While a requester is inside a message, or who owes has changed since it was kept, how often
// the instrument's stop is looked for.
constexpr auto HRX_STOP_LOOK = std::chrono::milliseconds(50);
// While notices wait for the interpreter's answers, how often its progress is looked at.
constexpr auto HRX_ANSWER_LOOK = std::chrono::milliseconds(2);

} // namespace

NxHrxSessions::NxHrxSessions(std::shared_ptr<NxHrxChannel> channel, std::shared_ptr<NxHrxTeller> teller,
                             std::shared_ptr<NxControlPanelClock> clock, NxHrxBounds bounds,
                             std::shared_ptr<NxHrxRestStore> store)
    : m_channel(std::move(channel)), m_teller(std::move(teller)), m_clock(std::move(clock)), m_bounds(bounds),
      m_store(std::move(store))
{
    m_debtorsTurn = m_clock->now() + m_bounds.restQuiet;
    m_stopsSeen = m_channel->stops();
    // Their rests were owed when the instrument powered off: where they stood is not known.
    if (m_store) {
        const std::vector<uint32_t> owing = m_store->load();
        for (const uint32_t source : owing)
            makeDebtor(source);
        if (!owing.empty())
            NX_INFO(sessionsLogger(), "relay: {} requester(s) owed a rest at the power-off: refused until quiet",
                    owing.size());
    }
    // As kept already.
    m_owedChanged = false;
    m_keptAny = !m_debtors[0].empty() || !m_debtors[1].empty();
}

void NxHrxSessions::keepOwing()
{
    m_owedChanged = false;
    if (!m_store)
        return;
    m_keptAt = m_clock->now();
    std::vector<uint32_t> owing;
    for (auto const& entry : m_owing)
        owing.push_back(entry.second);
    for (const uint32_t source : m_inside)
        owing.push_back(source);
    for (auto const& debtors : m_debtors)
        owing.insert(owing.end(), debtors.begin(), debtors.end());
    std::sort(owing.begin(), owing.end());
    owing.erase(std::unique(owing.begin(), owing.end()), owing.end());
    m_keptAny = !owing.empty();
    m_store->save(owing);
}

NxHrxSessions::~NxHrxSessions() = default;

std::chrono::milliseconds NxHrxSessions::stallBound() const
{
    return m_bounds.stall.count() > 0 ? m_bounds.stall : NxTcpSendMessage::stallBound();
}

NxHrxSessions::Session* NxHrxSessions::find(uint32_t source)
{
    const auto found = m_sessions.find(source);
    return found == m_sessions.end() ? nullptr : &found->second;
}

NxHrxSessions::Session& NxHrxSessions::sessionOf(uint32_t source)
{
    return m_sessions[source];
}

long long NxHrxSessions::waitingOf(Session const& session) const
{
    return session.queued + session.messages.streamBytes().size();
}

size_t NxHrxSessions::heldBytes() const
{
    size_t held = m_backlogBytes;
    for (const uint32_t source : m_streamed)
        held += size_t(m_sessions.at(source).messages.streamBytes().size());
    return held;
}

// ---- connections

void NxHrxSessions::connectionBegins()
{
    const auto now = m_clock->now();
    // A requester cannot send while no connection is up: its quiet counts on from where it was.
    if (!m_connected && m_endedAt != NxControlPanelClock::TimePoint()) {
        const auto shift = now - m_endedAt;
        std::set<std::pair<NxControlPanelClock::TimePoint, uint32_t>> owing;
        for (auto const& entry : m_owing) {
            Session& session = m_sessions.at(entry.second);
            session.heard += shift;
            session.owingKey = session.heard;
            owing.emplace_hint(owing.end(), session.heard, entry.second);
        }
        m_owing.swap(owing);
        m_debtorsTurn += shift;
    }
    m_connected = true;
    m_closing = false;
    m_debtorsTold = false;
}

void NxHrxSessions::connectionClosing()
{
    m_closing = true;
}

void NxHrxSessions::connectionEnded()
{
    dropAll();
    // What was still to be told is for no connection.
    for (const uint32_t source : std::vector<uint32_t>(m_telling.begin(), m_telling.end())) {
        m_sessions.at(source).items.clear();
        forget(source);
    }
    m_heldNotices = 0;
    m_loose.clear();
    reportRefused();
    m_request = Request();
    m_connected = false;
    m_closing = false;
    m_endedAt = m_clock->now();
    keepOwing();
}

void NxHrxSessions::dropAll()
{
    const node* const grammar = m_channel->grammar();
    // Where the ring's reading stands is the rest of the long message it held; nothing of its
    // requester's bytes after it runs either.
    const NxMessageFollower rest = m_channel->takeRest();
    if (m_owned) {
        if (Session* session = find(m_owner)) {
            const long long before = session->messages.streamBytes().size();
            session->messages.cutStream(&rest, grammar);
            lose(m_owner, before);
            session->messages.cutStream(nullptr, grammar);
        }
        const uint32_t owner = m_owner;
        m_owned = false;
        m_ending = false;
        forget(owner);
    }
    while (!m_backlog.empty()) {
        Pending pending = std::move(m_backlog.front());
        m_backlog.pop_front();
        m_backlogBytes -= size_t(pending.text.size());
        if (Session* session = find(pending.source)) {
            session->queued -= pending.text.size() - pending.at;
            lose(pending.source, pending.text.size() - pending.at);
            // A long message that had not gone on whole: what is still to come is where its own
            // bytes leave it, and what waited behind it goes too.
            if (pending.stream) {
                lose(pending.source, session->messages.streamBytes().size());
                session->messages.cutStream(nullptr, grammar);
            }
        }
        forget(pending.source);
    }
    for (const uint32_t source : std::vector<uint32_t>(m_streamed.begin(), m_streamed.end())) {
        Session& session = m_sessions.at(source);
        lose(source, session.messages.streamBytes().size());
        session.messages.cutStream(nullptr, grammar);
        forget(source);
    }
    for (const uint32_t source : std::vector<uint32_t>(m_inside.begin(), m_inside.end())) {
        m_sessions.at(source).messages.cut();
        forget(source);
    }
}

// ---- requests

void NxHrxSessions::requestBegins(NxHrxReply const& reply, bool lastChunk)
{
    m_request = Request();
    m_request.active = true;
    m_request.reply = reply;
    m_request.lastChunk = lastChunk;
}

void NxHrxSessions::requestPiece(const char* data, long count)
{
    if (!m_request.active || count <= 0)
        return;
    const QByteArray text(data, int(count));
    m_request.pieces = true;
    if (m_request.refused)
        refusePiece(text);
    else
        takePiece(text);
}

void NxHrxSessions::requestRefused()
{
    if (!m_request.active || m_request.refused)
        return;
    m_request.refused = true;
    if (!m_request.pieces) {
        // Read as if it ran from here on: what that does to its requester is undone if it turns
        // out not decrypted.
        const Session* session = find(m_request.reply.source);
        m_request.before = true;
        m_request.hadSession = session != nullptr;
        if (session != nullptr)
            m_request.messages = session->messages;
    }
}

void NxHrxSessions::requestEnds(bool decrypted)
{
    if (!m_request.active)
        return;
    const Request request = m_request;
    m_request = Request();
    const uint32_t source = request.reply.source;
    if (!decrypted) {
        Session* session = debtor(source) ? nullptr : find(source);
        if (session != nullptr && request.before)
            session->messages = request.hadSession ? request.messages : NxHrxRequester();
        if (session != nullptr && session->ownReading && m_owned && m_owner == source) {
            // Its long message the ring holds was dropped on its side by the refusal already
            // (its bytes waiting gone with it): what it owes is where it stood before.
            session->messages.cutStream(nullptr, m_channel->grammar());
        } else if (session != nullptr && (session->messages.open() || session->messages.streaming())) {
            session->heard = m_clock->now();
            NX_INFO(sessionsLogger(), "relay: requester {} inside a message sent a request not decrypted: dropped",
                    source);
            // The NACK below tells it, also when the ring holds it and its end comes later.
            if (!cutMessage(source, *session))
                session->cutTold = true;
        }
        tell(source, false, 0);
        forget(source);
        flush();
        return;
    }
    if (request.ended)
        awaitAnswer(source, request.answeredEnd);
    if (request.refused && !request.dropped)
        tell(source, false);
    else if (!request.refused && !request.dropped && !request.ended && request.lastChunk)
        tell(source, true); // taken, its message to be finished, or one that runs nothing
    forget(source);
    flush();
}

void NxHrxSessions::refuseRequest(QByteArray const& text)
{
    m_request.refused = true;
    refusePiece(text);
}

void NxHrxSessions::takePiece(QByteArray const& text)
{
    const uint32_t source = m_request.reply.source;
    if (stopped() || m_closing) {
        refuseRequest(text);
        return;
    }
    if (debtor(source)) {
        if (m_refusedRun++ == 0)
            NX_WARN(sessionsLogger(), "relay: requester {} owes a rest no more followed: refused until quiet", source);
        refuseRequest(text);
        return;
    }
    const node* const grammar = m_channel->grammar();
    Session* known = find(source);
    const bool streaming = known != nullptr && known->messages.streaming();
    const bool owner = m_owned && m_owner == source;
    // What waits of the requesters' long messages counts with the queue.
    const size_t held = streaming ? 0 : heldBytes();
    const bool full = !streaming && held > 0
                      && (m_backlog.size() >= m_bounds.waitingRequests
                          || held + size_t(text.size()) > m_bounds.waitingBytes);
    if (full) {
        if (m_refusedRun++ == 0)
            NX_WARN(sessionsLogger(), "relay: {} requests wait for the interpreter, request from {} refused",
                    m_backlog.size(), source);
        refuseRequest(text);
        return;
    }
    // A long message waiting behind the ring's may not take the waiting beyond the queue's bound:
    // it is dropped, and what the request carries of it with it.
    if (streaming && !owner && heldBytes() + size_t(text.size()) > m_bounds.waitingBytes) {
        NX_WARN(sessionsLogger(), "relay: requester {} sends its message faster than it is read: dropped", source);
        if (dropLong(source, *known)) {
            refuseRequest(text);
            return;
        }
    }
    // Its bytes handed on so far: where what this piece hands on begins.
    const long long handed = known != nullptr ? known->gone + waitingOf(*known) : 0;
    const bool wasOpen = known != nullptr && (known->messages.open() || known->messages.streaming());
    const bool placed = known != nullptr && (wasOpen || known->owing);
    NxHrxRequester::Taken taken;
    if (wasOpen) {
        // Inside its message already: nothing can refuse it a place, it is taken where it is.
        taken = known->messages.take(text, grammar);
    } else {
        // Between messages or owing: tried on a copy, which may be refused. Bytes of it waiting
        // behind its long message are not copied: where its bytes go does not change whether
        // they open a message.
        NxHrxRequester messages = known != nullptr ? known->messages : NxHrxRequester();
        const bool behind = !messages.streamBytes().isEmpty();
        if (behind)
            messages.streamBytes().clear();
        taken = messages.take(text, grammar);
        const bool opens = messages.open() || messages.streaming();
        if (opens && m_inside.size() >= m_bounds.open) {
            if (m_refusedRun++ == 0)
                NX_WARN(sessionsLogger(), "relay: {} requesters inside a message, request from {} refused",
                        m_inside.size(), source);
            refuseRequest(text);
            return;
        }
        const bool keeps = opens || messages.owes();
        if (keeps && !placed && !roomToKeep()) {
            refuseRequest(text);
            return;
        }
        if (behind)
            taken = known->messages.take(text, grammar);
        else
            sessionOf(source).messages = std::move(messages);
    }
    reportRefused();
    Session& session = sessionOf(source);
    session.reply = m_request.reply;
    session.heard = m_clock->now();
    if (taken.dropped && !m_request.dropped) {
        // Told before what follows the rest in it goes in and is answered.
        NX_INFO(sessionsLogger(), "relay: request from {} carries the rest of a message dropped: not run", source);
        tell(source, false);
        m_request.dropped = true;
    }
    queueTaken(source, taken);
    if (taken.endedAt >= 0)
        m_request.answeredEnd = handed + taken.endedAt;
    m_request.ended = m_request.ended || taken.ended;
    forget(source);
    flush();
}

void NxHrxSessions::refusePiece(QByteArray const& text)
{
    const uint32_t source = m_request.reply.source;
    // A debtor's bytes are no more followed: it is refused whatever it sends.
    if (debtor(source))
        return;
    const node* const grammar = m_channel->grammar();
    Session* known = find(source);
    if (known != nullptr) {
        known->heard = m_clock->now();
        // Its long message cannot go on past a refusal: dropped where it stands. The ring's:
        // the interpreter is let reach where the bytes put end, and what is still to come is
        // where its requester's own bytes leave it, the refused ones read too.
        if (known->messages.streaming() && m_owned && m_owner == source) {
            lose(source, known->messages.streamBytes().size());
            known->messages.cutStream(nullptr, grammar);
            known->ownReading = true;
            m_ending = true;
        } else if (known->messages.streaming()) {
            cutMessage(source, *known);
        }
        known->messages.refuse(text, grammar);
        forget(source);
        return;
    }
    NxHrxRequester owed;
    owed.refuse(text, grammar);
    if (owed.idle())
        return;
    if (!roomToKeep()) {
        makeDebtor(source);
        return;
    }
    Session& session = sessionOf(source);
    session.messages = std::move(owed);
    session.reply = m_request.reply;
    session.heard = m_clock->now();
    forget(source);
}

void NxHrxSessions::queueTaken(uint32_t source, NxHrxRequester::Taken const& taken)
{
    Session& session = sessionOf(source);
    for (const QByteArray* part : {&taken.whole, &taken.stream}) {
        if (part->isEmpty())
            continue;
        Pending pending;
        pending.text = *part;
        pending.source = source;
        pending.reply = session.reply;
        pending.stream = part == &taken.stream;
        m_backlogBytes += size_t(part->size());
        session.queued += part->size();
        m_backlog.push_back(std::move(pending));
    }
}

// ---- telling

void NxHrxSessions::tell(uint32_t source, bool ok, uint32_t identifier)
{
    if (m_heldNotices >= m_bounds.notices) {
        // Beyond the bound of those waiting their turn: told at once.
        m_loose.emplace_back(ok, identifier);
        return;
    }
    Session& session = sessionOf(source);
    Item item;
    item.ok = ok;
    item.identifier = identifier;
    session.items.push_back(item);
    ++m_heldNotices;
    m_telling.insert(source);
    classify(source);
}

void NxHrxSessions::awaitAnswer(uint32_t source, long long end)
{
    Session& session = sessionOf(source);
    Item item;
    item.notice = false;
    item.end = end;
    // Its bytes all gone in already: their ring end is known.
    if (end <= session.gone)
        item.ringEnd = session.ringEnd - (session.gone - end);
    session.items.push_back(item);
    m_telling.insert(source);
    classify(source);
}

void NxHrxSessions::lose(uint32_t source, long long count)
{
    Session* session = find(source);
    if (session == nullptr || count <= 0)
        return;
    session->gone += count;
    for (Item& item : session->items) {
        if (!item.notice && item.ringEnd < 0 && item.end <= session->gone)
            item.lost = true;
    }
    classify(source);
}

void NxHrxSessions::putOf(uint32_t source, long count)
{
    Session* session = find(source);
    if (session == nullptr || count <= 0)
        return;
    session->gone += count;
    session->ringEnd = m_channel->putCount();
    for (Item& item : session->items) {
        if (!item.notice && item.ringEnd < 0 && !item.lost && item.end <= session->gone)
            item.ringEnd = session->ringEnd - (session->gone - item.end);
    }
    classify(source);
}

void NxHrxSessions::classify(uint32_t source)
{
    Session* session = find(source);
    const auto unanswer = [&] {
        if (session != nullptr && session->answerKey >= 0) {
            m_answering.erase({session->answerKey, source});
            session->answerKey = -1;
        }
    };
    if (session == nullptr || session->items.empty()) {
        unanswer();
        m_tellable.erase(source);
        return;
    }
    Item const& head = session->items.front();
    if (head.notice || head.lost) {
        unanswer();
        m_tellable.insert(source);
        return;
    }
    m_tellable.erase(source);
    if (head.ringEnd != session->answerKey) {
        unanswer();
        // Its requester's next notice waits for the interpreter's answer to it.
        if (head.ringEnd >= 0) {
            session->answerKey = head.ringEnd;
            m_answering.emplace(head.ringEnd, source);
        }
    }
}

bool NxHrxSessions::noticeAhead(uint32_t source) const
{
    const auto found = m_sessions.find(source);
    if (found == m_sessions.end() || found->second.items.empty())
        return false;
    Item const& head = found->second.items.front();
    return head.notice || head.lost;
}

bool NxHrxSessions::advance(uint32_t source, long long done)
{
    Session& session = m_sessions.at(source);
    size_t told = 0;
    bool busy = false;
    for (; told < session.items.size(); ++told) {
        Item const& item = session.items[told];
        if (!item.notice && !item.lost) {
            if (item.ringEnd >= 0 && done >= item.ringEnd)
                continue;
            break;
        }
        if (!m_teller->tell(item.notice && item.ok, item.notice ? item.identifier : source)) {
            busy = true;
            break;
        }
        if (item.notice)
            --m_heldNotices;
    }
    session.items.erase(session.items.begin(), session.items.begin() + long(told));
    classify(source);
    forget(source);
    return !busy;
}

void NxHrxSessions::tellAll()
{
    while (!m_loose.empty() && m_teller->tell(m_loose.front().first, m_loose.front().second))
        m_loose.pop_front();
    if (!m_loose.empty())
        return;
    const long long done = m_channel->done();
    while (!m_answering.empty() && m_answering.begin()->first <= done) {
        if (!advance(m_answering.begin()->second, done))
            return;
    }
    while (!m_tellable.empty()) {
        if (!advance(*m_tellable.begin(), done))
            return;
    }
}

// ---- places

void NxHrxSessions::forget(uint32_t source)
{
    Session* session = find(source);
    const bool owed = m_inside.count(source) != 0 || (session != nullptr && session->owing);
    if (session == nullptr) {
        m_owedChanged = m_owedChanged || owed;
        m_inside.erase(source);
        m_streamed.erase(source);
        m_telling.erase(source);
        return;
    }
    NxHrxRequester const& messages = session->messages;
    const bool inside = messages.open() || messages.streaming();
    if (inside)
        m_inside.insert(source);
    else
        m_inside.erase(source);
    if (!messages.streamBytes().isEmpty())
        m_streamed.insert(source);
    else
        m_streamed.erase(source);
    const bool owing = messages.owes() && messages.streamBytes().isEmpty();
    if (session->owing && (!owing || session->owingKey != session->heard)) {
        m_owing.erase({session->owingKey, source});
        session->owing = false;
    }
    if (owing && !session->owing) {
        session->owingKey = session->heard;
        m_owing.emplace(session->owingKey, source);
        session->owing = true;
    }
    m_owedChanged = m_owedChanged || owed != (inside || owing);
    if (!session->items.empty())
        m_telling.insert(source);
    else
        m_telling.erase(source);
    if (messages.idle() && session->items.empty() && !(m_owned && m_owner == source)
        && !(m_request.active && m_request.reply.source == source)) {
        classify(source);
        m_sessions.erase(source);
    }
}

bool NxHrxSessions::roomToKeep()
{
    while (keptCount() >= m_bounds.kept) {
        if (m_owing.empty())
            return false;
        // The requester owing quiet longest is refused from now on, its rest no more followed.
        const uint32_t source = m_owing.begin()->second;
        if (!m_debtorsTold)
            NX_WARN(sessionsLogger(),
                    "relay: {} requesters kept: requester {}, owing a rest quiet longest, refused until quiet",
                    keptCount(), source);
        m_debtorsTold = true;
        makeDebtor(source);
        Session& session = m_sessions.at(source);
        session.messages = NxHrxRequester();
        forget(source);
    }
    return true;
}

bool NxHrxSessions::debtor(uint32_t source)
{
    if (m_debtors[0].count(source) != 0)
        return true;
    if (m_debtors[1].erase(source) == 0)
        return false;
    // Heard again: it stays refused a whole quiet more.
    m_debtors[0].insert(source);
    return true;
}

void NxHrxSessions::makeDebtor(uint32_t source)
{
    if (m_debtors[0].size() >= m_bounds.debtors) {
        NX_WARN(sessionsLogger(), "relay: {} requesters refused until quiet: those quiet longest no more refused",
                m_debtors[0].size() + m_debtors[1].size());
        m_debtors[1] = std::move(m_debtors[0]);
        m_debtors[0] = std::unordered_set<uint32_t>();
    }
    m_debtors[1].erase(source);
    m_debtors[0].insert(source);
    m_owedChanged = true;
}

void NxHrxSessions::expire(NxControlPanelClock::TimePoint now)
{
    if (now >= m_debtorsTurn) {
        m_owedChanged = m_owedChanged || !m_debtors[1].empty();
        m_debtors[1] = std::move(m_debtors[0]);
        m_debtors[0] = std::unordered_set<uint32_t>();
        m_debtorsTurn = now + m_bounds.restQuiet;
    }
    size_t expired = 0;
    while (!m_owing.empty() && now - m_owing.begin()->first >= m_bounds.restQuiet) {
        const uint32_t source = m_owing.begin()->second;
        Session& session = m_sessions.at(source);
        // Not before it has been told.
        if (!session.items.empty())
            break;
        session.messages = NxHrxRequester();
        forget(source);
        ++expired;
    }
    if (expired > 0)
        NX_INFO(sessionsLogger(), "relay: {} rest(s) owed, told and quiet for {} ms, no more kept", expired,
                m_bounds.restQuiet.count());
}

// ---- the ring

bool NxHrxSessions::waiting() const
{
    if (!m_backlog.empty() || !m_loose.empty() || m_ending || !m_tellable.empty())
        return true;
    if (!m_owned)
        return false;
    const auto found = m_sessions.find(m_owner);
    return found != m_sessions.end() && !found->second.messages.streamBytes().isEmpty();
}

bool NxHrxSessions::dropLong(uint32_t source, Session& session)
{
    const auto queued = std::find_if(m_backlog.begin(), m_backlog.end(), [source](Pending const& p) {
        return p.stream && p.source == source;
    });
    if (queued != m_backlog.end() && queued->at > 0) {
        // Begun in the ring: the rest of its start waits as the rest of its bytes do.
        const QByteArray left = queued->text.mid(int(queued->at));
        session.messages.streamBytes().prepend(left);
        session.queued -= left.size();
        m_backlogBytes -= size_t(queued->text.size());
        m_backlog.erase(queued);
        m_owned = true;
        m_owner = source;
        m_ending = true;
        return false;
    }
    if (queued != m_backlog.end()) {
        session.queued -= queued->text.size();
        m_backlogBytes -= size_t(queued->text.size());
        m_backlog.erase(queued);
    }
    loseLast(source, session);
    session.messages.cutStream(nullptr, m_channel->grammar());
    return true;
}

void NxHrxSessions::loseLast(uint32_t source, Session& session)
{
    // Its whole messages still waiting before them go on and are answered: what it hands on
    // next follows those, and only its requests ending after them are lost.
    const long long kept = session.gone + session.queued;
    for (Item& item : session.items) {
        if (!item.notice && item.ringEnd < 0 && item.end > kept)
            item.lost = true;
    }
    classify(source);
}

bool NxHrxSessions::cutMessage(uint32_t source, Session& session)
{
    if (session.messages.open()) {
        session.messages.cut();
        return true;
    }
    if (m_owned && m_owner == source) {
        // The ring holds it: the interpreter is let reach where its bytes end.
        m_ending = true;
        return false;
    }
    if (session.messages.streaming())
        return dropLong(source, session);
    return true;
}

NxControlPanelClock::TimePoint NxHrxSessions::cutQuiet(NxControlPanelClock::TimePoint now, bool all)
{
    const auto bound = stallBound();
    auto next = NxControlPanelClock::TimePoint::max();
    // Long messages whose bytes pile up faster than the interpreter takes them are cut too: one
    // beyond the queue's bound by itself, and the others' while all waiting is beyond it.
    size_t held = heldBytes();
    for (const uint32_t source : std::vector<uint32_t>(m_inside.begin(), m_inside.end())) {
        Session& session = m_sessions.at(source);
        const bool owner = m_owned && m_owner == source;
        if (m_ending && owner)
            continue;
        const size_t own = size_t(session.messages.streamBytes().size());
        const bool overflowing = session.messages.streaming()
                                 && (own > m_bounds.waitingBytes || (!owner && own > 0 && held > m_bounds.waitingBytes));
        if (!all && !overflowing && now - session.heard < bound) {
            next = std::min(next, session.heard + bound);
            continue;
        }
        if (overflowing)
            NX_WARN(sessionsLogger(), "relay: requester {} sends its message faster than it is read: dropped", source);
        else if (!all)
            NX_WARN(sessionsLogger(), "relay: requester {} sent nothing for {} ms inside its message: dropped", source,
                    bound.count());
        if (cutMessage(source, session)) {
            held -= std::min(held, own);
            tell(source, false);
        }
        forget(source);
    }
    return next;
}

bool NxHrxSessions::endRequest()
{
    const NxRequestEnd end = m_channel->requestEnd();
    if (end == REQUEST_PENDING)
        return false;
    m_ending = false;
    const uint32_t source = m_owner;
    // The interpreter is past every byte put: where the grammar's reading of them stands is what
    // is left of its requester's long message. Inside it when the message was cut.
    const NxMessageFollower rest = m_channel->takeRest();
    Session* session = find(source);
    const bool told = session != nullptr && session->cutTold;
    if (session != nullptr)
        session->cutTold = false;
    if (keepRest(source, rest) && !told && (end == REQUEST_CUT || !rest.between())) {
        // Nothing of it ran: what its requester still sends of it is dropped as it comes, and
        // the others' bytes begin messages of their own.
        NX_INFO(sessionsLogger(), "relay: message from {} left unfinished: dropped", source);
        tell(source, false);
    }
    return true;
}

bool NxHrxSessions::keepRest(uint32_t source, NxMessageFollower const& rest)
{
    m_owned = false;
    Session* session = find(source);
    if (session == nullptr)
        return true;
    if (session->ownReading) {
        // Its message was dropped on its own side, and told: its own reading stands.
        session->ownReading = false;
        forget(source);
        return false;
    }
    // What waited behind it: the part the rest takes is dropped, the others are its next
    // messages (its unfinished one, which waited uncounted, read anew after them).
    const long long waited = session->messages.streamBytes().size();
    const long long before = waited + session->messages.tailSize();
    const NxHrxRequester::Taken after = session->messages.cutStream(&rest, m_channel->grammar());
    const long long dropped =
        before - after.whole.size() - after.stream.size() - session->messages.tailSize();
    lose(source, std::min(std::max(dropped, 0LL), waited));
    queueTaken(source, after);
    forget(source);
    return true;
}

void NxHrxSessions::flush()
{
    tellAll();
    if (stopped())
        return;
    for (;;) {
        if (m_ending && !endRequest())
            return;
        tellAll();
        if (m_owned) {
            // Until its long message ends, the ring is its requester's.
            Session* session = find(m_owner);
            if (session == nullptr) {
                m_owned = false;
                continue;
            }
            QByteArray& bytes = session->messages.streamBytes();
            if (bytes.isEmpty()) {
                if (session->messages.streaming())
                    return;
                m_owned = false;
                forget(m_owner);
                continue;
            }
            if (m_channel->held() >= m_channel->capacity() || noticeAhead(m_owner))
                return;
            const long stored = m_channel->put(bytes.constData(), bytes.size(), session->reply, true);
            if (stored <= 0)
                return;
            bytes.remove(0, int(stored));
            putOf(m_owner, stored);
            continue;
        }
        if (m_backlog.empty())
            return;
        Pending& pending = m_backlog.front();
        // Its requester's replies keep its order: what it is told first goes out first.
        if (pending.at == 0 && (m_channel->held() >= m_channel->capacity() || noticeAhead(pending.source)))
            return;
        const long stored = m_channel->put(pending.text.constData() + pending.at, pending.text.size() - pending.at,
                                           pending.reply, pending.at == 0);
        if (stored <= 0)
            return;
        pending.at += stored;
        if (Session* session = find(pending.source))
            session->queued -= stored;
        putOf(pending.source, stored);
        if (pending.at < pending.text.size())
            return;
        const uint32_t source = pending.source;
        if (pending.stream) {
            m_owned = true;
            m_owner = source;
        }
        m_backlogBytes -= size_t(pending.text.size());
        m_backlog.pop_front();
        forget(source);
    }
}

void NxHrxSessions::stop()
{
    // Those inside a message, the ring's own long message's requester among them: told it is
    // dropped.
    std::set<uint32_t> inside(m_inside.begin(), m_inside.end());
    dropAll();
    if (!inside.empty())
        NX_INFO(sessionsLogger(), "relay: the instrument stops: {} requester(s) inside a message told it is dropped",
                inside.size());
    for (const uint32_t source : inside)
        tell(source, false);
    // Every request not answered yet will not be.
    const long long done = m_channel->done();
    for (const uint32_t source : std::vector<uint32_t>(m_telling.begin(), m_telling.end())) {
        for (Item& item : m_sessions.at(source).items) {
            if (!item.notice && !(item.ringEnd >= 0 && done >= item.ringEnd))
                item.lost = true;
        }
        classify(source);
    }
    // Told before the medium is written: a slow card holds nothing of it.
    tellAll();
    keepOwing();
}

bool NxHrxSessions::stopped()
{
    const unsigned long stops = m_channel->stops();
    if (stops != m_stopsSeen) {
        m_stopsSeen = stops;
        stop();
    }
    // Until an interpreter reads again, nothing goes in.
    m_stopped = m_channel->stopped();
    return m_stopped;
}

NxControlPanelClock::TimePoint NxHrxSessions::service()
{
    const auto now = m_clock->now();
    stopped();
    auto next = m_stopped ? NxControlPanelClock::TimePoint::max() : cutQuiet(now, m_closing);
    if (m_connected && !m_closing)
        expire(now);
    flush();
    if (!m_inside.empty() && !m_stopped)
        next = std::min(next, now + HRX_STOP_LOOK);
    // Notices wait for the interpreter's answers before them: looked at as it goes.
    if (!m_answering.empty())
        next = std::min(next, now + HRX_ANSWER_LOOK);
    // A rest due to go that is still to be told goes once told, which wakes the connection.
    if (!m_owing.empty() && m_owing.begin()->first + m_bounds.restQuiet > now)
        next = std::min(next, m_owing.begin()->first + m_bounds.restQuiet);
    if ((!m_debtors[0].empty() || !m_debtors[1].empty()) && m_debtorsTurn > now)
        next = std::min(next, m_debtorsTurn);
    // Who owes changed since it was kept: kept again from the stop on (what the stop refuses
    // owes too), at most once a look however many records change it, and until then the stop is
    // looked for as while a requester is inside a message. Once no one owes, kept at once (when
    // the store still names someone): nothing is left to look for.
    if (m_store && m_owedChanged) {
        const bool owed = !m_owing.empty() || !m_inside.empty() || !m_debtors[0].empty() || !m_debtors[1].empty();
        if (!owed && !m_keptAny)
            m_owedChanged = false;
        else if (!owed)
            keepOwing();
        else if (!m_stopped)
            next = std::min(next, now + HRX_STOP_LOOK);
        else if (now - m_keptAt >= HRX_STOP_LOOK)
            keepOwing();
        else
            next = std::min(next, m_keptAt + HRX_STOP_LOOK);
    }
    return next;
}

void NxHrxSessions::reportRefused()
{
    if (m_refusedRun > 1)
        NX_WARN(sessionsLogger(), "relay: {} requests refused in a row", m_refusedRun);
    m_refusedRun = 0;
}

} // namespace NxControlPanel
