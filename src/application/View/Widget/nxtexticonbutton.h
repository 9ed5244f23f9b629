#pragma once

#include "View/nxuiicons.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace NxView {
namespace NxWidget {

// Touch frame with a text beside or above an icon; the text always sits against the icon.
class NxTextIconButton : public QFrame {
    Q_OBJECT
public:
    NxTextIconButton(QBoxLayout::Direction direction, QString text, NxIconId icon, unsigned char margin);

    // 15 pt, or 13 pt when the text is wider than width at the label's current font.
    void setText(const QString& text, int width);
    QString text() const { return m_text->text(); }
    NxIconId iconId() const { return m_iconId; }
    void setBold(bool bold);
    void setHighlight(const bool& highlight);
    void updateAppColors();
    // A factor other than 1 scales the image into that share of the whole button.
    void setPixmap(const NxIconId& id, float factor);

signals:
    void pressed(QMouseEvent* event = nullptr);
    void released(QMouseEvent* event = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QBoxLayout* m_layout;
    QLabel* m_text;
    QLabel* m_icon;
    NxIconId m_iconId = 0;
    float m_iconFactor = 1.0f;
    bool m_highlight = false;
};

} // namespace NxWidget
} // namespace NxView
