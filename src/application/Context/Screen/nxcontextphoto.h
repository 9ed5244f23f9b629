#pragma once

#include "nxcontext.h"

#include <QMetaType>

namespace NxCtx {

// Screen family of the photo browser; the full list comes with its screens.
enum NxPhotoSubMode : int32_t { PHOTO_SUBMODE_DEFAULT = 1 };

// Controller of the photo browser.
class NxContextPhoto : public NxContext {
    Q_OBJECT
public:
    static constexpr NxPhotoSubMode defaultSubMode = PHOTO_SUBMODE_DEFAULT;

    explicit NxContextPhoto(NxContextMgr* manager);
    ~NxContextPhoto() override;

    void init();
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_PHOTO; }

    NxPhotoSubMode subMode() const { return m_subMode; }
    void setSubMode(NxPhotoSubMode subMode) { m_subMode = subMode; }
    // Asks for the photograph list to be read again; the count tells how often it was asked.
    void startCampaignScan(bool force);
    int scanRequests() const { return m_scanRequests; }

private:
    NxPhotoSubMode m_subMode = defaultSubMode;
    int m_scanRequests = 0;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxPhotoSubMode)
