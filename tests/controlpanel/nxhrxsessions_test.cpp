#include "controlpanel/nxhrxsessions.h"

#include "controlpanel/arbre.h"
#include "controlpanel/tringbuffer.h"
#include "nxcpstepclock.h"
#include "nxtestseed.h"

#include <gtest/gtest.h>
#include <log4cplus/configurator.h>

#include <malloc.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NX_SESSIONS_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NX_SESSIONS_TEST_ASAN 1
#endif
#ifdef NX_SESSIONS_TEST_ASAN
// The sanitizer's own count of the bytes allocated (its allocator keeps no mallinfo).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace NxControlPanel {
namespace {

using namespace std::chrono_literals;

// What the relay hears, in order: to whom, and what ("ACK", "NACK" or the message answered).
using Told = std::vector<std::pair<uint32_t, std::string>>;

// The relay channel of a test: a ring of the instrument's size and grammar, and an interpreter
// that takes what the ring holds as the real one does (a message once it may begin, every one
// read to its end), runs nothing but remembers every message it would run, and answers each one
// that runs to the request that brought its last byte.
class TestChannel : public NxHrxChannel {
public:
    explicit TestChannel(Told* told) : m_told(told) {}

    const node* grammar() const override { return tree(); }
    long held() const override { return m_ring.NBytes(); }
    long capacity() const override { return RING_SIZE - 1; }
    long put(const char* data, long count, NxHrxReply const& reply, bool first) override
    {
        if (first)
            m_noted.emplace(m_ring.PutCount(), reply.source);
        return m_ring.Put(data, count);
    }
    long long putCount() const override { return m_ring.PutCount(); }
    NxRequestEnd requestEnd() override
    {
        if (m_reading.between() && m_ring.NBytes() == 0)
            return REQUEST_WHOLE;
        if (!m_reading.between() && m_ring.NBytes() == 0) {
            loseMessage();
            m_done = m_ring.TakenCount(); // it begins the next message
            return REQUEST_CUT;
        }
        return REQUEST_PENDING;
    }
    NxMessageFollower takeRest() override
    {
        loseMessage();
        m_ring.EndSession();
        if (!m_stopped)
            m_done = m_ring.TakenCount();
        return m_ring.TakeRest();
    }
    long long done() const override { return m_done; }
    bool stopped() const override { return m_stopped; }
    unsigned long stops() const override { return m_stops; }

    // The interpreter reads what it may, unless held (another channel's message, the GUI side).
    void interpret()
    {
        if (m_held || m_stopped)
            return;
        while (!m_reading.between() || m_ring.HoldsMessage()) {
            char bytes[RING_SIZE];
            const long from = long(m_ring.TakenCount());
            const long count = m_ring.Get(bytes, sizeof bytes);
            if (count <= 0)
                return;
            for (long at = 0; at < count;) {
                const long part = m_reading.follow(bytes + at, count - at);
                m_message.append(bytes + at, size_t(part));
                at += part;
                if (!m_reading.between())
                    continue;
                if (m_reading.endedRuns()) {
                    ran.push_back(m_message);
                    m_told->emplace_back(sourceOf(from + at - 1), m_message);
                }
                m_message.clear();
                m_done = from + at;
            }
        }
    }
    void hold(bool held) { m_held = held; }
    // The instrument stops: the ring's session ends, the message read is lost; started again.
    void stop()
    {
        m_stopped = true;
        ++m_stops;
        m_ring.EndSession();
        loseMessage();
    }
    void startAgain() { m_stopped = false; }
    TRingBuffer& ring() { return m_ring; }

    // Every message the interpreter ran.
    std::vector<std::string> ran;

private:
    uint32_t sourceOf(long long byte) const
    {
        auto found = m_noted.upper_bound(byte);
        return found == m_noted.begin() ? 0 : std::prev(found)->second;
    }
    void loseMessage()
    {
        m_reading.reset();
        m_message.clear();
    }

