#pragma once

#include <QFrame>

class QLabel;

namespace NxView {
namespace NxWidget {

// Strip above the energy table: when counting started and, once paused, when it paused.
// All four labels are hidden until the screen shows them.
class NxEnergyState : public QFrame {
    Q_OBJECT
public:
    explicit NxEnergyState(QWidget* parent = nullptr);
    ~NxEnergyState() override;

    QLabel* startIcon() const { return m_startIcon; }
    QLabel* startTime() const { return m_startTime; }
    QLabel* pauseIcon() const { return m_pauseIcon; }
    QLabel* pauseTime() const { return m_pauseTime; }

    void updateAppColors();

private:
    QLabel* m_startIcon;
    QLabel* m_startTime;
    QLabel* m_pauseIcon;
    QLabel* m_pauseTime;
};

} // namespace NxWidget
} // namespace NxView
