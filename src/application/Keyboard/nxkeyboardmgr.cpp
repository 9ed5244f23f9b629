#include "Keyboard/nxkeyboardmgr.h"

#include "Common/nxeventcore.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Keyboard/nxkeyboardmapping.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace NxKeyboard {

namespace {

using Signal = void (NxKeyboardMgr::*)();

// Press and release signals by key identifier; none where the key has none.
const Signal tc_c_pressSignals[32] = {
    &NxKeyboardMgr::homeKeyPressed,
    &NxKeyboardMgr::waveformKeyPressed,
    &NxKeyboardMgr::harmonicKeyPressed,
    &NxKeyboardMgr::powerKeyPressed,
    &NxKeyboardMgr::energyKeyPressed,
    &NxKeyboardMgr::aboutKeyPressed,
    &NxKeyboardMgr::trendKeyPressed,
    &NxKeyboardMgr::alarmKeyPressed,
    &NxKeyboardMgr::transientKeyPressed,
    &NxKeyboardMgr::inrushKeyPressed,
    &NxKeyboardMgr::monitoringKeyPressed,
    &NxKeyboardMgr::photoKeyPressed,
    &NxKeyboardMgr::photoKeyFromHeaderPressed,
    &NxKeyboardMgr::setupKeyPressed,
    &NxKeyboardMgr::helpKeyPressed,
    &NxKeyboardMgr::upKeyPressed,
    &NxKeyboardMgr::downKeyPressed,
    &NxKeyboardMgr::leftKeyPressed,
    &NxKeyboardMgr::rightKeyPressed,
    &NxKeyboardMgr::backKeyPressed,
    &NxKeyboardMgr::enterKeyPressed,
    &NxKeyboardMgr::menu1KeyPressed,
    &NxKeyboardMgr::menu2KeyPressed,
    &NxKeyboardMgr::menu3KeyPressed,
    &NxKeyboardMgr::menu4KeyPressed,
    &NxKeyboardMgr::menu5KeyPressed,
    &NxKeyboardMgr::menu6KeyPressed,
    &NxKeyboardMgr::menu7KeyPressed,
    &NxKeyboardMgr::menu8KeyPressed,
    nullptr,
    &NxKeyboardMgr::fastLeftKeyPressed,
    &NxKeyboardMgr::fastRightKeyPressed,
};

const Signal tc_c_releaseSignals[32] = {
    &NxKeyboardMgr::homeKeyReleased,
    &NxKeyboardMgr::waveformKeyReleased,
    &NxKeyboardMgr::harmonicKeyReleased,
    &NxKeyboardMgr::powerKeyReleased,
    &NxKeyboardMgr::energyKeyReleased,
    nullptr,
    &NxKeyboardMgr::trendKeyReleased,
    &NxKeyboardMgr::alarmKeyReleased,
    &NxKeyboardMgr::transientKeyReleased,
    &NxKeyboardMgr::inrushKeyReleased,
    &NxKeyboardMgr::monitoringKeyReleased,
    &NxKeyboardMgr::photoKeyReleased,
    &NxKeyboardMgr::photoKeyFromHeaderReleased,
    &NxKeyboardMgr::setupKeyReleased,
    &NxKeyboardMgr::helpKeyReleased,
    &NxKeyboardMgr::upKeyReleased,
    &NxKeyboardMgr::downKeyReleased,
    &NxKeyboardMgr::leftKeyReleased,
    &NxKeyboardMgr::rightKeyReleased,
    &NxKeyboardMgr::backKeyReleased,
    &NxKeyboardMgr::enterKeyReleased,
    &NxKeyboardMgr::menu1KeyReleased,
    &NxKeyboardMgr::menu2KeyReleased,
    &NxKeyboardMgr::menu3KeyReleased,
    &NxKeyboardMgr::menu4KeyReleased,
    &NxKeyboardMgr::menu5KeyReleased,
    &NxKeyboardMgr::menu6KeyReleased,
    &NxKeyboardMgr::menu7KeyReleased,
    &NxKeyboardMgr::menu8KeyReleased,
    nullptr,
    &NxKeyboardMgr::fastLeftKeyReleased,
    &NxKeyboardMgr::fastRightKeyReleased,
};

constexpr int NO_KEY = -1;

const auto keyboardLogger = NX_LOGGER("NxKeyboardMgr");

// The identifier of a hardware key, NO_KEY for the keys without one.
int keyOfQtKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_0:
        return KEY_HOME;
    case Qt::Key_W:
        return KEY_WAVEFORM;
    case Qt::Key_H:
        return KEY_HARMONIC;
    case Qt::Key_P:
        return KEY_POWER;
    case Qt::Key_E:
        return KEY_ENERGY;
    case Qt::Key_T:
        return KEY_TREND;
    case Qt::Key_A:
        return KEY_ALARM;
    case Qt::Key_R:
        return KEY_TRANSIENT;
    case Qt::Key_I:
        return KEY_INRUSH;
    case Qt::Key_M:
        return KEY_MONITORING;
    case Qt::Key_F3:
        return KEY_PHOTO;
    case Qt::Key_F2:
        return KEY_SETUP;
    case Qt::Key_F1:
        return KEY_HELP;
    case Qt::Key_Up:
        return KEY_UP;
    case Qt::Key_Down:
        return KEY_DOWN;
    case Qt::Key_Left:
        return KEY_LEFT;
    case Qt::Key_Right:
        return KEY_RIGHT;
    case Qt::Key_Escape:
        return KEY_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KEY_ENTER;
    default:
        if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_8)
            return KEY_MENU_1 + (qtKey - Qt::Key_1);
        return NO_KEY;
    }
}

