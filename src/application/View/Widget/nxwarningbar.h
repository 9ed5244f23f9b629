#pragma once

#include "View/nxuiicons.h"

#include <QFrame>
#include <QLabel>

namespace NxView {
namespace NxWidget {

// Eight warning icon slots, each over the soft key of the same rank.
class NxWarningBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int SLOT_COUNT = 8;

    NxWarningBar();

    void setWarning(ushort slot, bool visible, NxIconId icon);
    void resetAllWarnings();
    void updateAppColors();

private:
    void buildSlots();

    QLabel m_slots[SLOT_COUNT];
    // What each slot shows, drawn again in the theme of each restyle.
    NxIconId m_icons[SLOT_COUNT];
};

} // namespace NxWidget
} // namespace NxView
