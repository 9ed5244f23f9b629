#pragma once

#include <QFrame>

class QHBoxLayout;

namespace NxView {
namespace NxWidget {

class NxColor;
class NxLeftButton;
class NxRightButton;

// A palette swatch between a left and a right arrow; the page connects the arrows.
class NxColorEditor : public QFrame {
    Q_OBJECT
public:
    explicit NxColorEditor(unsigned char index);

    void setValue(unsigned char index);
    void setHighlightingValue(bool highlight);
    void updateAppColors();
    void showButtons(bool show);
    NxColor* color() const { return m_color; }
    NxLeftButton* leftButton() const { return m_leftButton; }
    NxRightButton* rightButton() const { return m_rightButton; }

private:
    void buildUI();

    QHBoxLayout* m_layout = nullptr;
    NxLeftButton* m_leftButton = nullptr;
    NxRightButton* m_rightButton = nullptr;
    NxColor* m_color = nullptr;
    bool m_highlight = false;
};

} // namespace NxWidget
} // namespace NxView
