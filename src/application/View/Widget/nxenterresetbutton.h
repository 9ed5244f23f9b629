#pragma once

#include "View/Widget/nxiconbutton.h"

namespace NxView {
namespace NxWidget {

// Enter button that turns into a reset button.
class NxEnterResetButton : public NxIconButton {
    Q_OBJECT
public:
    explicit NxEnterResetButton(QWidget* parent);
    void setState(bool reset);
    void updateAppColors() override;
};

} // namespace NxWidget
} // namespace NxView