// Whether a key typed on a keyboard of the window system (a desk or PC keyboard, a VNC viewer)
// is one of the front-panel keys of the model: only those act. The codes without a key of their
// own (the firmware update's switch-off, the colour, night-mode and network keys, the wall plug)
// come only from the instrument itself, posted.
bool frontPanelKey(int qtKey)
{
    // A PC keyboard's main Enter key is Return.
    const int key = qtKey == Qt::Key_Return ? int(Qt::Key_Enter) : qtKey;
    if (key == int(Qt::Key_F34))
        return false;
    for (const NxKeyboardMapping* entry = po_g_keyboardMapping; !isMappingEnd(*entry); ++entry)
        if (int(entry->key) == key || (entry->longKey != NO_LONG_KEY && int(entry->longKey) == key))
            return true;
    return false;
}

uint32_t arrowBit(int key)
{
    switch (key) {
    case KEY_UP:
        return NxKeyboardMgr::ARROW_UP;
    case KEY_DOWN:
        return NxKeyboardMgr::ARROW_DOWN;
    case KEY_LEFT:
        return NxKeyboardMgr::ARROW_LEFT;
    case KEY_RIGHT:
        return NxKeyboardMgr::ARROW_RIGHT;
    default:
        return 0;
    }
}

} // namespace

NxKeyboardMgr::NxKeyboardMgr(QObject* receiver)
    : QWidget(nullptr), m_receiver(receiver), m_heldKey(Qt::Key_unknown),
      m_quickStartLed()
{
    grabKeyboard();
    setFocusPolicy(Qt::ClickFocus);
    m_repeatTimer = new QTimer(this);
    m_repeatTimer->setInterval(REPEAT_INTERVAL_MS);
    connect(m_repeatTimer, &QTimer::timeout, this, &NxKeyboardMgr::repeatTimerCallback);
}

NxKeyboardMgr::~NxKeyboardMgr()
{
    releaseKeyboard();
}

void NxKeyboardMgr::grab()
{
    m_locked = false;
    m_heldKey = Qt::Key_unknown;
    stopArrowRepeat();
}

void NxKeyboardMgr::release()
{
    m_locked = true;
    m_heldKey = Qt::Key_unknown;
    // The held arrow's release is refused from now on: its repeat ends here.
    stopArrowRepeat();
    QCoreApplication::removePostedEvents(this);
}

void NxKeyboardMgr::stopArrowRepeat()
{
    m_hardwareArrows = 0;
    m_touchArrows = 0;
    m_repeatTimer->stop();
}

void NxKeyboardMgr::postCore(QEvent* event)
{
    if (m_receiver)
        QCoreApplication::postEvent(m_receiver, event);
    else
        delete event;
}

void NxKeyboardMgr::keyPressEvent(QKeyEvent* event)
{
    const int code = event->key();
    if (event->spontaneous() && !frontPanelKey(code))
        return;
    bool refused = false;
    if (code != Qt::Key_F34) {
        refused = m_locked || m_heldKey != Qt::Key_unknown;
        if (!refused)
            m_heldKey = code;
    }
    postCore(new Nx::NxEventCore(Qt::Key(code), false));
    if (!refused)
        manageKeyPressEvent(event);
    // Said once the key has acted: a key posted before a screen change is dropped unseen. A
    // key held in a viewer repeats: its repeats are not said.
    if (!event->isAutoRepeat())
        NX_DEBUG(keyboardLogger, "key {} press handled{}", code, refused ? ", refused" : "");
}

void NxKeyboardMgr::keyReleaseEvent(QKeyEvent* event)
{
    const int code = event->key();
    if (event->spontaneous() && !frontPanelKey(code))
        return;
    bool refused = false;
    if (code != Qt::Key_F34) {
        refused = m_locked || m_heldKey != code;
        if (!refused)
            m_heldKey = Qt::Key_unknown;
    }
    postCore(new Nx::NxEventCore(Qt::Key(code), true));
    if (!refused)
        manageKeyReleaseEvent(event);
    if (!event->isAutoRepeat())
        NX_DEBUG(keyboardLogger, "key {} release handled{}", code, refused ? ", refused" : "");
}

