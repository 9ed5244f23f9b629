#pragma once

#include <QPushButton>

namespace NxView {
namespace NxWidget {

enum class NxArrowShape { Up, Down, Left, Right };

// 40 x 40 arrow touch target; the subclasses paint their shape and image.
class NxDirectionButton : public QPushButton {
    Q_OBJECT
public:
    explicit NxDirectionButton(QWidget* parent);

    void setHighlight(bool on);
    bool highlight() const { return m_highlight; }

protected:
    // Fills the shape in the header or focus colour and draws the image at the given corners.
    void paintArrow(NxArrowShape shape, int icon, const QVector<QPoint>& centres);

private:
    bool m_highlight = false;
};

} // namespace NxWidget
} // namespace NxView
