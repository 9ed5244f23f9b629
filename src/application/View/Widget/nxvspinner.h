#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace NxView {
namespace NxWidget {

class NxDownButton;
class NxUpButton;

// A text between an up and a down arrow.
class NxVSpinner : public QFrame {
    Q_OBJECT
public:
    explicit NxVSpinner(QString text);

    void setText(const QString& text);
    void showButtons(bool show);
    void updateAppColors();
    NxUpButton* upButton() const { return m_upButton; }
    NxDownButton* downButton() const { return m_downButton; }

private:
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_label = nullptr;
    NxUpButton* m_upButton = nullptr;
    NxDownButton* m_downButton = nullptr;
};

} // namespace NxWidget
} // namespace NxView
