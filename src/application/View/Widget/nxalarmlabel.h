#pragma once

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QLabel;
class QMouseEvent;

namespace NxView {
namespace NxWidget {

// One alarm definition as a line of seven fixed-width cells (measurement, period, target,
// comparison, threshold, hysteresis, minimum duration), coloured by the row's state. The page
// formats every text; the label holds no setting.
class NxAlarmLabel : public QFrame {
    Q_OBJECT
public:
    explicit NxAlarmLabel(QWidget* parent = nullptr);
    ~NxAlarmLabel() override;

    void setType(QString const& text);
    void setPeriod(QString const& text);
    void setTarget(QString const& text);
    void setInequality(QString const& text);
    void setThreshold(QString const& text);
    void setDuration(QString const& text);
    void setHysteresis(QString const& text);

    void setHighlight(bool const& highlight);
    void setInvalid(bool const& invalid);
    void setEnable(bool const& enable);
    // The text colour: disabled beats invalid, invalid beats the normal text.
    void updateAppColors();

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum Cell { CELL_TYPE = 0, CELL_PERIOD, CELL_TARGET, CELL_INEQUALITY, CELL_THRESHOLD, CELL_HYSTERESIS, CELL_DURATION };
    static constexpr int CELL_COUNT = 7;

    bool m_highlight = false;
    bool m_invalid = false;
    bool m_enabled = true;
    QLabel* m_cells[CELL_COUNT] = {};
    QHBoxLayout* m_layout = nullptr;
};

} // namespace NxWidget
} // namespace NxView
