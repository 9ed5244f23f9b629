/*
 * Turns touches on two arrows into key events for the keyboard manager, so that scrolling by touch
 * takes the same path as the up and down keys. Press and release are sent separately, and the
 * highlight lasts from one to the other.
 */
#include "View/Widget/nxliftwidget.h"

#include "Keyboard/nxkeyboardmgr.h"
#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxupbutton.h"
#include "View/nxuicolors.h"

#include <QVBoxLayout>

namespace NxView {
namespace NxWidget {

// The manager may be null: the arrows then light up but send nothing. The lambdas keep the bare
// pointer, so a manager that is given must outlive the touches on this widget.
NxLiftWidget::NxLiftWidget(NxKeyboard::NxKeyboardMgr* keyboard, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LiftWidget"));
    setMinimumWidth(40);
    m_upButton = new NxUpButton(this);
    m_downButton = new NxDownButton(this);
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    // Spare height is shared 2 to 1 to 2: of 100 pixels, 40 go above, 20 between the arrows and 40
    // below.
    layout->addStretch(2);
    layout->addWidget(m_upButton, 0, Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(m_downButton, 0, Qt::AlignCenter);
    layout->addStretch(2);
    setLayout(layout);
    updateAppColors();

    connect(m_upButton, &QPushButton::pressed, this, [this, keyboard] {
        m_upButton->setHighlight(true);
        if (keyboard)
            keyboard->managePressedKeyEvent(NxKeyboard::KEY_UP);
    });
    connect(m_upButton, &QPushButton::released, this, [this, keyboard] {
        m_upButton->setHighlight(false);
        if (keyboard)
            keyboard->manageReleasedKeyEvent(NxKeyboard::KEY_UP);
    });
    connect(m_downButton, &QPushButton::pressed, this, [this, keyboard] {
        m_downButton->setHighlight(true);
        if (keyboard)
            keyboard->managePressedKeyEvent(NxKeyboard::KEY_DOWN);
    });
    connect(m_downButton, &QPushButton::released, this, [this, keyboard] {
        m_downButton->setHighlight(false);
        if (keyboard)
            keyboard->manageReleasedKeyEvent(NxKeyboard::KEY_DOWN);
    });
}

NxLiftWidget::~NxLiftWidget() = default;

void NxLiftWidget::showButtons(bool visible)
{
    m_upButton->setVisible(visible);
    m_downButton->setVisible(visible);
}

void NxLiftWidget::updateAppColors()
{
    setStyleSheet(QStringLiteral("QWidget#LiftWidget { background-color: %1 }")
                      .arg(Nx::NxLocator<NxUiColors>::get().getDispBackground().name()));
}

} // namespace NxWidget
} // namespace NxView
