#pragma once

#include "View/nxuiicons.h"

#include <QPushButton>
#include <QStaticText>

namespace NxView {
namespace NxMTab {

// One soft key: a grey tab showing an icon or a short text.
class NxMenuButton : public QPushButton {
    Q_OBJECT
public:
    explicit NxMenuButton(QWidget* parent);

    void setHighlight(const bool& on);
    void setImage(NxIconId id);
    void setText(QString text);
    // Stored only; the next repaint shows it.
    void setPhotoViewerMode(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    NxIconId m_icon = 0;
    QStaticText m_text;
    bool m_highlighted = false;
    bool m_photoViewerMode = false;
};

} // namespace NxMTab
} // namespace NxView
