#pragma once

#include "View/Display/nxdispcursorvalues.h"

#include <QWidget>

class NxMeasureLabel;
class QHBoxLayout;
class QStackedWidget;

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
}

namespace NxDisp {

class NxDispTrendRecordCurve;

// One value per line: the four line tags with their values.
class NxDispTrendCursorValuesChannel : public QWidget {
    Q_OBJECT
public:
    explicit NxDispTrendCursorValuesChannel(NxDispTrendRecordCurve* screen);

    void updateComponents();
    void updateChannelColors();
    void updateLabels();
    void updateVisibility();
    void updateAppColors();
    void updateValues();
    NxMeasureLabel* label(int line) const { return m_labels[line]; }
    NxWidget::NxChannelIndicator* indicator(int line) const { return m_indicators[line]; }

public slots:
    void setCursor(double x);

private:
    void buildUI();

    NxDispTrendRecordCurve* m_screen;
    double m_cursorPosition = 0.0;
    QHBoxLayout* m_layout = nullptr;
    NxWidget::NxChannelIndicator* m_indicators[4] = {};
    NxMeasureLabel* m_labels[4] = {};
};

// Minimum, mean and maximum of one line.
class NxDispTrendCursorValuesRmsMinMax : public QWidget {
    Q_OBJECT
public:
    explicit NxDispTrendCursorValuesRmsMinMax(NxDispTrendRecordCurve* screen);

    void updateComponents() {}
    void updateChannelColors() {}
    void updateLabels() {}
    void updateVisibility() {}
    void updateAppColors();
    void updateValues();
    NxMeasureLabel* label(int i) const { return m_labels[i]; }

public slots:
    void setCursor(double x);

private:
    void buildUI();

    NxDispTrendRecordCurve* m_screen;
    double m_cursorPosition = 0.0;
    QHBoxLayout* m_layout = nullptr;
    NxMeasureLabel* m_labels[3] = {};
};

// One value, or the energy between the cursors.
class NxDispTrendCursorValuesSingle : public QWidget {
    Q_OBJECT
public:
    explicit NxDispTrendCursorValuesSingle(NxDispTrendRecordCurve* screen);

    void updateComponents() {}
    void updateChannelColors() {}
    void updateLabels() {}
    void updateVisibility() {}
    void updateAppColors();
    void updateValues();
    NxMeasureLabel* label() const { return m_label; }

public slots:
    void setCursor(double x);

private:
    void buildUI();

    NxDispTrendRecordCurve* m_screen;
    double m_cursorPosition = 0.0;
    QHBoxLayout* m_layout = nullptr;
    NxMeasureLabel* m_label = nullptr;
};

// The strip under the trend plot: the values of the recorded point under the cursor, in the
// sub-pane that fits the measure and the filter.
class NxDispTrendCursorValues : public NxDispCursorValues {
    Q_OBJECT
public:
    explicit NxDispTrendCursorValues(NxDispTrendRecordCurve* screen);

    void updateChannelColors();
    int currentPage() const;
    NxDispTrendCursorValuesChannel* channelPane() const { return m_channel; }
    NxDispTrendCursorValuesRmsMinMax* rmsMinMaxPane() const { return m_rmsMinMax; }
    NxDispTrendCursorValuesSingle* singlePane() const { return m_single; }

public slots:
    void updateComponents() override;
    void updateAppColors() override;
    void updateValues() override;
    void setCursorPosition(double x) override;

private:
    void buildUI();
    void updateLabels();
    void updateVisibility();

    NxDispTrendRecordCurve* m_screen;
    QStackedWidget* m_stack = nullptr;
    NxDispTrendCursorValuesChannel* m_channel = nullptr;
    NxDispTrendCursorValuesRmsMinMax* m_rmsMinMax = nullptr;
    NxDispTrendCursorValuesSingle* m_single = nullptr;
};

} // namespace NxDisp
} // namespace NxView
