#include "controlpanel/io.h"

#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/tringbuffer.h"

#include <atomic>

namespace NxControlPanel {

NxTcpSendMessage* po_g_responseToScpiRequests = nullptr;
std::mutex o_g_charInFifoMutex;
std::condition_variable o_g_charInFifoCond;

namespace {

std::atomic<NxCharSource*> ioCharSource{nullptr};
// Under o_g_charInFifoMutex.
unsigned long l_l_charArrivals = 0;
// Per channel, the clients that have left.
unsigned long tl_l_channelSessions[CHANNEL_COUNT] = {0, 0, 0};
// Per channel, whether its client was given up: what its transport still puts is not read.
bool tb_l_channelDropped[CHANNEL_COUNT] = {false, false, false};
// Per channel, the flag that says its next message waits for the rest of its last answer.
std::atomic<const std::atomic<bool>*> tpo_l_channelHolds[CHANNEL_COUNT] = {{nullptr}, {nullptr}, {nullptr}};

bool ioChannelHeld(int channel)
{
    const std::atomic<bool>* const held = tpo_l_channelHolds[channel].load();
    return held != nullptr && held->load();
}
// The interpreter's message: the channel and client of its first byte; MESSAGE_UNTRACKED
// while no interpreter reads, MESSAGE_STARTED before the first byte.
constexpr int MESSAGE_UNTRACKED = -1;
constexpr int MESSAGE_STARTED = -2;
int l_l_messageChannel = MESSAGE_UNTRACKED;
unsigned long l_l_messageSession = 0;
bool b_l_messageLost = false;
// The channel whose line was taken last: the next message is looked for after it.
int l_l_lastChannel = CHANNEL_COUNT - 1;
// Under o_g_charInFifoMutex: the interpreter waits for characters, having answered all before.
bool b_l_interpreterWaiting = false;
// Under o_g_charInFifoMutex: per channel, the bytes of its ring the interpreter was past when it
// last began a message: every message among them answered, or lost.
long long tl_l_channelDone[CHANNEL_COUNT] = {0, 0, 0};

std::atomic<bool> ioClosed{false};
std::atomic<unsigned long> l_l_closings{0};

void ioEndSessionLocked(int channel, bool dropped);

TRingBuffer* ioRing(int channel)
{
    TRingBuffer* const rings[CHANNEL_COUNT] = {&fifoLan_id, &fifoUsb_id, &fifoHrx_id};
    return rings[channel];
}

int ioEndOfMessage(unsigned char* buffer, int* read)
{
    buffer[0] = '\n';
    if (read != nullptr)
        *read = 1;
    return 0;
}
std::atomic<NxTcpSendMessage*> ioChannelSenders[CHANNEL_COUNT] = {{nullptr}, {nullptr}, {nullptr}};

NxTcpSendMessage* ioSenderOf(int channel)
{
    NxTcpSendMessage* sender = ioChannelSenders[channel].load();
    return (sender == nullptr && channel == 0) ? NxTcpSendMessage::GetInstance() : sender;
}

} // namespace

void setCharSource(NxCharSource* source)
{
    ioCharSource.store(source);
}

namespace {

// What the command language reads when its thread has no source of its own.
class NxChannelCharSource : public NxCharSource {
public:
    int read(unsigned char* buffer, int count) override
    {
        int n = 0;
        GetCharacter(buffer, count, &n);
        return n;
    }
    bool ended() const override
    {
        const NxCharSource* const stand = ioCharSource.load();
        return charactersClosed() || messageLost() || (stand != nullptr && stand->ended());
    }
};

NxChannelCharSource o_l_channelCharSource;
[[maybe_unused]] const bool b_l_channelCharSourceSet = (setChannelCharSource(&o_l_channelCharSource), true);

} // namespace

void setChannelGrammar(const node* root)
{
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel)
        ioRing(channel)->SetGrammar(root);
}

void setChannelSender(int channel, NxTcpSendMessage* sender)
{
    if (channel >= 0 && channel < CHANNEL_COUNT)
        ioChannelSenders[channel].store(sender);
}

void closeCharacters()
{
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    ioClosed.store(true);
    ++l_l_closings;
    // The instrument's stop ends every session as a client's leaving does: the message begun
    // is lost (an upload of it leaves its file as it was), and nothing of it is answered.
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel)
        ioEndSessionLocked(channel, false);
    if (l_l_messageChannel != MESSAGE_UNTRACKED)
        b_l_messageLost = true;
    o_g_charInFifoCond.notify_all();
}

void openCharacters()
{
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    ioClosed.store(false);
    // Until an interpreter starts a message, reads belong to no message.
    l_l_messageChannel = MESSAGE_UNTRACKED;
    b_l_messageLost = false;
}

bool charactersClosed()
{
    return ioClosed.load();
}

unsigned long charactersClosings()
{
    return l_l_closings.load();
}

