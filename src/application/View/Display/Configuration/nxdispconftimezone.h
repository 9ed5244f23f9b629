#pragma once

#include "View/Display/Configuration/nxdispconf.h"

#include <QList>
#include <QStringList>

class QLabel;

namespace NxView {
namespace NxWidget {
class NxRadioButton;
}
namespace NxDisp {

// The time zone list, six zones a page, the configured one checked. The context keeps the page
// (its sub-page), moves the selection and stores the chosen zone; the page draws what it says.
class NxDispConfTimeZone : public NxDispConf {
    Q_OBJECT
public:
    static constexpr int ROWS_PER_PAGE = 6;

    NxDispConfTimeZone(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;
    // Pages needed for `count` zones.
    static int pageCount(int count) { return (count + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE; }

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateList(int16_t page);
    void newTimeZoneSlot(QString zone);

protected slots:
    void manageObjectPressed() override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

private:
    void buildUI();

    QList<NxWidget::NxRadioButton*> m_rows;
    QLabel* m_pageIndicator = nullptr;
    QStringList m_labels;
    QString m_timeZone;
};

} // namespace NxDisp
} // namespace NxView
