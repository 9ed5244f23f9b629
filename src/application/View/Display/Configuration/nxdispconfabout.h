#pragma once

#include "View/Display/Configuration/nxdispconf.h"

#include <QList>

class QGridLayout;

namespace NxView {
namespace NxDisp {

// The instrument's identity, read once when the page is built, on four sub-pages: model,
// serial and warranty numbers with the package; hardware revision and MAC addresses; program
// versions; adjustment dates (a sub-page offered only when a next adjustment date is set).
class NxDispConfAbout : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfAbout(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;

private:
    void buildUI();
    void updateComponents();

    QGridLayout* m_grid = nullptr;
    QList<NxWidget::NxButton*> m_labels;
    QList<NxWidget::NxButton*> m_values;
};

} // namespace NxDisp
} // namespace NxView