    Told* m_told;
    TRingBuffer m_ring{RING_SIZE, tree()};
    NxMessageFollower m_reading{tree()};
    std::string m_message;
    std::map<long long, uint32_t> m_noted;
    long long m_done = 0;
    bool m_held = false;
    bool m_stopped = false;
    unsigned long m_stops = 0;
};

// The relay's connection: what it is told goes to the relay's record, unless it is busy.
class TestTeller : public NxHrxTeller {
public:
    explicit TestTeller(Told* told) : m_told(told) {}
    bool tell(bool ok, uint32_t identifier) override
    {
        if (busy)
            return false;
        if (m_told != nullptr)
            m_told->emplace_back(identifier, ok ? "ACK" : "NACK");
        ++count;
        return true;
    }
    bool busy = false;
    size_t count = 0;

private:
    Told* m_told;
};

// Who owes, as the medium keeps it: what the last save held, and what the relay had been told
// by then.
class TestStore : public NxHrxRestStore {
public:
    explicit TestStore(Told const* told) : m_told(told) {}
    std::vector<uint32_t> load() override { return kept; }
    void save(std::vector<uint32_t> const& sources) override
    {
        kept = sources;
        toldBefore = *m_told;
        ++saves;
    }
    std::vector<uint32_t> kept;
    size_t saves = 0;
    Told toldBefore;

private:
    Told const* m_told;
};

class NxHrxSessionsTest : public ::testing::Test {
protected:
    void make(NxHrxBounds bounds = NxHrxBounds(), bool record = true)
    {
        bounds.stall = STALL;
        m_channel = std::make_shared<TestChannel>(&m_told);
        m_teller = std::make_shared<TestTeller>(record ? &m_told : nullptr);
        m_sessions = std::make_unique<NxHrxSessions>(m_channel, m_teller, m_clock, bounds);
        m_sessions->connectionBegins();
    }
    // With who owes kept in a store, read at the start (the instrument started again).
    void makeStored(std::shared_ptr<TestStore> const& store)
    {
        NxHrxBounds bounds;
        bounds.stall = STALL;
        m_channel = std::make_shared<TestChannel>(&m_told);
        m_teller = std::make_shared<TestTeller>(&m_told);
        m_sessions = std::make_unique<NxHrxSessions>(m_channel, m_teller, m_clock, bounds, store);
        m_sessions->connectionBegins();
        m_due = {};
    }
    // As the connection does while no record comes, for span: the sessions served only at the
    // times they said last.
    void serveFor(std::chrono::milliseconds span)
    {
        const auto end = m_clock->now() + span;
        while (m_due <= end) {
            if (m_due > m_clock->now())
                m_clock->advance(std::chrono::duration_cast<std::chrono::microseconds>(m_due - m_clock->now()));
            m_due = std::max(m_sessions->service(), m_clock->now() + 1ms);
            m_channel->interpret();
        }
        m_clock->advance(std::chrono::duration_cast<std::chrono::microseconds>(end - m_clock->now()));
    }
    // Until nothing moves any more; the connection serves them next when they said last.
    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            m_due = std::max(m_sessions->service(), m_clock->now() + 1ms);
            m_channel->interpret();
        }
    }
    // A request of a requester, its text in pieces as the connection reads it.
    void request(uint32_t source, std::string const& text, bool lastChunk = true)
    {
        begin(source, lastChunk);
        pieces(text);
        m_sessions->requestEnds();
        settle();
    }
    void begin(uint32_t source, bool lastChunk = true)
    {
        NxHrxReply reply;
        reply.source = source;
        reply.destination = source + 1;
        reply.socket = 3;
        m_sessions->requestBegins(reply, lastChunk);
    }
    void pieces(std::string const& text)
    {
        for (size_t at = 0; at < text.size(); at += 10000) {
            const std::string piece = text.substr(at, 10000);
            m_sessions->requestPiece(piece.data(), long(piece.size()));
        }
    }
    // What one requester was told, in order.
    Told toldTo(uint32_t source) const
    {
        Told out;
        for (auto const& t : m_told)
            if (t.first == source)
                out.push_back(t);
        return out;
    }
    bool ranAny(std::string const& text) const
    {
        return std::any_of(m_channel->ran.begin(), m_channel->ran.end(),
                           [&](std::string const& m) { return m.find(text) != std::string::npos; });
    }
    void connectAgain()
    {
        m_sessions->connectionClosing();
        settle();
        m_sessions->connectionEnded();
        m_clock->advance(30s);
        m_sessions->connectionBegins();
        settle();
    }

    static constexpr std::chrono::milliseconds STALL{6000};
    std::shared_ptr<NxCpTest::StepClock> m_clock = std::make_shared<NxCpTest::StepClock>();
    Told m_told;
    std::shared_ptr<TestChannel> m_channel;
    std::shared_ptr<TestTeller> m_teller;
    std::unique_ptr<NxHrxSessions> m_sessions;
    // When the connection serves the sessions next (serveFor).
    NxControlPanelClock::TimePoint m_due{};
};

