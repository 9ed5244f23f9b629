#pragma once

#include "View/nxuiicons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace NxView {
namespace NxWidget {

// Check image followed by a text or an icon.
class NxRadioButton : public QFrame {
    Q_OBJECT
public:
    explicit NxRadioButton(QString text);
    explicit NxRadioButton(NxIconId icon);

    void setChecked(bool checked);
    void setFocus(bool focus);
    void setIcon(const NxIconId& icon);
    void setText(QString const& text);
    QString text() const { return m_content->text(); }
    bool isChecked() const { return m_checked; }
    void updateAppColors();

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildUI();
    void showCheck();

    QHBoxLayout* m_layout;
    QLabel* m_check;
    QLabel* m_content;
    NxIconId m_iconId = 0;
    bool m_checked = false;
    bool m_focus = false;
};

} // namespace NxWidget
} // namespace NxView
