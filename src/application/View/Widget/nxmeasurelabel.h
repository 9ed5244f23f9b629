#pragma once

#include "ConfigurationEnums/nxunitprefix.h"
#include "View/Widget/nxtextfit.h"
#include "tools/Value/nxvalue.h"

#include <QLabel>

// Label of one measured value in the shared display formats. With keepUnit false the unit
// (with its prefix) is split off for the screen's own unit label. An invalid value shows
// "----" with the "Error" property set. A value wider than the label (a sign, five digits, a
// prefix) is drawn in a smaller font rather than cut.
class NxMeasureLabel : public QLabel {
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
    // A text of the screen's own (a unit, a title), drawn whole as the values are.
    void setText(QString const& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setError(bool error);
    void updateMeasure();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_keepUnit;
    NxView::NxWidget::NxTextFitter m_fitter;
    QString m_text;
    QString m_prefixedUnit;
};
