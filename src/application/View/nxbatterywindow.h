#pragma once

#include <QWidget>

class QPushButton;

namespace NxKeyboard {
class NxKeyboardMgr;
}

namespace NxView {

// The battery-charging screen: the instrument shows only this while it charges. Its
// button is the battery window's key (29), sent through the keyboard manager.
class NxBatteryWindow : public QWidget {
    Q_OBJECT
public:
    explicit NxBatteryWindow(NxKeyboard::NxKeyboardMgr* keyboard, QWidget* parent = nullptr);
    ~NxBatteryWindow() override;

    QPushButton* button() const { return m_button; }

private:
    NxKeyboard::NxKeyboardMgr* m_keyboard;
    QPushButton* m_button = nullptr;
};

} // namespace NxView
