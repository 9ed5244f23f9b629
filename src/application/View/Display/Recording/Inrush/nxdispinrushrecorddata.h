#pragma once

#include "View/Display/Recording/nxdisprecorddata.h"

#include <QString>
#include <QVector>

#include <array>
#include <cstdint>

class QFrame;
class QLabel;

namespace NxCtx {
class NxContextInrush;
}

namespace NxView {
namespace NxWidget {
class NxFilterWidget;
class NxLineEditor;
} // namespace NxWidget

namespace NxDisp {

// Display 54: the captures of the inrush campaign picked in the record list, six a page
// (number, start to the millisecond, duration, channel). The captures arrive one by one while
// the campaign files are read, so each update writes only the rows not final yet.
class NxDispInrushRecordData : public NxDispRecordData {
    Q_OBJECT
public:
    static constexpr int ROWS = 6;
    static constexpr short WARNING_CAPTURE_CORRUPTED = 800;
    static constexpr short WARNING_DATA_LOST = 802;
    static constexpr short WARNING_RECORDING = 807;

    NxDispInrushRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                           NxHead::NxHeader* header);

    // "< 00:00.001" below a millisecond, else "   mm:ss.zzz".
    static QString DurationToString(unsigned long long ns);

    void updateAppColors() override;
    QLabel* nameLabel() const { return m_name; }
    NxWidget::NxLineEditor* row(int i) const { return i >= 0 && i < m_rows.size() ? m_rows.at(i) : nullptr; }
    NxWidget::NxFilterWidget* filterColumn() const { return m_filter; }

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateComponents(bool ready) override;
    void updateSubPage() override;
    void manageObjectPressed();
    void enableFilterStatus(bool active);

private:
    void buildUI();
    NxCtx::NxContextInrush* inrush() const;

    QVBoxLayout* m_body = nullptr;
    QLabel* m_name = nullptr;
    QVector<NxWidget::NxLineEditor*> m_rows;
    QFrame* m_content = nullptr;
    NxWidget::NxFilterWidget* m_filter = nullptr;
    // Rows of the current page written with a known start: they keep their text.
    std::array<bool, ROWS> m_final{};
};

} // namespace NxDisp
} // namespace NxView
