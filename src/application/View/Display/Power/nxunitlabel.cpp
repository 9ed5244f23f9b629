/*
 * Stores the error state as a dynamic property, then re-polishes the label so that property-based
 * style rules are applied again.
 */
#include "View/Display/Power/nxunitlabel.h"

#include <QStyle>
#include <QVariant>

namespace NxView {
namespace NxDisp {

NxUnitLabel::NxUnitLabel(QWidget* parent) : QLabel(parent) {}

NxUnitLabel::~NxUnitLabel() = default;

void NxUnitLabel::setError(bool error)
{
    setProperty("Error", error);
    style()->unpolish(this);
    style()->polish(this);
}

} // namespace NxDisp
} // namespace NxView
