#pragma once

#include <QFrame>

namespace NxCtx {
class NxContextMgr;
}
namespace NxContainer {
class NxContainer;
}

namespace NxView {
namespace NxStatus {

// Thin rule under the header: red while the safety indicator is on, else the screen colour.
class NxStatusLine : public QFrame {
    Q_OBJECT
public:
    explicit NxStatusLine(NxCtx::NxContextMgr* mgr);

    void updateAppColors();
    void updateContainerSignage(NxContainer::NxContainer* container);

private:
    bool m_indicatorSecur = false;
};

} // namespace NxStatus
} // namespace NxView
