#include "Context/Configuration/nxtrendmeastables.h"

namespace NxCtx {

const std::array<NxConf::GlobalType, NxTrendStandardMeas::COUNT> NxTrendStandardMeas::to_i_identifiers = {
    NxConf::GT_Urms, NxConf::GT_Udc,  NxConf::GT_UpkPlus, NxConf::GT_UpkMinus, NxConf::GT_Ucf,  NxConf::GT_Uthdf, NxConf::GT_Uthdr, NxConf::GT_Ud,
    NxConf::GT_Vrms, NxConf::GT_Vdc,  NxConf::GT_VpkPlus, NxConf::GT_VpkMinus, NxConf::GT_Vcf,  NxConf::GT_Vthdf, NxConf::GT_Vthdr, NxConf::GT_Vd,
    NxConf::GT_Arms, NxConf::GT_Adc,  NxConf::GT_ApkPlus, NxConf::GT_ApkMinus, NxConf::GT_Acf,  NxConf::GT_Athdf, NxConf::GT_Athdr, NxConf::GT_Ad,
    NxConf::GT_P,    NxConf::GT_Pdc,  NxConf::GT_Q1,      NxConf::GT_D,        NxConf::GT_N,    NxConf::GT_S,     NxConf::GT_Pinst, NxConf::GT_KF,
    NxConf::GT_PF,   NxConf::GT_PF1,  NxConf::GT_tan_phi, NxConf::GT_NONE,     NxConf::GT_Hz,   NxConf::GT_NONE,  NxConf::GT_Pst,   NxConf::GT_FHL,
    NxConf::GT_u2,   NxConf::GT_a2,   NxConf::GT_u0,      NxConf::GT_a0,       NxConf::GT_NONE, NxConf::GT_NONE,  NxConf::GT_Plt,   NxConf::GT_FK,
};

#define NX_SAME_TITLE(t) std::array<const char*, 3>{t, t, t}
const std::array<std::array<const char*, 3>, NxTrendStandardMeas::COUNT> NxTrendStandardMeas::tpc_i_titles = {{
    NX_SAME_TITLE("Urms"),  NX_SAME_TITLE("Udc"),  NX_SAME_TITLE("Upk+"),    NX_SAME_TITLE("Upk-"),
    NX_SAME_TITLE("Ucf"),   NX_SAME_TITLE("Uthdf"), NX_SAME_TITLE("Uthdr"),  NX_SAME_TITLE("Ud"),
    NX_SAME_TITLE("Vrms"),  NX_SAME_TITLE("Vdc"),  NX_SAME_TITLE("Vpk+"),    NX_SAME_TITLE("Vpk-"),
    NX_SAME_TITLE("Vcf"),   NX_SAME_TITLE("Vthdf"), NX_SAME_TITLE("Vthdr"),  NX_SAME_TITLE("Vd"),
    NX_SAME_TITLE("Arms"),  NX_SAME_TITLE("Adc"),  NX_SAME_TITLE("Apk+"),    NX_SAME_TITLE("Apk-"),
    NX_SAME_TITLE("Acf"),   NX_SAME_TITLE("Athdf"), NX_SAME_TITLE("Athdr"),  NX_SAME_TITLE("Ad"),
    NX_SAME_TITLE("P"),     NX_SAME_TITLE("Pdc"),  NX_SAME_TITLE("Q1"),      NX_SAME_TITLE("D"),
    NX_SAME_TITLE("N"),     NX_SAME_TITLE("S"),    NX_SAME_TITLE("Pinst"),   NX_SAME_TITLE("KF"),
    NX_SAME_TITLE("PF"),    std::array<const char*, 3>{"cos phi", "DPF", "PF1"}, NX_SAME_TITLE("tan phi"),
    NX_SAME_TITLE(""),      NX_SAME_TITLE("Hz"),   NX_SAME_TITLE(""),        NX_SAME_TITLE("Pst"),
    NX_SAME_TITLE("FHL"),   NX_SAME_TITLE("u2"),   NX_SAME_TITLE("a2"),      NX_SAME_TITLE("u0"),
    NX_SAME_TITLE("a0"),    NX_SAME_TITLE(""),     NX_SAME_TITLE(""),        NX_SAME_TITLE("Plt"),
    NX_SAME_TITLE("FK"),
}};
#undef NX_SAME_TITLE

const std::array<NxConf::GlobalType, NxTrendHarmonicMeas::COUNT> NxTrendHarmonicMeas::to_i_identifiers = {NxConf::GT_U_h, NxConf::GT_V_h,
                                                                                                  NxConf::GT_A_h};
const std::array<const char*, NxTrendHarmonicMeas::COUNT> NxTrendHarmonicMeas::tpc_i_titles = {"U-h", "V-h", "A-h"};

const std::array<NxConf::GlobalType, NxTrendInterHarmonicMeas::COUNT> NxTrendInterHarmonicMeas::to_i_identifiers = {
    NxConf::GT_U_ih, NxConf::GT_V_ih, NxConf::GT_A_ih};
const std::array<const char*, NxTrendInterHarmonicMeas::COUNT> NxTrendInterHarmonicMeas::tpc_i_titles = {
    "U-ih", "V-ih", "A-ih"};

const std::array<int, 5> te_l_trendIconId = {0, 232, 233, 234, 235};

} // namespace NxCtx
