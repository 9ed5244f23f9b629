#pragma once

#include "ConfigurationEnums/nxglobaltype.h"
#include "ConfigurationEnums/nxtrendnumbertype.h"
#include "StateMachines/nxrecordingstatus.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QVector>

#include <cstdint>

class QGridLayout;
class QLabel;

namespace NxContainer {
class NxContTrendValid;
}

namespace NxView {
namespace NxWidget {
class NxCheckboxLabel;
class NxIconButton;
class NxTextIconTextButton;
} // namespace NxWidget

namespace NxDisp {

// "TREND MODE": which quantities one of the four trend configurations records, on three
// sub-pages (the 48 standard quantities, the harmonics and the inter-harmonics with their rank
// ranges). Quantities the present wiring cannot measure are marked in red; the page is locked
// while a recording of the configuration shown, or a monitoring recording, runs. The
// configuration context selects and edits; the page follows the trend settings.
class NxDispConfTrendMeas : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfTrendMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfTrendMeas() override;

    void init() override;
    void updateAppColors() override;
    // Keeps a trend-validity container (not owned) and shows it; other kinds are ignored.
    void updateContainer(NxContainer::NxContainer* container) override;

    // The rows of the shown sub-page; the frequency can never be toggled here.
    void setEnabled(bool enabled);

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool on = false, bool flag = false) override;
    int16_t updateWarnings() override;
    virtual void updateTitleBar();
    void newMeasureTrendSelectedSlot(NxConf::NxGlobalType meas, bool selected);
    void newHarmonicRangeSlot(NxConf::NxGlobalType meas, uchar first, uchar last);
    void newHarmonicOddSelectedSlot(NxConf::NxGlobalType meas, uchar odd);
    void updateRecordStatus(NxCtx::NxRecordingStatus status);

protected slots:
    void manageObjectPressed() override;
    void updatePopupValue() override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

protected:
    void buildUI();
    void updateComponents();
    void updateHarmonicRange(uchar row, uchar first, uchar last);
    void updateValues();
    // The trend configuration shown, 1 to 4.
    uint8_t shownConfiguration() const;
    // Whether the rows may change: at construction any trend recording locks them, later only
    // one of the configuration shown; a monitoring recording always does.
    virtual bool rowsEditable(bool atConstruction);

    QLabel* configurationLabel() const { return m_configurationLabel; }
    bool passwordSet() const { return configurationLocked; }

private:
    uint8_t subPage() const;
    // The quantity of each box of the shown sub-page, in box order.
    NxConf::GlobalType quantityOf(int box) const;

    QVector<NxWidget::NxCheckboxLabel*> m_measBoxes;
    QVector<NxWidget::NxTextIconTextButton*> m_rangeButtons;
    QVector<NxWidget::NxIconButton*> m_enterButtons;
    QVector<NxWidget::NxCheckboxLabel*> m_oddBoxes;
    int8_t m_highlightedSlot = -1;
    NxConf::NxTrendNumberType::Enum m_progTrend = NxConf::NxTrendNumberType::TREND_1;
    // The last one delivered; the live display owns it.
    NxContainer::NxContTrendValid* m_validity = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_subPageLabel = nullptr;
    QLabel* m_configurationLabel = nullptr;
};

} // namespace NxDisp
} // namespace NxView
