#include "View/nxmenu.h"

#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/nxmenubutton.h"
#include "View/nxuicolors.h"

#include <QHBoxLayout>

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
        const auto key = NxKeyboard::NxKey(21 + i);
        connect(button, &QPushButton::pressed, this, [this, key] { emit tsKeyPressed(key); }, Qt::DirectConnection);
        connect(button, &QPushButton::released, this, [this, key] { emit tsKeyReleased(key); }, Qt::DirectConnection);
    }
    updateAppColors();
    if (mgr == nullptr)
        return;
    if (NxKeyboard::NxKeyboardMgr* keyboard = mgr->keyboard()) {
        connect(this, &NxMenu::tsKeyPressed, keyboard, &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
        connect(this, &NxMenu::tsKeyReleased, keyboard, &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
    }
    mgr->associateNxMenu(this);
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
