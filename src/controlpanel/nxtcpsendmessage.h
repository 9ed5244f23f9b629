#pragma once

#include "controlpanel/io.h"
#include "controlpanel/nxanswerrest.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxcptransportthread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace NxControlPanel {

// Writer of the answers: handlers append to the staging file, then the writer of the channel
// that delivered the command sends the file to it. This one is the TCP channel's; every channel
// keeps its own answer socket and send permission.
class NxTcpSendMessage {
public:
    // channel: the ring whose answers it sends, whose hold its answer rest keeps.
    explicit NxTcpSendMessage(int channel = CHANNEL_TCP);
    virtual ~NxTcpSendMessage();
    NxTcpSendMessage(const NxTcpSendMessage&) = delete;
    NxTcpSendMessage& operator=(const NxTcpSendMessage&) = delete;

    static NxTcpSendMessage* GetInstance();

    // Creates or empties the staging file (appends to it when asked); returns its descriptor,
    // negative on failure.
    int createScpiResponseFile(bool append = false);
    void closeScpiResponseFile();
    // Removes the staging file.
    static void DeleteScpiResponseFile();
    // At the start of every command: what the last one staged is no answer of this one, so a
    // command that ends in an error sends nothing. The file itself stays for the next answer.
    static void dropStagedAnswer();
    // Host path of the staging file.
    static std::string stagingPath();
    // Why the answer of the command could not be staged whole, as an error index (out of memory
    // when the staging place is full, device-specific when it refuses the file), 0 when it was
    // or nothing was to be staged. Such an answer is never sent, not even in part.
    static int stagingError();

    // Appends to the staging file (or, during an answer sent as it is made, sends): 0, or 22
    // (execution error) when not every byte was written.
    virtual int putMessage(const void* data, int length);
    // Kind 3: the header of a definite-length block ("#3123" for 123). Other kinds write nothing.
    int entete_INT(char kind, int length);
    // Byte arrays: kind 0 decimal, 1 "#H" hexadecimal, 2 "#B" binary, each followed by ",";
    // kind 3 the bytes as they are. Then the trailer when given. Returns the length, -1 when a
    // text chunk could not be written.
    int putParameterValue(char kind, const char* data, int length, const char* trailer);

    // How long an answer sent is waited for, at most, before the next command is read.
    static constexpr std::chrono::milliseconds DRAIN_TIME{2000};
    // Sends the staging file to the channel: 1 when the peer took everything, 10 when it had
    // not after the drain's time, 0 when nothing was sent or the peer went before taking it.
    virtual int sendMessageToClient();

    // A long answer sent as it is made, never held whole: what is staged so far goes to the
    // peer first, then every putMessage until endDirectAnswer is sent at once, one piece at a
    // time. announced is the number of bytes that will be put until then (-1 when not known:
    // the relay, whose records carry the answer's length, then keeps staging). false, nothing
    // changed, when no peer takes answers now or the channel cannot.
    virtual bool beginDirectAnswer(long long announced = -1);
    // Back to staging; the socket taken for the answer is let go (closeScpiResponseFile too).
    virtual void endDirectAnswer();
    // During an answer sent as it is made: the rest of the file fd, length bytes from where it
    // is read (zero bytes where it ends early), is sent by this writer itself after what was
    // put before. false, nothing taken, unless the answer's rest is already left to the writer.
    bool putFileRest(int fd, long long length);

    // The TCP transport's side: what the peer has not taken of an answer once the drain's time
    // is over is sent by the writer's answer rest, while the interpreter serves the other
    // channels; the channel's next message waits until it has all gone. What the rest keeps is
    // bounded (NxAnswerRest): a client whose one message asks for more than that, and that does
    // not make room within the drain's time, is given up. Off (the default) the interpreter
    // sends every answer itself. Turning it off cuts a rest still going short.
    void keepAnswerRests(bool keep);
    // Waits until no answer's rest is being sent or stop() says to give up (false).
    bool waitAnswerRests(const std::function<bool()>& stop);
    // The session ends: a rest still going ends with its connection, and nothing more is kept
    // for its client.
    void cutAnswerRests();
    // Tests: called on the rest's thread each time it has found its queue empty.
    void setRestIdleSeam(std::function<void()> seam);

    // The transport's side: answers go to the socket that delivered bytes last, while allowed.
    void setResponseSocket(int fd);
    // The session of fd ends: its socket no longer receives answers.
    void releaseResponseSocket(int fd);
    // A new client is accepted: answers are allowed again.
    void allowResponses();
    // The channel's client was given up (it stopped reading) or an answer to it failed: none
    // goes to it until the transport begins a session with allowResponses.
    bool answersRefused();
    void setClock(std::shared_ptr<NxControlPanelClock> clock);

