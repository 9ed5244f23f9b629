#pragma once

#include "ConfigurationEnums/nxunitprefix.h"
#include "View/Widget/nxfitlabel.h"
#include "tools/Value/nxvalue.h"

// Label of one measured value in the shared display formats. With keepUnit false the unit
// (with its prefix) is split off for the screen's own unit label. An invalid value shows
// "----" with the "Error" property set. A value wider than the label (a sign, five digits, a
// prefix) is drawn in a smaller font rather than cut.
class NxMeasureLabel : public NxView::NxWidget::NxFitLabel {
public:
    NxMeasureLabel(QString text, bool keepUnit, QWidget* parent);
    ~NxMeasureLabel() override;

    // Filled by the screen before each show operation.
    NxTools::NxValue value;

    void show4digits(float* shown, NxConf::NxUnitPrefix* prefix);
    void show4digitsFromModel(float model);
    void show7digits(float* shown, NxConf::NxUnitPrefix* prefix);
    void showFixedPoint(short decimals, float* shown);
    void showFixedPoint(float min, float max, short decimals, float* shown);
    void showMoney(float* shown);

    QString const& prefixedUnit() const { return m_prefixedUnit; }
    void setError(bool error);
    void updateMeasure();

private:
    bool m_keepUnit;
    QString m_text;
    QString m_prefixedUnit;
};
