/*
 * A direction button that adds nothing to its base but its own way of painting.
 */
#pragma once

#include "View/Widget/nxdirectionbutton.h"

namespace NxView {
namespace NxWidget {

class NxFastLeftButton : public NxDirectionButton {
    Q_OBJECT
public:
    explicit NxFastLeftButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace NxWidget
} // namespace NxView