    // A peer that takes no byte at all for this long while an answer waits for it is given up:
    // the interpreter, which serves every channel, is never held by one that stopped reading.
    // A TCP peer that took much at once is given longer, up to five times as long (see
    // NxPeerTake): its window opens only once its program has read most of its buffer. Tests
    // shorten it.
    static constexpr std::chrono::milliseconds STALL_BOUND{6000};
    static void setStallBound(std::chrono::milliseconds bound);
    static std::chrono::milliseconds stallBound();
    // The log line of a peer given up after taking nothing for quiet, and its beginning.
    static std::string stallText(std::chrono::milliseconds quiet);
    static constexpr const char* STALL_TEXT = "remote client took no answer byte for ";
    // The log line of a client given up for asking more than its rest keeps and taking too
    // little of it to make room within the drain's time.
    static constexpr const char* FULL_TEXT = "remote client took too little of its answers to make room for more";
    // Sends every byte to the socket unless the peer takes none for its allowance (false,
    // errno ETIMEDOUT) or the send fails (false, errno of the send). take follows the peer
    // across sends; the overload without one judges this send alone.
    static bool sendBounded(int fd, const char* data, size_t length);
    static bool sendBounded(int fd, const char* data, size_t length, NxPeerTake& take, NxControlPanelClock& clock);

protected:
    // One piece of an answer to the channel's descriptor; false when it did not all go
    // (errno ETIMEDOUT when the peer took nothing for the stall bound).
    virtual bool sendPiece(int fd, const char* data, size_t length)
    {
        return sendBounded(fd, data, length, m_rest.take(), *m_clock);
    }
    // A piece to client on fd did not go: logged, no more answers to it, and a peer that
    // stopped reading is dropped, which ends its session.
    virtual void abandonAnswer(int fd, unsigned long client);
    // The length of the answer staged, -1 when there is none.
    static long long stagedLength();
    // Reads up to count bytes of the staged answer from offset: the number read, 0 at its end,
    // -1 when no answer is staged or the file cannot be read.
    static long long readStaged(long long offset, char* buffer, long long count);
    // A descriptor of our own for the answer socket, which the transport may close while we
    // send; -1 when answers are not allowed or no socket is set. client, when given, names the
    // client it belongs to (see refuseResponses).
    int duplicateResponseSocket(unsigned long* client = nullptr);
    // The answer being written is emptied, the file with it (what was staged has gone to the
    // peer ahead of an answer sent as it is made); false when the file could not be cut.
    bool emptyStagedAnswer();
    std::shared_ptr<NxControlPanelClock> clock() const { return m_clock; }
    // An answer to client failed: none more until the next client, and when it is given up,
    // nothing more of what it sent runs either. A client accepted since (the failure may be
    // seen late) keeps its answers and its bytes.
    void refuseResponses(unsigned long client, bool givenUp = false);

private:
    // Sends the size bytes of the staged answer to socketFd; false (and no more answers until
    // the next client) when the peer did not take them.
    // Until the deadline; the rest then goes to the writer's thread.
    bool sendStaged(int socketFd, long long size, unsigned long client, NxControlPanelClock::TimePoint deadline);
    // The answers that follow go to client: a new one owes nothing yet.
    void followPeer(int socketFd, unsigned long client);
    // Appends to the staged answer; false when not every byte went (or no answer is open).
    bool stageBytes(const char* data, size_t length);
    // Sends until every byte went (true), the peer took nothing for its allowance (errno
    // ETIMEDOUT), the send failed, or, the socket full, the deadline has passed (errno
    // EINPROGRESS); data and length then say what is left.
    static bool sendUntil(int fd, const char*& data, size_t& length, NxPeerTake& take, NxControlPanelClock& clock,
                          NxControlPanelClock::TimePoint deadline);
    // Keeps part for client behind what its rest holds, waiting for room within the drain's
    // time; a client that makes none is given up. false when client is answered no more.
    bool keepRest(int socketFd, unsigned long client, NxAnswerRest::Part part);
    // The bytes of the staged answer from offset, to follow the rest: in memory when short, in
    // a file of their own otherwise (the staging file serves the next command).
    bool keepStagedRest(int socketFd, unsigned long client, long long offset, long long size);
    bool restPending() { return !m_rest.idle(); }
    // Until when the interpreter sends an answer it begins now.
    NxControlPanelClock::TimePoint answerDeadline() const;

    // The staging file while this writer writes the answer, -1 otherwise; m_fileOpening says
    // which opening of it (a file removed and made again meanwhile is not written).
    int m_fileFd;
    unsigned long m_fileOpening = 0;
    // While an answer is sent as it is made: our own descriptor of the answer socket.
    int m_directFd = -1;
    std::mutex m_socketMutex;
    int m_responseSocketFd;
    bool m_responseAllowed;
    // Under m_socketMutex: one more for each client accepted.
    unsigned long m_client = 0;
    // The client of the answer being sent as it is made, and whether a piece of it failed.
    unsigned long m_directClient = 0;
    bool m_directFailed = false;
    std::shared_ptr<NxControlPanelClock> m_clock;
    // The ring whose client this writer answers.
    const int m_channel;
    // The client whose taking the rest's judgement (m_rest.take()) follows.
    unsigned long m_peerClient = 0;
    bool m_peerFollowed = false;
    // Until when an answer sent as it is made is sent by the interpreter.
    NxControlPanelClock::TimePoint m_directDeadline = NxControlPanelClock::TimePoint::max();

    std::atomic<bool> m_keepRests{false};
    // Made last, gone first: its thread uses the writer.
    NxAnswerRest m_rest;
};

} // namespace NxControlPanel
