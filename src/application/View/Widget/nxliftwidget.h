#pragma once

#include <QWidget>

namespace NxKeyboard {
class NxKeyboardMgr;
}

namespace NxView {
namespace NxWidget {

class NxUpButton;
class NxDownButton;

// Scroll column of up and down arrows; each lights while touched and sends its key.
class NxLiftWidget : public QWidget {
    Q_OBJECT
public:
    NxLiftWidget(NxKeyboard::NxKeyboardMgr* keyboard, QWidget* parent);
    ~NxLiftWidget() override;

public slots:
    void showButtons(bool visible);
    void updateAppColors();

private:
    NxUpButton* m_upButton = nullptr;
    NxDownButton* m_downButton = nullptr;
};

} // namespace NxWidget
} // namespace NxView
