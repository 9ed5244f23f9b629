#pragma once

#include "Configuration/nxprofileid.h"
#include "ConfigurationEnums/nxshutdowntype.h"
#include "Context/Device/nxbatterystatus.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace NxCtx {
class NxContextMgr;
}
namespace NxContainer {
class NxLiveDisplayWrite;
}

namespace NxControler {

class NxCore;
class NxCoreAcquisition;

// What the core controller asks of the board, the board manager and the contexts. The
// default forms reach the board library, the board-manager service (through the device
// context's calls) and the context manager; what needs the context manager is logged and
// skipped while there is none.
class NxCoreServices : public QObject {
    Q_OBJECT
public:
    // How long the board manager is waited for, its turn among the calls included: a service
    // that no longer answers holds neither the power-off nor the recordings' close.
    static constexpr int BOARD_ANSWER_MS = 2000;

    explicit NxCoreServices(QObject* parent = nullptr);
    ~NxCoreServices() override;

    // Another wait for the board manager than BOARD_ANSWER_MS.
    void setBoardAnswerBound(int ms) { m_boardAnswerMs = ms; }

    // The context manager the messages, recording requests and restarts go to; null for
    // none. Not owned: cleared before the manager goes.
    void setContextManager(NxCtx::NxContextMgr* manager) { m_contextMgr = manager; }
    NxCtx::NxContextMgr* contextManager() const { return m_contextMgr; }

    // Battery status and charging flag; false, touching neither, when it cannot be read in
    // time.
    virtual bool batteryStatus(NxCtx::BatteryStatus& status, bool& charging);
    virtual uint16_t model();
    // Told, its answer not waited for.
    virtual void enableBackLight(bool on);
    // The power-off signal of the front panel: the five LEDs blinking at 3 Hz, told.
    virtual void blinkLedsForShutdown();
    virtual void showMessage(int id, QString const& text);
    virtual void deleteMessages(int id);
    // One recording kind (a bit of the recordings mask) stopped with the stop type through its
    // recording controller, as a stop by hand is: its status and its stop document agree.
    virtual void stopRecording(int kind, int stopType);
    // One recording kind (a bit of the recordings mask) restarts its recording.
    virtual void restartRecording(int kind);
    // The kinds (bits of the recordings mask) whose restart still waits for the card.
    virtual int restartsPending();
    virtual void saveCurrentConfigToProfile(NxConf::NxProfileId profile);
    virtual int startupType();
    // "prepareForShutdown" of the board manager; false when the call failed or was not
    // answered in time.
    virtual bool notifyToShutdown();
    virtual void powerOff(bool reboot);
    // Ends the GUI event loop; asked before the loop runs (a stop while the splash waits),
    // it is kept and ends the loop as soon as execEventLoop starts it.
    virtual void quitEventLoop();
    // The program's main loop: QCoreApplication::exec, ended at once by a stop asked before.
    static int execEventLoop();
    // The acquisition and measurement threads on the writers of the two live displays;
    // -1 when they cannot be started (no context manager, no release pipe).
    virtual int startAcquisition(NxCore& core, NxContainer::NxLiveDisplayWrite* screen,
                                 NxContainer::NxLiveDisplayWrite* signal);
    // Both threads told to end (core's quitAcqMeasure) and joined, each within a limit.
    virtual void stopAcqAcquisition(NxCore& core, NxShutdownType type);

public slots:
    // The charger was plugged or unplugged: the battery status is read again and published.
    void wallPlug();

signals:
    // Every battery status the device side reports.
    void newBatteryStatus(NxCtx::BatteryStatus status, bool charging);

private:
    NxCtx::NxContextMgr* m_contextMgr = nullptr;
    std::unique_ptr<NxCoreAcquisition> m_acquisition;
    int m_boardAnswerMs = BOARD_ANSWER_MS;
};

} // namespace NxControler
