#pragma once

#include <QWidget>

class QLabel;

namespace NxView {
namespace NxWidget {
class NxTimeLabel;
}

namespace NxDisp {

class NxDispTrendRecordCurve;

// The band above the trend plot: the left cursor's date and time, the measure's name and,
// in the energy mode, the right cursor's date and time.
class NxDispTrendValues : public QWidget {
    Q_OBJECT
public:
    explicit NxDispTrendValues(NxDispTrendRecordCurve* screen);

    QString cursorToString(unsigned long long t) const;
    void updateComponents();
    void updateAppColors();
    NxWidget::NxTimeLabel* leftLabel() const { return m_left; }
    NxWidget::NxTimeLabel* rightLabel() const { return m_right; }
    QLabel* measureLabel() const { return m_measure; }

public slots:
    void setLeftCursor(unsigned long long t);
    void setRightCursor(unsigned long long t);

private:
    void buildUI();

    NxDispTrendRecordCurve* m_screen;
    NxWidget::NxTimeLabel* m_left = nullptr;
    NxWidget::NxTimeLabel* m_right = nullptr;
    QLabel* m_measure = nullptr;
};

} // namespace NxDisp
} // namespace NxView
