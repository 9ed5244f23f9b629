#include "controlpanel/fctmeas.h"

#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Common/nxlocator.h"
#include "Common/nxmodel.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"
#include "Configuration/Trend/nxtoolsmeasnottrend.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Energy/nxcontenergy.h"
#include "Context/Device/nxcontextdevice.h"
#include "controlpanel/fctcont.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/params.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>

#include <array>
#include <memory>

namespace NxControlPanel {

using namespace NxConf;

namespace {

using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// Descriptor-only numbers of the zero-crossing indexes, one past the named measures.
// How often an answer waiting for the latest frames looks whether the instrument stops.
constexpr auto MEAS_STORE_LOOK = std::chrono::milliseconds(20);
constexpr GlobalType GT_ZERO_CROSSING_V = GlobalType(287);
constexpr GlobalType GT_ZERO_CROSSING_A = GlobalType(288);
constexpr GlobalType GT_ZERO_CROSSING_U = GlobalType(289);

#define NX_MEAS_ROW(keyword, ...)                                                                                      \
    {                                                                                                                  \
        keyword, [] {                                                                                                  \
            static const GlobalType measures[] = {__VA_ARGS__, GT_NONE};                                               \
            return static_cast<const GlobalType*>(measures);                                                           \
        }()                                                                                                            \
    }

const NxMeasRow tc_c_measStandard[] = {
    NX_MEAS_ROW("ALL", GT_Acf, GT_Adc, GT_ApkMinus, GT_ApkmMIN, GT_ApkPlus, GT_Ad, GT_ApkpMAX, GT_Arms, GT_ArmsMin,
                GT_ArmsMax, GT_a2, GT_a0, GT_FHL, GT_FK, GT_Hz0_5c, GT_Hz, GT_KF, GT_A12_phi, GT_A23_phi, GT_A31_phi,
                GT_U12_phi, GT_U23_phi, GT_U31_phi, GT_V12_phi, GT_V23_phi, GT_V31_phi, GT_Plt, GT_Pst, GT_Pinst,
                GT_Ucf, GT_Ud, GT_Udc, GT_UMSV1, GT_UMSV2, GT_UpkMinus, GT_UpkmMIN, GT_UpkPlus, GT_UpkpMAX, GT_Urms,
                GT_UrmsMin, GT_UrmsMax, GT_u2, GT_u0, GT_Vcf, GT_Vd, GT_Vdc, GT_VMSV1, GT_VMSV2, GT_VpkMinus,
                GT_VpkmMIN, GT_VpkPlus, GT_VpkpMAX, GT_Vrms, GT_VrmsMin, GT_VrmsMax),
    NX_MEAS_ROW("ACF", GT_Acf),
    NX_MEAS_ROW("AD", GT_Ad),
    NX_MEAS_ROW("ADC", GT_Adc),
    NX_MEAS_ROW("APKM", GT_ApkMinus),
    NX_MEAS_ROW("APKMMIN", GT_ApkmMIN),
    NX_MEAS_ROW("APKP", GT_ApkPlus),
    NX_MEAS_ROW("APKPMAX", GT_ApkpMAX),
    NX_MEAS_ROW("ARMS", GT_Arms, GT_ArmsMin, GT_ArmsMax),
    NX_MEAS_ROW("AUNBN", GT_a2),
    NX_MEAS_ROW("AUNBZ", GT_a0),
    NX_MEAS_ROW("FHL", GT_FHL),
    NX_MEAS_ROW("FK", GT_FK),
    NX_MEAS_ROW("HZ", GT_Hz0_5c, GT_Hz),
    NX_MEAS_ROW("KF", GT_KF),
    NX_MEAS_ROW("PHIA", GT_A12_phi, GT_A23_phi, GT_A31_phi),
    NX_MEAS_ROW("PHIU", GT_U12_phi, GT_U23_phi, GT_U31_phi),
    NX_MEAS_ROW("PHIV", GT_V12_phi, GT_V23_phi, GT_V31_phi),
    NX_MEAS_ROW("PLT", GT_Plt),
    NX_MEAS_ROW("PST", GT_Pst),
    NX_MEAS_ROW("PSTI", GT_Pinst),
    NX_MEAS_ROW("UCF", GT_Ucf),
    NX_MEAS_ROW("UD", GT_Ud),
    NX_MEAS_ROW("UDC", GT_Udc),
    NX_MEAS_ROW("UMS1", GT_UMSV1),
    NX_MEAS_ROW("UMS2", GT_UMSV2),
    NX_MEAS_ROW("UPKM", GT_UpkMinus),
    NX_MEAS_ROW("UPKMMIN", GT_UpkmMIN),
    NX_MEAS_ROW("UPKP", GT_UpkPlus),
    NX_MEAS_ROW("UPKPMAX", GT_UpkpMAX),
    NX_MEAS_ROW("URMS", GT_Urms, GT_UrmsMin, GT_UrmsMax),
    NX_MEAS_ROW("UUNBN", GT_u2),
    NX_MEAS_ROW("UUNBZ", GT_u0),
    NX_MEAS_ROW("VCF", GT_Vcf),
    NX_MEAS_ROW("VD", GT_Vd),
    NX_MEAS_ROW("VDC", GT_Vdc),
    NX_MEAS_ROW("VMS1", GT_VMSV1),
    NX_MEAS_ROW("VMS2", GT_VMSV2),
    NX_MEAS_ROW("VPKM", GT_VpkMinus),
    NX_MEAS_ROW("VPKMMIN", GT_VpkmMIN),
    NX_MEAS_ROW("VPKP", GT_VpkPlus),
    NX_MEAS_ROW("VPKPMAX", GT_VpkpMAX),
    NX_MEAS_ROW("VRMS", GT_Vrms, GT_VrmsMin, GT_VrmsMax),
};

const NxMeasRow tc_c_measEnergy[] = {
    NX_MEAS_ROW("ALL", GT_DhConsumed, GT_DhGenerated, GT_NhConsumed, GT_NhGenerated, GT_PdchCapacitive,
                GT_PdchGenerated, GT_PhConsumed, GT_PhGenerated, GT_Q1hCapacitiveConsumed, GT_Q1hCapacitiveGenerated,
                GT_Q1hInductiveConsumed, GT_Q1hInductiveGenerated, GT_ShConsumed, GT_ShGenerated),
    NX_MEAS_ROW("DHC", GT_DhConsumed),
    NX_MEAS_ROW("DHG", GT_DhGenerated),
    NX_MEAS_ROW("NHC", GT_NhConsumed),
    NX_MEAS_ROW("NHG", GT_NhGenerated),
    NX_MEAS_ROW("PDCHC", GT_PdchCapacitive),
    NX_MEAS_ROW("PDCHG", GT_PdchGenerated),
    NX_MEAS_ROW("PHC", GT_PhConsumed),
    NX_MEAS_ROW("PHG", GT_PhGenerated),
    NX_MEAS_ROW("Q1HCC", GT_Q1hCapacitiveConsumed),
    NX_MEAS_ROW("Q1HCG", GT_Q1hCapacitiveGenerated),
    NX_MEAS_ROW("Q1HIC", GT_Q1hInductiveConsumed),
    NX_MEAS_ROW("Q1HIG", GT_Q1hInductiveGenerated),
    NX_MEAS_ROW("SHC", GT_ShConsumed),
    NX_MEAS_ROW("SHG", GT_ShGenerated),
};

const NxMeasRow tc_c_measHarm[] = {
    NX_MEAS_ROW("ALL", GT_A_h, GT_A_hFund, GT_A_hrms, GT_A_hang, GT_Athde, GT_Athdf, GT_Athdr, GT_UBIN, GT_VBIN,
                GT_UBINMAX, GT_VBINMAX, GT_U_h, GT_U_hFund, GT_U_hrms, GT_U_hang, GT_Uthdf, GT_Uthdr, GT_V_h,
                GT_V_hFund, GT_V_hrms, GT_V_hang, GT_Vthde, GT_Vthdf, GT_Vthdr),
    NX_MEAS_ROW("AH", GT_A_h, GT_A_hFund, GT_A_hrms),
    NX_MEAS_ROW("AHANG", GT_A_hang),
    NX_MEAS_ROW("ATHDE", GT_Athde),
    NX_MEAS_ROW("ATHDF", GT_Athdf),
    NX_MEAS_ROW("ATHDR", GT_Athdr),
    NX_MEAS_ROW("UBIN", GT_UBIN, GT_VBIN),
    NX_MEAS_ROW("UBINMAX", GT_UBINMAX, GT_VBINMAX),
    NX_MEAS_ROW("UH", GT_U_h, GT_U_hFund, GT_U_hrms),
    NX_MEAS_ROW("UHANG", GT_U_hang),
    NX_MEAS_ROW("UTHDF", GT_Uthdf),
    NX_MEAS_ROW("UTHDR", GT_Uthdr),
    NX_MEAS_ROW("VH", GT_V_h, GT_V_hFund, GT_V_hrms),
    NX_MEAS_ROW("VHANG", GT_V_hang),
    NX_MEAS_ROW("VTHDE", GT_Vthde),
    NX_MEAS_ROW("VTHDF", GT_Vthdf),
    NX_MEAS_ROW("VTHDR", GT_Vthdr),
};

const NxMeasRow tc_c_measInterHarm[] = {
    NX_MEAS_ROW("ALL", GT_A_ih, GT_A_hFund, GT_A_hrms, GT_U_ih, GT_U_hFund, GT_U_hrms, GT_V_ih, GT_V_hFund, GT_V_hrms),
    NX_MEAS_ROW("AIH", GT_A_ih, GT_A_hFund, GT_A_hrms),
    NX_MEAS_ROW("UIH", GT_U_ih, GT_U_hFund, GT_U_hrms),
    NX_MEAS_ROW("VIH", GT_V_ih, GT_V_hFund, GT_V_hrms),
};

const NxMeasRow tc_c_measPower[] = {
    NX_MEAS_ROW("ALL", GT_D, GT_Dh, GT_DI, GT_DV, GT_LUNB, GT_N, GT_P, GT_P1, GT_P1P, GT_Pdc, GT_PF, GT_PF1, GT_PF1P,
                GT_PFNF, GT_Ph, GT_VA1_phi, GT_VA2_phi, GT_VA3_phi, GT_Q1, GT_Q1P, GT_S, GT_S1, GT_S1P, GT_S1U, GT_Sh,
                GT_SNF, GT_tan_phi),
    NX_MEAS_ROW("D", GT_D),
    NX_MEAS_ROW("DH", GT_Dh),
    NX_MEAS_ROW("DI", GT_DI),
    NX_MEAS_ROW("DV", GT_DV),
    NX_MEAS_ROW("LUNB", GT_LUNB),
    NX_MEAS_ROW("N", GT_N),
    NX_MEAS_ROW("P", GT_P),
    NX_MEAS_ROW("P1", GT_P1),
    NX_MEAS_ROW("P1P", GT_P1P),
    NX_MEAS_ROW("PDC", GT_Pdc),
    NX_MEAS_ROW("PF", GT_PF),
    NX_MEAS_ROW("PF1", GT_PF1),
    NX_MEAS_ROW("PF1P", GT_PF1P),
    NX_MEAS_ROW("PFNF", GT_PFNF),
    NX_MEAS_ROW("PH", GT_Ph),
    NX_MEAS_ROW("PHIVA", GT_VA1_phi, GT_VA2_phi, GT_VA3_phi),
    NX_MEAS_ROW("Q1", GT_Q1),
    NX_MEAS_ROW("Q1P", GT_Q1P),
    NX_MEAS_ROW("S", GT_S),
    NX_MEAS_ROW("S1", GT_S1),
    NX_MEAS_ROW("S1P", GT_S1P),
    NX_MEAS_ROW("S1U", GT_S1U),
    NX_MEAS_ROW("SH", GT_Sh),
    NX_MEAS_ROW("SNF", GT_SNF),
    NX_MEAS_ROW("TAN", GT_tan_phi),
};

const NxMeasRow tc_c_measWaveform[] = {
    NX_MEAS_ROW("ALL", GT_ASamples, GT_ZERO_CROSSING_A, GT_USamples, GT_ZERO_CROSSING_U, GT_VSamples,
                GT_ZERO_CROSSING_V),
    NX_MEAS_ROW("ASAMPLES", GT_ASamples, GT_ASamplesMin, GT_ASamplesMax, GT_ZERO_CROSSING_A),
    NX_MEAS_ROW("USAMPLES", GT_USamples, GT_USamplesMin, GT_USamplesMax, GT_ZERO_CROSSING_U),
    NX_MEAS_ROW("VSAMPLES", GT_VSamples, GT_VSamplesMin, GT_VSamplesMax, GT_ZERO_CROSSING_V),
};

#undef NX_MEAS_ROW

template <size_t N> constexpr NxMeasTable measTable(const NxMeasRow (&rows)[N])
{
    return {rows, int(N)};
}

struct NxMeasPeriods {
    std::array<NxConf::Period, 8> periods;
    QStringList titles;
};

NxMeasPeriods const& measPeriods()
{
    static const NxMeasPeriods s_periods = {{PERIOD_HALF_CYCLE, PERIOD_10_12C, PERIOD_150_180C, PERIOD_200MS, PERIOD_3S,
                                             PERIOD_10S, PERIOD_10MIN, PERIOD_2H},
                                            {QStringLiteral("0.5c"), QStringLiteral("10/12c"),
                                             QStringLiteral("150/180c"), QStringLiteral("200ms"), QStringLiteral("3s"),
                                             QStringLiteral("10s"), QStringLiteral("10min"), QStringLiteral("2h")}};
    return s_periods;
}

// The measure named by a text, as NxGlobalType::fromText finds it (case-insensitive, the
// first of equal names), from a table built once instead of a scan of every name per leaf.
GlobalType measOfText(QString const& text)
{
    static const QHash<QString, GlobalType> s_names = [] {
        QHash<QString, GlobalType> names;
        for (int v = 0; v < GT_COUNT; ++v) {
            const QString key = NxGlobalType(GlobalType(v)).toText().toCaseFolded();
            if (!names.contains(key))
                names.insert(key, GlobalType(v));
        }
        return names;
    }();
    return s_names.value(text.toCaseFolded(), GT_NONE);
}

// The channel of a channel text, in the order of the channel numbers; L1 when none matches.
NxConf::Channel measChannel(QString const& text)
{
    static const char* const channels[] = {"L1", "L2", "L3", "N", "S", ""};
    for (int i = 0; i < 6; ++i)
        if (text == QLatin1String(channels[i]))
            return NxConf::Channel(i + 1);
    return CHANNEL_L1;
}

bool measIsUnbalance(QString const& key)
{
    return key == QLatin1String("u0") || key == QLatin1String("u2") || key == QLatin1String("a0") ||
           key == QLatin1String("a2");
}

// The measure an "Offset" leaf describes, from the keys leading to it.
void measOfLeaf(QStringList const& path, QHash<QString, GlobalType> const& names, GlobalType* measure,
                NxConf::Channel* channel)
{
    QString measureText;
    QString channelText;
    QString parent;
    const int last = path.size() - 1;
    if (last >= 0 && o_g_channelKeys.contains(path.at(last))) {
        channelText = path.at(last);
        measureText = last >= 1 ? path.at(last - 1) : QString();
        parent = last >= 2 ? path.at(last - 2) : QString();
    } else if (last >= 0) {
        measureText = path.at(last);
        parent = last >= 1 ? path.at(last - 1) : QString();
    }
    if (o_g_genericKeys1.contains(measureText)) {
        if (parent == QLatin1String("u0") || parent == QLatin1String("u2"))
            measureText.prepend(QLatin1Char('U'));
        else if (parent == QLatin1String("a0") || parent == QLatin1String("a2"))
            measureText.prepend(QLatin1Char('A'));
    } else if (o_g_genericKeys2.contains(measureText) && measIsUnbalance(parent)) {
        measureText = parent;
    }
    // A descriptor named otherwise than its measure is found by the number it was built from.
    const auto named = names.constFind(measureText);
    *measure = named != names.constEnd() ? named.value() : measOfText(measureText);
    *channel = measChannel(channelText);
}

// Where a measure of a channel lies for each period; the table search is made once per
// measure, channel and setting, the answers after it only read the copy.
struct NxMeasPlaces {
    std::array<NxAcquisition::NxSnapshotFrame, 8> frames;
    std::array<uint32_t, 8> offsets;
};

NxMeasPlaces measPlaces(GlobalType measure, NxConf::Channel channel, NxMeas::NxMeasLookup const& lookup)
{
    static QHash<quint64, NxMeasPlaces> s_places;
    static QMutex s_mutex;
    const quint64 key = quint64(unsigned(measure)) | quint64(unsigned(channel) & 0xFF) << 16 |
                        quint64(unsigned(lookup.frequency.value()) & 0xFF) << 24 |
                        quint64(unsigned(lookup.reference.value()) & 0xFF) << 32 |
                        quint64(unsigned(lookup.system.value()) & 0xFF) << 40;
    QMutexLocker locker(&s_mutex);
    auto found = s_places.constFind(key);
    if (found != s_places.constEnd())
        return found.value();
    NxMeasPlaces places;
    NxMeasPeriods const& periods = measPeriods();
    for (size_t p = 0; p < periods.periods.size(); ++p) {
        places.frames[p] = NxAcquisition::NxSnapshotFrame(9);
        places.offsets[p] = 0;
        NxTools::NxTrend::MeasToFrameOffset(measure, channel, periods.periods[p], lookup.frequency, 0, lookup.reference,
                                            lookup.system, &places.frames[p], &places.offsets[p],
                                            NxConf::HARMONIC_RAPPORT_RAW, nullptr, nullptr, nullptr);
    }
    s_places.insert(key, places);
    return places;
}

QJsonObject measValues(GlobalType measure, NxConf::Channel channel, NxMeas::NxMeasLookup const& lookup)
{
    QJsonObject values;
    if (measure == GT_NONE || lookup.snapshot == nullptr)
        return values;
    NxMeasPeriods const& periods = measPeriods();
    const NxMeasPlaces places = measPlaces(measure, channel, lookup);
    for (size_t p = 0; p < periods.periods.size(); ++p) {
        const QVariant value =
            lookup.snapshot->getFrameData(places.frames[p], measure, places.offsets[p], lookup.reduced);
        if (!value.isNull() && value.isValid())
            values.insert(periods.titles.at(int(p)), QJsonValue::fromVariant(value));
    }
    return values;
}

// The frame kinds the leaves of a descriptor tree read their values from (one bit a kind).
void measCollectKinds(QJsonObject const& descriptors, QStringList& path, NxMeas::NxMeasLookup const& lookup,
                      quint32& kinds)
{
    for (auto it = descriptors.constBegin(); it != descriptors.constEnd(); ++it) {
        if (it.value().isObject()) {
            path.append(it.key());
            measCollectKinds(it.value().toObject(), path, lookup, kinds);
            path.removeLast();
        } else if (it.key().compare(QLatin1String("offset"), Qt::CaseInsensitive) == 0) {
            GlobalType measure = GT_NONE;
            NxConf::Channel channel = CHANNEL_L1;
            measOfLeaf(path, lookup.names, &measure, &channel);
            if (measure == GT_NONE)
                continue;
            for (NxAcquisition::NxSnapshotFrame frame : measPlaces(measure, channel, lookup).frames)
                if (unsigned(frame) < unsigned(NxAcquisition::SNAPSHOT_COUNT))
                    kinds |= 1u << unsigned(frame);
        }
    }
}

struct NxMeasArgs {
    int count = 0;
    int first = 0;
    int last = 0;
};

// What a group's descriptors depend on besides the measure.
struct NxMeasSetting {
    bool small = false; // the smallest model
    NxConf::NominalFreq frequency = NOMINAL_FREQ_50HZ;
};

using NxMeasArgsOf = NxMeasArgs (*)(GlobalType measure, NxMeasSetting const& setting);

NxMeasArgs measNoArgs(GlobalType, NxMeasSetting const&)
{
    return {};
}

NxMeasArgs measHarmArgs(GlobalType measure, NxMeasSetting const& setting)
{
    if (measure == GT_A_h || measure == GT_U_h || measure == GT_V_h) {
        const int count = setting.small ? 64 : 128;
        return {count, 0, count - 1};
    }
    if (measure == GT_A_hang || measure == GT_U_hang || measure == GT_V_hang)
        return {62, 2, 63};
    return {};
}

NxMeasArgs measInterArgs(GlobalType measure, NxMeasSetting const& setting)
{
    if (measure == GT_A_ih || measure == GT_U_ih || measure == GT_V_ih) {
        const int count = setting.small ? 63 : 127;
        return {count, 0, count - 1};
    }
    return {};
}

NxMeasArgs measWaveArgs(GlobalType, NxMeasSetting const& setting)
{
    NxMeasArgs args;
    args.count = setting.frequency == NOMINAL_FREQ_50HZ ? 5120 : 6144;
    return args;
}

// Adds the measure's descriptor; a descriptor named otherwise than the measure is noted.
void measDescribe(GlobalType measure, NxMeasArgs const& args, QJsonObject& descriptors,
                  QHash<QString, GlobalType>& names)
{
    const QStringList before = descriptors.keys();
    NxTools::NxTrend::NxToolsMeasNotTrend::GetInstance()->toJsonObject(measure, descriptors, 0, args.count, args.first,
                                                                       args.last, 0, 0);
    if (measure >= GT_COUNT)
        return; // zero crossings: read under their descriptor names
    for (QString const& key : descriptors.keys()) {
        if (before.contains(key))
            continue;
        if (measOfText(key) != measure)
            names.insert(key, measure);
    }
}

enum NxMeasKind { MEAS_PLAIN, MEAS_ENERGY };

// The descriptors of one keyword, built once per setting: they depend on nothing else.
struct NxMeasDescriptors {
    QJsonObject descriptors;
    QHash<QString, GlobalType> names;
};

NxMeasDescriptors measDescriptors(NxMeasRow const* row, NxMeasArgsOf argsOf, NxMeasKind kind,
                                  NxMeasSetting const& setting)
{
    static QHash<QPair<quintptr, int>, NxMeasDescriptors> s_built;
    static QMutex s_mutex;
    const QPair<quintptr, int> key(quintptr(row), int(setting.small) | int(setting.frequency) << 1);
    QMutexLocker locker(&s_mutex);
    auto found = s_built.constFind(key);
    if (found != s_built.constEnd())
        return found.value();
    NxMeasDescriptors built;
    for (const GlobalType* m = row->measures; *m != GT_NONE; ++m)
        measDescribe(*m, argsOf(*m, setting), built.descriptors, built.names);
    if (kind == MEAS_ENERGY) {
        measDescribe(GT_UtcStart, {}, built.descriptors, built.names);
        measDescribe(GT_UtcEnd, {}, built.descriptors, built.names);
    }
    s_built.insert(key, built);
    return built;
}

// The frame kinds an answer reads, found once per keyword and setting: only those are copied.
quint32 measKinds(NxMeasRow const* row, NxMeasDescriptors const& described, NxMeas::NxMeasLookup const& lookup)
{
    static QHash<QPair<quintptr, quint32>, quint32> s_kinds;
    static QMutex s_mutex;
    const quint32 setting = quint32(lookup.reduced) | quint32(unsigned(lookup.frequency.value()) & 0xFF) << 1 |
                            quint32(unsigned(lookup.reference.value()) & 0xFF) << 9 |
                            quint32(unsigned(lookup.system.value()) & 0xFF) << 17;
    const QPair<quintptr, quint32> key(quintptr(row), setting);
    {
        QMutexLocker locker(&s_mutex);
        auto found = s_kinds.constFind(key);
        if (found != s_kinds.constEnd())
            return found.value();
    }
    quint32 kinds = 0;
    QStringList path;
    measCollectKinds(described.descriptors, path, lookup, kinds);
    QMutexLocker locker(&s_mutex);
    s_kinds.insert(key, kinds);
    return kinds;
}

int measRun(NxMeasTable const& table, NxMeasArgsOf argsOf, NxMeasKind kind, indic* ind, char* mass,
            NxTcpSendMessage* sender)
{
    // The keyword is matched against the table only; without one nothing is answered.
    const char* text = ind->paramCount >= 1 ? paramAt(mass, 0).value.text : nullptr;
    if (text == nullptr)
        return ERR_ILLEGAL_PARAMETER_VALUE;
    const QString keyword = QString::fromLatin1(text);
    const bool compact = ind->paramCount != 1 && paramAt(mass, 1).value.flag != 0;

    const NxMeasRow* row = nullptr;
    for (int i = 0; i < table.count && row == nullptr; ++i)
        if (keyword.compare(QLatin1String(table.rows[i].keyword), Qt::CaseInsensitive) == 0)
            row = &table.rows[i];
    if (row == nullptr)
        return ERR_ILLEGAL_PARAMETER_VALUE;

    NxMeas::NxMeasLookup lookup;
    lookup.reduced = NxCtx::NxContextDevice::GetModel() == NxCtx::MODEL_SMALL;
    NxConf::NxEnergyUnit energyUnit;
    {
        // The settings the locations depend on, read once for the whole answer.
        auto configuration = Live::get();
        lookup.frequency = configuration->nominal(false)->nominalFreq();
        lookup.reference = configuration->harmonic(false)->harmRatiosRef();
        lookup.system = configuration->hookUp(false)->distributionSystem();
        energyUnit = configuration->energy(false)->energyUnit();
    }
    NxMeasDescriptors const described =
        measDescriptors(row, argsOf, kind, NxMeasSetting{lookup.reduced, lookup.frequency.value()});
    lookup.names = described.names;

    // The latest frames are copied under the snapshot lock and read after it: every value of
    // the answer comes from one set of frames, and the measurement thread, which only
    // try-locks the store, skips it for the time of the copy rather than of the whole answer.
    // The interpreter thread is the only user of the copy.
    static const std::unique_ptr<NxAcquisition::NxSnapshotData> s_frames =
        std::make_unique<NxAcquisition::NxSnapshotData>();
    // Kept for the copy: the acquisition may end meanwhile (the instrument powers off).
    const std::shared_ptr<NxAcquisition::NxSnapshotData> snapshot = NxAcquisition::snapshotData();
    if (snapshot != nullptr) {
        // Only the kinds this answer reads: the others of the copy are never looked at.
        const quint32 kinds = measKinds(row, described, lookup);
        // A screenshot holds the store while it saves: the instrument's stop does not wait for it.
        while (!snapshot->lockWithin(MEAS_STORE_LOOK))
            if (charactersClosed())
                return ERR_EXECUTION;
        for (int kind = 0; kind < NxAcquisition::SNAPSHOT_COUNT; ++kind) {
            if ((kinds >> unsigned(kind) & 1u) == 0)
                continue;
            unsigned size = 0;
            s_frames->setFrameData(NxAcquisition::NxSnapshotFrame(kind),
                                   snapshot->copyData(NxAcquisition::NxSnapshotFrame(kind), &size));
        }
        snapshot->access(NxAcquisition::ACCESS_UNLOCK);
        s_frames->updateCyclesNb();
        lookup.snapshot = s_frames.get();
    }
    QStringList path;
    QJsonObject answer = NxMeas::fillJsonWithMeasValue(described.descriptors, path, lookup);
    if (kind == MEAS_ENERGY || table.rows == to_l_measToTypeStandard.rows)
        NxMeas::measFinalProcess(answer);
    if (kind == MEAS_ENERGY)
        NxMeas::measEnergyUnits(answer, energyUnit);

    const QByteArray bytes = QJsonDocument(answer).toJson(compact ? QJsonDocument::Compact : QJsonDocument::Indented);
    NxCont::answerBlock(sender, bytes);
    return ERR_NONE;
}

// A time stamp's "Value" keeps only its 3-second text, under the new key.
void measStamp(QJsonObject& answer, QString const& from, QString const& to)
{
    if (!answer.contains(from))
        return;
    QJsonObject stamp = answer.value(from).toObject();
    if (stamp.contains(QStringLiteral("Value"))) {
        const QJsonValue threeSeconds = stamp.value(QStringLiteral("Value")).toObject().value(QStringLiteral("3s"));
        if (threeSeconds.isUndefined() || threeSeconds.isNull())
            stamp.remove(QStringLiteral("Value"));
        else
            stamp.insert(QStringLiteral("Value"), threeSeconds);
    }
    answer.remove(from);
    answer.insert(to, stamp);
}

} // namespace

const NxMeasTable to_l_measToTypeStandard = measTable(tc_c_measStandard);
const NxMeasTable to_l_measToTypeEnergy = measTable(tc_c_measEnergy);
const NxMeasTable to_l_measToTypeHarm = measTable(tc_c_measHarm);
const NxMeasTable to_l_measToTypeInterHarm = measTable(tc_c_measInterHarm);
const NxMeasTable to_l_measToTypePower = measTable(tc_c_measPower);
const NxMeasTable to_l_measToTypewaveform = measTable(tc_c_measWaveform);

const QStringList o_g_channelKeys = {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"),
                                     QStringLiteral("S"), QStringLiteral("N")};
const QStringList o_g_genericKeys1 = {QStringLiteral("Seqn"), QStringLiteral("Seqp"), QStringLiteral("Seqz")};
const QStringList o_g_genericKeys2 = {QStringLiteral("Unbn"), QStringLiteral("Unbz")};

namespace NxMeas {

QJsonObject fillJsonWithMeasValue(QJsonObject const& descriptors, QStringList& path, NxMeasLookup const& lookup)
{
    QJsonObject out;
    for (auto it = descriptors.constBegin(); it != descriptors.constEnd(); ++it) {
        const QString key = it.key();
        if (it.value().isObject()) {
            path.append(key);
            out.insert(key, fillJsonWithMeasValue(it.value().toObject(), path, lookup));
            path.removeLast();
        } else if (key.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) {
            continue;
        } else if (key.compare(QLatin1String("offset"), Qt::CaseInsensitive) != 0) {
            out.insert(key, it.value());
        } else {
            GlobalType measure = GT_NONE;
            NxConf::Channel channel = CHANNEL_L1;
            measOfLeaf(path, lookup.names, &measure, &channel);
            const QJsonObject values = measValues(measure, channel, lookup);
            if (!values.isEmpty())
                out.insert(QStringLiteral("Value"), values);
        }
    }
    return out;
}

void measFinalProcess(QJsonObject& answer)
{
    measStamp(answer, QStringLiteral("UtcStart"), QStringLiteral("Start"));
    measStamp(answer, QStringLiteral("UtcEnd"), QStringLiteral("Stop"));
    const QString half = QStringLiteral("Hz0.5c"), hz = QStringLiteral("Hz"), value = QStringLiteral("Value");
    if (answer.contains(half) && answer.contains(hz)) {
        QJsonObject frequency = answer.value(hz).toObject();
        QJsonObject values = frequency.value(value).toObject();
        const QJsonValue halfCycle =
            answer.value(half).toObject().value(value).toObject().value(QStringLiteral("0.5c"));
        values.insert(QStringLiteral("0.5c"), halfCycle.isUndefined() ? QJsonValue(QJsonValue::Null) : halfCycle);
        frequency.insert(value, values);
        answer.remove(half);
        answer.insert(hz, frequency);
    }
}

void measEnergyUnits(QJsonObject& answer, NxConf::NxEnergyUnit unit)
{
    const float ratio = NxConf::NxConfEnergy::unitToRatio(unit);
    const QString unitKey = QStringLiteral("Unit"), value = QStringLiteral("Value");
    for (QString const& key : answer.keys()) {
        NxContainer::EnergyType type = NxContainer::PhConsumed;
        if (!NxContainer::NxContEnergy::meterOfStem(key, &type))
            continue;
        const QString text = NxContainer::NxContEnergy::meterUnit(type, unit);
        QJsonObject meter = answer.value(key).toObject();
        for (QString const& channel : meter.keys()) {
            QJsonObject leaf = meter.value(channel).toObject();
            if (!leaf.contains(unitKey))
                continue;
            leaf.insert(unitKey, text);
            // As the energy screen does: the watt-hour count times the unit's factor, in floats.
            if (leaf.value(value).isObject() && ratio != 1.0f) {
                QJsonObject values = leaf.value(value).toObject();
                for (auto it = values.begin(); it != values.end(); ++it)
                    if (it.value().isDouble())
                        it.value() = double(float(it.value().toDouble()) * ratio);
                leaf.insert(value, values);
            }
            meter.insert(channel, leaf);
        }
        answer.insert(key, meter);
    }
}

} // namespace NxMeas

int Meas(indic* i, char* m, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return measRun(to_l_measToTypeStandard, measNoArgs, MEAS_PLAIN, i, m, s);
}
int MeasEnergy(indic* i, char* m, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return measRun(to_l_measToTypeEnergy, measNoArgs, MEAS_ENERGY, i, m, s);
}
int MeasHarm(indic* i, char* m, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return measRun(to_l_measToTypeHarm, measHarmArgs, MEAS_PLAIN, i, m, s);
}
int MeasInter(indic* i, char* m, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return measRun(to_l_measToTypeInterHarm, measInterArgs, MEAS_PLAIN, i, m, s);
}
int MeasPower(indic* i, char* m, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return measRun(to_l_measToTypePower, measNoArgs, MEAS_PLAIN, i, m, s);
}
int MeasWave(indic* i, char* m, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return measRun(to_l_measToTypewaveform, measWaveArgs, MEAS_PLAIN, i, m, s);
}

} // namespace NxControlPanel