void NxKeyboardMgr::manageKeyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        const int code = event->key();
        const int key = keyOfQtKey(code);
        if (key != NO_KEY) {
            arrowPressed(m_hardwareArrows, key);
            emitPressed(key);
        } else if (code == Qt::Key_B) {
            cycleColors();
        } else if (code == Qt::Key_N) {
            toggleNightMode();
        } else if (code == Qt::Key_F34) {
            emit wallPlugSignal();
        }
    }
    // The posted core event and the signals' effects land before the next key.
    QCoreApplication::processEvents();
}

void NxKeyboardMgr::manageKeyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        const int code = event->key();
        const int key = keyOfQtKey(code);
        if (key != NO_KEY) {
            arrowReleased(m_hardwareArrows, key);
            emitReleased(key);
        } else if (code == Qt::Key_C) {
            if (m_quickStartLed)
                m_quickStartLed();
            emit quickStartTrendKeyReleased();
        } else if (code == Qt::Key_Z) {
            emit networkDefaultSetupSignal();
        } else if (code == Qt::Key_F34) {
            emit wallPlugSignal();
        }
    }
    QCoreApplication::processEvents();
}

void NxKeyboardMgr::managePressedKeyEvent(NxKey key)
{
    postCore(new Nx::NxEventCore(key, false));
    if (m_locked || m_heldKey != Qt::Key_unknown)
        return;
    m_heldKey = int(key);
    manageTsPressEvent(key);
}

void NxKeyboardMgr::manageReleasedKeyEvent(NxKey key)
{
    postCore(new Nx::NxEventCore(key, true));
    if (m_locked || m_heldKey != int(key))
        return;
    m_heldKey = Qt::Key_unknown;
    manageTsReleaseEvent(key);
}

void NxKeyboardMgr::manageTsObjectPressEvent(uint8_t row, uint8_t column)
{
    postCore(new Nx::NxEventCore(int(row), int(column), false));
    if (!m_locked && m_heldKey == Qt::Key_unknown)
        emit objectPressed(row, column);
}

void NxKeyboardMgr::manageTsPressEvent(NxKey key)
{
    arrowPressed(m_touchArrows, int(key));
    emitPressed(int(key));
}

void NxKeyboardMgr::manageTsReleaseEvent(NxKey key)
{
    arrowReleased(m_touchArrows, int(key));
    emitReleased(int(key));
}

void NxKeyboardMgr::emitPressed(int key)
{
    if (key < 0 || key >= 32)
        return;
    // One copy of the member pointer, read once: tested and called as the same value.
    const Signal signal = tc_c_pressSignals[key];
    if (signal != nullptr)
        emit(this->*signal)();
}

void NxKeyboardMgr::emitReleased(int key)
{
    if (key < 0 || key >= 32)
        return;
    const Signal signal = tc_c_releaseSignals[key];
    if (signal != nullptr)
        emit(this->*signal)();
}

void NxKeyboardMgr::arrowPressed(uint32_t& set, int key)
{
    const uint32_t bit = arrowBit(key);
    if (bit == 0)
        return;
    if ((key == KEY_LEFT || key == KEY_RIGHT) && m_hardwareArrows == 0 && m_touchArrows == 0)
        m_repeatTimer->start();
    set |= bit;
}

void NxKeyboardMgr::arrowReleased(uint32_t& set, int key)
{
    const uint32_t bit = arrowBit(key);
    if (bit == 0)
        return;
    set &= ~bit;
    if ((key == KEY_LEFT || key == KEY_RIGHT) && m_hardwareArrows == 0 && m_touchArrows == 0)
        m_repeatTimer->stop();
}

void NxKeyboardMgr::repeatTimerCallback()
{
    if ((m_hardwareArrows | m_touchArrows) & ARROW_LEFT)
        emit leftKeyRepeated();
    else if ((m_hardwareArrows | m_touchArrows) & ARROW_RIGHT)
        emit rightKeyRepeated();
}

void NxKeyboardMgr::cycleColors()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfColors* colors = conf->colors(true);
    const bool night = colors->nightModeActivated();
    unsigned char numbers[NxConf::COLOR_COUNT];
    if (night)
        colors->getNightColors(numbers);
    else
        colors->getDayColors(numbers);
    for (unsigned char& n : numbers)
        n = static_cast<unsigned char>(n >= NxConf::PALETTE_SIZE - 1 ? 0 : n + 1);
    // Voltages first, then currents.
    static const NxConf::NxColorIndex order[NxConf::COLOR_COUNT] = {
        NxConf::COLOR_INDEX_V1, NxConf::COLOR_INDEX_V2, NxConf::COLOR_INDEX_V3, NxConf::COLOR_INDEX_VN,
        NxConf::COLOR_INDEX_A1, NxConf::COLOR_INDEX_A2, NxConf::COLOR_INDEX_A3, NxConf::COLOR_INDEX_AN};
    for (NxConf::NxColorIndex i : order) {
        if (night)
            colors->setNightColor(i, numbers[i]);
        else
            colors->setDayColor(i, numbers[i]);
    }
}

void NxKeyboardMgr::toggleNightMode()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    const bool night = conf->colors(false)->nightModeActivated();
    conf->colors(true)->setNightModeActivated(!night);
}

} // namespace NxKeyboard
