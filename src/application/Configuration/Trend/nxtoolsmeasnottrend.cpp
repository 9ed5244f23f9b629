#include "Configuration/Trend/nxtoolsmeasnottrend.h"

#include <array>

namespace NxTools {
namespace NxTrend {

namespace {

struct NotTrendRow {
    int value;
    NxMeasDescriptor descriptor;
};

// Sizes are the bytes of one element over all channels.
const NotTrendRow tc_c_notTrendRows[] = {
    {2, {"Hz", "float", "Hz", false, false, 4}},
    {3, {"Arms", "float", "A", false, false, 16}},
    {4, {"Urms", "float", "V", false, false, 12}},
    {5, {"Vrms", "float", "V", false, false, 16}},
    {37, {"P", "float", "W", false, false, 16}},
    {38, {"Pdc", "float", "W", false, false, 16}},
    {39, {"Q1", "float", "var", false, false, 16}},
    {40, {"N", "float", "var", false, false, 16}},
    {41, {"D", "float", "var", false, false, 16}},
    {42, {"S", "float", "VA", false, false, 16}},
    {43, {"PF", "float", "", false, false, 16}},
    {44, {"PF1", "float", "", false, false, 16}},
    {45, {"tan phi", "float", "", false, false, 16}},
    {46, {"A-h", "float", "A", false, false, 16}},
    {47, {"U-h", "float", "V", false, false, 12}},
    {48, {"V-h", "float", "V", false, false, 16}},
    {49, {"A-ih", "float", "A", false, false, 16}},
    {50, {"U-ih", "float", "V", false, false, 12}},
    {51, {"V-ih", "float", "V", false, false, 16}},
    {60, {"P1", "float", "W", false, false, 16}},
    {64, {"S1", "float", "W", false, false, 16}},
    {75, {"UBIN", "float", "V", false, false, 9000}},
    {77, {"VMSV1", "float", "V", false, false, 16}},
    {78, {"UMSV1", "float", "V", false, false, 12}},
    {79, {"VMSV2", "float", "V", false, false, 16}},
    {80, {"UMSV2", "float", "V", false, false, 12}},
    {81, {"PhConsumed", "float", "W", false, false, 16}},
    {82, {"PhGenerated", "float", "W", false, false, 16}},
    {83, {"PdchConsumed", "float", "W", false, false, 16}},
    {84, {"PdchGenerated", "float", "W", false, false, 16}},
    {85, {"Q1hCapacitiveConsumed", "float", "W", false, false, 16}},
    {86, {"Q1hCapacitiveGenerated", "float", "W", false, false, 16}},
    {87, {"Q1hInductiveConsumed", "float", "W", false, false, 16}},
    {88, {"Q1hInductiveGenerated", "float", "W", false, false, 16}},
    {89, {"NhConsumed", "float", "W", false, false, 16}},
    {90, {"NhGenerated", "float", "W", false, false, 16}},
    {91, {"DhConsumed", "float", "W", false, false, 16}},
    {92, {"DhGenerated", "float", "W", false, false, 16}},
    {93, {"ShConsumed", "float", "W", false, false, 16}},
    {94, {"ShGenerated", "float", "W", false, false, 16}},
    {95, {"Hz0.5c", "float", "Hz", false, false, 4}},
    {96, {"UtcHZ0.5c", "timespec32", "timespec", false, false, 8}},
    {97, {"Arms0.5c", "float", "A", false, false, 16}},
    {98, {"Urms0.5c", "float", "V", false, false, 12}},
    {99, {"Vrms0.5c", "float", "V", false, false, 16}},
    {100, {"Apk+0.5c", "float", "A", false, false, 16}},
    {101, {"Upk+0.5c", "float", "V", false, false, 12}},
    {102, {"Vpk+0.5c", "float", "V", false, false, 16}},
    {103, {"Apk-0.5c", "float", "A", false, false, 16}},
    {104, {"Upk-0.5c", "float", "V", false, false, 12}},
    {105, {"Vpk-0.5c", "float", "V", false, false, 16}},
    {106, {"Utc0.5c", "timespec32", "timespec", false, false, 88}},
    {107, {"VxRawSamples", "int16", "V", false, false, 2}},
    {108, {"VxScaleSamples", "float", "V", false, false, 4}},
    {109, {"VxRawSamplesMax", "int16", "V", false, false, 2}},
    {110, {"VxScaleSamplesMax", "float", "", false, false, 4}},
    {111, {"VxRawSamplesMin", "int16", "V", false, false, 2}},
    {112, {"VxScaleSamplesMin", "float", "", false, false, 4}},
    {113, {"AxRawSamples", "int16", "A", false, false, 2}},
    {114, {"AxScaleSamples", "float", "A", false, false, 4}},
    {115, {"AxRawSamplesMax", "int16", "A", false, false, 2}},
    {116, {"AxScaleSamplesMax", "float", "", false, false, 4}},
    {117, {"AxRawSamplesMin", "int16", "A", false, false, 2}},
    {118, {"AxScaleSamplesMin", "float", "", false, false, 4}},
    {119, {"UxRawSamples", "int16", "V", false, false, 2}},
    {120, {"UxScaleSamples", "float", "V", false, false, 4}},
    {121, {"UxRawSamplesMax", "int16", "V", false, false, 2}},
    {122, {"UxScaleSamplesMax", "float", "", false, false, 4}},
    {123, {"UxRawSamplesMin", "int16", "V", false, false, 2}},
    {124, {"UxScaleSamplesMin", "float", "", false, false, 4}},
    {125, {"VxZeroCrossingSamples", "int16", "", false, false, 2}},
    {126, {"AxZeroCrossingSamples", "int16", "", false, false, 2}},
    {127, {"UxZeroCrossingSamples", "int16", "", false, false, 2}},
    {128, {"LxUtcSamples", "timespec32", "timespec", false, false, 8}},
    {129, {"LxUtcStepSamples", "timespec32", "timespec", false, false, 8}},
    {130, {"TransFirstSampleVx", "", "", false, false, 4}},
    {131, {"TransFirstSampleAx", "int32", "", false, false, 4}},
    {132, {"TransFirstSampleUx", "int32", "", false, false, 4}},
    {136, {"TransCharacV1", "", "V", false, false, 24}},
    {137, {"TransCharacV2", "", "V", false, false, 24}},
    {138, {"TransCharacV3", "", "V", false, false, 24}},
    {139, {"TransCharacVN", "", "V", false, false, 24}},
    {140, {"TransCharacA1", "", "A", false, false, 24}},
    {141, {"TransCharacA2", "", "A", false, false, 24}},
    {142, {"TransCharacA3", "", "A", false, false, 24}},
    {143, {"TransCharacAN", "", "A", false, false, 24}},
    {144, {"TransCharacU1", "", "V", false, false, 24}},
    {145, {"TransCharacU2", "", "V", false, false, 24}},
    {146, {"TransCharacU3", "", "V", false, false, 24}},
    {147, {"TransTrigChannel", "uint32", "", false, false, 4}},
    {148, {"TransNbV1", "uint32", "", false, false, 4}},
    {149, {"TransNbV2", "uint32", "", false, false, 4}},
    {150, {"TransNbV3", "uint32", "", false, false, 4}},
    {151, {"TransNbVN", "uint32", "", false, false, 4}},
    {152, {"TransNbA1", "uint32", "", false, false, 4}},
    {153, {"TransNbA2", "uint32", "", false, false, 4}},
    {154, {"TransNbA3", "uint32", "", false, false, 4}},
    {155, {"TransNbAN", "uint32", "", false, false, 4}},
    {156, {"TransNbU1", "uint32", "", false, false, 4}},
    {157, {"TransNbU2", "uint32", "", false, false, 4}},
    {158, {"TransNbU3", "uint32", "", false, false, 4}},
    {159, {"SurgeCharac", "", "V", false, false, 44}},
    {160, {"SurgeCharacV1E", "", "V", false, false, 20}},
    {161, {"SurgeCharacV2E", "", "V", false, false, 20}},
    {162, {"SurgeCharacV3E", "", "", false, false, 20}},
    {163, {"SurgeCharacVNE", "", "V", false, false, 20}},
    {164, {"SurgeRawSamplesV1E", "uint16", "V", false, false, 2}},
    {165, {"SurgeScaleSamplesV1E", "float", "", false, false, 4}},
    {166, {"SurgeRawSamplesV2E", "uint16", "", false, false, 2}},
    {167, {"SurgeScaleSamplesV2E", "float", "", false, false, 4}},
    {168, {"SurgeRawSamplesV3E", "uint16", "", false, false, 2}},
    {169, {"SurgeScaleSamplesV3E", "float", "", false, false, 4}},
    {170, {"SurgeRawSamplesVNE", "uint16", "", false, false, 2}},
    {171, {"SurgeScaleSamplesVNE", "float", "", false, false, 4}},
    {172, {"SurgeUtcStep", "timespec32", "", false, false, 8}},
    {173, {"SurgeUtc", "timespec32", "", false, false, 8}},
    {178, {"A-hang", "float", "A", false, false, 12}},
    {179, {"U-hang", "float", "A", false, false, 12}},
    {180, {"V-hang", "float", "V", false, false, 12}},
    {181, {"ApkmMIN", "float", "A", false, false, 16}},
    {182, {"UpkmMIN", "float", "V", false, false, 12}},
    {183, {"VpkmMIN", "float", "V", false, false, 16}},
    {184, {"ApkpMAX", "float", "A", false, false, 16}},
    {185, {"UpkpMAX", "float", "V", false, false, 12}},
    {186, {"VpkpMAX", "float", "V", false, false, 16}},
    {187, {"UBINMAX", "float", "V", false, false, 9000}},
    {188, {"ASamples", "int16", "A", false, false, 6}},
    {189, {"USamples", "int16", "V", false, false, 6}},
    {190, {"VSamples", "int16", "V", false, false, 6}},
    {203, {"A-hrms", "float", "A", false, false, 16}},
    {204, {"U-hrms", "float", "V", false, false, 16}},
    {205, {"V-hrms", "float", "V", false, false, 16}},
    {206, {"A-hFund", "float", "A", false, false, 4}},
    {207, {"U-hFund", "float", "V", false, false, 4}},
    {208, {"V-hFund", "float", "V", false, false, 4}},
    {215, {"ArmsMin", "float", "A", false, false, 16}},
    {216, {"ArmsMax", "float", "A", false, false, 16}},
    {217, {"UrmsMin", "float", "V", false, false, 12}},
    {218, {"UrmsMax", "float", "V", false, false, 12}},
    {219, {"VrmsMin", "float", "V", false, false, 16}},
    {220, {"VrmsMax", "float", "V", false, false, 16}},
    {221, {"VBIN", "float", "V", false, false, 9000}},
    {223, {"VBINMAX", "float", "V", false, false, 9000}},
    {236, {"A12-phi", "float", "Deg", false, false, 4}},
    {237, {"U12-phi", "float", "Deg", false, false, 4}},
    {238, {"V12-phi", "float", "Deg", false, false, 4}},
    {239, {"A23-phi", "float", "Deg", false, false, 4}},
    {240, {"U23-phi", "float", "Deg", false, false, 4}},
    {241, {"V23-phi", "float", "Deg", false, false, 4}},
    {242, {"A31-phi", "float", "Deg", false, false, 4}},
    {243, {"U31-phi", "float", "Deg", false, false, 4}},
    {244, {"V31-phi", "float", "Deg", false, false, 4}},
    {245, {"VA1-phi", "float", "Deg", false, false, 4}},
    {246, {"VA2-phi", "float", "Deg", false, false, 4}},
    {247, {"VA3-phi", "float", "Deg", false, false, 4}},
    {248, {"ASamplesMax", "int16", "A", false, false, 6}},
    {249, {"USamplesMax", "int16", "V", false, false, 6}},
    {250, {"VSamplesMax", "int16", "V", false, false, 6}},
    {251, {"ASamplesMin", "int16", "A", false, false, 6}},
    {252, {"USamplesMin", "int16", "V", false, false, 6}},
    {253, {"VSamplesMin", "int16", "V", false, false, 6}},
    {254, {"UtcStart", "timespec32", "", false, false, 8}},
    {255, {"UtcEnd", "timespec32", "", false, false, 8}},
};

const int tc_c_notTrendLast = 289;

// Values sharing the descriptor of another: the repeated first-sample texts and the
// zero-crossing quantities without a text of their own.
const int tc_c_notTrendAliases[][2] = {{133, 130}, {134, 131}, {135, 132}, {287, 125}, {288, 126}, {289, 127}};

using NotTrendIndex = std::array<NxMeasDescriptor const*, tc_c_notTrendLast + 1>;

NotTrendIndex buildNotTrendIndex()
{
    NotTrendIndex index{};
    for (NotTrendRow const& row : tc_c_notTrendRows)
        index[row.value] = &row.descriptor;
    for (auto const& alias : tc_c_notTrendAliases)
        index[alias[0]] = index[alias[1]];
    return index;
}

} // namespace

NxToolsMeasNotTrend* NxToolsMeasNotTrend::GetInstance()
{
    static NxToolsMeasNotTrend l_s_instance;
    return &l_s_instance;
}

NxMeasDescriptor const* NxToolsMeasNotTrend::getDescriptor(NxConf::NxGlobalType type, short) const
{
    static const NotTrendIndex l_s_index = buildNotTrendIndex();
    const int v = int(type.value());
    if (v < 2 || v > tc_c_notTrendLast)
        return nullptr;
    return l_s_index[v];
}

} // namespace NxTrend
} // namespace NxTools
