#pragma once

#include "View/Display/nxdisplay.h"

#include <QVector>

class QFrame;
class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace NxCtx {
class NxContextPhoto;
}

namespace NxView {
namespace NxWidget {
class NxCampaignEditorPhoto;
class NxTitle;
class NxWarningBar;
} // namespace NxWidget
namespace NxDisp {

// Screen 76: the screenshot sets of the card, twelve a page in two columns of six, each
// with the icon of the screen photographed and its local date and time.
class NxDispPhoto : public NxDisplay {
    Q_OBJECT
public:
    static constexpr int ENTRIES = 12;
    static constexpr int ROWS = 6;

    NxDispPhoto(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispPhoto() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    NxWidget::NxCampaignEditorPhoto* entry(int k) const { return m_entries.value(k); }
    QLabel* pageIndexLabel() const { return m_pageIndex; }
    QString shownMessage() const;

public slots:
    void updateComponents(bool readingFinished);
    void updatePageIndex();
    void manageObjectPressed();
    void updateMenuButtons() override;

private:
    void buildUI();

    NxCtx::NxContextPhoto* m_photo;
    QVBoxLayout* m_mainLayout = nullptr;
    QStackedLayout* m_pages = nullptr;
    NxWidget::NxWarningBar* m_warningBar = nullptr;
    NxWidget::NxTitle* m_title = nullptr;
    QVector<NxWidget::NxCampaignEditorPhoto*> m_entries;
    QLabel* m_message = nullptr;
    QLabel* m_pageIndex = nullptr;
    QFrame* m_gridPage = nullptr;
    QFrame* m_messagePage = nullptr;
};

} // namespace NxDisp
} // namespace NxView
