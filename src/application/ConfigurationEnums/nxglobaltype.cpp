/*
 * Converts measured quantities between their GlobalType value and their text. One array serves
 * every direction: the text table hands it out by value, fromText() searches it for a name, and
 * toEnhancedText() uses its entry as the key of a translation. The value is the position in the
 * array, so the order of the texts has to follow the enum.
 */
#include "ConfigurationEnums/nxglobaltype.h"

#include "Common/nxmeasurement.h"

namespace NxConf {

namespace {

// The number after each row is the value of its first text: "Utc" is 1, and "Ucf", second in the
// row marked 12, is 13. A text inserted in the middle shifts every later value and makes the row
// numbers below it stale.
const char* const tc_c_globalTypeTexts[] = {
    "", "Utc", "Hz", "Arms", "Urms", "Vrms",  // 0
    "Apk+", "Upk+", "Vpk+", "Apk-", "Upk-", "Vpk-",  // 6
    "Acf", "Ucf", "Vcf", "Pinst", "Pst", "Plt",  // 12
    "FHL", "KF", "FK", "a2", "u2", "a0",  // 18
    "u0", "Ad", "Ud", "Vd", "Athdf", "Uthdf",  // 24
    "Vthdf", "Athdr", "Uthdr", "Vthdr", "Adc", "Udc",  // 30
    "Vdc", "P", "Pdc", "Q1", "N", "D",  // 36
    "S", "PF", "PF1", "tan phi", "A-h", "U-h",  // 42
    "V-h", "A-ih", "U-ih", "V-ih", "Aseqp", "Useqp",  // 48
    "Aseqn", "Useqn", "Aseqz", "Useqz", "Athde", "Vthde",  // 54
    "P1", "Ph", "P1P", "Q1P", "S1", "SNF",  // 60
    "Sh", "S1P", "S1U", "DI", "DV", "Dh",  // 66
    "PF1P", "PFNF", "LUNB", "UBIN", "UBINX", "VMSV1",  // 72
    "UMSV1", "VMSV2", "UMSV2", "PhConsumed", "PhGenerated", "PdchCapacitive",  // 78
    "PdchGenerated", "Q1hCapacitiveConsumed", "Q1hCapacitiveGenerated", "Q1hInductiveConsumed", "Q1hInductiveGenerated", "NhConsumed",  // 84
    "NhGenerated", "DhConsumed", "DhGenerated", "ShConsumed", "ShGenerated", "Hz0.5c",  // 90
    "UtcHZ0.5c", "Arms0.5c", "Urms0.5c", "Vrms0.5c", "Apk+0.5c", "Upk+0.5c",  // 96
    "Vpk+0.5c", "Apk-0.5c", "Upk-0.5c", "Vpk-0.5c", "Utc0.5c", "VxRawSamples",  // 102
    "VxScaleSamples", "VxRawSamplesMax", "VxScaleSamplesMax", "VxRawSamplesMin", "VxScaleSamplesMin", "AxRawSamples",  // 108
    "AxScaleSamples", "AxRawSamplesMax", "AxScaleSamplesMax", "AxRawSamplesMin", "AxScaleSamplesMin", "UxRawSamples",  // 114
    "UxScaleSamples", "UxRawSamplesMax", "UxScaleSamplesMax", "UxRawSamplesMin", "UxScaleSamplesMin", "VxZeroCrossingSamples",  // 120
    "AxZeroCrossingSamples", "UxZeroCrossingSamples", "LxUtcSamples", "LxUtcStepSamples", "TransFirstSampleVx", "TransFirstSampleAx",  // 126
    "TransFirstSampleUx", "TransFirstSampleVx", "TransFirstSampleAx", "TransFirstSampleUx", "TransCharacV1", "TransCharacV2",  // 132
    "TransCharacV3", "TransCharacVN", "TransCharacA1", "TransCharacA2", "TransCharacA3", "TransCharacAN",  // 138
    "TransCharacU1", "TransCharacU2", "TransCharacU3", "TransTrigChannel", "TransNbV1", "TransNbV2",  // 144
    "TransNbV3", "TransNbVN", "TransNbA1", "TransNbA2", "TransNbA3", "TransNbAN",  // 150
    "TransNbU1", "TransNbU2", "TransNbU3", "SurgeCharac", "SurgeCharacV1E", "SurgeCharacV2E",  // 156
    "SurgeCharacV3E", "SurgeCharacVNE", "SurgeRawSamplesV1E", "SurgeScaleSamplesV1E", "SurgeRawSamplesV2E", "SurgeScaleSamplesV2E",  // 162
    "SurgeRawSamplesV3E", "SurgeScaleSamplesV3E", "SurgeRawSamplesVNE", "SurgeScaleSamplesVNE", "SurgeUtcStep", "SurgeUtc",  // 168
    "A-phi", "U-phi", "V-phi", "VA-phi", "A-hang", "U-hang",  // 174
    "V-hang", "ApkmMIN", "UpkmMIN", "VpkmMIN", "ApkpMAX", "UpkpMAX",  // 180
    "VpkpMAX", "UBINMAX", "ASamples", "USamples", "VSamples", "AXHRP",  // 186
    "VXHRP", "AXHRN", "VXHRN", "AXHRZ", "VXHRZ", "AXHP",  // 192
    "VXHP", "AXHN", "VXHN", "AXHZ", "VXHZ", "A-hrms",  // 198
    "U-hrms", "V-hrms", "A-hFund", "U-hFund", "V-hFund", "A-ihr",  // 204
    "U-ihr", "V-ihr", "A-ihFund", "U-ihFund", "V-ihFund", "ArmsMin",  // 210
    "ArmsMax", "UrmsMin", "UrmsMax", "VrmsMin", "VrmsMax", "VBIN",  // 216
    "VBINX", "VBINMAX", "A-hrMax", "U-hrMax", "V-hrMax", "A-ihrMax",  // 222
    "U-ihrMax", "V-ihrMax", "A-hfMax", "U-hfMax", "V-hfMax", "A-ihfMax",  // 228
    "U-ihfMax", "V-ihfMax", "A12-phi", "U12-phi", "V12-phi", "A23-phi",  // 234
    "U23-phi", "V23-phi", "A31-phi", "U31-phi", "V31-phi", "VA1-phi",  // 240
    "VA2-phi", "VA3-phi", "ASamplesMax", "USamplesMax", "VSamplesMax", "ASamplesMin",  // 246
    "USamplesMin", "VSamplesMin", "UtcStart", "UtcEnd", "UMSV", "UMSV1Min",  // 252
    "UMSV2Min", "UMSV1Max", "UMSV2Max", "VMSV", "VMSV1Min", "VMSV2Min",  // 258
    "VMSV1Max", "VMSV2Max", "A-hrMin", "U-hrMin", "V-hrMin", "A-ihrMin",  // 264
    "U-ihrMin", "V-ihrMin", "A-hfMin", "U-hfMin", "V-hfMin", "A-ihfMin",  // 270
    "U-ihfMin", "V-ihfMin", "A-hr", "U-hr", "V-hr", "Adist",  // 276
    "Udist", "Vdist", "|A|", "|U|", "|V|",  // 282
};

// Stops the build when a text is missing or surplus, which would shift names or let the loops
// below read past the array. It compares counts only, so two swapped texts go unnoticed.
static_assert(sizeof(tc_c_globalTypeTexts) / sizeof(tc_c_globalTypeTexts[0]) == GT_COUNT, "one text per quantity");

const NxTextTable tc_c_globalTypeTable{tc_c_globalTypeTexts, GT_COUNT};

} // namespace

NxTextTable const* NxGlobalType::textTable()
{
    return &tc_c_globalTypeTable;
}

// Differs from NxEnumTools::fromText() in ignoring case and in searching from entry 0 instead of
// 1.
bool NxGlobalType::fromText(QString const& text, QVariant const& option)
{
    Q_UNUSED(option)
    // The texts are ASCII: compared in place, not made into a string each (a layout
    // descriptor names hundreds of quantities).
    for (int v = 0; v < GT_COUNT; ++v) {
        // QLatin1String only wraps the pointer, so no memory is allocated per entry. A text with
        // non-ASCII characters would be read here as Latin-1, not as the UTF-8 that toText()
        // expects, and would no longer match.
        if (text.compare(QLatin1String(tc_c_globalTypeTexts[v]), Qt::CaseInsensitive) == 0) {
            // The first match wins: "TransFirstSampleVx" stands at 130 and again at 133, so
            // reading it gives 130.
            m_value = GlobalType(v);
            return true;
        }
    }
    // An unknown name leaves m_value as it was, so the caller has to look at the result to tell
    // failure from success.
    return false;
}

// Translates at each call and keeps no table, unlike NxChannelEarth::displayTable(), whose texts
// stay as first built.
QString NxGlobalType::toEnhancedText(QVariant const& option) const
{
    Q_UNUSED(option)
    const int v = int(m_value);
    // An enum can hold any number cast to it, so the index is checked before the array is read.
    if (v < 0 || v >= GT_COUNT)
        return QString();
    // Qt's lupdate cannot collect a text passed through a variable, so a new quantity needs its
    // translation entry declared elsewhere.
    return NxMeasurement::tr(tc_c_globalTypeTexts[v]);
}

} // namespace NxConf
