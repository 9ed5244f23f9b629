#pragma once

#include "View/Display/nxdispstandardframe.h"

#include <QVector>

class QTimer;
class QVBoxLayout;

namespace NxCtx {
class NxContextPhoto;
}

namespace NxView {
namespace NxWidget {
class NxLineEditor;
class NxPhotoPopup;
} // namespace NxWidget
namespace NxDisp {

// Screen 77: the file names of the selected screenshot set and, in the edition mode, one
// picture full screen with a blinking photo icon and an enter button as the delete key.
class NxDispPhotoViewer : public NxDispStandardFrame {
    Q_OBJECT
public:
    static constexpr int LINES = 5;
    static constexpr int BLINK_MS = 1000;

    NxDispPhotoViewer(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, NxHead::NxHeader* header);
    ~NxDispPhotoViewer() override;

    void updateAppColors() override;
    NxWidget::NxLineEditor* line(int k) const { return m_lines.value(k); }
    NxWidget::NxPhotoPopup* popup() const { return m_popup; }
    QTimer* blinkTimer() const { return m_blinkTimer; }

public slots:
    void updateComponents(bool readingFinished);
    void updateSelection();
    void updatePopupPhoto();
    void manageObjectPressed();
    void mouseClickedSlot(bool pressed);
    void manageDeleteButton(bool visible);
    void blinkPhoto();
    void updateMenuButtons() override;
    void manageEditionMode(bool on = false, bool flag = false) override;

private:
    void buildUI();

    NxCtx::NxContextPhoto* m_photo;
    QVBoxLayout* m_bodyLayout = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QVector<NxWidget::NxLineEditor*> m_lines;
    NxWidget::NxPhotoPopup* m_popup = nullptr;
    QTimer* m_blinkTimer = nullptr;
    // The next tick shows the icon when set, hides it otherwise.
    bool m_blink = false;
    QVector<QMetaObject::Connection> m_viewConnections;
};

} // namespace NxDisp
} // namespace NxView
