#include "nxbatterywindow.h"

#include "nxkey.h"
#include "nxkeyboardmgr.h"
#include "nxmainwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace NxView {

NxBatteryWindow::NxBatteryWindow(NxKeyboard::NxKeyboardMgr* keyboard, QWidget* parent)
    : QWidget(parent), m_keyboard(keyboard)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(NxMainWindow::SCREEN_WIDTH, NxMainWindow::SCREEN_HEIGHT);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    auto* label = new QLabel(tr("Battery charging"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 32px;"));
    m_button = new QPushButton(tr("Start the instrument"), this);
    m_button->setMinimumHeight(80);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label, 1);
    layout->addWidget(m_button);

    connect(m_button, &QPushButton::pressed, this, [this] {
        if (m_keyboard)
            m_keyboard->managePressedKeyEvent(NxKeyboard::KEY_BATTERY);
    });
    connect(m_button, &QPushButton::released, this, [this] {
        if (m_keyboard)
            m_keyboard->manageReleasedKeyEvent(NxKeyboard::KEY_BATTERY);
    });
}

NxBatteryWindow::~NxBatteryWindow() = default;

} // namespace NxView
