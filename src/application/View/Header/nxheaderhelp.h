#pragma once

#include "Context/nxcontextid.h"
#include "View/Widget/nxbutton.h"

namespace NxView {
namespace NxHead {

// Help button; blinks a warning image while a warning is active.
class NxHeaderHelp : public NxWidget::NxButton {
    Q_OBJECT
public:
    NxHeaderHelp();
    void updateAppColors() override;
    // One blink tick of the header, counted as 500 ms.
    void updateBlinkingImage();

public slots:
    void setContextId(NxCtx::NxContextId const& id);
    void setFocusActivated(bool on);
    void enableBlinkWarning(bool on = true);

private:
    void displayImage();

    bool m_warningPhase = false;
    bool m_blinkWarning = false;
    int32_t m_blinkCounter = 0;
    NxCtx::NxContextId m_contextId = NxCtx::CONTEXT_HOME;
};

} // namespace NxHead
} // namespace NxView
