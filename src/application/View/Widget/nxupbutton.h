/*
 * A direction button that sets its own style and overrides painting to draw its arrow.
 */
#pragma once

#include "View/Widget/nxdirectionbutton.h"

namespace NxView {
namespace NxWidget {

class NxUpButton : public NxDirectionButton {
    Q_OBJECT
public:
    explicit NxUpButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace NxWidget
} // namespace NxView
