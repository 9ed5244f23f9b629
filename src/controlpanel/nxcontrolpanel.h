#pragma once

#include "Common/nxthread.h"
#include "controlpanel/arbre.h"
#include "controlpanel/iofromtcpip.h"
#include "controlpanel/iofromusbacm.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxcprequest.h"
#include "controlpanel/nxscopeadmin.h"

#include <QSemaphore>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace NxCtx {
class NxContextMgr;
}

namespace NxControlPanel {

// What the interpreter is given besides its two peers; the defaults are the instrument's.
struct NxControlPanelOptions {
    const node* root = nullptr;                  // the command tree; tree() when none
    std::shared_ptr<NxControlPanelClock> clock;  // the commands' clock; the system's when none
    bool startTransports = true;                 // the channels and the responder below
    QObject* receiver = nullptr;                 // of the hand-over; the context manager when none
    NxScpiTcpConfig tcp = NxScpiTcpConfig::fromEnvironment();
    bool startUsb = true;                        // with the transports: the USB serial channel
    NxScpiUsbConfig usb = NxScpiUsbConfig::defaults();
    bool startDiscovery = true;                  // with the transports: the UDP discovery responder
    NxScopeAdminConfig discovery = NxScopeAdminConfig::fromEnvironment();
};

// The remote-control interpreter: reads the channels' characters, runs each command's
// handler, hands the requests for the GUI thread to the context manager one at a time and
// sends the answer on the channel that delivered the command.
class NxControlPanelThread : public Nx::NxThread {
    Q_OBJECT
public:
    static constexpr int PRIORITY = 10;

    // The core controller is the Qt parent and receives an activity event after every command.
    NxControlPanelThread(NxCtx::NxContextMgr* contextMgr, QObject* core);
    NxControlPanelThread(NxCtx::NxContextMgr* contextMgr, QObject* core, NxControlPanelOptions options);
    // Ends the interpreter (its message is finished with end-of-line characters), then the
    // transports and the responder it started.
    ~NxControlPanelThread() override;
    // The instrument's stop, without waiting: every channel's work ends as its client's leaving
    // would end it (an answer under way is cut, a message begun is lost, a request handed over
    // is taken back), so that the interpreter ends within moments whatever its peers do.
    void endWork();

protected:
    void run() override;

private:
    QObject* m_core;
    NxControlPanelOptions m_options;
    bool m_tcpStarted = false;
    bool m_usbStarted = false;
    bool m_discoveryStarted = false;
};

// The hand-over's interpreter side: posts the request to the receiver as a "CONTROL_PANEL"
// event and waits until semP_controlPanel has answered it (or the interpreter is ending).
void semV_controlPanel(QObject* receiver, NxCpRequest request);
// The GUI side, once per control-panel event: marks the request answered; a non-zero error
// index is queued before the interpreter goes on.
void semP_controlPanel(int result);

// Released once by the interpreter when it runs.
extern QSemaphore g_semSyncControlPanel;
// The receiver of the hand-over events.
extern QObject* po_g_contextMgr;
extern std::mutex o_g_synchroScpiMutex;
extern std::condition_variable o_g_synchroScpiCond;

} // namespace NxControlPanel
