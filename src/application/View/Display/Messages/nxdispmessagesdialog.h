#pragma once

#include "Context/Screen/nxmessages.h"
#include "View/Display/nxdisplay.h"

class QVBoxLayout;

namespace NxView {
namespace NxWidget {
class NxMessageFrame;
}
namespace NxDisp {

// Screen of display 59: the modal message the messages context announces, over the whole
// screen area, with the soft keys or the enter button its kind answers with.
class NxDispMessagesDialog : public NxDisplay {
    Q_OBJECT
public:
    NxDispMessagesDialog(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

public slots:
    void updateMenuButtons() override;
    void manageNewMessage(NxCtx::NxMessages message);

private:
    void buildUI();

    NxWidget::NxMessageFrame* messageFrame = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

} // namespace NxDisp
} // namespace NxView
