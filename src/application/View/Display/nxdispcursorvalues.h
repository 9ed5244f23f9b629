#pragma once

#include "Common/nxkey.h"

#include <QWidget>

namespace NxKeyboard {
class NxKeyboardMgr;
}

namespace NxView {
namespace NxWidget {
class NxFastLeftButton;
class NxLeftButton;
class NxRightButton;
class NxFastRightButton;
} // namespace NxWidget

namespace NxDisp {

// The 800 x 45 strip under a chart with a cursor: arrows at both ends, optional fast arrows
// outside them, the values of the derived pane in between. Touches become keys; the screen's
// context moves the cursor.
class NxDispCursorValues : public QWidget {
    Q_OBJECT
public:
    explicit NxDispCursorValues(bool fastButtons);
    ~NxDispCursorValues() override;

    void setHighlightFastLeftBtn(bool highlight);
    void setHighlightLeftBtn(bool highlight);
    void setHighlightRightBtn(bool highlight);
    void setHighlightFastRightBtn(bool highlight);

signals:
    void tsKeyPressed(NxKeyboard::NxKey key);
    void tsKeyReleased(NxKeyboard::NxKey key);

public slots:
    virtual void updateComponents();
    virtual void updateAppColors();
    virtual void updateValues();
    virtual void setCursorPosition(double position);
    void slotButtonPushed(NxKeyboard::NxKey key, bool pushed);
    double getCursorPosition() const;

protected:
    void buildUI();
    // The arrows' touches go to the keyboard manager like the front-panel keys.
    void handTouchesTo(NxKeyboard::NxKeyboardMgr* keyboard);

    QWidget* m_valuesArea = nullptr;
    NxWidget::NxFastLeftButton* m_fastLeftButton = nullptr;
    NxWidget::NxLeftButton* m_leftButton = nullptr;
    NxWidget::NxRightButton* m_rightButton = nullptr;
    NxWidget::NxFastRightButton* m_fastRightButton = nullptr;
    double m_cursorPosition = 0.0;
};

} // namespace NxDisp
} // namespace NxView
