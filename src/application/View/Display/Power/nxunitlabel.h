#pragma once

#include <QLabel>

namespace NxView {
namespace NxDisp {

// Unit beside a value; takes the error colour of the screen's style sheet with its value.
class NxUnitLabel : public QLabel {
public:
    explicit NxUnitLabel(QWidget* parent);
    ~NxUnitLabel() override;

    void setError(bool error);
};

} // namespace NxDisp
} // namespace NxView
