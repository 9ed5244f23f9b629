#pragma once

#include <QPushButton>

namespace NxView {
namespace NxWidget {

// One key of the on-screen keyboard; its ident is the character it types (a blank types
// nothing). The look follows the "defined" and "keyFocus" properties.
class NxKeyboardKeyWidget : public QPushButton {
    Q_OBJECT
public:
    explicit NxKeyboardKeyWidget(QWidget* parent);

    void setIdent(char ident);
    char ident() const { return m_ident; }
    void setKeyFocus(bool focus);

signals:
    void signalKeyReleased(char ident);

protected:
    void buildUI();
    void repolish();

    char m_ident = 0;
};

} // namespace NxWidget
} // namespace NxView
