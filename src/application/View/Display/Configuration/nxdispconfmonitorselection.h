#pragma once

#include "View/Display/Configuration/nxdispconf.h"

#include <QString>

class QFrame;
class QLabel;
class QStackedLayout;

namespace NxView {
namespace NxDisp {

// Choice of the monitoring profile being edited (display 26): its name, and its last change
// date or, for a factory profile, a padlock. Left and right page through the pool; a copy or a
// renaming is typed on the keyboard and done here when validated, under a name that the
// keyboard accepts and no profile of the pool already has.
class NxDispConfMonitorSelection : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfMonitorSelection(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfMonitorSelection() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    // Entering: `confirmed` is true for a copy, false for a renaming.
    void manageEditionMode(bool editionMode, bool confirmed) override;
    int16_t updateWarnings() override;
    void updateComponents();

private:
    void buildUI();
    void applyTypedName(QString const& name, bool acceptable);

    NxWidget::NxLineEditor* m_name = nullptr;
    QStackedLayout* m_stack = nullptr;
    QFrame* m_dateFrame = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_padlock = nullptr;
    QString m_currentPath;
    int m_mode = 0;
};

} // namespace NxDisp
} // namespace NxView
