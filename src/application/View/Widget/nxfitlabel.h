#pragma once

#include "View/Widget/nxtextfit.h"

#include <QLabel>

namespace NxView {
namespace NxWidget {

// A one-line label that shows a value, a unit, a time or a name: its text is always drawn
// whole, in the font its screen gave or smaller where the text is wider than its room.
class NxFitLabel : public QLabel {
public:
    explicit NxFitLabel(QWidget* parent = nullptr);
    NxFitLabel(QString const& text, QWidget* parent);
    ~NxFitLabel() override;

    void setText(QString const& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    NxTextFitter m_fitter;
};

} // namespace NxWidget
} // namespace NxView
