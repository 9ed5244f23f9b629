#pragma once

#include "Context/Screen/nxmessages.h"

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace NxView {
namespace NxWidget {

class NxIconButton;

// The framed panel of one modal message: its text, and by its kind an enter button (a notice)
// or an hourglass (an information).
class NxMessageFrame : public QFrame {
    Q_OBJECT
public:
    NxMessageFrame(NxCtx::NxMessages message, QWidget* parent);

    NxCtx::NxMessages message() const { return m_message; }
    NxIconButton* enterButton() const { return m_enterButton; }
    void updateAppColors();

private:
    void buildUI();

    NxCtx::NxMessages m_message;
    QLabel* m_messageLabel = nullptr;
    NxIconButton* m_enterButton = nullptr;
    QLabel* m_iconLabel = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

} // namespace NxWidget
} // namespace NxView
