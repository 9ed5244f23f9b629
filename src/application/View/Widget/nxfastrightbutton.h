/*
 * A direction button whose one difference from its base is the arrow it paints.
 */
#pragma once

#include "View/Widget/nxdirectionbutton.h"

namespace NxView {
namespace NxWidget {

class NxFastRightButton : public NxDirectionButton {
    Q_OBJECT
public:
    explicit NxFastRightButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace NxWidget
} // namespace NxView
