#pragma once

#include "View/Widget/nxbutton.h"

namespace NxView {
namespace NxWidget {

// Tile of the home screen's left column (set-up, photo): the header's background, the focus
// colour while its key is held.
class NxGrayButton : public NxButton {
    Q_OBJECT
public:
    explicit NxGrayButton(QWidget* parent);
    void updateAppColors() override;
};

} // namespace NxWidget
} // namespace NxView
