#pragma once

#include "View/Widget/nxfitlabel.h"
#include "View/nxuiicons.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;

namespace NxView {
namespace NxWidget {

// Rounded highlighted box with an optional icon and a bold time, for the curve viewers' panes.
class NxTimeLabel : public QFrame {
public:
    NxTimeLabel();
    ~NxTimeLabel() override;

    void setTime(QString time);
    void setIcon(NxIconId icon);
    QLabel* time() const { return m_timeLabel; }
    QLabel* icon() const { return m_iconLabel; }
    void updateAppColors();

private:
    QHBoxLayout* m_layout = nullptr;
    QLabel* m_iconLabel = nullptr;
    NxFitLabel* m_timeLabel = nullptr;
    NxIconId m_icon = 0;
};

} // namespace NxWidget
} // namespace NxView
