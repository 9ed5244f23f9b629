#pragma once

#include "View/Display/nxdisplay.h"

class QVBoxLayout;

namespace NxView {
namespace NxWidget {
class NxResetButton;
class NxTitle;
class NxWarningBar;
} // namespace NxWidget

namespace NxDisp {

// Screen with the common frame: title with the current profile, a fixed body for the
// subclass's content and the warning bar over the soft keys; a touch delete button stands
// for the enter key while the context waits for a deletion to be confirmed.
class NxDispStandardFrame : public NxDisplay {
    Q_OBJECT
public:
    static constexpr int BODY_WIDTH = 800;
    static constexpr int BODY_HEIGHT = 323;

    NxDispStandardFrame(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu, NxDisplayId id,
                        QString title, NxIconId titleIcon, NxHead::NxHeader* header);
    ~NxDispStandardFrame() override;

    void setTitle(QString title, NxIconId icon);
    // Restyles the frame's own parts, the title and the warning bar: for a screen whose
    // updateAppColors() styles the rest itself.
    void updateTitleAppColors();

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    virtual void handleDeleteRequest(bool on);

protected:
    NxWidget::NxTitle* title() const { return m_title; }
    QFrame* body() const { return m_body; }
    NxWidget::NxWarningBar* warningBar() const { return m_warningBar; }
    NxWidget::NxResetButton* deleteButton() const { return m_deleteButton; }

private:
    void buildUI();

    QVBoxLayout* m_layout = nullptr;
    NxWidget::NxTitle* m_title = nullptr;
    QFrame* m_body = nullptr;
    NxWidget::NxWarningBar* m_warningBar = nullptr;
    QString m_titleText;
    NxIconId m_titleIcon;
    NxWidget::NxResetButton* m_deleteButton = nullptr;
};

} // namespace NxDisp
} // namespace NxView
