#include "View/nxmenu.h"

#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/nxmenubutton.h"
#include "View/nxuicolors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace NxView {
namespace NxMTab {

NxMenu::NxMenu()
{
    setFixedHeight(41);
}

NxMenu::NxMenu(NxCtx::NxContextMgr* mgr)
{
    setFixedHeight(41);
    setObjectName(QStringLiteral("Menu"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        auto* button = new NxMenuButton(this);
        layout->addWidget(button);
        m_buttons.append(button);
        // The key is released when the finger lifts, as a front-panel key is: a screen that
        // refreshes its keys while one is held disables and enables it again, and the button's
        // own released() would then end the touch inside the handling of its press.
        connect(
            button, &QPushButton::pressed, this, [this, i] { touchPressed(i); }, Qt::DirectConnection);
        button->installEventFilter(this);
    }
    installEventFilter(this);
    updateAppColors();
    if (mgr == nullptr)
        return;
    if (NxKeyboard::NxKeyboardMgr* keyboard = mgr->keyboard()) {
        connect(this, &NxMenu::tsKeyPressed, keyboard, &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
        connect(this, &NxMenu::tsKeyReleased, keyboard, &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
    }
    mgr->associateNxMenu(this);
}

void NxMenu::touchPressed(int i)
{
    // A finger slid off the key and back presses it again: it is still the one touch.
    if (m_touched >= 0)
        return;
    m_touched = i;
    emit tsKeyPressed(NxKeyboard::NxKey(21 + i));
}

void NxMenu::touchEnded()
{
    if (m_touched < 0)
        return;
    const auto key = NxKeyboard::NxKey(21 + m_touched);
    m_touched = -1;
    emit tsKeyReleased(key);
}

bool NxMenu::eventFilter(QObject* watched, QEvent* event)
{
    // One pointer: any release of it on the bar ends the touch, wherever the finger went (a
    // key hidden meanwhile leaves the release to the bar). A press while a key is held means
    // the release of that touch never came (the pointer was taken elsewhere): it ends first.
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        touchEnded();
    return QFrame::eventFilter(watched, event);
}

void NxMenu::setButtonHighlighting(uchar i, bool on)
{
    if (i < m_buttons.size())
        m_buttons[i]->setHighlight(on);
}

void NxMenu::setButtonIcon(uchar i, NxIconId id)
{
    if (i < m_buttons.size())
        m_buttons[i]->setImage(id);
}

void NxMenu::setButtonText(uchar i, QString text)
{
    if (i < m_buttons.size())
        m_buttons[i]->setText(text);
}

void NxMenu::setButtonDisabled(uchar i, bool disabled)
{
    if (i < m_buttons.size())
        m_buttons[i]->setDisabled(disabled);
}

void NxMenu::setButtonVisible(uchar i, bool visible)
{
    if (i < m_buttons.size())
        m_buttons[i]->setVisible(visible);
}

void NxMenu::setPhotoViewerMode(uchar i)
{
    if (i < m_buttons.size()) {
        m_buttons[i]->setPhotoViewerMode(true);
        m_buttons[i]->update();
    }
}

void NxMenu::setsizeButtonIcon(uchar i, uchar width, uchar height)
{
    if (i < m_buttons.size())
        m_buttons[i]->setFixedSize(width, height);
}

void NxMenu::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("color: %1; background-color: %2")
                      .arg(colors.getDispText().name(), colors.getDispBackground().name()));
    for (NxMenuButton* button : m_buttons)
        button->update();
}

} // namespace NxMTab
} // namespace NxView