bool waitCharactersClosed(NxControlPanelClock& clock, std::chrono::microseconds duration)
{
    // Under the mutex closeCharacters sets the flag under: a stop between the look and the wait
    // still wakes it.
    std::unique_lock<std::mutex> lock(o_g_charInFifoMutex);
    const auto end = clock.now() + duration;
    while (!ioClosed.load()) {
        const auto now = clock.now();
        if (now >= end)
            return false;
        clock.waitFor(o_g_charInFifoCond, lock, std::chrono::duration_cast<std::chrono::microseconds>(end - now));
    }
    return true;
}

void signalCharInFifo()
{
    {
        std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
        ++l_l_charArrivals;
    }
    // Woken after the lock is let go: a woken interpreter does not run only to wait for it.
    o_g_charInFifoCond.notify_all();
}

unsigned long charArrivals()
{
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    return l_l_charArrivals;
}

void waitCharArrival(NxControlPanelClock& clock, unsigned long seen, std::chrono::microseconds duration)
{
    std::unique_lock<std::mutex> lock(o_g_charInFifoMutex);
    if (l_l_charArrivals == seen)
        clock.waitFor(o_g_charInFifoCond, lock, duration);
}

void beginChannelSession(int channel)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    ioRing(channel)->Clear();
    // A new client owes nothing of the last one's messages.
    ioRing(channel)->ForgetRest();
    tb_l_channelDropped[channel] = false;
}

void continueChannelSession(int channel)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    tb_l_channelDropped[channel] = false;
    o_g_charInFifoCond.notify_all();
}

std::atomic<bool>& relayAnswersAllowed()
{
    static std::atomic<bool> allowed{true};
    return allowed;
}

NxMessageFollower takeChannelRest(int channel)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return NxMessageFollower();
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    // None of the bytes held is read any more: where their messages stand is owed.
    ioRing(channel)->EndSession();
    return ioRing(channel)->TakeRest();
}

void resumeChannelSession(int channel, const NxMessageFollower& rest)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    ioRing(channel)->OweRest(rest);
    tb_l_channelDropped[channel] = false;
    o_g_charInFifoCond.notify_all();
}

namespace {

// Every end of a session, under o_g_charInFifoMutex: its bytes go, and a message it had begun
// can no longer be finished (the interpreter's next read of it gives the message up, and an
// upload of it its file). A dropped session's transport may still put bytes: they are not read.
void ioEndSessionLocked(int channel, bool dropped)
{
    // What the client still sends of a message cut off is never read as commands; one already
    // cut before keeps the rest it had.
    ioRing(channel)->EndSession();
    ++tl_l_channelSessions[channel];
    if (dropped)
        tb_l_channelDropped[channel] = true;
    o_g_charInFifoCond.notify_all();
}

void ioEndSession(int channel, bool dropped)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    ioEndSessionLocked(channel, dropped);
}

// Under o_g_charInFifoMutex: the interpreter waits for more of a message of the channel, every
// byte the channel delivered taken.
bool ioWaitsOn(int channel)
{
    return l_l_messageChannel == channel && b_l_interpreterWaiting && ioRing(channel)->NBytes() == 0;
}

} // namespace

void endChannelSession(int channel)
{
    ioEndSession(channel, false);
}

void dropChannelSession(int channel)
{
    ioEndSession(channel, true);
}

void startMessage()
{
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    // What the stop dropped was not answered: it is not counted as done.
    if (!ioClosed.load()) {
        for (int channel = 0; channel < CHANNEL_COUNT; ++channel)
            tl_l_channelDone[channel] = ioRing(channel)->TakenCount();
    }
    l_l_messageChannel = MESSAGE_STARTED;
    b_l_messageLost = false;
}

long long channelMessagesDone(int channel)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return 0;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    // No interpreter: whoever takes the bytes is done with them as it takes them.
    if (l_l_messageChannel == MESSAGE_UNTRACKED && !ioClosed.load())
        return ioRing(channel)->TakenCount();
    return tl_l_channelDone[channel];
}

bool messageLost()
{
    if (threadCharSource() != nullptr)
        return false;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    return b_l_messageLost;
}

bool messageClientGone()
{
    if (threadCharSource() != nullptr)
        return false;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    return l_l_messageChannel >= 0 && tl_l_channelSessions[l_l_messageChannel] != l_l_messageSession;
}

