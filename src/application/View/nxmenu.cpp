#include "nxmenu.h"

namespace NxView {
namespace NxMTab {

NxMenu::NxMenu(QWidget* parent) : QWidget(parent), m_highlighted(BUTTON_COUNT, false) {}

bool NxMenu::isButtonHighlighted(uint8_t button) const
{
    return button < m_highlighted.size() && m_highlighted[button];
}

void NxMenu::setButtonHighlighting(uint8_t button, bool on)
{
    if (button < m_highlighted.size())
        m_highlighted[button] = on;
}

} // namespace NxMTab
} // namespace NxView
