#pragma once

#include "Container/Power/nxcontpower.h"
#include "View/Display/nxdisplay.h"

#include <QVector>

#include <memory>

class NxMeasureLabel;
class QFont;
class QGridLayout;
class QLabel;
class QSizePolicy;

namespace NxView {
namespace NxDisp {

class NxUnitLabel;

// Motor estimates (display 79): the total electric power beside the mechanical power,
// efficiency, speed and torque the measurement side derives from the motor's nameplate.
class NxDispPowerMotor : public NxDisplay {
    Q_OBJECT
public:
    NxDispPowerMotor(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispPowerMotor() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override;

public slots:
    void updateMenuButtons() override;

private:
    void buildUI();
    void addLabelTitle(QString const& text);
    void addLabelValues(QSizePolicy const& policy, QFont const& font);
    void updateValues();

    // A copy: the live display reuses the container once the refresh is over.
    std::unique_ptr<NxContainer::NxContPower> m_container;
    QGridLayout* m_grid = nullptr;
    QVector<QLabel*> m_titles;
    QVector<NxMeasureLabel*> m_values;
    QVector<NxUnitLabel*> m_units;
};

} // namespace NxDisp
} // namespace NxView
