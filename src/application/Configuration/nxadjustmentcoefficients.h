#pragma once

#include <QList>
#include <QVariant>

namespace NxConf {

// The "AdjustementCoefficients" entry of a measure-board record as a list of 32-bit
// integers, from the board manager's D-Bus array or from a list; false when it is neither.
bool adjustmentCoefficientList(QVariant const& value, QList<QVariant>& out);

} // namespace NxConf
