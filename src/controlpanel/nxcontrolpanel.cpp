#include "controlpanel/nxcontrolpanel.h"

#include "Common/nxevent.h"
#include "Common/nxeventcore.h"
#include "Common/nxlog.h"
#include "Context/Services/nxremoterequestpolicy.h"
#include "Context/nxcontextmgr.h"
#include "controlpanel/fctobl.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanelfile.h"
#include "controlpanel/nxcpinterpreter.h"
#include "controlpanel/nxhrxsendmessage.h"

#include <QCoreApplication>

#include <memory>

namespace NxControlPanel {

QSemaphore g_semSyncControlPanel;
QObject* po_g_contextMgr = nullptr;
std::mutex o_g_synchroScpiMutex;
std::condition_variable o_g_synchroScpiCond;

namespace {

const auto controlPanelLogger = NX_LOGGER("NxControlPanelThread");

// Under o_g_synchroScpiMutex.
bool b_l_requestPending = false;
bool b_l_handOverClosed = false;
// Hand-over events posted and not yet destroyed (delivered, or taken back).
int l_l_eventsAlive = 0;

// The request's event, which says when it is gone: what its pointer points to lives on the
// handler's stack, and must not be written once the handler has returned.
class NxCpHandOverEvent : public Nx::NxEvent {
public:
    explicit NxCpHandOverEvent(NxCpRequest const& request)
        : Nx::NxEvent(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL, Nx::NxSubMode(1), request.getCommand(),
                      request.getParam1(), request.getParam2(), Nx::NxTimeSpec())
    {
    }
    ~NxCpHandOverEvent() override
    {
        std::lock_guard<std::mutex> lock(o_g_synchroScpiMutex);
        --l_l_eventsAlive;
        o_g_synchroScpiCond.notify_all();
    }
};

// Posted to in the receiver's thread, it hands the event on to the receiver there: a request
// given up at the interpreter's end is taken back from it, and from no one else.
class NxCpHandOverRelay : public QObject {
public:
    explicit NxCpHandOverRelay(QObject* receiver) : m_receiver(receiver) { moveToThread(receiver->thread()); }
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        return QCoreApplication::sendEvent(m_receiver, e);
    }
    bool serves(QObject* receiver) const { return receiver == m_receiver && thread() == receiver->thread(); }

private:
    QObject* m_receiver;
};

// The relay of the receiver: interpreter thread only, one request outstanding at a time.
NxCpHandOverRelay* cpRelay(QObject* receiver)
{
    static std::unique_ptr<NxCpHandOverRelay> relay;
    if (!relay || !relay->serves(receiver)) {
        if (relay)
            relay.release()->deleteLater(); // nothing is posted to it: no request is outstanding
        relay = std::make_unique<NxCpHandOverRelay>(receiver);
    }
    return relay.get();
}

void cpCloseHandOver(bool closed)
{
    std::lock_guard<std::mutex> lock(o_g_synchroScpiMutex);
    b_l_handOverClosed = closed;
    o_g_synchroScpiCond.notify_all();
}

} // namespace

void semV_controlPanel(QObject* receiver, NxCpRequest request)
{
    {
        // Once closed, the receiver may be gone (an interpreter left running past the end's
        // bound): it is not looked at.
        std::lock_guard<std::mutex> lock(o_g_synchroScpiMutex);
        if (b_l_handOverClosed)
            return;
    }
    if (receiver == nullptr || receiver->thread() == nullptr)
        return;
    NxCpHandOverRelay* const relay = cpRelay(receiver);
    std::unique_lock<std::mutex> lock(o_g_synchroScpiMutex);
    if (b_l_handOverClosed)
        return;
    b_l_requestPending = true;
    ++l_l_eventsAlive;
    QCoreApplication::postEvent(relay, new NxCpHandOverEvent(request));
    // A flag, not the wake-up alone: a spurious wake-up does not end the wait.
    o_g_synchroScpiCond.wait(lock, [] { return !b_l_requestPending || b_l_handOverClosed; });
    if (b_l_requestPending) {
        // Closed unanswered: the event is taken back before the handler's data goes, or, being
        // delivered already, it is let finish.
        lock.unlock();
        QCoreApplication::removePostedEvents(relay);
        lock.lock();
        o_g_synchroScpiCond.wait(lock, [] { return l_l_eventsAlive == 0; });
    }
    b_l_requestPending = false;
}

