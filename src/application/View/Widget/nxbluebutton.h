#pragma once

#include "View/Widget/nxbutton.h"

namespace NxView {
namespace NxWidget {

// Function tile of the home screen: a fixed purple in both themes, the focus colour while its
// key is held.
class NxBlueButton : public NxButton {
    Q_OBJECT
public:
    explicit NxBlueButton(QWidget* parent);
    void updateAppColors() override;
};

} // namespace NxWidget
} // namespace NxView
