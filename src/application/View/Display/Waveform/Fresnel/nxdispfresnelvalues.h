/*
 * Declares a table widget that reads mode, distribution system and container back from its screen,
 * and keeps only its labels and that pointer.
 */
#pragma once

#include "View/Widget/nxfitlabel.h"

#include <QWidget>

#include <array>

class NxMeasureLabel;
class QLabel;

namespace NxView {
namespace NxDisp {

class NxDispWaveFresnel;

// Phasor table beside the dial: fundamentals, phase angles and the unbalance ratios.
class NxDispFresnelValues : public QWidget {
public:
    static constexpr int ROW_COUNT = 8;

    explicit NxDispFresnelValues(NxDispWaveFresnel* screen);
    ~NxDispFresnelValues() override;

    void updateComponents();
    void updateValues();
    void updateAppColors();
    void updateChannelColors() {}

    // The row is not checked in these accessors and must lie between 0 and ROW_COUNT - 1.
    QLabel* name(int row) const { return m_rows[row].name; }
    QLabel* flag(int row) const { return m_rows[row].flag; }
    NxMeasureLabel* value(int row) const { return m_rows[row].value; }
    QLabel* unit(int row) const { return m_rows[row].unit; }

private:
    // The labels are created as children of the table, so Qt deletes them with it.
    struct Row {
        NxWidget::NxFitLabel* name = nullptr;
        QLabel* flag = nullptr;
        NxMeasureLabel* value = nullptr;
        NxWidget::NxFitLabel* unit = nullptr;
    };
    void buildUI();

    NxDispWaveFresnel* m_screen;
    std::array<Row, ROW_COUNT> m_rows{};
};

} // namespace NxDisp
} // namespace NxView
