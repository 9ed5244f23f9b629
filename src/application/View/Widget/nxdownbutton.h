/*
 * Declares the down arrow button; size, highlight state and the drawing routine come from its base
 * class.
 */
#pragma once

#include "View/Widget/nxdirectionbutton.h"

namespace NxView {
namespace NxWidget {

class NxDownButton : public NxDirectionButton {
    Q_OBJECT
public:
    explicit NxDownButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace NxWidget
} // namespace NxView
