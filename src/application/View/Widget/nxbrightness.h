#pragma once

#include <QFrame>

class QHBoxLayout;
class QMouseEvent;
class QProgressBar;

namespace NxView {
namespace NxWidget {

// 13-step gauge (0 to 12) of the screen brightness; a touch is reported, the page reacts.
class NxBrightness : public QFrame {
    Q_OBJECT
public:
    NxBrightness();

    void setValue(unsigned char value);
    void updateAppColors();

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QHBoxLayout* m_layout = nullptr;
    QProgressBar* m_gauge = nullptr;
};

} // namespace NxWidget
} // namespace NxView
