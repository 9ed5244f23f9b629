#pragma once

#include "Controler/nxinterruptkeyscan.h"

#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>

#include <log4cplus/logger.h>

// Waits on the five SoC event handles and turns them into application actions: front-panel
// keys and the wall plug into Qt key events for the keyboard manager, a sensor change into
// a "SENSOR_IRQ" event for the context manager, a failure of the FPGA's link with the
// processor system into the context manager's reboot. Starts itself; its destructor stops
// and joins it, so nothing is posted once it is gone.
class NxInterruptManager : public QThread {
    Q_OBJECT
public:
    static constexpr unsigned short KEY_REGISTER_IDENT = 59; // SoC address 0x600
    static constexpr int IDLE_POLL_MS = 5000;
    static constexpr int POST_SPACING_MS = 200;
    static constexpr uint16_t MODEL_BLIND = 0x6101;

    struct Options {
        // Model code choosing the key table; 0 asks the device context.
        uint16_t model = 0;
        // Run in the context manager's thread on an HPS failure (the FPGA context's reboot
        // when its start-HPS step ran). Nothing when empty.
        std::function<void()> hpsFailure;
        // Key register read, 0 on success; the FPGA register reader when empty.
        std::function<int(uint32_t*)> readKeys;
    };

    NxInterruptManager(QObject* contextManager, QObject* keyboardManager, QObject* parent = nullptr);
    NxInterruptManager(QObject* contextManager, QObject* keyboardManager, Options options, QObject* parent = nullptr);
    ~NxInterruptManager() override;

protected:
    void run() override;

private:
    bool manageKeyboardInterrupt();
    void manageHpsKoInterrupt();
    void manageFifoFullInterrupt() {}
    void manageFifoAlertInterrupt() {}
    void manageSensorsInterrupt();
    int readKeyRegister(uint32_t* value);
    // False when the thread is asked to stop during the wait.
    bool pause(int ms);

    QObject* m_contextManager;
    QObject* m_keyboardManager;
    Options m_options;
    NxInterruptKeyScan m_scan;
    static constexpr int SOURCE_COUNT = 5;
    int m_handles[SOURCE_COUNT] = {-1, -1, -1, -1, -1};
    int m_stopFd = -1;
    std::atomic_bool m_stopping{false};
    log4cplus::Logger m_logger;
};
