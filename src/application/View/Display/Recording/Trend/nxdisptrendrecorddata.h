#pragma once

#include "View/Display/Recording/nxdisprecorddata.h"

#include <QVector>

class QGridLayout;

namespace NxCtx {
class NxContextTrend;
}

namespace NxView {
namespace NxWidget {
class NxButton;
class NxLineEditor;
} // namespace NxWidget

namespace NxDisp {

// Display 87: the parameters of one trend campaign (name, start, end, period) and its
// measures on the soft keys, paged by the context when there are more than eight.
class NxDispTrendRecordData : public NxDispRecordData {
    Q_OBJECT
public:
    static constexpr short WARNING_DATA_LOST = 1200;

    NxDispTrendRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;
    // Value of field n (0 name, 1 start, 2 end, 3 period); null outside.
    NxWidget::NxLineEditor* fieldValue(int n) const;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateComponents(bool flag) override;
    void updateSubPage() override;

private:
    void buildUI();
    NxCtx::NxContextTrend* trend() const;
    // The first soft key that carries a measure: 2 when keys 0 and 1 page.
    int firstMeasureKey() const;

    QVector<NxWidget::NxButton*> m_labels;
    QVector<NxWidget::NxLineEditor*> m_values;
    QGridLayout* m_grid = nullptr;
    QFrame* m_field = nullptr;
};

} // namespace NxDisp
} // namespace NxView