// Lines that would delete the victim, to size bytes.
std::string victimLines(size_t size)
{
    std::string out;
    while (out.size() < size)
        out += "\nMMEM:DEL \"victim.txt\"\n";
    out.resize(size);
    return out;
}

// What ends or refuses part of a requester's message (its connection ending and a new one, a
// request of it too long, one not decrypted, the instrument's stop) wherever the message was
// (a '#' block, a block of a plain-number length, a text, a line, a block longer than the ring):
// none of its rest runs, the command after the rest is answered, and every request and every
// message dropped is told once, in the requester's order.
TEST_F(NxHrxSessionsTest, NoRestRunsWhateverEndsOrRefusesItsMessageAndEachRequestIsToldInOrder)
{
    enum End { CONNECTION, TOO_LONG, NOT_DECRYPTED, STOP };
    const char* const endNames[] = {"the connection ending and a new one", "a request too long",
                                    "a request not decrypted", "the stop"};
    struct Where {
        const char* name;
        std::string start, middle, rest;
    };
    const std::string block = victimLines(100);
    const std::string longBlock = victimLines(30000);
    const Where wheres[] = {
        {"a '#' block", "MMEM:DATA \"a.txt\",#3100" + block.substr(0, 40), block.substr(40, 20), block.substr(60)},
        {"a plain-length block", "MMEM:DATA \"a.txt\",100;" + block.substr(0, 40), block.substr(40, 20),
         block.substr(60)},
        // Read afresh, the rest's quote would open a text that its block's first line end closes.
        {"a text", "MMEM:DATA \"a.", "tx", "t\",#3100" + block + "\n"},
        {"a line", "*CLS;", "*CLS;", ":MMEM:DEL \"victim.txt\"\n"},
        {"a block longer than the ring", "MMEM:DATA \"a.txt\",#530000" + longBlock.substr(0, 20000),
         longBlock.substr(20000, 3000), longBlock.substr(23000) + "\n"},
    };
    for (const End end : {CONNECTION, TOO_LONG, NOT_DECRYPTED, STOP}) {
        for (Where const& where : wheres) {
            SCOPED_TRACE(std::string(endNames[end]) + ", inside " + where.name);
            m_told.clear();
            make();
            const uint32_t r = 41;
            request(r, where.start);
            Told expected{{r, "ACK"}};
            std::string rest = where.middle + where.rest;
            switch (end) {
            case CONNECTION:
                connectAgain();
                expected.push_back({r, "NACK"});
                break;
            case TOO_LONG:
                begin(r);
                m_sessions->requestRefused();
                pieces(where.middle);
                m_sessions->requestEnds();
                settle();
                rest = where.rest;
                expected.push_back({r, "NACK"});
                break;
            case NOT_DECRYPTED:
                begin(r);
                m_sessions->requestEnds(false);
                settle();
                expected.push_back({0, "NACK"});
                break;
            case STOP:
                m_channel->stop();
                settle();
                m_channel->startAgain();
                expected.push_back({r, "NACK"});
                break;
            }
            request(r, rest + "*IDN?\n");
            expected.push_back({r, "NACK"});
            expected.push_back({r, "*IDN?\n"});
            Told got = toldTo(r);
            if (end == NOT_DECRYPTED) {
                const Told zero = toldTo(0);
                got.insert(got.begin() + 1, zero.begin(), zero.end());
            }
            EXPECT_EQ(got, expected);
            EXPECT_FALSE(ranAny("victim")) << "a line of the rest ran";
            EXPECT_FALSE(ranAny("MMEM:DATA")) << "the message cut ran";
            // Its next messages are its own.
            request(r, "*OPC?\n");
            EXPECT_EQ(toldTo(r).back(), std::make_pair(r, std::string("*OPC?\n")));
        }
    }
}

