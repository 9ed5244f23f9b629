#pragma once

#include <QWidget>

namespace NxView {
namespace NxWidget {

// Content of the edit pop-up: the multi-field editor, the on-screen keyboard or a list. The
// pop-up that lays it out becomes its parent.
class NxEditPopupWidget : public QWidget {
    Q_OBJECT
public:
    explicit NxEditPopupWidget(QWidget* parent);

    virtual void updateAppColors() = 0;
    // Field numbers start at 1; 0 highlights none.
    virtual void setFieldHighlighted(unsigned char field);
};

} // namespace NxWidget
} // namespace NxView
