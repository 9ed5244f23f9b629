#pragma once

#include "View/nxmenu.h"

class QLabel;

namespace NxView {
namespace NxMTab {

// Bottom bar of the photo viewer's full-screen picture: the file name and soft keys 7 and 8.
class NxPhotoPopupMenu : public NxMenu {
    Q_OBJECT
public:
    explicit NxPhotoPopupMenu(NxCtx::NxContextMgr* manager);

    void setFileName(QString const& name);
    QString fileName() const;
    void updateAppColors() override;

private:
    void buildUI();

    QLabel* m_fileName = nullptr;
};

} // namespace NxMTab
} // namespace NxView
