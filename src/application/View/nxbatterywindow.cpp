/*
 * Shows the battery level as a picture that alternates between two pixmaps, and passes touches on
 * it to the keyboard manager as key events. Configuration signals update the charging flag and the
 * level, loadPixmaps turns these into the two pictures, and the timer makes displayImage swap them
 * on the button. The timer and the key connections are active only while the window is shown,
 * which setVisible controls.
 */
#include "View/nxbatterywindow.h"

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Widget/nxbutton.h"

#include <QTimer>
#include <QVBoxLayout>

// The pictures live in this library's own resource file.
static void nxBatteryWindowInitImages()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stays at global scope.
    Q_INIT_RESOURCE(nxbatteryimages);
}

namespace NxView {

namespace {

QString batteryPicture(const char* suffix)
{
    return QStringLiteral(":/NxApp/images/BatNx/batnx-") + QLatin1String(suffix);
}

// A level outside 0 to 5 selects the "unknown" picture, which also keeps the array index in range.
const char* batteryLevelSuffix(int level)
{
    static const char* const tc_c_batteryLevelSuffixes[] = {"0", "1", "2", "3", "4", "5"};
    return level >= 0 && level <= 5 ? tc_c_batteryLevelSuffixes[level] : "unknowned";
}

} // namespace

NxBatteryWindow::NxBatteryWindow(NxCtx::NxContextMgr* contextMgr, QWidget*)
    : QWidget(nullptr), m_contextMgr(contextMgr)
{
    // The resources must be registered before the first pixmap is loaded, and both pixmaps must
    // exist before buildUI, which dereferences m_first.
    nxBatteryWindowInitImages();
    m_first = new QPixmap(batteryPicture("0"));
    m_second = new QPixmap(batteryPicture("0"));
    m_timer = new QTimer();
    m_timer->setInterval(ANIMATION_MS);
    buildUI();
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfAlimentation* power = configuration->alimentation(false);
        // Queued, so the slots run in this window's own thread even when the signal is emitted
        // from another one; they change pixmaps and widgets, which belong to the GUI thread.
        connect(power, &NxConf::NxConfAlimentation::newBatteryFlashState, this, &NxBatteryWindow::setBatteryCharging,
                Qt::QueuedConnection);
        connect(power, &NxConf::NxConfAlimentation::newBatteryLevel, this, &NxBatteryWindow::setBatteryLevel,
                Qt::QueuedConnection);
    }
    connect(m_timer, &QTimer::timeout, this, &NxBatteryWindow::displayImage);
}

NxBatteryWindow::~NxBatteryWindow()
{
    // The timer is created without a parent, so Qt does not delete it with the window.
    delete m_timer;
    delete m_first;
    delete m_second;
}

void NxBatteryWindow::buildUI()
{
    setGeometry(0, 0, 800, 480);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("background-color: black;"));
    m_button = new NxWidget::NxButton(QString(), 360, nullptr);
    m_button->setPixmap(*m_first);
    m_button->setFixedSize(305, 205);
    m_layout = new QVBoxLayout();
    m_layout->addWidget(m_button);
    m_layout->setAlignment(Qt::AlignCenter);
    setLayout(m_layout);
    update();
}

void NxBatteryWindow::setBatteryCharging(bool charging)
{
    m_charging = charging;
    loadPixmaps();
}

void NxBatteryWindow::setBatteryLevel(NxConf::NxBatteryLevel const& level)
{
    m_level = int32_t(level);
    loadPixmaps();
}

void NxBatteryWindow::loadPixmaps()
{
    // Without this test a negative level would pass the "<= 1" checks below and be animated as 0
    // and 1 while charging.
    const bool known = m_level >= 0 && m_level <= 5;
    const char* first = batteryLevelSuffix(m_level);
    const char* second = first;
    if (m_charging && known) {
        // While charging the picture steps from the level below to the current one.
        first = batteryLevelSuffix(m_level <= 1 ? 0 : m_level - 1);
        // Level 3 alternates "2" and "3"; levels 0 and 1 both alternate "0" and "1". When not
        // charging, both pixmaps hold the same picture, so the running timer shows no change.
        second = batteryLevelSuffix(m_level <= 1 ? 1 : m_level);
    }
    *m_first = QPixmap(batteryPicture(first));
    *m_second = QPixmap(batteryPicture(second));
    update();
}

// The phase starts true, so the first tick shows m_first and the next one m_second. New pictures
// from loadPixmaps are handed to the button here, at the next tick.
void NxBatteryWindow::displayImage()
{
    setUpdatesEnabled(false);
    if (m_phase) {
        m_button->setPixmap(*m_first);
        m_phase = false;
    } else {
        m_button->setPixmap(*m_second);
        m_phase = true;
    }
    setUpdatesEnabled(true);
}

void NxBatteryWindow::batteryButtonPressedSlot()
{
    emit tsKeyPressed(NxKeyboard::KEY_BATTERY);
}

void NxBatteryWindow::batteryButtonReleasedSlot()
{
    emit tsKeyReleased(NxKeyboard::KEY_BATTERY);
}

// QWidget's show() and hide() go through this virtual method, so the wiring follows them as well
// as direct calls.
void NxBatteryWindow::setVisible(bool visible)
{
    // Wired only while shown, so hiding and showing again never doubles the keys.
    for (const QMetaObject::Connection& c : qAsConst(m_shownConnections))
        disconnect(c);
    m_shownConnections.clear();
    m_timer->stop();
    if (visible) {
        m_shownConnections.append(connect(m_button, &NxWidget::NxButton::pressed, this,
                                          &NxBatteryWindow::batteryButtonPressedSlot));
        m_shownConnections.append(connect(m_button, &NxWidget::NxButton::released, this,
                                          &NxBatteryWindow::batteryButtonReleasedSlot));
        // Without a keyboard manager the window still shows and animates, but its key signals are
        // not connected to one.
        NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr ? m_contextMgr->keyboard() : nullptr;
        if (keyboard) {
            m_shownConnections.append(
                connect(this, &NxBatteryWindow::tsKeyPressed, keyboard, &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent));
            m_shownConnections.append(connect(this, &NxBatteryWindow::tsKeyReleased, keyboard,
                                              &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent));
        }
        m_timer->start();
    }
    QWidget::setVisible(visible);
}

} // namespace NxView
