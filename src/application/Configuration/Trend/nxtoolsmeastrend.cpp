#include "Configuration/Trend/nxtoolsmeastrend.h"

namespace NxTools {
namespace NxTrend {

namespace {

const NxMeasDescriptor tc_c_meas1[] = {{"Utc", "timespec32", "", false, false, 8},
                                       {"UtcEnd", "timespec32", "", false, false, 8},
                                       {"UtcClasseA", "timespec32", "", false, false, 8},
                                       {"UtcClasseAEnd", "timespec32", "", false, false, 8},
                                       {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas2[] = {{"Hz", "float", "Hz", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas3[] = {{"Arms", "float", "A", false, true, 16},
                                       {"ArmsMin", "float", "A", false, true, 16},
                                       {"ArmsMinUtc", "timespec32", "", false, false, 32},
                                       {"ArmsMax", "float", "A", false, true, 16},
                                       {"ArmsMaxUtc", "timespec32", "", false, false, 32},
                                       {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas4[] = {{"Urms", "float", "V", false, true, 12},
                                       {"UrmsMin", "float", "V", false, true, 12},
                                       {"UrmsMinUtc", "timespec32", "", false, false, 24},
                                       {"UrmsMax", "float", "V", false, true, 12},
                                       {"UrmsMaxUtc", "timespec32", "", false, false, 24},
                                       {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas5[] = {{"Vrms", "float", "V", false, true, 16},
                                       {"VrmsMin", "float", "V", false, true, 16},
                                       {"VrmsMinUtc", "timespec32", "", false, false, 32},
                                       {"VrmsMax", "float", "V", false, true, 16},
                                       {"VrmsMaxUtc", "timespec32", "", false, false, 32},
                                       {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas6[] = {{"Apk+", "float", "A", true, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas7[] = {{"Upk+", "float", "V", true, true, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas8[] = {{"Vpk+", "float", "V", true, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas9[] = {{"Apk-", "float", "A", true, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas10[] = {{"Upk-", "float", "V", true, true, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas11[] = {{"Vpk-", "float", "V", true, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas12[] = {{"Acf", "float", "", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas13[] = {{"Ucf", "float", "", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas14[] = {{"Vcf", "float", "", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas15[] = {{"Pinst", "float", "", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas16[] = {{"Pst", "float", "", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas17[] = {{"Plt", "float", "", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas18[] = {{"FHL", "float", "", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas19[] = {{"KF", "float", "", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas20[] = {{"FK", "float", "", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas21[] = {{"a2", "float", "A", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas22[] = {{"u2", "float", "V", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas23[] = {{"a0", "float", "A", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas24[] = {{"u0", "float", "V", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas25[] = {{"Ad", "float", "A", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas26[] = {{"Ud", "float", "V", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas27[] = {{"Vd", "float", "V", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas28[] = {{"Athdf", "float", "%", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas29[] = {{"Uthdf", "float", "%", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas30[] = {{"Vthdf", "float", "%", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas31[] = {{"Athdr", "float", "%", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas32[] = {{"Uthdr", "float", "%", false, false, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas33[] = {{"Vthdr", "float", "%", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas34[] = {{"Adc", "float", "A", true, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas35[] = {{"Udc", "float", "V", true, true, 12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas36[] = {{"Vdc", "float", "V", true, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas37[] = {
    {"P", "float", "W", true, true, 16},         {"PP", "float", "W", true, true, 16},
    {"PPTime", "float", "ms", false, false, 16}, {"PN", "float", "W", true, true, 16},
    {"PNTime", "float", "ms", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas38[] = {
    {"Pdc", "float", "W", true, true, 16}, {"PdcTime", "float", "ms", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas39[] = {
    {"Q1", "float", "var", true, true, 16},        {"Q1CP", "float", "var", true, true, 16},
    {"Q1CPTime", "float", "ms", false, false, 16}, {"Q1CN", "float", "var", true, true, 16},
    {"Q1CNTime", "float", "ms", false, false, 16}, {"Q1IP", "float", "var", true, true, 16},
    {"Q1IPTime", "float", "ms", false, false, 16}, {"Q1IN", "float", "var", true, true, 16},
    {"Q1INTime", "float", "ms", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas40[] = {
    {"N", "float", "var", true, true, 16}, {"NTime", "float", "ms", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas41[] = {
    {"D", "float", "var", true, true, 16}, {"DTime", "float", "ms", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas42[] = {
    {"S", "float", "VA", true, true, 16},        {"SP", "float", "VA", true, true, 16},
    {"SPTime", "float", "ms", false, false, 16}, {"SN", "float", "VA", true, true, 16},
    {"SNTime", "float", "ms", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas43[] = {{"PF", "float", "", false, false, 16},
                                        {"Pfp", "float", "", false, false, 16},
                                        {"Pfn", "float", "", false, false, 16},
                                        {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas44[] = {{"PF1", "float", "", false, false, 16},
                                        {"PF1P", "float", "", false, false, 16},
                                        {"PF1N", "float", "", false, false, 16},
                                        {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas45[] = {{"tan phi", "float", "", false, false, 16},
                                        {"TANP", "float", "", false, false, 16},
                                        {"TANN", "float", "", false, false, 16},
                                        {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas46[] = {
    {"A-h", "float", "A", false, false, -16},      {"A-hFund", "float", "A", false, false, 16},
    {"A-hrms", "float", "A", false, false, 16},    {"A-hangMin", "float", "A", true, false, -12},
    {"A-hangMax", "float", "A", true, false, -12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas47[] = {
    {"U-h", "float", "V", false, false, -12},      {"U-hFund", "float", "V", false, false, 12},
    {"U-hrms", "float", "V", false, false, 12},    {"U-hangMin", "float", "V", true, false, -12},
    {"U-hangMax", "float", "V", true, false, -12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas48[] = {
    {"V-h", "float", "V", false, false, -16},      {"V-hFund", "float", "V", false, false, 16},
    {"V-hrms", "float", "V", false, false, 16},    {"V-hangMin", "float", "V", true, false, -12},
    {"V-hangMax", "float", "V", true, false, -12}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas49[] = {{"A-ih", "float", "A", false, false, -16},
                                        {"A-hFund", "float", "A", false, false, 16},
                                        {"A-hrms", "float", "A", false, false, 16},
                                        {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas50[] = {{"U-ih", "float", "V", false, false, -12},
                                        {"U-hFund", "float", "V", false, false, 12},
                                        {"U-hrms", "float", "V", false, false, 12},
                                        {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas51[] = {{"V-ih", "float", "V", false, false, -16},
                                        {"V-hFund", "float", "V", false, false, 16},
                                        {"V-hrms", "float", "V", false, false, 16},
                                        {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas52[] = {{"Aseqp", "float", "A", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas53[] = {{"Useqp", "float", "V", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas54[] = {{"Aseqn", "float", "A", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas55[] = {{"Useqn", "float", "V", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas56[] = {{"Aseqz", "float", "A", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas57[] = {{"Useqz", "float", "V", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas58[] = {{"Athde", "float", "%", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas59[] = {{"Vthde", "float", "%", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas60[] = {{"P1", "float", "W", true, true, 16},
                                        {"P1P", "float", "W", true, true, 16},
                                        {"P1N", "float", "W", true, true, 16},
                                        {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas61[] = {{"Ph", "float", "W", true, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas62[] = {{"P1P", "float", "W", true, true, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas63[] = {{"Q1P", "float", "var", true, true, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas64[] = {{"S1", "float", "W", false, true, 16},
                                        {"S1P", "float", "W", false, true, 16},
                                        {"S1N", "float", "W", false, true, 16},
                                        {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas65[] = {{"SNF", "float", "VA", false, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas66[] = {{"Sh", "float", "VA", false, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas67[] = {{"S1P", "float", "VA", true, true, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas68[] = {{"S1U", "float", "VA", true, true, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas69[] = {{"DI", "float", "var", false, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas70[] = {{"DV", "float", "var", false, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas71[] = {{"Dh", "float", "var", false, true, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas72[] = {{"PF1P", "float", "", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas73[] = {{"PFNF", "float", "W", false, false, 16}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas74[] = {{"LUNB", "float", "%", false, false, 4}, {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas75[] = {{"UBIN", "float", "V", false, false, 9000},
                                        {"VBIN", "float", "V", false, false, 9000},
                                        {"", "", "", false, false, 0}};
const NxMeasDescriptor tc_c_meas76[] = {{"UBINX", "float", "V", false, false, 9024},
                                        {"VBINX", "float", "V", false, false, 9024},
                                        {"", "", "", false, false, 0}};

struct MeasList {
    const NxMeasDescriptor* entries;
    short count; // real entries, the terminator follows
};

const MeasList tc_c_lists[77] = {
    {nullptr, 0},     {tc_c_meas1, 4}, // Utc
    {tc_c_meas2, 1},                   // Hz
    {tc_c_meas3, 5},                   // Arms
    {tc_c_meas4, 5},                   // Urms
    {tc_c_meas5, 5},                   // Vrms
    {tc_c_meas6, 1},                   // Apk+
    {tc_c_meas7, 1},                   // Upk+
    {tc_c_meas8, 1},                   // Vpk+
    {tc_c_meas9, 1},                   // Apk-
    {tc_c_meas10, 1},                  // Upk-
    {tc_c_meas11, 1},                  // Vpk-
    {tc_c_meas12, 1},                  // Acf
    {tc_c_meas13, 1},                  // Ucf
    {tc_c_meas14, 1},                  // Vcf
    {tc_c_meas15, 1},                  // Pinst
    {tc_c_meas16, 1},                  // Pst
    {tc_c_meas17, 1},                  // Plt
    {tc_c_meas18, 1},                  // FHL
    {tc_c_meas19, 1},                  // KF
    {tc_c_meas20, 1},                  // FK
    {tc_c_meas21, 1},                  // a2
    {tc_c_meas22, 1},                  // u2
    {tc_c_meas23, 1},                  // a0
    {tc_c_meas24, 1},                  // u0
    {tc_c_meas25, 1},                  // Ad
    {tc_c_meas26, 1},                  // Ud
    {tc_c_meas27, 1},                  // Vd
    {tc_c_meas28, 1},                  // Athdf
    {tc_c_meas29, 1},                  // Uthdf
    {tc_c_meas30, 1},                  // Vthdf
    {tc_c_meas31, 1},                  // Athdr
    {tc_c_meas32, 1},                  // Uthdr
    {tc_c_meas33, 1},                  // Vthdr
    {tc_c_meas34, 1},                  // Adc
    {tc_c_meas35, 1},                  // Udc
    {tc_c_meas36, 1},                  // Vdc
    {tc_c_meas37, 5},                  // P
    {tc_c_meas38, 2},                  // Pdc
    {tc_c_meas39, 9},                  // Q1
    {tc_c_meas40, 2},                  // N
    {tc_c_meas41, 2},                  // D
    {tc_c_meas42, 5},                  // S
    {tc_c_meas43, 3},                  // PF
    {tc_c_meas44, 3},                  // PF1
    {tc_c_meas45, 3},                  // tan phi
    {tc_c_meas46, 5},                  // A-h
    {tc_c_meas47, 5},                  // U-h
    {tc_c_meas48, 5},                  // V-h
    {tc_c_meas49, 3},                  // A-ih
    {tc_c_meas50, 3},                  // U-ih
    {tc_c_meas51, 3},                  // V-ih
    {tc_c_meas52, 1},                  // Aseqp
    {tc_c_meas53, 1},                  // Useqp
    {tc_c_meas54, 1},                  // Aseqn
    {tc_c_meas55, 1},                  // Useqn
    {tc_c_meas56, 1},                  // Aseqz
    {tc_c_meas57, 1},                  // Useqz
    {tc_c_meas58, 1},                  // Athde
    {tc_c_meas59, 1},                  // Vthde
    {tc_c_meas60, 3},                  // P1
    {tc_c_meas61, 1},                  // Ph
    {tc_c_meas62, 1},                  // P1P
    {tc_c_meas63, 1},                  // Q1P
    {tc_c_meas64, 3},                  // S1
    {tc_c_meas65, 1},                  // SNF
    {tc_c_meas66, 1},                  // Sh
    {tc_c_meas67, 1},                  // S1P
    {tc_c_meas68, 1},                  // S1U
    {tc_c_meas69, 1},                  // DI
    {tc_c_meas70, 1},                  // DV
    {tc_c_meas71, 1},                  // Dh
    {tc_c_meas72, 1},                  // PF1P
    {tc_c_meas73, 1},                  // PFNF
    {tc_c_meas74, 1},                  // LUNB
    {tc_c_meas75, 2},                  // UBIN
    {tc_c_meas76, 2},                  // UBINX
};

} // namespace

NxToolsMeasTrend* NxToolsMeasTrend::GetInstance()
{
    static NxToolsMeasTrend l_s_instance;
    return &l_s_instance;
}

NxMeasDescriptor const* NxToolsMeasTrend::getDescriptor(NxConf::NxGlobalType type, short aux) const
{
    const int v = int(type.value());
    if (v < 1 || v > 76)
        return nullptr;
    const MeasList& list = tc_c_lists[v];
    if (aux < 0 || aux > list.count)
        return nullptr;
    return &list.entries[aux];
}

QString NxToolsMeasTrend::getName(NxConf::NxGlobalType type, short aux) const
{
    NxMeasDescriptor const* d = getDescriptor(type, aux);
    return d ? QString::fromUtf8(d->name) : QString();
}

QString NxToolsMeasTrend::getType(NxConf::NxGlobalType type, short aux) const
{
    NxMeasDescriptor const* d = getDescriptor(type, aux);
    return d ? QString::fromUtf8(d->type) : QString();
}

QString NxToolsMeasTrend::getUnit(NxConf::NxGlobalType type, short aux) const
{
    NxMeasDescriptor const* d = getDescriptor(type, aux);
    return d ? QString::fromUtf8(d->unit) : QString();
}

bool NxToolsMeasTrend::isSigned(NxConf::NxGlobalType type, short aux) const
{
    NxMeasDescriptor const* d = getDescriptor(type, aux);
    return d && d->isSigned;
}

bool NxToolsMeasTrend::hasPrefix(NxConf::NxGlobalType type, short aux) const
{
    NxMeasDescriptor const* d = getDescriptor(type, aux);
    return d && d->hasPrefix;
}

int NxToolsMeasTrend::getSize(NxConf::NxGlobalType type, short aux) const
{
    NxMeasDescriptor const* d = getDescriptor(type, aux);
    return d ? d->size : -1;
}

int NxToolsMeasTrend::getNumberOfAuxMeas(NxConf::NxGlobalType type) const
{
    NxMeasDescriptor const* first = getDescriptor(type, 0);
    if (!first || first->name[0] == '\0')
        return -1;
    int count = 0;
    for (short aux = 1;; ++aux) {
        NxMeasDescriptor const* d = getDescriptor(type, aux);
        if (!d || d->name[0] == '\0')
            return count;
        ++count;
    }
}

} // namespace NxTrend
} // namespace NxTools
