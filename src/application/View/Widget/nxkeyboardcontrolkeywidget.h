#pragma once

#include "View/Widget/nxkeyboardkeywidget.h"

namespace NxView {
namespace NxWidget {

// The backspace (ident 1) and clear (ident 2) keys, drawn as images.
class NxKeyboardSpecialKeyWidget : public NxKeyboardKeyWidget {
    Q_OBJECT
public:
    static constexpr char KEY_BACKSPACE = 1;
    static constexpr char KEY_CLEAR = 2;

    explicit NxKeyboardSpecialKeyWidget(QWidget* parent);

    void setIdent(char ident);
};

} // namespace NxWidget
} // namespace NxView
