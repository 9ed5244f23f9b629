#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QMouseEvent;

namespace NxView {
namespace NxWidget {

// Check box image followed by a text, for the on/off choices of the set-up pages. A touch is
// reported only while the choice can be changed; the page reacts.
class NxCheckboxLabel : public QFrame {
    Q_OBJECT
public:
    NxCheckboxLabel(QString text, bool enabled, short iconWidth, short height);
    ~NxCheckboxLabel() override;

    void setChecked(bool checked);
    void setHighlight(bool highlight);
    // Own flag: the Qt enabled state of the frame is left alone.
    void setEnabled(bool enabled);
    void setWarning(bool warning);
    void setText(const QString& text);
    bool ischecked() const { return m_checked; }
    bool getHighlight() const { return m_highlight; }
    bool getEnabled() const { return m_enabled; }
    QString getText() const;
    void updateAppColors();

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_highlight = false;
    bool m_checked = false;
    bool m_enabled;
    bool m_warning = false;
    QLabel* m_textLabel = nullptr;
    QLabel* m_iconLabel = nullptr;
    QHBoxLayout* m_layout = nullptr;
    // The box image is taken from the icon service at each restyle, in the theme shown.
    short m_iconWidth;
};

} // namespace NxWidget
} // namespace NxView
