#pragma once

#include "View/Widget/nxbutton.h"

namespace NxView {
namespace NxWidget {

// Image button, 64 x 40.
class NxIconButton : public NxButton {
    Q_OBJECT
public:
    NxIconButton(int id, int background, QWidget* parent);
    explicit NxIconButton(QWidget* parent);
    void updateAppColors() override;
};

} // namespace NxWidget
} // namespace NxView
