#pragma once

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxdccalcmethod.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxenergyunit.h"
#include "Container/Energy/nxcontenergy.h"
#include "Context/Screen/nxcontextenergy.h"
#include "View/Display/nxdisplay.h"

#include <QDateTime>

#include <memory>

class NxMeasureLabel;
class QLabel;
class QStackedWidget;
class QWidget;

namespace NxCtx {
class NxContextEnergyCount;
}

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
class NxEnergyState;
class NxFilterWidget;
class NxResetButton;
} // namespace NxWidget

namespace NxDisp {

// Live energy screen (display 50): seven energy rows, for every phase (consumed or
// generated) or for one channel (both side by side), as energies or their cost; above them
// when counting started and paused, and the button that confirms a reset.
class NxDispEnergy : public NxDisplay {
    Q_OBJECT
public:
    static constexpr int ROWS = 7;
    static constexpr int COLUMNS = 3;

    NxDispEnergy(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispEnergy() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override;
    bool updateContainerSignage(NxContainer::NxContainer* container) override;

    void buildUI();
    void updateValues();
    void updatePdch();
    void updateSignage();
    // Row 0 is "Ph": its title, value and unit-prefix cells.
    void setLineVisible(uint8_t row, bool visible);
    void displayConsumedEnergies(NxContainer::ChannelIndex channel, uint8_t column,
                                 NxCtx::NxEnergyDisplayMethod method);
    void displayGeneratedEnergies(NxContainer::ChannelIndex channel, uint8_t column,
                                  NxCtx::NxEnergyDisplayMethod method);
    // Copies the energy container's saturations into a new signal container.
    static void setContainerMarkingSignage(NxContainer::NxContainer* signage, NxContainer::NxContEnergy* energy);

    // The widgets, for the owner's look and the tests' eyes.
    QLabel* rowTitle(int row) const { return m_titles[row]; }
    NxMeasureLabel* valueCell(int row, int column) const { return m_values[row][column]; }
    QLabel* prefixCell(int row, int column) const { return m_prefixes[row][column]; }
    NxWidget::NxChannelIndicator* leftTag(int i) const { return m_leftTags[i]; }
    NxWidget::NxChannelIndicator* columnTag(int column) const { return m_columnTags[column]; }
    QWidget* columnHeader(int column) const { return m_headers[column]; }
    QStackedWidget* columnHeaderStack(int column) const { return m_headerStacks[column]; }
    QLabel* flagIcon(int column) const { return m_flags[column]; }
    NxWidget::NxEnergyState* energyState() const { return m_state; }
    NxWidget::NxResetButton* resetButton() const { return m_reset; }
    NxWidget::NxFilterWidget* filterWidget() const { return m_filter; }

public slots:
    void updateMenuButtons() override;
    void updateComponents();
    void updateEnergyUnit(NxConf::NxEnergyUnit unit);
    void updateCurrency(QString currency);
    void updateDistributionSystem(NxConf::NxDistributionSystem system);
    void updateDcCalcMethod(NxConf::NxDcCalcMethod method);
    void updateSensorType(uint8_t channel, NxConf::NxSensorType type);
    void updateChannelColors(uint8_t* colours);
    void manageEnergyCountingStart();
    void manageEnergyCountingPause();
    void manageEnergyCountingReset();

private:
    // The filter that decides the layout: none when the map offers no choice.
    Nx::FilterMode selection() const;
    void displayEnergies(bool consumed, NxContainer::ChannelIndex channel, uint8_t column,
                         NxCtx::NxEnergyDisplayMethod method);
    void setColumnVisible(int column, bool visible);
    void showColumnTag(int column, QString const& text, NxConf::NxColorIndex slot);
    void setLeftTag(int i, QString const& text, QColor const& colour);
    QColor slotColour(NxConf::NxColorIndex slot) const;
    bool dc(int phase) const;
    void buildTimes(QString& start, QString& stop) const;

    NxCtx::NxContextEnergy* m_energy;
    NxCtx::NxContextEnergyCount* m_counting;
    std::unique_ptr<NxContainer::NxContEnergy> m_container;
    NxConf::NxDistributionSystem m_system{NxConf::DISTRIBUTION_1P_2W};
    NxConf::NxSensorType m_sensors[3] = {NxConf::SENSOR_TYPE_NONE, NxConf::SENSOR_TYPE_NONE, NxConf::SENSOR_TYPE_NONE};
    NxConf::NxDcCalcMethod m_dcMethod{NxConf::DC_CALC_AC_ONLY};
    NxConf::NxEnergyUnit m_unit{NxConf::ENERGY_UNIT_WH};
    QString m_currency;
    uint8_t m_colours[6] = {0, 0, 0, 0, 0, 0};
    QDateTime m_start;
    QDateTime m_pause;

    NxWidget::NxFilterWidget* m_filter = nullptr;
    NxWidget::NxEnergyState* m_state = nullptr;
    NxWidget::NxResetButton* m_reset = nullptr;
    NxWidget::NxChannelIndicator* m_leftTags[3] = {};
    QWidget* m_headers[COLUMNS] = {};
    QStackedWidget* m_headerStacks[COLUMNS] = {};
    QLabel* m_headerIcons[COLUMNS] = {};
    NxWidget::NxChannelIndicator* m_columnTags[COLUMNS] = {};
    QLabel* m_flags[COLUMNS] = {};
    QLabel* m_titles[ROWS] = {};
    NxMeasureLabel* m_values[ROWS][COLUMNS] = {};
    QLabel* m_prefixes[ROWS][COLUMNS] = {};
    QLabel* m_inductive[COLUMNS] = {};
    QLabel* m_capacitive[COLUMNS] = {};
};

} // namespace NxDisp
} // namespace NxView