int GetCharacter(unsigned char* buffer, int count, int* read)
{
    if (read != nullptr)
        *read = 0;
    if (buffer == nullptr || count <= 0)
        return 0;
    if (NxCharSource* const own = threadCharSource()) {
        const int n = own->read(buffer, count);
        if (read != nullptr)
            *read = n;
        return 0;
    }
    if (ioClosed.load())
        return ioEndOfMessage(buffer, read);
    if (NxCharSource* source = ioCharSource.load()) {
        const int n = source->read(buffer, count);
        if (read != nullptr)
            *read = n;
        return 0;
    }
    std::unique_lock<std::mutex> lock(o_g_charInFifoMutex);
    for (;;) {
        if (ioClosed.load())
            return ioEndOfMessage(buffer, read);
        // The rest of the message will not come: the next client's bytes are its own.
        if (l_l_messageChannel >= 0 && tl_l_channelSessions[l_l_messageChannel] != l_l_messageSession)
            b_l_messageLost = true;
        if (b_l_messageLost)
            return ioEndOfMessage(buffer, read);
        // A given-up client's bytes, however late they come, are never read.
        for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
            if (tb_l_channelDropped[channel])
                ioRing(channel)->Clear();
        }
        // A message is taken whole from one channel: it begins on the next channel, in the
        // order TCP, USB, relay from the one served last, that holds one, and goes on there
        // alone. A line still being typed on one channel waits without holding the others,
        // and a channel with messages queued gives each other one a message in turn.
        if (l_l_messageChannel == MESSAGE_STARTED) {
            for (int i = 1; i <= CHANNEL_COUNT; ++i) {
                const int channel = (l_l_lastChannel + i) % CHANNEL_COUNT;
                if (!ioChannelHeld(channel) && ioRing(channel)->HoldsMessage()) {
                    l_l_messageChannel = channel;
                    l_l_messageSession = tl_l_channelSessions[channel];
                    l_l_lastChannel = channel;
                    break;
                }
            }
        }
        // Checked under the arrival mutex: a signal between the check and the wait is not lost.
        for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
            if (l_l_messageChannel != MESSAGE_UNTRACKED && channel != l_l_messageChannel)
                continue;
            const long n = ioRing(channel)->Get(reinterpret_cast<char*>(buffer), count);
            if (n > 0) {
                if (NxTcpSendMessage* sender = ioSenderOf(channel))
                    po_g_responseToScpiRequests = sender;
                if (read != nullptr)
                    *read = static_cast<int>(n);
                return 0;
            }
        }
        b_l_interpreterWaiting = true;
        o_g_charInFifoCond.notify_all(); // a transport may wait for this
        o_g_charInFifoCond.wait(lock);
        b_l_interpreterWaiting = false;
    }
}

bool waitChannelAnswered(int channel, NxControlPanelClock& clock, const std::function<bool()>& stop)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return true;
    constexpr auto CHECK = std::chrono::milliseconds(10);
    std::unique_lock<std::mutex> lock(o_g_charInFifoMutex);
    for (;;) {
        // Inside a message of this channel every byte left is the message's own, and one still
        // unfinished once they are all taken goes with the session. Outside, only the whole
        // messages it left are waited for: what the other channels hold is theirs, and what is
        // left unfinished never runs.
        const bool answered = l_l_messageChannel == channel ? ioWaitsOn(channel) : !ioRing(channel)->HoldsMessage();
        if (l_l_messageChannel == MESSAGE_UNTRACKED || ioClosed.load() || tb_l_channelDropped[channel] || answered)
            return true;
        lock.unlock();
        const bool givenUp = stop && stop();
        lock.lock();
        if (givenUp)
            return false;
        clock.waitFor(o_g_charInFifoCond, lock, CHECK);
    }
}

bool stallChannelSession(int channel)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return false;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    if (!ioWaitsOn(channel))
        return false;
    ioEndSessionLocked(channel, true);
    return true;
}

void setChannelHold(int channel, const std::atomic<bool>* held)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return;
    tpo_l_channelHolds[channel].store(held);
    signalCharInFifo();
}

void releaseChannelHold(int channel, const std::atomic<bool>* held)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return;
    const std::atomic<bool>* expected = held;
    if (tpo_l_channelHolds[channel].compare_exchange_strong(expected, nullptr))
        signalCharInFifo();
}

bool channelPutEndsMessage(int channel)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return true;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    return ioRing(channel)->PutEndsMessage();
}

NxRequestEnd endChannelRequest(int channel)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return REQUEST_WHOLE;
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    // No interpreter reads messages: there is none to end.
    if (l_l_messageChannel == MESSAGE_UNTRACKED)
        return REQUEST_WHOLE;
    TRingBuffer* const ring = ioRing(channel);
    // Every byte taken and more awaited, or only a message no parser can end left: the rest
    // of it will not come with another request, whoever sends that one.
    const bool cut = ioWaitsOn(channel)
                     || (l_l_messageChannel != channel && ring->NBytes() > 0 && !ring->HoldsMessage());
    if (cut) {
        ioEndSessionLocked(channel, false);
        return REQUEST_CUT;
    }
    return l_l_messageChannel != channel && ring->NBytes() == 0 ? REQUEST_WHOLE : REQUEST_PENDING;
}

} // namespace NxControlPanel
