#pragma once

#include <QFrame>

class QHBoxLayout;

namespace NxView {
namespace NxWidget {

class NxBrightness;
class NxLeftButton;
class NxRightButton;

// The brightness gauge between a left and a right arrow; the page connects the arrows.
class NxBrightnessEditor : public QFrame {
    Q_OBJECT
public:
    explicit NxBrightnessEditor(unsigned char value);

    void setValue(unsigned char value);
    void setHighlight(bool highlight);
    void updateAppColors();
    void showButtons(bool show);
    NxBrightness* brightness() const { return m_brightness; }
    NxLeftButton* leftButton() const { return m_leftButton; }
    NxRightButton* rightButton() const { return m_rightButton; }

private:
    void buildUI();

    QHBoxLayout* m_layout = nullptr;
    NxLeftButton* m_leftButton = nullptr;
    NxRightButton* m_rightButton = nullptr;
    NxBrightness* m_brightness = nullptr;
    bool m_highlight = false;
};

} // namespace NxWidget
} // namespace NxView
