/*
 * Lays out a fixed row of icon labels that are shown and hidden one by one. The icon id of each
 * slot is kept beside its label, so updateAppColors can fetch the pictures again for the current
 * theme, hidden slots included.
 */
#include "View/Widget/nxwarningbar.h"

#include "View/nxuicolors.h"

#include <QHBoxLayout>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

namespace {

QPixmap nxWarningBarImage(NxIconId id)
{
    return QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(id, Screen));
}

// A hidden widget keeps its place, so the other slots do not shift when one warning goes.
QSizePolicy nxWarningBarKeptPolicy()
{
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    return policy;
}

} // namespace

NxWarningBar::NxWarningBar() : QFrame(nullptr)
{
    setFixedSize(800, 32);
    setSizePolicy(nxWarningBarKeptPolicy());
    setObjectName(QStringLiteral("WarningBar"));
    buildSlots();
    updateAppColors();
}

void NxWarningBar::buildSlots()
{
    const QPixmap warning = nxWarningBarImage(267);
    // Must be filled before the constructor calls updateAppColors, which reads every id.
    for (NxIconId& icon : m_icons)
        icon = 267;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    for (QLabel& slot : m_slots) {
        // Eight slots of 95, seven gaps of 4 and two margins of 4 make 796, within the bar's 800
        // pixels.
        slot.setFixedSize(95, 32);
        slot.setPixmap(warning);
        slot.setAlignment(Qt::AlignCenter);
        slot.setSizePolicy(nxWarningBarKeptPolicy());
        slot.hide();
        layout->addWidget(&slot);
    }
}

void NxWarningBar::setWarning(ushort slot, bool visible, NxIconId icon)
{
    if (slot >= SLOT_COUNT)
        return;
    m_icons[slot] = icon;
    m_slots[slot].setPixmap(nxWarningBarImage(icon));
    m_slots[slot].setVisible(visible);
}

void NxWarningBar::resetAllWarnings()
{
    for (QLabel& slot : m_slots)
        slot.hide();
}

void NxWarningBar::updateAppColors()
{
    setStyleSheet(QStringLiteral("QFrame{background-color: %1;}")
                      .arg(Nx::NxLocator<NxUiColors>::get().getDispBackground().name()));
    for (int i = 0; i < SLOT_COUNT; ++i)
        m_slots[i].setPixmap(nxWarningBarImage(m_icons[i]));
    update();
}

} // namespace NxWidget
} // namespace NxView
