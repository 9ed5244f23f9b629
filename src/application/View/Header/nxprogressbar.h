#pragma once

#include <QProgressBar>

namespace NxView {
namespace NxHead {

// The header's bar: a frame and a filled part in the display text colour.
class NxProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit NxProgressBar(QWidget* parent);

    void updateAppColors();
    void buildUI();
};

} // namespace NxHead
} // namespace NxView
