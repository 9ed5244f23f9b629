#pragma once

#include "controlpanel/io.h"
#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxhrxrequester.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace NxControlPanel {

struct node;

// The relay channel as the requesters' sessions see it: the ring they put whole messages into,
// and where the interpreter stands in what they put.
class NxHrxChannel {
public:
    virtual ~NxHrxChannel() = default;
    // The keyword tree by which messages are read (nullptr: none known yet).
    virtual const node* grammar() const = 0;
    // Bytes held in the ring, and its room.
    virtual long held() const = 0;
    virtual long capacity() const = 0;
    // Puts bytes answered to reply, begun at the ring's put count when first; how many went in.
    virtual long put(const char* data, long count, NxHrxReply const& reply, bool first) = 0;
    virtual long long putCount() const = 0;
    // Whether the interpreter is past every byte put (as endChannelRequest).
    virtual NxRequestEnd requestEnd() = 0;
    // Ends the ring's session: the bytes held go, and where the reading of every byte put stands
    // is returned (inside a message when one was cut there).
    virtual NxMessageFollower takeRest() = 0;
    // The bytes (by put count) the interpreter is done with: every message among them answered.
    virtual long long done() const = 0;
    // The instrument stops: nothing put is run any more, until an interpreter reads again.
    virtual bool stopped() const = 0;
    // The stops so far: each ends what the ring held and what waited for it.
    virtual unsigned long stops() const = 0;
};

// The requesters' side of the relay connection: a requester's ACK or NACK with an identifier;
// false when it cannot go now (the connection busy with another record), to be tried again.
class NxHrxTeller {
public:
    virtual ~NxHrxTeller() = default;
    virtual bool tell(bool ok, uint32_t identifier) = 0;
};

// Who owes a rest, kept across the instrument's power-off: the requesters' source identifiers.
class NxHrxRestStore {
public:
    virtual ~NxHrxRestStore() = default;
    virtual std::vector<uint32_t> load() = 0;
    virtual void save(std::vector<uint32_t> const& sources) = 0;
};

// Bounds of what the sessions keep.
struct NxHrxBounds {
    // Requesters inside a message of their own at once.
    size_t open = 256;
    // Requesters kept with a message under way or the rest of one owed.
    size_t kept = 16384;
    // Requesters that owe a rest no more kept in detail (each a source identifier): twice this at
    // most, over two periods of the rest's quiet.
    size_t debtors = 65536;
    // Whole messages waiting for the ring: bytes (the long messages waiting among them) and
    // requests.
    size_t waitingBytes = 16u * 1024 * 1024;
    size_t waitingRequests = 4096;
    // ACKs and NACKs waiting behind their requesters' earlier requests, and beyond those, told
    // as soon as the connection takes them.
    size_t notices = 65536;
    // A requester quiet this long inside a message (0: the stall bound of the channels).
    std::chrono::milliseconds stall{0};
    // A rest owed whose requester, told of its refusal, has sent nothing for this long (while a
    // connection was up) is no longer kept: anything it sends after is read as its own anew.
    std::chrono::milliseconds restQuiet{600000};
};

// The relay's requesters, each a session of its own (NxHrxRequester) past the connection that
// brought it: what a requester owes of a message cut off (its connection ended, it went quiet, a
// request of it was refused, the instrument stops) is recognised and refused on the next
// connection as on the same one. Whole messages go into the channel's ring in the order they
// came, a long message holds the ring for its requester alone until it ends, and each
// requester's ACKs and NACKs go out after the answers of its earlier requests, in its order.
// What one requester owes never refuses another: beyond the bound of requesters kept, the one
// that owes quiet longest is refused whatever it sends (its rest no more followed) until quiet.
//
// Driven by one connection thread at a time; the ring, the teller and the clock are given.
class NxHrxSessions {
public:
    // A store given: those it says owe (the instrument powered off while they did) are refused
    // until quiet, and it is told who owes each time a connection ends, at the stop (seen within
    // moments whenever who owes changed since) and as it changes after the stop.
    NxHrxSessions(std::shared_ptr<NxHrxChannel> channel, std::shared_ptr<NxHrxTeller> teller,
                  std::shared_ptr<NxControlPanelClock> clock, NxHrxBounds bounds = NxHrxBounds(),
                  std::shared_ptr<NxHrxRestStore> store = nullptr);
    ~NxHrxSessions();
    NxHrxSessions(const NxHrxSessions&) = delete;
    NxHrxSessions& operator=(const NxHrxSessions&) = delete;

