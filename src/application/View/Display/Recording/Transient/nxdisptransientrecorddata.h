#pragma once

#include "View/Display/Recording/nxdisprecorddata.h"
#include "View/Widget/nxfitlabel.h"

#include <QVector>

class QFrame;
class QLabel;

namespace NxCtx {
class NxContextTransient;
}

namespace NxView {
namespace NxWidget {
class NxCampaignEditorTransient;
class NxFilterWidget;
} // namespace NxWidget

namespace NxDisp {

// Display 81: the captures of one transient and surge campaign, six a page, each with its
// kind, number, trigger time to the microsecond and trigger channel, beside the channel
// filter column. The context pages, filters, selects and deletes; the screen draws.
class NxDispTransientRecordData : public NxDispRecordData {
    Q_OBJECT
public:
    static constexpr int ROWS = 6;
    static constexpr short WARNING_DATA_LOST = 1102;
    static constexpr short WARNING_RECORDING = 1103;

    NxDispTransientRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                              NxHead::NxHeader* header);

    void updateAppColors() override;
    // Row n from 0; null outside.
    NxWidget::NxCampaignEditorTransient* row(int n) const;
    NxWidget::NxFilterWidget* filterColumn() const { return m_filter; }
    QLabel* nameLabel() const { return m_nameLabel; }

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateComponents(bool ready) override;
    void updateSubPage() override;
    void manageFilterBehavior(bool filterActive);
    void manageObjectPressed();

private:
    void buildUI();
    NxCtx::NxContextTransient* transient() const;
    void showHeaderWarning();

    QFrame* m_content = nullptr;
    NxWidget::NxFitLabel* m_nameLabel = nullptr;
    QVector<NxWidget::NxCampaignEditorTransient*> m_rows;
    NxWidget::NxFilterWidget* m_filter = nullptr;
};

} // namespace NxDisp
} // namespace NxView
