#pragma once

class QwtScaleDraw;

namespace NxView {
namespace NxWidget {

// Width of an axis whose labels take at most labelSize pixels across it, whatever its range.
double nxChartAxisExtent(QwtScaleDraw const& draw, double labelSize);

} // namespace NxWidget
} // namespace NxView