// A requester's long upload ended by a request still waiting behind a full ring when the
// instrument stops: that request is told (a NACK), the upload never runs, and neither does what
// followed it; so is another's whole request that waited, and the rest sent after is refused.
TEST_F(NxHrxSessionsTest, AtTheStopEveryRequestNotAnsweredIsToldAndEveryRequesterInsideAMessage)
{
    make();
    const std::string upload = "MMEM:DATA \"a.txt\",#530000" + victimLines(30000) + "\n";
    m_channel->hold(true);
    request(51, upload.substr(0, 20000));
    request(51, upload.substr(20000) + "MMEM:DEL \"victim.txt\"\n");
    request(53, "*IDN?\n");
    request(55, "MMEM:DATA \"b.txt\",#3100" + victimLines(20));
    EXPECT_EQ(m_told, (Told{{51, "ACK"}, {55, "ACK"}})) << "the ending request and the whole one wait";
    m_channel->stop();
    settle();
    m_channel->startAgain();
    m_channel->hold(false);
    settle();
    EXPECT_EQ(toldTo(51), (Told{{51, "ACK"}, {51, "NACK"}}));
    EXPECT_EQ(toldTo(53), (Told{{53, "NACK"}}));
    EXPECT_EQ(toldTo(55), (Told{{55, "ACK"}, {55, "NACK"}}));
    request(55, victimLines(80) + "*IDN?\n");
    EXPECT_EQ(toldTo(55).back(), std::make_pair(55u, std::string("*IDN?\n")));
    EXPECT_FALSE(ranAny("victim"));
    EXPECT_FALSE(ranAny("MMEM:DATA"));
}

// Each requester's replies go out in the order of its requests, whoever gives them: an ACK for
// a request that leaves its message unfinished waits for the answer of the whole one before it,
// held by the interpreter; a NACK for a rest goes before the answer of what follows the rest;
// another requester is not held by either.
TEST_F(NxHrxSessionsTest, EachRequestersRepliesGoOutInTheOrderOfItsRequests)
{
    make();
    m_channel->hold(true);
    request(61, "*IDN?\n");
    request(61, "MMEM:DATA \"a.txt\",#3100" + victimLines(10));
    request(63, "MMEM:DATA \"b.txt\",#3100" + victimLines(10));
    EXPECT_EQ(m_told, (Told{{63, "ACK"}}));
    m_channel->hold(false);
    settle();
    EXPECT_EQ(toldTo(61), (Told{{61, "*IDN?\n"}, {61, "ACK"}}));
    // Dropped once quiet: the rest's NACK before the answer of the command behind it.
    m_clock->advance(STALL);
    settle();
    m_told.clear();
    m_teller->busy = true;
    request(61, victimLines(90) + "*OPC?\n");
    EXPECT_TRUE(m_told.empty()) << "nothing of it answered before its NACK goes";
    m_teller->busy = false;
    settle();
    EXPECT_EQ(toldTo(61), (Told{{61, "NACK"}, {61, "*OPC?\n"}}));
    EXPECT_FALSE(ranAny("victim"));
}

// What waits to be told is bounded: past the bound of notices held in their requesters' order
// they go as soon as the connection takes them, and past that bound again no more requests are
// to be read until some of them have gone; none is lost.
TEST_F(NxHrxSessionsTest, NoticesWaitingBeyondTheirBoundHoldTheReadingNotTheTelling)
{
    NxHrxBounds bounds;
    bounds.notices = 4;
    make(bounds);
    m_channel->hold(true);
    request(21, "*IDN?\n");
    m_teller->busy = true;
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_FALSE(m_sessions->backedUp()) << i;
        request(21, i == 0 ? "MMEM:CDIR \"ab" : "cd"); // a text it does not end: each one acknowledged
    }
    EXPECT_TRUE(m_sessions->backedUp());
    m_teller->busy = false;
    settle();
    EXPECT_FALSE(m_sessions->backedUp());
    m_channel->hold(false);
    settle();
    EXPECT_EQ(m_teller->count, 8u);
    EXPECT_EQ(toldTo(21).size(), 9u);
}

// Who owes a rest outlives the instrument's power-off: a requester inside an upload at the stop
// is told, its identifier kept; the instrument started again refuses what it sends (its rest
// among it, never run) until it has been quiet for the rest's bound, and then answers it. Another
// requester is answered throughout.
TEST_F(NxHrxSessionsTest, WhoOwesARestAtThePowerOffIsRefusedAfterTheStartUntilQuiet)
{
    const auto store = std::make_shared<TestStore>(&m_told);
    makeStored(store);
    request(31, "MMEM:DATA \"a.txt\",#3100" + victimLines(30));
    m_channel->stop();
    settle();
    EXPECT_EQ(store->kept, std::vector<uint32_t>{31});
    EXPECT_EQ(toldTo(31), (Told{{31, "ACK"}, {31, "NACK"}}));
    // Powered on again: a new interpreter, new sessions from the store.
    makeStored(store);
    m_told.clear();
    request(31, victimLines(70) + "*IDN?\n");
    request(33, "*IDN?\n");
    EXPECT_EQ(m_told, (Told{{31, "NACK"}, {33, "*IDN?\n"}}));
    EXPECT_FALSE(ranAny("victim"));
    m_clock->advance(NxHrxBounds().restQuiet);
    settle();
    m_clock->advance(NxHrxBounds().restQuiet);
    settle();
    m_told.clear();
    request(31, "*IDN?\n");
    EXPECT_EQ(m_told, (Told{{31, "*IDN?\n"}}));
}

