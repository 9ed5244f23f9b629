/*
 * Gives the two editing keys a picture in place of a character, and an object name of their own so
 * that the keyboard's style sheet can colour them apart.
 */
#include "View/Widget/nxkeyboardcontrolkeywidget.h"

#include "View/nxuiicons.h"

#include <QIcon>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

NxKeyboardSpecialKeyWidget::NxKeyboardSpecialKeyWidget(QWidget* parent) : NxKeyboardKeyWidget(parent)
{
    setObjectName(QStringLiteral("NxKeyboardSpecialKeyWidget"));
}

// Hides the base method, which is not virtual: called through a base pointer, the key would get
// text and no image.
void NxKeyboardSpecialKeyWidget::setIdent(char ident)
{
    m_ident = ident;
    setText(QString());
    const NxIconId icon = ident == KEY_BACKSPACE ? 119 : ident == KEY_CLEAR ? 120 : 0;
    if (icon == 0)
        setIcon(QIcon());
    else
        setIcon(QIcon(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(icon, Screen))));
    setIconSize(QSize(50, 38));
}

} // namespace NxWidget
} // namespace NxView
