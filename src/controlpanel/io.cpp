#include "io.h"

#include "nxcontrolpanelclock.h"
#include "nxtcpsendmessage.h"
#include "tringbuffer.h"

#include <atomic>

namespace NxControlPanel {

NxTcpSendMessage* po_g_responseToScpiRequests = nullptr;
std::mutex o_g_charInFifoMutex;
std::condition_variable o_g_charInFifoCond;

namespace {

std::atomic<NxCharSource*> ioCharSource{nullptr};
unsigned long l_l_charArrivals = 0; // under o_g_charInFifoMutex
std::atomic<bool> ioClosed{false};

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

void setChannelSender(int channel, NxTcpSendMessage* sender)
{
    if (channel >= 0 && channel < CHANNEL_COUNT)
        ioChannelSenders[channel].store(sender);
}

void closeCharacters()
{
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    ioClosed.store(true);
    o_g_charInFifoCond.notify_all();
}

void openCharacters()
{
    ioClosed.store(false);
}

bool charactersClosed()
{
    return ioClosed.load();
}

void signalCharInFifo()
{
    std::lock_guard<std::mutex> lock(o_g_charInFifoMutex);
    ++l_l_charArrivals;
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

int GetCharacter(unsigned char* buffer, int count, int* read)
{
    if (read != nullptr)
        *read = 0;
    if (buffer == nullptr || count <= 0)
        return 0;
    if (ioClosed.load())
        return ioEndOfMessage(buffer, read);
    if (NxCharSource* source = ioCharSource.load()) {
        const int n = source->read(buffer, count);
        if (read != nullptr)
            *read = n;
        return 0;
    }
    TRingBuffer* const rings[CHANNEL_COUNT] = {&fifoLan_id, &fifoUsb_id, &fifoHrx_id};
    std::unique_lock<std::mutex> lock(o_g_charInFifoMutex);
    for (;;) {
        if (ioClosed.load())
            return ioEndOfMessage(buffer, read);
        // Checked under the arrival mutex: a signal between the check and the wait is not lost.
        for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
            const long n = rings[channel]->Get(reinterpret_cast<char*>(buffer), count);
            if (n > 0) {
                if (NxTcpSendMessage* sender = ioSenderOf(channel))
                    po_g_responseToScpiRequests = sender;
                if (read != nullptr)
                    *read = static_cast<int>(n);
                return 0;
            }
        }
        o_g_charInFifoCond.wait(lock);
    }
}

} // namespace NxControlPanel
