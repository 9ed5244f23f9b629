#pragma once

#include "View/Widget/nxfitlabel.h"

#include <QMouseEvent>

namespace NxView {
namespace NxWidget {

// Text touch button; its look follows the NxHighlight, NxHighlightError, NxDisabled and
// NxValid properties read by its style sheet. A one-line text wider than the button is drawn
// smaller, never cut.
class NxButton : public NxFitLabel {
    Q_OBJECT
public:
    explicit NxButton(QWidget* parent);
    NxButton(QString text, short width, QWidget* parent);

    void setHighlight(bool highlight, bool error);
    void setDisabled(bool disabled);
    bool isDisabled() const;
    void setValid(bool valid);
    virtual void updateAppColors();

signals:
    void pressed(QMouseEvent* event = nullptr);
    void released(QMouseEvent* event = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void repolish();
};

} // namespace NxWidget
} // namespace NxView