    // A relay connection begins: what is told from now on goes on it. Closing: it sends no more,
    // its requesters inside a message have it dropped at the next service, and what it sent whole
    // still goes on. Ended: a requester's message the ring held is cut where the ring's reading
    // stands, every requester owes the rest of the message it was inside, and what was still to
    // be told is for no one.
    void connectionBegins();
    void connectionClosing();
    void connectionEnded();

    // One request record of a requester: its text piece by piece, then its end, when it is told.
    // After requestRefused what is left of it is read as if it ran, nothing of it run, and it is
    // refused (a NACK); the requester owes the rest of the message that leaves unfinished.
    void requestBegins(NxHrxReply const& reply, bool lastChunk);
    void requestPiece(const char* data, long count);
    void requestRefused();
    // decrypted false: the request could not be decrypted after all (its text, refused from its
    // start, read for nothing): nothing of it is read, its requester's message under way is cut
    // where it stood before it, and a NACK with identifier 0 says so.
    void requestEnds(bool decrypted = true);

    // Time passes: requesters quiet inside a message for the stall bound have it dropped (all of
    // them once the connection has ended), rests quiet long enough go, the ring is given what
    // waits as it makes room, the instrument's stop is told. Returns the next time anything is due.
    NxControlPanelClock::TimePoint service();
    // Something waits for the ring's room or to be told: service again soon. (What waits for
    // the interpreter's answers is looked at as service's time says.)
    bool waiting() const;
    // So much waits to be told (the connection busy with other records) that no more requests
    // are to be read until some of it has gone.
    bool backedUp() const { return m_loose.size() >= m_bounds.notices; }

private:
    struct Item {
        bool notice = true;         // an ACK or NACK from here; else a request the interpreter answers
        bool ok = false;
        uint32_t identifier = 0;
        long long end = 0;          // a request's: its requester's bytes up to its end
        long long ringEnd = -1;     // the ring's put count after its last byte, once put
        bool lost = false;          // its bytes were dropped before they ran
    };
    struct Session {
        NxHrxRequester messages;
        NxHrxReply reply;
        NxControlPanelClock::TimePoint heard{};
        // Its bytes put into the ring or dropped from the front of what waited (the last of what
        // waited, dropped, is not counted: what follows takes its place), the ring's count after
        // its last byte put, and its bytes waiting in the queue.
        long long gone = 0;
        long long ringEnd = 0;
        long long queued = 0;
        std::vector<Item> items;
        bool owing = false; // in m_owing, at the key heard had then
        NxControlPanelClock::TimePoint owingKey{};
        long long answerKey = -1; // in m_answering, at its first item's ring end
        // Its long message the ring holds was dropped on its side: its own reading of its bytes
        // says what is still to come, not the ring's.
        bool ownReading = false;
        // Its message the ring holds is dropped, and that told already.
        bool cutTold = false;
    };
    struct Pending {
        QByteArray text;
        uint32_t source = 0;
        NxHrxReply reply;
        long at = 0;         // bytes of it put
        bool stream = false; // the start of its requester's long message
    };
    // The request under way.
    struct Request {
        bool active = false;
        NxHrxReply reply;
        bool lastChunk = true;
        bool refused = false;
        bool dropped = false;
        bool ended = false;
        long long answeredEnd = 0;
        bool pieces = false;
        // Its requester's messages before it, when it was refused from its start.
        bool before = false;
        bool hadSession = false;
        NxHrxRequester messages;
    };

