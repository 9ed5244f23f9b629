/*
 * Declares the photo button, whose picture and background follow the context and the photo state
 * handed to its two slots.
 */
#pragma once

#include "Context/nxcontextid.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxbutton.h"

namespace NxView {
namespace NxHead {

// Photo button following the screenshot cycle.
class NxHeaderPhoto : public NxWidget::NxButton {
    Q_OBJECT
public:
    NxHeaderPhoto();
    void updateAppColors() override;

public slots:
    void setContextId(NxCtx::NxContextId const& id);
    void setPhotoState(NxCtx::PhotoBtnState state);

private:
    void displayImage();

    // True only while the state is saving, not on the press before it.
    bool m_photoTaken = false;
    NxCtx::NxContextId m_contextId = NxCtx::CONTEXT_HOME;
};

} // namespace NxHead
} // namespace NxView
