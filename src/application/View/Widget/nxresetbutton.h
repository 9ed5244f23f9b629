#pragma once

#include "View/Widget/nxiconbutton.h"

namespace NxView {
namespace NxWidget {

// Reset button, 100 x 40, with the photo-viewer tints on request.
class NxResetButton : public NxIconButton {
    Q_OBJECT
public:
    explicit NxResetButton(QWidget* parent);
    void setPhotoViewerMode(bool on);
    void updateAppColors() override;
};

} // namespace NxWidget
} // namespace NxView
