#pragma once

#include "View/Display/Recording/nxdisprecorddata.h"

#include <QVector>

namespace NxCamp {
struct NxAlarmStruct;
}

namespace NxCtx {
class NxContextAlarm;
}

namespace NxView {
namespace NxWidget {
class NxAlarmRow;
class NxFilterWidget;
} // namespace NxWidget

namespace NxDisp {

// Display 1: the alarm events of one recorded alarm campaign, nine a page as the context
// filters and pages them, beside the column of the channel filters.
class NxDispAlarmRecordData : public NxDispRecordData {
    Q_OBJECT
public:
    static constexpr int ROWS = 9;
    static constexpr short WARNING_DATA_LOST = 100;
    static constexpr short WARNING_NEXT_PAGE_WAIT = 101;
    static constexpr short WARNING_PREV_PAGE_WAIT = 102;

    NxDispAlarmRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, NxHead::NxHeader* header);

    void updateAppColors() override;
    NxWidget::NxAlarmRow* row(int i) const { return i >= 0 && i < m_rows.size() ? m_rows.at(i) : nullptr; }
    NxWidget::NxFilterWidget* filterColumn() const { return m_filter; }

    // Texts of one event's measure, extreme value and duration, as the rows show them.
    static QString typeText(NxCamp::NxAlarmStruct const& event, QVariant const& powerFactorSymbol);
    static QString extremumText(NxCamp::NxAlarmStruct const& event);
    static QString durationText(NxCamp::NxAlarmStruct const& event);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateComponents(bool ready) override;
    void updateSubPage() override;

private:
    void buildUI();
    NxCtx::NxContextAlarm* alarm() const;
    void showNoAlarm(bool withFilter);

    QVBoxLayout* m_rowsLayout = nullptr;
    QHBoxLayout* m_upperLayout = nullptr;
    NxWidget::NxFilterWidget* m_filter = nullptr;
    QVector<NxWidget::NxAlarmRow*> m_rows;
    QFrame* m_field = nullptr;
};

} // namespace NxDisp
} // namespace NxView
