#pragma once

#include "controlpanel/nxcpgrammar.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace NxControlPanel {

class NxControlPanelClock;
class NxTcpSendMessage;
struct node;

// The source of the channels' characters instead of the rings (a test's, the fuzzer's); nullptr
// gives the channel rings back. A thread's own source (lex.h) goes before it.
void setCharSource(NxCharSource* source);

// Ends every wait for characters: from then on every read gives LF, so the interpreter
// finishes its message and stops. openCharacters() undoes it for the next interpreter, whose
// reads belong to no message until it starts one.
void closeCharacters();
void openCharacters();
bool charactersClosed();
// How many times the characters were closed (each a stop of the instrument).
unsigned long charactersClosings();
// A command's own wait: until the characters are closed (true: the instrument stops, the
// command ends at once) or the duration has passed on the clock (false).
bool waitCharactersClosed(NxControlPanelClock& clock, std::chrono::microseconds duration);

// Reads up to count bytes, waiting for data when there is none to take; the sender of the
// channel read becomes po_g_responseToScpiRequests. Returns 0. A message (from startMessage on)
// comes from one channel alone: the next, in the order TCP, USB, relay from the channel of the
// message before, whose ring holds a message that may begin (TRingBuffer::HoldsMessage).
// Outside a message, the first ring holding data.
int GetCharacter(unsigned char* buffer, int count, int* read);

// The keyword tree by which the channel rings find where messages end: the interpreter's.
void setChannelGrammar(const node* root);

// The channels' writers, by ring: 0 TCP, 1 USB serial, 2 relay.
constexpr int CHANNEL_COUNT = 3;
constexpr int CHANNEL_TCP = 0;
constexpr int CHANNEL_USB = 1;
constexpr int CHANNEL_HRX = 2;

// The transport's side, before a client's first byte goes into the channel's ring.
void beginChannelSession(int channel);
// The transport's side, when the client whose session was ended inside a message (stalled, the
// instrument's stop) goes on sending on the same line: what it sends of that message up to its
// end is dropped, and its bytes after that begin its next messages.
void continueChannelSession(int channel);
// A transport that stops reading its client for a while (a USB host given up) takes what is
// still to come of the client's messages, follows what it discards meanwhile, and gives it back
// when it reads again: a message its client was in the middle of never runs, whatever pause.
NxMessageFollower takeChannelRest(int channel);
void resumeChannelSession(int channel, const NxMessageFollower& rest);
// The transport's side, when a client leaves: what it left unread in the channel's ring goes,
// and a message it had begun can no longer be finished.
void endChannelSession(int channel);
// The writer's side, when it gives a client up (it stopped reading): as when it leaves, and
// nothing the transport still puts for it is read, until the transport ends its session.
void dropChannelSession(int channel);
// The transport's side, when a client has sent its last byte (it closed its sending side or
// reset the connection; it may still read): waits until the interpreter has read every whole
// message the channel delivered and has answered it, whatever the other channels hold (at once
// when no interpreter reads). A message left unfinished is never run: it goes with the session,
// as soon as the interpreter asks for more of it or, when it has not begun, at once. false when
// stop() said to give up first.
bool waitChannelAnswered(int channel, NxControlPanelClock& clock, const std::function<bool()>& stop);
// The transport's side, when its client has sent nothing for the stall bound: when the
// interpreter waits for the rest of the client's message (a block streaming, a line that filled
// the ring), every other channel waits with it, and the session is ended as given up (as
// dropChannelSession): true, and the transport is to let the client go. Otherwise false: a
// client may take its time over a message the interpreter has not begun.
bool stallChannelSession(int channel);
// The writer's side: while *held is true (the rest of the channel's answer still going out), no
// message of the channel begins; the others are served meanwhile. The flag is the answer
// rest's own, set under its lock, and a change to false is followed by signalCharInFifo().
// releaseChannelHold gives the channel back when held is still the one set.
void setChannelHold(int channel, const std::atomic<bool>* held);
void releaseChannelHold(int channel, const std::atomic<bool>* held);
// A transport whose client's request ended (every byte of it put) asks whether the request
// ended its messages: REQUEST_PENDING while the interpreter has yet to reach its end,
// REQUEST_WHOLE when it ended at a message end, REQUEST_CUT when a message was left unfinished:
// the session is then ended (as endChannelSession), that message lost and nothing of it run.
enum NxRequestEnd { REQUEST_PENDING, REQUEST_WHOLE, REQUEST_CUT };
NxRequestEnd endChannelRequest(int channel);
// Whether what the channel's transport put so far ends where a message ends (as the
// interpreter reads it): false while a message of it is unfinished.
bool channelPutEndsMessage(int channel);
// The interpreter's side, at the start of every message. From then on, when the client whose
// bytes began the message has left and more of them is asked for, the message is lost: every
// read gives LF until the next message starts, and nothing of it is to run or be answered.
void startMessage();
bool messageLost();
// Bytes of the channel's ring (by its put order) that the interpreter is done with: every message
// ending among them has been answered, or was lost before the instrument's stop (the bytes the
// stop dropped are not among them). Advances as the interpreter begins each message.
long long channelMessagesDone(int channel);
// The session of the client whose bytes began the message has ended (it left, or was given up):
// whatever the message answers is for no one, least of all the channel's next client.
bool messageClientGone();
void setChannelSender(int channel, NxTcpSendMessage* sender);

// The writer of the channel that delivered the last character read.
extern NxTcpSendMessage* po_g_responseToScpiRequests;

// Data arrival: a transport signals after every put into its ring.
extern std::mutex o_g_charInFifoMutex;
extern std::condition_variable o_g_charInFifoCond;
void signalCharInFifo();
// The permission to answer that the relay shares with the TCP channel: a relay send that fails
// takes it, and the next one of either that goes out gives it back.
std::atomic<bool>& relayAnswersAllowed();
// The arrival count: changes each time a transport signals new bytes.
unsigned long charArrivals();
// Waits until the arrival count is no longer seen or the duration has passed, on the clock.
void waitCharArrival(NxControlPanelClock& clock, unsigned long seen, std::chrono::microseconds duration);

} // namespace NxControlPanel
