#pragma once

#include <QLabel>
#include <QRegularExpression>

#include <functional>

namespace NxView {
namespace NxWidget {

// The one-line text display of the on-screen keyboard. Its "acceptable" property says whether
// the validator matches the whole text. Masked, it shows one '*' per character, so that a
// secret never reaches the screen.
class NxKeyboardLineEditWidget : public QLabel {
    Q_OBJECT
public:
    explicit NxKeyboardLineEditWidget(QWidget* parent);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void append(const QString& text);
    void backspace();
    void setValidator(const QRegularExpression& validator);
    // A setting's own check, in place of the validator: what it refuses is not acceptable.
    void setRule(std::function<bool(QString const&)> rule);
    bool hasAcceptableInput() const;
    void setMasked(bool masked);
    bool masked() const { return m_masked; }

private:
    void buildUI();
    void refresh();

    static constexpr int LINE_MARGIN = 8;

    QString m_text;
    QFont m_font;
    QRegularExpression m_validator;
    std::function<bool(QString const&)> m_rule;
    bool m_masked = false;
};

} // namespace NxWidget
} // namespace NxView
