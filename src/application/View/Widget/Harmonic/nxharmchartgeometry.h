#pragma once

namespace NxView {
namespace NxWidget {

// Layout of one rank's bars for a chart type (0 to 3) and the number of values of the sample.
struct NxHarmChartGeometry {
    int values;     // values drawn at most
    int barWidth;   // px
    int gap;        // px between two bars of a rank
    int start;      // first bar's left edge relative to the rank's pixel
    int capWidth;   // top chart
    int stemOffset; // top chart

    static NxHarmChartGeometry forType(int type, int count);
};

} // namespace NxWidget
} // namespace NxView
