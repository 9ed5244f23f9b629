#pragma once

#include "Context/nxcontextid.h"
#include "View/Widget/nxbutton.h"

namespace NxView {
namespace NxHead {

// Back button showing the measurement function on display.
class NxHeaderMenu : public NxWidget::NxButton {
    Q_OBJECT
public:
    NxHeaderMenu();
    void updateAppColors() override;

public slots:
    void setFocusActivated(bool on);
    void setContextId(NxCtx::NxContextId const& id);

private:
    NxCtx::NxContextId m_contextId = NxCtx::CONTEXT_WAVEFORM;
};

} // namespace NxHead
} // namespace NxView
