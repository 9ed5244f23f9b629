#pragma once

#include <QFrame>
#include <QString>

namespace NxCtx {
class NxContextMgr;
}

namespace NxView {
namespace NxHead {
class NxHeaderMenu;
}
namespace NxMTab {
class NxPhotoPopupMenu;
}
namespace NxWidget {

class NxResetButton;

// The photo viewer's full-screen picture: the screenshot as background, a blinking photo
// icon, an enter button that serves as the delete key, and the file-name bar. Touches are
// reported, never acted on.
class NxPhotoPopup : public QFrame {
    Q_OBJECT
public:
    NxPhotoPopup(QWidget* parent, NxCtx::NxContextMgr* manager);
    ~NxPhotoPopup() override;

    void updateMenuButton();
    // The delete button, the file-name bar and the photo icon in the theme shown.
    void updateAppColors();
    void changeBackgroundImage(QString const& path);
    void setIconPhotoVisible(bool visible);
    void setEnterButtonVisible(bool visible);
    NxResetButton* enterButton() const { return m_enterButton; }
    NxMTab::NxPhotoPopupMenu* menu() const { return m_menu; }
    NxHead::NxHeaderMenu* photoIcon() const { return m_photoIcon; }

signals:
    void mouseClickedSignal(bool pressed);
    void errorLoadFile(QString path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildUI();

    NxCtx::NxContextMgr* m_manager;
    NxHead::NxHeaderMenu* m_photoIcon = nullptr;
    NxResetButton* m_enterButton = nullptr;
    NxMTab::NxPhotoPopupMenu* m_menu = nullptr;
};

} // namespace NxWidget
} // namespace NxView