void semP_controlPanel(int result)
{
    std::lock_guard<std::mutex> lock(o_g_synchroScpiMutex);
    // Only the request being waited for is answered; the error store is the interpreter's
    // otherwise.
    if (!b_l_requestPending)
        return;
    b_l_requestPending = false;
    o_g_synchroScpiCond.notify_all();
    if (result != 0)
        error(result);
}

NxControlPanelThread::NxControlPanelThread(NxCtx::NxContextMgr* contextMgr, QObject* core)
    : NxControlPanelThread(contextMgr, core, NxControlPanelOptions())
{
}

NxControlPanelThread::NxControlPanelThread(NxCtx::NxContextMgr* contextMgr, QObject* core,
                                           NxControlPanelOptions options)
    : Nx::NxThread(core), m_core(core), m_options(std::move(options))
{
    po_g_contextMgr = m_options.receiver != nullptr ? m_options.receiver : contextMgr;
    if (contextMgr != nullptr)
        contextMgr->setControlPanelAnswer(&semP_controlPanel);
    NxControlPanelClock::setCommands(m_options.clock);
    openCharacters();
    cpCloseHandOver(false);
    startSyncFileWorker();
}

NxControlPanelThread::~NxControlPanelThread()
{
    endWork();
    wait();
    if (m_tcpStarted)
        endScpiOverTcp();
    if (m_usbStarted)
        endScpiOverUsb();
    if (m_discoveryStarted)
        endScopeAdmin();
    endSyncFileWorker();
    // Whoever reads the characters next waits for them again.
    openCharacters();
    NxControlPanelClock::setCommands(nullptr);
    po_g_contextMgr = nullptr;
}

void NxControlPanelThread::endWork()
{
    closeCharacters();
    cpCloseHandOver(true);
}

void NxControlPanelThread::run()
{
    setPriorityLinux(PRIORITY);
    g_semSyncControlPanel.release();
    meminit();
    memesr(1, ESR_POWER_ON, 1);
    forgetIdentity();
    // The relay's key text, fixed for this run of the interpreter.
    NxHrxSendMessage::GetInstance()->computeEncryptKeyFromWarrantyNumber();
    setChannelSender(CHANNEL_HRX, NxHrxSendMessage::GetInstance());

    // The core controller outlives the loop: it is our parent and its end waits for ours, for
    // a while; from the stop on, when it may no longer wait, it is not posted to.
    QObject* const core = m_core;
    NxCpInterpreter::Hooks hooks;
    hooks.activity = [core] {
        if (core != nullptr && !charactersClosed())
            QCoreApplication::postEvent(core, new Nx::NxEventCore());
    };
    hooks.handOver = [](NxCpRequest const& request) { semV_controlPanel(po_g_contextMgr, request); };
    hooks.serviceMode = [] { return NxCtx::NxRemoteRequestPolicy::serviceMode(); };
    // Made before the transports start: the channel rings read their first bytes by its grammar.
    NxCpInterpreter interpreter(m_options.root, std::move(hooks));

    if (m_options.startTransports) {
        if (m_options.startDiscovery)
            m_discoveryStarted = startScopeAdmin(m_options.discovery) == 0;
        m_tcpStarted = startScpiOverTcp(m_options.tcp) == 0;
        if (!m_tcpStarted)
            NX_ERROR(controlPanelLogger, "remote control over TCP not started");
        if (m_options.startUsb) {
            m_usbStarted = startScpiOverUsb(m_options.usb) == 0;
            if (!m_usbStarted)
                NX_ERROR(controlPanelLogger, "remote control over USB not started");
        }
    }

    NX_INFO(controlPanelLogger, "remote-control interpreter running");
    // Only the destructor ends the loop: the characters then read as end-of-line.
    while (!(charactersClosed() && interpreter.state() == 0))
        interpreter.step();
}

} // namespace NxControlPanel
