#include "View/Header/nxheaderconfigurationlocked.h"

#include "View/Header/nxheaderimage.h"

namespace NxView {
namespace NxHead {

NxHeaderConfigurationLocked::NxHeaderConfigurationLocked() : QLabel(nullptr)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(18, 32);
    setAlignment(Qt::AlignCenter);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setVisible(false);
}

void NxHeaderConfigurationLocked::passwordChangedSlot(QString const& password)
{
    m_locked = !password.simplified().isEmpty();
    updateAppColors();
}

void NxHeaderConfigurationLocked::updateAppColors()
{
    setPixmap(headerImage(151));
    setVisible(m_locked);
}

} // namespace NxHead
} // namespace NxView
