#pragma once

#include "View/nxuiicons.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace NxView {
namespace NxWidget {

// Touch frame of a text, an icon and a second text; the icon has an enabled and a disabled image.
class NxTextIconTextButton : public QFrame {
    Q_OBJECT
public:
    NxTextIconTextButton(QString text1, NxIconId enabledIcon, NxIconId disabledIcon, QString text2);

    void setText(const QString& text1, const QString& text2);
    NxIconId iconId() const { return m_enabledIcon; }
    void setHighlight(const bool& highlight);
    void updateAppColors();
    void setPixmap(const NxIconId& enabledIcon, const NxIconId& disabledIcon);
    void setEnable(bool enable);

signals:
    void pressed();
    void released();

protected:
    // A touch on the focused button is not a new choice: it emits nothing.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showImage();
    void repolish();

    QGridLayout* m_layout;
    QLabel* m_text1;
    QLabel* m_text2;
    QLabel* m_icon;
    NxIconId m_enabledIcon = 0;
    NxIconId m_disabledIcon = 0;
    bool m_highlight = false;
    bool m_enabled = true;
};

} // namespace NxWidget
} // namespace NxView
