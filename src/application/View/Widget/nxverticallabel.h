#pragma once

#include <QLabel>

namespace NxView {
namespace NxWidget {

// Label whose text runs from top to bottom, centred along its height.
class NxVerticalLabel : public QLabel {
    Q_OBJECT
public:
    NxVerticalLabel(QString text, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace NxWidget
} // namespace NxView
