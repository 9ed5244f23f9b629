#pragma once

#include "Common/nxkey.h"

#include <QDateTime>
#include <QFrame>
#include <QTimer>

#include <functional>

namespace NxCtx {
class NxContextMgr;
}
namespace NxTimeApp {
class NxDateTimeMgr;
}

namespace NxView {
namespace NxHead {

class NxHeaderBattery;
class NxHeaderConfigurationLocked;
class NxHeaderFreqPb;
class NxHeaderHelp;
class NxHeaderHome;
class NxHeaderLocalConnect;
class NxHeaderMenu;
class NxHeaderPhoto;
class NxHeaderRecordStatus;
class NxHeaderRemoteConnect;
class NxHeaderTime;
class NxHeaderUsbKey;

// The 34-pixel band at the top of the screen: touch buttons, state icons, clock and the
// frequency or memory gauge. One 557 ms timer drives every animation; the clock is redrawn
// one second after each change of minute.
class NxHeader : public QFrame {
    Q_OBJECT
public:
    // The current UTC date-time.
    using Clock = std::function<QDateTime()>;

    NxHeader(NxCtx::NxContextMgr* manager, NxTimeApp::NxDateTimeMgr* dateTime, Clock clock = Clock());
    ~NxHeader() override;

    void updateAppColors();
    void updateFrequency(double hz);
    // Milliseconds until the next clock update.
    int clockInterval() const { return m_clockTimer.interval(); }

public slots:
    void enableHeaderWarning(bool on);
    void updateGlobalWarning();

signals:
    void tsKeyPressed(NxKeyboard::NxKey key);
    void tsKeyReleased(NxKeyboard::NxKey key);

private slots:
    void updateTime();
    void updateBlinkingIcons();

private:
    void buildUI();
    void applyStyle();
    void connectItems();

    NxCtx::NxContextMgr* m_manager;
    NxTimeApp::NxDateTimeMgr* m_dateTime;
    QTimer m_blinkTimer;
    QTimer m_clockTimer;
    NxHeaderHome* m_home = nullptr;
    NxHeaderMenu* m_menu = nullptr;
    NxHeaderHelp* m_help = nullptr;
    NxHeaderPhoto* m_photo = nullptr;
    NxHeaderRecordStatus* m_recordStatus = nullptr;
    NxHeaderFreqPb* m_freqPb = nullptr;
    NxHeaderTime* m_time = nullptr;
    NxHeaderConfigurationLocked* m_locked = nullptr;
    NxHeaderUsbKey* m_usbKey = nullptr;
    NxHeaderLocalConnect* m_localConnect = nullptr;
    NxHeaderRemoteConnect* m_remoteConnect = nullptr;
    NxHeaderBattery* m_battery = nullptr;
    bool m_screenWarning = false;
    bool m_globalWarning = false;
    Clock m_clock;
};

} // namespace NxHead
} // namespace NxView