    Session* find(uint32_t source);
    Session& sessionOf(uint32_t source);
    // A piece of the request under way taken, or refused (read as if it ran).
    void takePiece(QByteArray const& text);
    void refusePiece(QByteArray const& text);
    // Refuses the request under way from now on, its text so far read as if it ran.
    void refuseRequest(QByteArray const& text);
    // A requester's bytes waiting for the ring, and their count.
    long long waitingOf(Session const& session) const;
    void queueTaken(uint32_t source, NxHrxRequester::Taken const& taken);
    void tell(uint32_t source, bool ok, uint32_t identifier);
    void tell(uint32_t source, bool ok) { tell(source, ok, source); }
    // Where a requester's first item to be told puts it: told next, waiting for the interpreter's
    // answer to it (by its ring end), or waiting for its bytes to go in.
    void classify(uint32_t source);
    // Its items told and its answered requests passed, as far as they go; false when the
    // connection was busy.
    bool advance(uint32_t source, long long done);
    // A notice of the requester is still to go out before its bytes may go in.
    bool noticeAhead(uint32_t source) const;
    // A request the interpreter answers, up to its requester's byte end (the end of the last
    // message of it that runs).
    void awaitAnswer(uint32_t source, long long end);
    // Bytes of a requester that waited and go without running: its requests among them are lost.
    void lose(uint32_t source, long long count);
    // The last of what a requester handed on (its long message waiting, what came behind it) goes
    // without running, taken off already: its requests ending among them are lost.
    void loseLast(uint32_t source, Session& session);
    // The ring took count bytes of a requester's.
    void putOf(uint32_t source, long count);
    // After any change to a requester: its place among those inside a message, with bytes
    // waiting, owing or to be told follows it, and one with nothing left goes.
    void forget(uint32_t source);
    // Room for one more requester kept in detail: the one owing quiet longest is made a debtor.
    bool roomToKeep();
    bool debtor(uint32_t source);
    void makeDebtor(uint32_t source);
    size_t keptCount() const { return m_inside.size() + m_owing.size(); }
    size_t heldBytes() const;
    // Once the interpreter has reached where the bytes put last end: false until then.
    bool endRequest();
    // The ring's message of the long message's requester ended, rest saying what is still to
    // come of it: that goes to its requester; false when its own reading stood already.
    bool keepRest(uint32_t source, NxMessageFollower const& rest);
    bool dropLong(uint32_t source, Session& session);
    // A requester's message under way dropped (it went quiet, was not decrypted, ...): true when
    // it is dropped at once, false when the ring holds it and the interpreter is let reach where
    // its bytes end.
    bool cutMessage(uint32_t source, Session& session);
    NxControlPanelClock::TimePoint cutQuiet(NxControlPanelClock::TimePoint now, bool all);
    void expire(NxControlPanelClock::TimePoint now);
    void stop();
    // The store told who owes now.
    void keepOwing();
    // A stop not yet seen is seen; whether the instrument is stopped now.
    bool stopped();
    // What the ring held and whatever waits for it go without running (the connection ended, the
    // instrument stops): every requester inside a message owes its rest from where its bytes
    // stand, the one the ring held from where the ring's reading of it stands.
    void dropAll();
    void flush();
    void tellAll();
    void reportRefused();
    std::chrono::milliseconds stallBound() const;

    const std::shared_ptr<NxHrxChannel> m_channel;
    const std::shared_ptr<NxHrxTeller> m_teller;
    const std::shared_ptr<NxControlPanelClock> m_clock;
    const NxHrxBounds m_bounds;
    const std::shared_ptr<NxHrxRestStore> m_store;

    std::unordered_map<uint32_t, Session> m_sessions;
    // Of them: inside a message, with bytes of a long message waiting, owing only (by the time
    // heard), with something to be told.
    std::set<uint32_t> m_inside;
    std::set<uint32_t> m_streamed;
    std::set<std::pair<NxControlPanelClock::TimePoint, uint32_t>> m_owing;
    std::set<uint32_t> m_telling;
    // Of those: whose next item is to be told now, and whose next item waits for the interpreter
    // to be done with the ring up to its end.
    std::set<uint32_t> m_tellable;
    std::set<std::pair<long long, uint32_t>> m_answering;
    // Requesters whose rest is owed but no more kept: refused until quiet, in two periods.
    std::unordered_set<uint32_t> m_debtors[2];
    NxControlPanelClock::TimePoint m_debtorsTurn{};
    std::deque<Pending> m_backlog;
    size_t m_backlogBytes = 0;
    size_t m_heldNotices = 0;
    // ACKs and NACKs beyond the bound of those waiting, told at once.
    std::deque<std::pair<bool, uint32_t>> m_loose;
    size_t m_refusedRun = 0;
    // The requester whose long message the ring holds unfinished: only its bytes go in meanwhile.
    bool m_owned = false;
    uint32_t m_owner = 0;
    // The owner's message is dropped: nothing more goes in until the interpreter has reached
    // where its bytes end.
    bool m_ending = false;
    bool m_connected = false;
    bool m_closing = false;
    NxControlPanelClock::TimePoint m_endedAt{};
    bool m_stopped = false;
    unsigned long m_stopsSeen = 0;
    // Who owes (inside a message, owing, refused until quiet) changed since the store was told.
    bool m_owedChanged = false;
    // The store's last save held someone, and when it was told.
    bool m_keptAny = false;
    NxControlPanelClock::TimePoint m_keptAt{};
    // The bound of requesters kept was said to be reached (once a connection).
    bool m_debtorsTold = false;
    Request m_request;
};

} // namespace NxControlPanel
