#include "View/Display/nxdispcursorvalues.h"

#include "Keyboard/nxkeyboardmgr.h"
#include "View/Widget/nxfastleftbutton.h"
#include "View/Widget/nxfastrightbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/nxuicolors.h"

#include <QHBoxLayout>

namespace NxView {
namespace NxDisp {

NxDispCursorValues::NxDispCursorValues(bool fastButtons) : QWidget(nullptr)
{
    setFixedSize(800, 45);
    buildUI();
    // Hidden fast arrows give their room to the values area.
    for (QWidget* fast : {static_cast<QWidget*>(m_fastLeftButton), static_cast<QWidget*>(m_fastRightButton)}) {
        QSizePolicy policy = fast->sizePolicy();
        policy.setRetainSizeWhenHidden(false);
        fast->setSizePolicy(policy);
        fast->setVisible(fastButtons);
    }
    if (fastButtons) {
        connect(m_fastLeftButton, &QPushButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_FAST_LEFT); });
        connect(m_fastLeftButton, &QPushButton::released, this,
                [this] { emit tsKeyReleased(NxKeyboard::KEY_FAST_LEFT); });
        connect(m_fastRightButton, &QPushButton::pressed, this,
                [this] { emit tsKeyPressed(NxKeyboard::KEY_FAST_RIGHT); });
        connect(m_fastRightButton, &QPushButton::released, this,
                [this] { emit tsKeyReleased(NxKeyboard::KEY_FAST_RIGHT); });
    }
    connect(m_leftButton, &QPushButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_LEFT); });
    connect(m_leftButton, &QPushButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_LEFT); });
    connect(m_rightButton, &QPushButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_RIGHT); });
    connect(m_rightButton, &QPushButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_RIGHT); });
}

NxDispCursorValues::~NxDispCursorValues() = default;

void NxDispCursorValues::handTouchesTo(NxKeyboard::NxKeyboardMgr* keyboard)
{
    if (keyboard == nullptr)
        return;
    connect(this, &NxDispCursorValues::tsKeyPressed, keyboard, &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
    connect(this, &NxDispCursorValues::tsKeyReleased, keyboard, &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
}

void NxDispCursorValues::buildUI()
{
    m_fastLeftButton = new NxWidget::NxFastLeftButton(nullptr);
    m_leftButton = new NxWidget::NxLeftButton(nullptr);
    m_valuesArea = new QWidget();
    m_rightButton = new NxWidget::NxRightButton(nullptr);
    m_fastRightButton = new NxWidget::NxFastRightButton(nullptr);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fastLeftButton, 0);
    layout->addWidget(m_leftButton, 0);
    layout->addWidget(m_valuesArea, 132);
    layout->addWidget(m_rightButton, 0);
    layout->addWidget(m_fastRightButton, 0);
    updateComponents();
}

void NxDispCursorValues::updateComponents() {}

void NxDispCursorValues::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
}

void NxDispCursorValues::updateValues() {}

void NxDispCursorValues::setCursorPosition(double position)
{
    m_cursorPosition = position;
    updateValues();
}

double NxDispCursorValues::getCursorPosition() const
{
    return m_cursorPosition;
}

void NxDispCursorValues::slotButtonPushed(NxKeyboard::NxKey key, bool pushed)
{
    switch (key) {
    case NxKeyboard::KEY_LEFT:
        setHighlightLeftBtn(pushed);
        break;
    case NxKeyboard::KEY_RIGHT:
        setHighlightRightBtn(pushed);
        break;
    case NxKeyboard::KEY_FAST_LEFT:
        setHighlightFastLeftBtn(pushed);
        break;
    case NxKeyboard::KEY_FAST_RIGHT:
        setHighlightFastRightBtn(pushed);
        break;
    default:
        break;
    }
}

void NxDispCursorValues::setHighlightFastLeftBtn(bool highlight)
{
    m_fastLeftButton->setHighlight(highlight);
}

void NxDispCursorValues::setHighlightLeftBtn(bool highlight)
{
    m_leftButton->setHighlight(highlight);
}

void NxDispCursorValues::setHighlightRightBtn(bool highlight)
{
    m_rightButton->setHighlight(highlight);
}

void NxDispCursorValues::setHighlightFastRightBtn(bool highlight)
{
    m_fastRightButton->setHighlight(highlight);
}

} // namespace NxDisp
} // namespace NxView
