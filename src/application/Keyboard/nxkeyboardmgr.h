#pragma once

#include "Common/nxkey.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QTimer;

namespace NxKeyboard {

// The one entry of every user key: hardware keys as Qt key events, touch and soft keys as
// key identifiers, touched screen objects as a row and a column. Each input first posts a
// core key event to the receiver; then, unless the keys are locked or another key is held,
// one signal per press and one per release. GUI thread only.
class NxKeyboardMgr : public QWidget {
    Q_OBJECT
public:
    // Bits of the held-arrow sets (those of the front-panel key register).
    static constexpr uint32_t ARROW_UP = 0x00100000u;
    static constexpr uint32_t ARROW_DOWN = 0x00040000u;
    static constexpr uint32_t ARROW_LEFT = 0x00800000u;
    static constexpr uint32_t ARROW_RIGHT = 0x00008000u;
    static constexpr int REPEAT_INTERVAL_MS = 200;

    explicit NxKeyboardMgr(QObject* receiver);
    ~NxKeyboardMgr() override;

    bool locked() const { return m_locked; }
    void setlocked(bool locked) { m_locked = locked; }
    // Unlocks and forgets the held key.
    void grab();
    // Locks, forgets the held key and drops the key events still posted to the manager.
    void release();

    // What the quick-start key's release does before it emits (the front-panel "WPS" LED on);
    // replaceable so that the key can be exercised without the board manager.
    void setQuickStartLedAction(std::function<void()> action) { m_quickStartLed = std::move(action); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

signals:
    void backKeyPressed();
    void enterKeyPressed();
    void leftKeyPressed();
    void upKeyPressed();
    void rightKeyPressed();
    void downKeyPressed();
    void menu1KeyPressed();
    void menu2KeyPressed();
    void menu3KeyPressed();
    void menu4KeyPressed();
    void menu5KeyPressed();
    void menu6KeyPressed();
    void menu7KeyPressed();
    void menu8KeyPressed();
    void setupKeyPressed();
    void photoKeyPressed();
    void photoKeyFromHeaderPressed();
    void helpKeyPressed();
    void alarmKeyPressed();
    void waveformKeyPressed();
    void powerKeyPressed();
    void energyKeyPressed();
    void trendKeyPressed();
    void transientKeyPressed();
    void inrushKeyPressed();
    void monitoringKeyPressed();
    void harmonicKeyPressed();
    void homeKeyPressed();
    void objectPressed(uint8_t row, uint8_t column);
    void aboutKeyPressed();
    void fastLeftKeyPressed();
    void fastRightKeyPressed();

    void backKeyReleased();
    void enterKeyReleased();
    void leftKeyReleased();
    void upKeyReleased();
    void rightKeyReleased();
    void downKeyReleased();
    void menu1KeyReleased();
    void menu2KeyReleased();
    void menu3KeyReleased();
    void menu4KeyReleased();
    void menu5KeyReleased();
    void menu6KeyReleased();
    void menu7KeyReleased();
    void menu8KeyReleased();
    void setupKeyReleased();
    void photoKeyReleased();
    void photoKeyFromHeaderReleased();
    void helpKeyReleased();
    void alarmKeyReleased();
    void waveformKeyReleased();
    void powerKeyReleased();
    void energyKeyReleased();
    void trendKeyReleased();
    void transientKeyReleased();
    void inrushKeyReleased();
    void monitoringKeyReleased();
    void harmonicKeyReleased();
    void homeKeyReleased();
    void fastLeftKeyReleased();
    void fastRightKeyReleased();

    void quickStartTrendKeyReleased();
    void leftKeyRepeated();
    void rightKeyRepeated();
    void wallPlugSignal();
    void networkDefaultSetupSignal();

public slots:
    void managePressedKeyEvent(NxKeyboard::NxKey key);
    void manageReleasedKeyEvent(NxKeyboard::NxKey key);
    void manageTsObjectPressEvent(uint8_t row, uint8_t column);

private slots:
    void repeatTimerCallback();

private:
    void manageKeyPressEvent(QKeyEvent* event);
    void manageKeyReleaseEvent(QKeyEvent* event);
    void manageTsPressEvent(NxKey key);
    void manageTsReleaseEvent(NxKey key);
    void emitPressed(int key);
    void emitReleased(int key);
    void arrowPressed(uint32_t& set, int key);
    void arrowReleased(uint32_t& set, int key);
    void stopArrowRepeat();
    void postCore(QEvent* event);
    void cycleColors();
    void toggleNightMode();

    QObject* m_receiver = nullptr;
    bool m_locked = false;
    int m_heldKey;
    uint32_t m_hardwareArrows = 0;
    uint32_t m_touchArrows = 0;
    QTimer* m_repeatTimer = nullptr;
    std::function<void()> m_quickStartLed;
};

} // namespace NxKeyboard
