#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QMouseEvent;

namespace NxView {
namespace NxWidget {

// Rounded swatch of one palette colour; a touch is reported, the page reacts.
class NxColor : public QFrame {
    Q_OBJECT
public:
    NxColor();

    void setColor(unsigned char index);
    // The swatch keeps its palette colour in both themes.
    void updateAppColors() {}

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QHBoxLayout* m_layout = nullptr;
    QLabel* m_swatch = nullptr;
};

} // namespace NxWidget
} // namespace NxView