// A request runs nothing when the grammar says so, however it ends: a NUL, blanks before one, a
// CR and a NUL and a LF, line ends and blanks; each is acknowledged once, and one that also
// carries a command is answered instead.
TEST_F(NxHrxSessionsTest, ARequestThatRunsNothingIsAcknowledgedWhateverEndsIt)
{
    make();
    const std::pair<uint32_t, std::string> nothing[] = {{71, std::string(1, '\0')},
                                                        {73, std::string(" \0", 2)},
                                                        {75, std::string("\r\0\n", 3)},
                                                        {77, " \t\r\n\n"},
                                                        {79, ""}};
    for (auto const& n : nothing)
        request(n.first, n.second);
    request(81, std::string("\0*CLS\0", 6));
    EXPECT_EQ(m_told, (Told{{71, "ACK"}, {73, "ACK"}, {75, "ACK"}, {77, "ACK"}, {79, "ACK"}, {81, std::string("*CLS\0", 5)}}));
}

// Messages of a generated requester: uploads whose blocks hold lines that would delete the victim,
// their lengths spelt every way the number reader takes them, some longer than the ring; texts;
// lines of several commands. Each ends exactly where the grammar ends it.
class SessionsWalk {
public:
    explicit SessionsWalk(unsigned seed) : m_random(seed) {}
    int pick(int n) { return int(m_random() % unsigned(n)); }
    std::string message()
    {
        switch (pick(4)) {
        case 0:
        case 1:
            return upload(pick(5) == 0 ? size_t(RING_SIZE + pick(20000)) : size_t(1 + pick(300)));
        case 2:
            return "MMEM:CDIR \"/d" + std::string(size_t(1 + pick(40)), 'a') + "\";:MMEM:CDIR?\n";
        default:
            return "*CLS;*OPC?;:SYST:ERR?\n";
        }
    }
    std::string upload(size_t size)
    {
        std::string data = victimLines(size);
        const std::string digits = std::to_string(size);
        static const char* const ends[] = {"X", "\n", ";", "\r"};
        std::string length;
        switch (pick(6)) {
        case 0:
            length = digits + ends[pick(4)];
            break;
        case 1:
            length = std::string(size_t(1 + pick(4)), '0') + digits + ";";
            break;
        case 2:
            length = digits + ".;";
            break;
        case 3: {
            std::string hex;
            for (size_t v = size; v > 0; v /= 16)
                hex.insert(hex.begin(), "0123456789ABCDEF"[v % 16]);
            length = "#H" + hex + ";";
            break;
        }
        default:
            length = "#" + std::to_string(digits.size()) + digits;
            break;
        }
        return "MMEM:DATA \"a.txt\"," + length + data;
    }
    // Pieces of a few bytes to a few thousand, or whole.
    std::vector<std::string> requests(std::string const& bytes)
    {
        std::vector<std::string> out;
        for (size_t at = 0; at < bytes.size();) {
            const size_t piece = pick(4) == 0 ? bytes.size() - at : size_t(1 + pick(pick(2) == 0 ? 8 : 4000));
            out.push_back(bytes.substr(at, piece));
            at += piece;
        }
        return out;
    }

private:
    std::mt19937 m_random;
};

