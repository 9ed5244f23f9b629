#include "Common/nxfiltermode.h"

#include "Common/nxmeasurement.h"

namespace Nx {

namespace {

struct FilterText {
    int16_t mode;
    const char* text;
};

const FilterText tc_c_filterTexts[] = {
    {FILTER_2A, "2A"},     {FILTER_3A, "3A"},     {FILTER_4A, "4A"},     {FILTER_A1A2, "A1A2"},
    {FILTER_A2A3, "A2A3"}, {FILTER_A3A1, "A3A1"}, {FILTER_3A_ALT, "3A"}, {FILTER_A1, "A1"},
    {FILTER_A2, "A2"},     {FILTER_A3, "A3"},     {FILTER_A1AN, "A1AN"}, {FILTER_2V, "2V"},
    {FILTER_3V, "3V"},     {FILTER_4V, "4V"},     {FILTER_V1, "V1"},     {FILTER_V1V2, "V1V2"},
    {FILTER_V2V3, "V2V3"}, {FILTER_V3V1, "V3V1"}, {FILTER_3V_ALT, "3V"}, {FILTER_V1VN, "V1VN"},
    {FILTER_U, "U"},       {FILTER_2U, "2U"},     {FILTER_3U, "3U"},     {FILTER_2L, "2L"},
    {FILTER_3L, "3L"},     {FILTER_4L, "4L"},     {FILTER_U1, "U1"},     {FILTER_U2, "U2"},
    {FILTER_U3, "U3"},     {FILTER_L1, "L1"},     {FILTER_L2, "L2"},     {FILTER_L3, "L3"},
    {FILTER_N, "N"},       {FILTER_SUM, "SUM"},   {FILTER_ANY, "ANY"},   {FILTER_HZ, "HZ"},
    {FILTER_V1E, "V1E"},   {FILTER_V2E, "V2E"},   {FILTER_V3E, "V3E"},   {FILTER_VNE, "VNE"},
};

} // namespace

QString toString(FilterMode const& mode)
{
    for (FilterText const& entry : tc_c_filterTexts) {
        if (entry.mode == mode)
            return NxMeasurement::tr(entry.text);
    }
    return QStringLiteral("unknowned");
}

} // namespace Nx
