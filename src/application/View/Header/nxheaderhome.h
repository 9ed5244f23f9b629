#pragma once

#include "View/Widget/nxbutton.h"

namespace NxView {
namespace NxHead {

// Home button; announces an installable firmware package.
class NxHeaderHome : public NxWidget::NxButton {
    Q_OBJECT
public:
    NxHeaderHome();
    void updateAppColors() override;

public slots:
    void setFocusActivated(bool on);
    void setNewPackageAvailable();

private:
    bool m_newPackage = false;
};

} // namespace NxHead
} // namespace NxView
