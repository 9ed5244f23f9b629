/*
 * Declares a direction button that differs from its base only in painting a left arrow.
 */
#pragma once

#include "View/Widget/nxdirectionbutton.h"

namespace NxView {
namespace NxWidget {

class NxLeftButton : public NxDirectionButton {
    Q_OBJECT
public:
    explicit NxLeftButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace NxWidget
} // namespace NxView