// Generated: a requester's messages of every kind, sent in requests of any size beside another
// requester's, one of them cut anywhere by what ends or refuses it (its quiet, its connection
// ending and a new one, a request too long carrying more of it, one not decrypted, the stop).
// Exactly the messages it sent whole before and after the cut one run, in its order, as the
// grammar reads them; nothing of the cut one runs; the other's all run; and each requester is
// told its answers in the order of its messages, the question at the end answered last.
TEST_F(NxHrxSessionsTest, GeneratedMessagesCutByAnyEndNeverRunAndTheOthersRunWhole)
{
    const NxTest::TestSeed seed("sessions walk", "NX_SESSIONS_SEED", "sessions_seed", std::random_device{}());
    SessionsWalk walk(seed.value());
    enum End { QUIET, CONNECTION, TOO_LONG, NOT_DECRYPTED, STOP };
    const char* const endNames[] = {"its quiet", "its connection ending", "a request too long", "one not decrypted",
                                    "the stop"};
    // What runs of a requester's bytes, as the grammar reads them.
    const auto runs = [](std::string const& bytes) {
        std::vector<std::string> out;
        NxMessageFollower follower(tree());
        size_t from = 0;
        for (size_t at = 0; at < bytes.size();) {
            at += size_t(follower.follow(bytes.data() + at, long(bytes.size() - at)));
            if (follower.between()) {
                if (follower.endedRuns())
                    out.push_back(bytes.substr(from, at - from));
                from = at;
            }
        }
        return out;
    };
    for (int round = 0; round < 40 && !HasFailure(); ++round) {
        m_told.clear();
        make();
        const uint32_t r = 41, other = 43;
        std::string before, cut, after;
        for (int i = walk.pick(3); i > 0; --i)
            before += walk.message();
        cut = walk.message();
        for (int i = walk.pick(3); i > 0; --i)
            after += walk.message();
        const End end = End(walk.pick(5));
        const size_t at = size_t(1 + walk.pick(int(cut.size() - 1)));
        // The request refused carries some of it, up to all of its rest.
        const size_t refusedTo = at + 1 + size_t(walk.pick(int(cut.size() - at)));
        SCOPED_TRACE("round " + std::to_string(round) + ": cut by " + endNames[end] + " after " + std::to_string(at) +
                     " bytes of a message of " + std::to_string(cut.size()));
        std::string others;
        const auto send = [&](std::string const& bytes) {
            for (std::string const& piece : walk.requests(bytes)) {
                request(r, piece);
                if (walk.pick(4) == 0) {
                    const std::string message = walk.pick(2) == 0 ? "*OPC?\n" : walk.upload(size_t(1 + walk.pick(50)));
                    others += message;
                    request(other, message);
                }
            }
        };
        send(before + cut.substr(0, at));
        switch (end) {
        case QUIET:
            m_clock->advance(STALL);
            settle();
            break;
        case CONNECTION:
            connectAgain();
            break;
        case TOO_LONG:
            begin(r);
            m_sessions->requestRefused();
            pieces(cut.substr(at, refusedTo - at));
            m_sessions->requestEnds();
            settle();
            break;
        case NOT_DECRYPTED:
            begin(r);
            m_sessions->requestEnds(false);
            settle();
            break;
        case STOP:
            m_channel->stop();
            settle();
            m_channel->startAgain();
            break;
        }
        send(cut.substr(end == TOO_LONG ? refusedTo : at) + after);
        request(r, "*IDN?\n");
        settle();
        std::vector<std::string> expected = runs(before);
        for (std::string const& m : runs(after))
            expected.push_back(m);
        expected.push_back("*IDN?\n");
        std::vector<std::string> ran, otherRan;
        for (auto const& t : m_told) {
            if (t.second != "ACK" && t.second != "NACK")
                (t.first == r ? ran : otherRan).push_back(t.second);
        }
        ASSERT_EQ(ran, expected) << "the cut one's bytes ran, or a whole one did not";
        // At the stop what the other had waiting is told it will not run.
        if (end != STOP)
            EXPECT_EQ(otherRan, runs(others));
        EXPECT_EQ(toldTo(r).back(), std::make_pair(r, std::string("*IDN?\n")));
    }
}

size_t allocatedBytes()
{
#ifdef NX_SESSIONS_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A flood of owing requesters past every bound (inside a message, kept, refused until quiet):
// a requester that owes nothing is answered throughout, and so is one new to the connection, the
// memory kept does not grow with the flood, the rests of those still kept never run, and once
// quiet for the rest's bound each one is its own again.
TEST_F(NxHrxSessionsTest, AFloodOfOwingRequestersRefusesNoOneThatOwesNothingInBoundedMemory)
{
    NxHrxBounds bounds;
    bounds.open = 4;
    bounds.kept = 32;
    bounds.debtors = 64;
    make(bounds, false);
    const std::string start = "MMEM:DATA \"z.txt\",#9999999999" + std::string(10, 'z');
    uint32_t flooder = 100000;
    size_t answered = 0;
    const auto flood = [&](int count) {
        for (int i = 0; i < count; ++i, flooder += 2) {
            request(flooder, start);
            if (i % 50 == 0) {
                // One that owes nothing, and one new.
                const size_t before = m_channel->ran.size();
                request(7, "*IDN?\n");
                request(9 + 2 * uint32_t(i), "*OPC?\n");
                ASSERT_EQ(m_channel->ran.size(), before + 2) << "a requester that owes nothing refused";
                answered += 2;
            }
            if (i % 7 == 0) {
                m_clock->advance(STALL);
                settle();
            }
        }
    };
    flood(500);
    const size_t small = allocatedBytes();
    flood(5000);
    const size_t large = allocatedBytes();
    EXPECT_LT(large, small + 64 * 1024) << "kept " << large - small << " bytes more for ten times the flood";
    // The last ones' rests are still refused; none of them runs.
    for (uint32_t r = flooder - 2 * 32; r < flooder; r += 2)
        request(r, victimLines(200) + "\n");
    EXPECT_FALSE(ranAny("victim"));
    // Quiet for the rest's bound: the flooders are their own again.
    m_clock->advance(bounds.restQuiet);
    settle();
    m_clock->advance(bounds.restQuiet);
    settle();
    const size_t before = m_channel->ran.size();
    for (uint32_t r = flooder - 2 * 32; r < flooder; r += 2)
        request(r, "*OPC?\n");
    EXPECT_EQ(m_channel->ran.size(), before + 32);
    EXPECT_GT(answered, 100u);
}

// Rests owed are kept for as long as their requesters may send them, not for ever: a requester
// told its message was dropped that stays quiet, over connections, for the rest's bound of
// connected time has its rest forgotten (what it sends after is its own), one that sends its rest
// within it has it dropped, and the time no connection is up does not count.
TEST_F(NxHrxSessionsTest, ARestOwedIsKeptForItsQuietOfConnectedTime)
{
    NxHrxBounds bounds;
    make(bounds);
    const std::string start = "MMEM:DATA \"a.txt\",#3100" + victimLines(10);
    request(91, start);
    request(93, start);
    m_clock->advance(STALL);
    settle();
    m_sessions->connectionClosing();
    settle();
    m_sessions->connectionEnded();
    // Two rest bounds without a connection: nothing expires.
    m_clock->advance(2 * bounds.restQuiet);
    m_sessions->connectionBegins();
    settle();
    request(91, victimLines(90) + "*IDN?\n");
    EXPECT_EQ(toldTo(91).back(), std::make_pair(91u, std::string("*IDN?\n")));
    EXPECT_EQ(toldTo(91).at(toldTo(91).size() - 2), std::make_pair(91u, std::string("NACK")));
    m_clock->advance(bounds.restQuiet);
    settle();
    request(93, "*IDN?\n");
    EXPECT_EQ(toldTo(93).back(), std::make_pair(93u, std::string("*IDN?\n")));
    EXPECT_FALSE(ranAny("victim"));
}

// A requester's long message waiting behind another's, after a whole message of its own that
// waits too, dropped by whatever drops it (its quiet, a request of it refused or not decrypted,
// its sending faster than it is read): the whole one still runs and is answered first, once, and
// the drop is told after it; nothing of the long one runs, nor its rest, and the other requester's
// long message runs whole.
TEST_F(NxHrxSessionsTest, ALongMessageDroppedWhileWaitingLeavesTheWholeOnesBeforeItToRunFirst)
{
    enum Drop { QUIET, TOO_LONG, NOT_DECRYPTED, TOO_FAST };
    const char* const names[] = {"its quiet", "a request of it too long", "one not decrypted",
                                 "its sending faster than it is read"};
    for (const Drop drop : {QUIET, TOO_LONG, NOT_DECRYPTED, TOO_FAST}) {
        SCOPED_TRACE(names[drop]);
        m_told.clear();
        NxHrxBounds bounds;
        if (drop == TOO_FAST)
            bounds.waitingBytes = 45000;
        make(bounds);
        const uint32_t b = 51, a = 61;
        m_channel->hold(true);
        size_t sentB = 20000, readA = 0;
        request(b, "MMEM:DATA \"b.txt\",#530000" + std::string(sentB, 'b'));
        request(a, "*IDN?\nMMEM:DATA \"a.txt\",#530000" + victimLines(20000));
        switch (drop) {
        case QUIET:
            // The other one goes on meanwhile.
            for (int i = 0; i < 2; ++i) {
                m_clock->advance(STALL / 2);
                request(b, std::string(10, 'b'));
                sentB += 10;
            }
            break;
        case TOO_LONG:
            begin(a);
            m_sessions->requestRefused();
            pieces(victimLines(50));
            m_sessions->requestEnds();
            settle();
            readA = 50;
            break;
        case NOT_DECRYPTED:
            begin(a);
            m_sessions->requestEnds(false);
            settle();
            break;
        case TOO_FAST:
            request(a, victimLines(9000));
            readA = 9000;
            break;
        }
        m_channel->hold(false);
        settle();
        request(b, std::string(30000 - sentB, 'b') + "\n");
        request(a, victimLines(10000 - readA) + "\n*OPC?\n");
        Told got;
        for (auto const& t : m_told)
            if (t.first == a || t.first == 0)
                got.push_back(t);
        const uint32_t toldDrop = drop == NOT_DECRYPTED ? 0 : a;
        EXPECT_EQ(got, (Told{{a, "*IDN?\n"}, {toldDrop, "NACK"}, {a, "NACK"}, {a, "*OPC?\n"}}));
        EXPECT_FALSE(ranAny("victim"));
        EXPECT_TRUE(ranAny("b.txt"));
    }
}

// Who owes is kept for the next start within moments of the stop, the connection woken only when
// the sessions say, however it owes: a requester that only owes its rest (no one inside a
// message), one inside a message (kept once it is told), one refused after the stop.
TEST_F(NxHrxSessionsTest, WhoOwesIsKeptWithinMomentsOfTheStopHoweverItOwes)
{
    enum How { REST_ONLY, INSIDE, AFTER_THE_STOP };
    const char* const names[] = {"only its rest owed", "inside a message", "refused after the stop"};
    const std::string start = "MMEM:DATA \"a.txt\",#3100" + victimLines(30);
    for (const How how : {REST_ONLY, INSIDE, AFTER_THE_STOP}) {
        SCOPED_TRACE(names[how]);
        m_told.clear();
        const auto store = std::make_shared<TestStore>(&m_told);
        makeStored(store);
        const uint32_t r = 31;
        if (how != AFTER_THE_STOP)
            request(r, start);
        if (how == REST_ONLY) {
            m_clock->advance(STALL);
            serveFor(10ms);
        }
        serveFor(1s);
        m_channel->stop();
        serveFor(200ms);
        if (how == AFTER_THE_STOP) {
            request(r, start);
            serveFor(200ms);
        }
        EXPECT_EQ(store->kept, std::vector<uint32_t>{r});
        EXPECT_EQ(toldTo(r).back(), std::make_pair(r, std::string("NACK")));
        if (how == INSIDE)
            EXPECT_EQ(store->toldBefore, toldTo(r)) << "the stop's NACK waited for the medium";
    }
}

// Past the stop, requesters refused one after another have the medium written within moments of
// each, never once a record: a flood of them holds the connection no longer than its records.
// And once no one owes and the medium says so, the connection is no longer woken to look for
// the stop.
TEST_F(NxHrxSessionsTest, WhoOwesIsWrittenAtMostOnceInMomentsAndOnlyLookedAfterWhileItMatters)
{
    const std::string start = "MMEM:DATA \"a.txt\",#3100" + victimLines(30);
    {
        const auto store = std::make_shared<TestStore>(&m_told);
        makeStored(store);
        m_channel->stop();
        serveFor(200ms);
        const size_t before = store->saves;
        std::vector<uint32_t> refused;
        for (uint32_t r = 100; r < 300; ++r) {
            request(r, start);
            refused.push_back(r);
        }
        EXPECT_LE(store->saves - before, 2u) << "written once a record";
        serveFor(200ms);
        EXPECT_EQ(store->kept, refused);
    }
    {
        const auto store = std::make_shared<TestStore>(&m_told);
        makeStored(store);
        const uint32_t r = 41;
        request(r, start);
        request(r, victimLines(70) + "*IDN?\n");
        ASSERT_TRUE(ranAny("*IDN?"));
        serveFor(100ms);
        EXPECT_GT(m_sessions->service(), m_clock->now() + 1s) << "woken to look for the stop with no one owing";
        m_channel->stop();
        serveFor(200ms);
        EXPECT_TRUE(store->kept.empty());
    }
}

} // namespace
} // namespace NxControlPanel
