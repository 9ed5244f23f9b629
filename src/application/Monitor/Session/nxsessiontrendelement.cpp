#include "Monitor/Session/nxsessiontrendelement.h"

#include "Monitor/Profile/nxtrendsetup.h"
#include "Monitor/Profile/nxtrendsetupharmonicconfigurationelement.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmeasattributes.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"
#include "tools/JsonBinary/nxreadjsonbinary.h"


#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include <unistd.h>

namespace NxMonit {

namespace {

template <typename T> void trendElementLog(const char* format, T const& value)
{
    NxLogger::instance()->info(QStringLiteral("NxSessionTrendElement"), format, value);
}

void trendElementLog(const char* text)
{
    NxLogger::instance()->info(QStringLiteral("NxSessionTrendElement"), "{}", text);
}

template <typename T, typename U> void trendElementLog2(const char* format, T const& a, U const& b)
{
    NxLogger::instance()->info(QStringLiteral("NxSessionTrendElement"), "{}", fmt::format(fmt::runtime(format), a, b));
}

constexpr quint64 tc_c_trendNoOffset = ~quint64(0);

// Index of a THD-N quantity among the flags: 131, 132, 130, 133, 134.
int trendTHDNIndex(MeasurementType m)
{
    switch (int(m)) {
    case 131:
        return 0;
    case 132:
        return 1;
    case 130:
        return 2;
    case 133:
        return 3;
    case 134:
        return 4;
    default:
        return -1;
    }
}

bool trendIsNAValue(double v)
{
    return std::isnan(v) || v == F_NA_VALUE;
}

} // namespace

NxSessionTrendElement::NxSessionTrendElement(QObject* parent)
    : NxSessionElement(parent), m_tables(std::make_unique<OffsetTables>())
{
    std::fill_n(&m_tables->offsets[0][0][0][0], sizeof m_tables->offsets / sizeof(qint64), qint64(-1));
    std::fill_n(&m_tables->harmonic[0][0][0][0][0], sizeof m_tables->harmonic / sizeof(qint64), qint64(-1));
    std::fill_n(m_numBytesPerDatapoint, tc_c_levels, quint64(1));
    for (NxTrendSetupConfigurationElement& c : m_setupConfig)
        c.Init();
    NxLogger::instance()->appendLog(QStringLiteral("NxSessionTrendElement"));
}

NxSessionTrendElement::~NxSessionTrendElement()
{
    for (unsigned level = 0; level < tc_c_levels; ++level)
        closeDataFiles(TrendAggFileType(level));
}

void NxSessionTrendElement::closeDataFiles(TrendAggFileType level)
{
    for (QFile* f : m_dataFiles[level]) {
        f->close();
        delete f;
    }
    m_dataFiles[level].clear();
}

DataType NxSessionTrendElement::GetDataType() const
{
    return DataTypeTrend;
}

NxTimeAndOffset NxSessionTrendElement::GetStartTime() const
{
    return m_schedule.GetStart();
}

NxTimeAndOffset NxSessionTrendElement::GetEndTime() const
{
    return m_schedule.GetActualEnd();
}

QString NxSessionTrendElement::GetSearchName() const
{
    return m_schedule.GetName();
}

// Loading

bool NxSessionTrendElement::LoadFromDir(QString const& dir)
{
    if (!NxSessionElement::LoadFromDir(dir))
        return false;
    if (!LoadSubDirs(dir))
        return false;
    std::fill_n(m_hasTHDN, 5, false);
    UpdateRecordingProfilesAndDerivedDataFromTrend();
    AfterLoadFromDir();
    return true;
}

void NxSessionTrendElement::LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                                       QJsonObject const& stop)
{
    m_schedule.Init();
    m_schedule.SetName(displayName);
    if (hasStart) {
        m_schedule.LoadFromJSON(start, 0);
        if (hasStop)
            m_schedule.LoadFromJSON_OnlyStopConditions(stop);
    } else if (hasStop) {
        m_schedule.LoadFromJSON(stop, 0);
    }
}

bool NxSessionTrendElement::LoadASubDirectory(QString const& levelDir)
{
    QString name = levelDir;
    RemoveTrailingBackslash(name);
    RemovePathFromFileName(name);
    TrendAggFileType level = TaftNone;
    if (name == QLatin1String("0s2")) {
        level = Taft200ms;
    } else {
        const QPair<int, QString> split = GetStartingNumberOfString(name);
        qint64 seconds = split.first;
        if (!split.second.isEmpty()) {
            if (split.second.at(0) == QLatin1Char('m'))
                seconds *= 60;
            else if (split.second.at(0) == QLatin1Char('h'))
                seconds *= 3600;
        }
        for (unsigned l = Taft3s; l <= Taft2h; ++l)
            if (SECONDS_PER_TREND_AGG[l] == seconds) {
                level = TrendAggFileType(l);
                break;
            }
        if (level == TaftNone) {
            if (seconds != m_schedule.GetIntegrationPeriod_0For200ms())
                return false;
            level = TaftIntegrationPeriod;
        }
    }
    m_setupConfig[level].Init();
    QJsonObject descriptor;
    if (!NxJsonReader::ReadJSONFromSearchString(levelDir + QStringLiteral("*%1").arg(QStringLiteral(".trdd")),
                                                descriptor))
        return false;
    // A second folder of the same level replaces the first one's: none of the first
    // descriptor's positions may point into the second one's datapoints.
    m_levelLoaded[level] = false;
    std::fill_n(&m_tables->offsets[level][0][0][0], sizeof m_tables->offsets[level] / sizeof(qint64), qint64(-1));
    std::fill_n(&m_tables->harmonic[level][0][0][0][0], sizeof m_tables->harmonic[level] / sizeof(qint64), qint64(-1));
    DecodeTRDDMap(descriptor, level);
    if (!GetInitialDataFromTRDFiles(levelDir, level))
        return false;
    if (!m_schedule.GetStart().GetIsValidYear())
        m_schedule.SetStart(m_firstTime[level]);
    m_levelLoaded[level] = true;
    if (!m_schedule.GetActualEnd().GetIsValidYear())
        m_schedule.SetActualEnd(GetTimeFieldForDatapoint(level, unsigned(m_numDatapoints[level])));
    return true;
}

void NxSessionTrendElement::DecodeTRDDMap(QJsonObject const& descriptor, TrendAggFileType level)
{
    m_headerSize[level] = 8;
    m_footerSize[level] = 16;
    const QJsonValue payload = descriptor.value(QLatin1String("Payload"));
    if (payload.isObject() && payload.toObject().value(QLatin1String("Struct")).isObject()) {
        const QJsonObject fields = payload.toObject().value(QLatin1String("Struct")).toObject();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const MeasurementType m = GetTRDDMeasTypeFromJSONString(it.key());
            setTypeMonitored(m);
            if (m <= 80 && it.value().isObject()) {
                const QJsonObject object = it.value().toObject();
                const unsigned group = GetMeasTypeByMeas(m);
                switch (group) {
                case 0:
                    DecodeTRDD_Chans(m, object, level, AmmAverage);
                    break;
                case 1:
                    DecodeTRDD_HarmonicAnglesHARMS(m, object, level, false);
                    break;
                case 2:
                    DecodeTRDD_HarmonicAnglesHARMS(m, object, level, true);
                    break;
                case 3:
                    DecodeTRDD_AverageMinMax(m, object, level);
                    break;
                case 4:
                    DecodeTRDD_1Measure(m, object, level);
                    break;
                case 5:
                    DecodeTRDD_U2(m, object, level);
                    break;
                case 6:
                    DecodeTRDD_UTCGroup(m, object, level);
                    break;
                case 7:
                    DecodeTRDD_Disturbance(m, object, level);
                    break;
                case 8:
                    DecodeTRDD_PowerChans(m, object, level);
                    break;
                case 9:
                    break;
                default:
                    trendElementLog("invalid meastype {}", group);
                    break;
                }
            } else {
                trendElementLog("invalid struct for meas {}", unsigned(m));
            }
        }
    }
    const QJsonValue footer = descriptor.value(QLatin1String("Footer"));
    if (footer.isObject() && footer.toObject().value(QLatin1String("Size")).isDouble())
        m_footerSize[level] = quint64(std::max(0, footer.toObject().value(QLatin1String("Size")).toInt()));
    const QJsonValue header = descriptor.value(QLatin1String("Header"));
    if (header.isObject()) {
        const QJsonObject h = header.toObject();
        if (h.value(QLatin1String("Size")).isDouble())
            m_headerSize[level] = quint64(std::max(0, h.value(QLatin1String("Size")).toInt()));
        if (h.contains(QLatin1String("Struct"))) {
            const QJsonObject s = h.value(QLatin1String("Struct")).toObject();
            const auto position = [&s](const char* key) {
                return quint64(qint64(s.value(QLatin1String(key)).toObject().value(QLatin1String("Offset")).toInt()));
            };
            m_payloadOffsetFieldPos[level] = position("PayloadOffset");
            m_payloadSizeFieldPos[level] = position("PayloadSize");
        }
    }
    m_payloadOffset[level] = 0;
}

void NxSessionTrendElement::DecodeTRDD_1Measure(MeasurementType m, QJsonObject const& object, TrendAggFileType level)
{
    if (m >= tc_c_meas || !object.contains(QLatin1String("Offset")))
        return;
    m_tables->offsets[level][m][ChanNeutral][AmmAverage] = object.value(QLatin1String("Offset")).toInt();
    if (m <= 80)
        m_setupConfig[level].m_measIncluded[m] = true;
}

void NxSessionTrendElement::DecodeTRDD_Chans(MeasurementType m, QJsonObject const& object, TrendAggFileType level,
                                             AvgMinMaxType amm)
{
    if (unsigned(amm) >= tc_c_amms || level >= tc_c_levels) {
        trendElementLog2("invalid taft {} or amm {}", unsigned(level), int(amm));
        return;
    }
    const unsigned row = std::min<unsigned>(m, tc_c_meas - 1);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const ChanIndexType c = GetTRDDChanIndexTypeFromJSONString(it.key());
        if (!it.value().isObject()) {
            trendElementLog("invalid channel index type for meas {}", unsigned(m));
            continue;
        }
        const QJsonObject channel = it.value().toObject();
        if (!channel.contains(QLatin1String("Offset")))
            continue;
        m_tables->offsets[level][row][c][amm] = channel.value(QLatin1String("Offset")).toInt();
        if (m <= 80)
            m_setupConfig[level].m_measIncluded[m] = true;
    }
}

void NxSessionTrendElement::DecodeTRDD_AverageMinMax(MeasurementType m, QJsonObject const& object,
                                                     TrendAggFileType level)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const AvgMinMaxType amm = GetTRDD_AMM_TypeFromJSONString(it.key());
        if (amm == AmmNone)
            continue;
        DecodeTRDD_Chans(m, it.value().toObject(), level, amm);
    }
}

void NxSessionTrendElement::DecodeTRDD_PowerChans(MeasurementType m, QJsonObject const& object, TrendAggFileType level)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QPair<int, MeasurementType> sub = GetTRDD_PowerSubFieldTypeFromJSONString(m, it.key());
        if (sub.first == AmmNone)
            continue;
        DecodeTRDD_Chans(sub.second, it.value().toObject(), level, AvgMinMaxType(sub.first));
    }
}

void NxSessionTrendElement::DecodeTRDD_U2(MeasurementType m, QJsonObject const& object, TrendAggFileType level)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const MeasurementType s = GetMeasTypeFromUnbJSONString(m, it.key());
        if (s == MeasNone)
            continue;
        if (m <= 80)
            m_setupConfig[level].m_measIncluded[m] = true;
        DecodeTRDD_1Measure(s, it.value().toObject(), level);
    }
}

void NxSessionTrendElement::DecodeTRDD_UTCGroup(MeasurementType m, QJsonObject const& object, TrendAggFileType level)
{
    if (m != MeasTimeStamp) {
        trendElementLog("invalid meas to decode TRDD's UTC {}", unsigned(m));
        return;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const MeasurementType s = GetMeasTypeFromUTCJSONString(MeasTimeStamp, it.key());
        if (s == MeasNone)
            continue;
        m_setupConfig[level].m_measIncluded[MeasTimeStamp] = true;
        DecodeTRDD_1Measure(s, it.value().toObject(), level);
    }
}

void NxSessionTrendElement::DecodeTRDD_Disturbance(MeasurementType m, QJsonObject const& object, TrendAggFileType level)
{
    constexpr MeasurementType flagV = MeasurementType(78);
    constexpr MeasurementType flagU = MeasurementType(99);
    constexpr MeasurementType flagA = MeasurementType(100);
    if (m != flagV) {
        trendElementLog("invalid meas to decode TRDD's disturbance {}", unsigned(m));
        return;
    }
    DecodeTRDD_1Measure(flagV, object, level);
    if (!m_setupConfig[level].GetIsMeasIncluded(flagV, false) ||
        m_tables->offsets[level][flagV][ChanNeutral][AmmAverage] < 0)
        return;
    // Eleven words in the order V1, A1, U1, V2, A2, U2, V3, A3, U3, VN, AN.
    const qint64 v = m_tables->offsets[level][flagV][ChanNeutral][AmmAverage];
    for (unsigned c = 0; c < 3; ++c) {
        m_tables->offsets[level][flagV][c][AmmAverage] = v + 12 * c;
        m_tables->offsets[level][flagA][c][AmmAverage] = v + 12 * c + 4;
        m_tables->offsets[level][flagU][c][AmmAverage] = v + 12 * c + 8;
    }
    m_tables->offsets[level][flagV][ChanNeutral][AmmAverage] = v + 36;
    m_tables->offsets[level][flagA][ChanNeutral][AmmAverage] = v + 40;
}

void NxSessionTrendElement::DecodeTRDD_HarmonicAnglesHARMS(MeasurementType m, QJsonObject const& object,
                                                           TrendAggFileType level, bool interharmonic)
{
    if (!IsStoredHarmonicType(m)) {
        trendElementLog("invalid stored harmonic type for meas {}", unsigned(m));
        return;
    }
    const int t = GetIndexFromFirstStoredHarmonic(m);
    const bool isInter = IsMeasInterharmonic(m);
    const int maxRank = interharmonic ? 126 : 127;
    qint64 g = 0;
    int first = 0;
    int last = maxRank;
    bool odd = false;
    bool skipRank1 = false;
    for (auto k = object.begin(); k != object.end(); ++k) {
        bool fund = false;
        const HarmonicSubType hst = GetHSTFromJSONString(k.key(), fund);
        const QJsonObject channels = k.value().toObject();
        for (auto ch = channels.begin(); ch != channels.end(); ++ch) {
            const ChanIndexType c = GetTRDDChanIndexTypeFromJSONString(ch.key());
            const QJsonObject entry = ch.value().toObject();
            for (auto e = entry.begin(); e != entry.end(); ++e) {
                if (!e.value().isDouble())
                    continue;
                const int value = e.value().toInt();
                if (e.key() == QLatin1String("Offset"))
                    g = value;
                else if (e.key() == QLatin1String("FirstHarm"))
                    first = std::clamp(value, 0, maxRank);
                else if (e.key() == QLatin1String("LastHarm"))
                    last = std::clamp(value, 0, maxRank);
                else if (e.key() == QLatin1String("Odd") && value != 0)
                    odd = true;
            }
            qint64(*h)[tc_c_hsts] = m_tables->harmonic[level][t][c];
            if (!fund && hst == HarmonicRms) {
                h[0][HarmonicRms] = g;
                h[1][HarmonicRms] = g;
            } else if (!fund) {
                qint64 k4 = 0;
                for (int r = first; r <= last; ++r) {
                    if ((odd && r % 2 == 0) || (skipRank1 && r == 1))
                        continue;
                    h[r][hst] = g + 4 * k4++;
                }
                m_setupConfig[level].m_measIncluded[m] = true;
            } else if (systemStaticInfo.isFirmwareAtLeast1_10()) {
                h[0][HarmonicRms] = g;
                h[1][HarmonicRms] = g;
                if (!isInter) {
                    h[1][HarmonicValue] = g;
                    skipRank1 = true;
                }
            }
        }
    }
    if (m_setupConfig[level].GetIsMeasIncluded(m, false)) {
        NxTrendSetupHarmonicConfigurationElement* config = m_setupConfig[level].GetHarmonicConfigNonConst(m);
        if (config == nullptr) {
            trendElementLog("invalid harmonic config");
            return;
        }
        config->m_firstHarmonic = quint32(first);
        config->m_lastHarmonic = quint32(last);
        config->m_oddOnly = odd;
    }
}

bool NxSessionTrendElement::GetInitialDataFromTRDFiles(QString const& levelDir, TrendAggFileType level)
{
    if (level >= tc_c_levels) {
        trendElementLog("invalid taft {}", unsigned(level));
        return false;
    }
    // Loaded again: the earlier files and their counts go together.
    closeDataFiles(level);
    m_numDatapointsPerFile[level].clear();
    m_numDatapoints[level] = 0;
    // The file still open for writing ("~") of a recording cut short by a crash or a power cut
    // holds its records up to the cut, without a footer yet.
    const bool closedFiles =
        OpenAllFileSearchResults(levelDir, QStringLiteral("*%1").arg(QStringLiteral(".trd")), m_dataFiles[level]);
    const bool openFiles =
        OpenAllFileSearchResults(levelDir, QStringLiteral("*%1").arg(QStringLiteral(".trd~")), m_dataFiles[level]);
    if (!closedFiles && !openFiles)
        return false;
    std::sort(m_dataFiles[level].begin(), m_dataFiles[level].end(), FirstTrendFileLessThan2nd);
    const quint64 closedH = m_headerSize[level] + m_footerSize[level];
    auto framing = [&](QFile const* file) {
        return file->fileName().endsWith(QLatin1Char('~')) ? quint64(m_headerSize[level]) : closedH;
    };
    QFile* firstFile = m_dataFiles[level].first();
    const quint64 h = framing(firstFile);
    unsigned short payloadOffset = 0;
    if (!NxMonit::GetUINT16FromFile(firstFile, m_payloadOffsetFieldPos[level], payloadOffset))
        return false;
    const quint64 size = quint64(std::max<qint64>(0, firstFile->size()));
    if (size <= h)
        return false;
    // A file opens with its header, so one cut short inside its first file still gives its
    // record size. The descriptor's payload size is a whole file's data, not a record's.
    m_numBytesPerDatapoint[level] = GetNumBytesPerDatapoint(firstFile, level);
    m_payloadOffset[level] = payloadOffset;
    if (m_numBytesPerDatapoint[level] == 0) {
        trendElementLog("invalid m_numBytesPerDatapoint[taft] {}", m_numBytesPerDatapoint[level]);
        m_numBytesPerDatapoint[level] = 1;
        return false;
    }
    const quint64 n = (size - h) / m_numBytesPerDatapoint[level];
    const auto count = qint32(std::min<quint64>(n, quint64(std::numeric_limits<qint32>::max())));
    m_numDatapointsPerFile[level].append(count);
    if (count < 1)
        return false;
    m_numDatapoints[level] = count;
    for (int i = 1; i < m_dataFiles[level].size(); ++i) {
        const quint64 fileH = framing(m_dataFiles[level][i]);
        const quint64 s = std::max<quint64>(quint64(std::max<qint64>(0, m_dataFiles[level][i]->size())), fileH);
        const quint64 more = (s - fileH) / m_numBytesPerDatapoint[level];
        const qint64 room = qint64(std::numeric_limits<qint32>::max()) - m_numDatapoints[level];
        const auto c = qint32(std::min<quint64>(more, quint64(room)));
        m_numDatapoints[level] += c;
        m_numDatapointsPerFile[level].append(c);
    }
    quint64 p = 0;
    NxTimeAndOffset first;
    if (GetOffsetWithinDatapoint(level, ChanMeas(ChanNeutral, MeasTimeStamp, 1), AmmAverage, p) &&
        fieldFits(level, p, 8) && GetTimeSpecFromFileNoPreload(level, 0, m_payloadOffset[level] + p, true, first))
        m_firstTime[level] = first;
    else
        m_firstTime[level].SetToInvalidYear();
    return true;
}

quint64 NxSessionTrendElement::GetNumBytesPerDatapoint(QFile* file, TrendAggFileType level)
{
    unsigned int size = 0;
    if (level >= tc_c_levels || !NxMonit::GetUINT32FromFile(file, m_payloadSizeFieldPos[level], size)) {
        trendElementLog("invalid uint32 from file {}", file->fileName().toUtf8().toStdString());
        return 0;
    }
    return size;
}

void NxSessionTrendElement::UpdateRecordingProfilesAndDerivedDataFromTrend()
{
    NxTrendSetup& setup = configProfile.GetTrendSetupNonConst();
    NxTrendSetupConfigurationElement* target = setup.GetConfigurationNonConstFrom1(1);
    if (target == nullptr) {
        trendElementLog("invalid setup configuration element");
        return;
    }
    m_originalAggregation = TaftNone;
    target->Init();
    for (unsigned level = 0; level < tc_c_levels; ++level) {
        if (!m_levelLoaded[level])
            continue;
        target->AddToQuantities(m_setupConfig[level]);
        if (m_originalAggregation == TaftNone) {
            m_originalAggregation = TrendAggFileType(level);
            m_currentLevel = m_originalAggregation;
        }
    }
    const NxTrendSetupConfigurationElement merged = *target;
    for (unsigned k = 1; k <= 4; ++k)
        setup.SetConfigurationFrom1(k, &merged);
}

void NxSessionTrendElement::setTypeMonitored(MeasurementType m)
{
    switch (int(m)) {
    case 3:
    case 4:
        m_typesMonitored |= 0x01;
        break;
    case 2:
        m_typesMonitored |= 0x02;
        break;
    case 28:
    case 29:
    case 46:
    case 47:
    case 49:
    case 50:
    case 107:
    case 110:
    case 113:
    case 116:
    case 131:
    case 132:
    case 133:
    case 134:
        m_typesMonitored |= 0x04;
        break;
    case 45:
    case 48:
    case 105:
    case 108:
    case 111:
    case 114:
    case 130:
        m_typesMonitored |= 0x08;
        break;
    case 1:
        m_typesMonitored |= 0x10;
        break;
    case 21:
        m_typesMonitored |= 0x20;
        break;
    default:
        break;
    }
}

bool NxSessionTrendElement::checkTypeMonitored(NxMonitorDivisionType division) const
{
    switch (division) {
    case DIV_DIPS:
    case DIV_INTERRUPTIONS:
    case DIV_SWELLS:
    case DIV_RVC:
    case DIV_FLICKER:
    case DIV_VRMS:
        return (m_typesMonitored & 0x01) != 0;
    case DIV_ARMS:
        return (m_typesMonitored & 0x02) != 0;
    case DIV_HARMONICS:
        return (m_typesMonitored & 0x04) != 0;
    case DIV_HARMONICS_CURRENT:
        return (m_typesMonitored & 0x08) != 0;
    case DIV_FREQUENCY:
        return (m_typesMonitored & 0x10) != 0;
    case DIV_UNBALANCE:
        return (m_typesMonitored & 0x20) != 0;
    default:
        return true;
    }
}

// Levels and counts

int NxSessionTrendElement::GetTaftSeconds_0ForPoint2(TrendAggFileType level) const
{
    if (level == Taft200ms)
        return 0;
    if (level == TaftIntegrationPeriod)
        return m_schedule.GetIntegrationPeriod_0For200ms();
    if (level >= TaftNone) {
        trendElementLog("invalid taft");
        return 0;
    }
    return SECONDS_PER_TREND_AGG[level];
}

int NxSessionTrendElement::GetTrendIntervalSeconds_0For200ms(TrendAggFileType level) const
{
    if (level == TaftIntegrationPeriod)
        return m_schedule.GetIntegrationPeriod_0For200ms();
    if (level == Taft200ms || level >= TaftNone)
        return 0;
    return SECONDS_PER_TREND_AGG[level];
}

int NxSessionTrendElement::GetNumDatapoints() const
{
    return GetNumDatapoints(m_originalAggregation);
}

int NxSessionTrendElement::GetNumDatapoints(TrendAggFileType level) const
{
    if (level >= tc_c_levels) {
        trendElementLog("invalid taft");
        return 0;
    }
    return m_levelLoaded[level] ? m_numDatapoints[level] : 0;
}

bool NxSessionTrendElement::MeasIsAvailable(MeasurementType m, TrendAggFileType level) const
{
    const int thdn = trendTHDNIndex(m);
    if (thdn >= 0)
        return m_hasTHDN[thdn];
    if (!IsLevelLoaded(level))
        return false;
    return m_setupConfig[level].GetIsMeasIncluded(m, false);
}

bool NxSessionTrendElement::HarmonicNumIsIncluded(ChanMeas cm, TrendAggFileType level) const
{
    if (!IsLevelLoaded(level))
        return false;
    const MeasurementType b = GetTrendBaseHarmonic(cm.measType);
    if (b == MeasNone || !m_setupConfig[level].GetIsMeasIncluded(b, false))
        return false;
    if (cm.nHarmonic == 128)
        return DoesMeasHaveHarmonicAngles(cm.measType) && !IsMeasHarmonicAngle(cm.measType);
    NxTrendSetupHarmonicConfigurationElement const* config = m_setupConfig[level].GetHarmonicConfig(cm.measType);
    if (config == nullptr) {
        trendElementLog("invalid harmonic config");
        return false;
    }
    return (!config->m_oddOnly || cm.nHarmonic % 2 == 1) && config->m_firstHarmonic <= cm.nHarmonic &&
           cm.nHarmonic <= config->m_lastHarmonic;
}

TrendAggFileType NxSessionTrendElement::GetTrendOriginalAggregation() const
{
    return m_originalAggregation;
}

int NxSessionTrendElement::GetTrendOriginalAggregationSeconds_0For200ms() const
{
    return GetTrendIntervalSeconds_0For200ms(GetTrendOriginalAggregation());
}

// Locating

bool NxSessionTrendElement::fieldFits(TrendAggFileType level, quint64 p, quint64 bytes) const
{
    return p <= quint64(std::numeric_limits<qint64>::max()) &&
           NxTools::jsonBinaryFieldFits(
               qint64(p), 1, qint64(bytes),
               qint64(std::min<quint64>(m_numBytesPerDatapoint[level], quint64(std::numeric_limits<qint64>::max()))));
}

bool NxSessionTrendElement::GetOffsetWithinDatapoint(TrendAggFileType level, ChanMeas cm, AvgMinMaxType amm,
                                                     quint64& p) const
{
    if (IsStoredHarmonicType(cm.measType)) {
        trendElementLog("invalid stored type {}", unsigned(cm.measType));
        p = tc_c_trendNoOffset;
        return false;
    }
    if (level >= tc_c_levels || cm.measType >= tc_c_meas || cm.chanIndex >= tc_c_chans || unsigned(amm) >= tc_c_amms)
        return false;
    const qint64 at = m_tables->offsets[level][cm.measType][cm.chanIndex][amm];
    p = quint64(at);
    return at >= 0;
}

bool NxSessionTrendElement::GetOffsetWithinDatapointHarmonic(TrendAggFileType level, ChanMeas cm, HarmonicSubType hst,
                                                             quint64& p) const
{
    if (!IsStoredHarmonicType(cm.measType)) {
        trendElementLog("invalid harmonic type for meas {}", unsigned(cm.measType));
        p = tc_c_trendNoOffset;
        return false;
    }
    if (level >= tc_c_levels || cm.chanIndex >= tc_c_chans || cm.nHarmonic >= tc_c_ranks || unsigned(hst) >= tc_c_hsts)
        return false;
    const qint64 at =
        m_tables->harmonic[level][GetIndexFromFirstStoredHarmonic(cm.measType)][cm.chanIndex][cm.nHarmonic][hst];
    p = quint64(at);
    return at >= 0;
}

bool NxSessionTrendElement::AddToOffset(TrendAggFileType level, unsigned n, int& fileIndex, quint64& p) const
{
    if (level >= tc_c_levels || qint64(n) >= qint64(m_numDatapoints[level])) {
        trendElementLog("invalid data point num {}", n);
        return false;
    }
    QVector<qint32> const& counts = m_numDatapointsPerFile[level];
    fileIndex = 0;
    qint64 local = n;
    while (fileIndex < counts.size() && local >= counts[fileIndex]) {
        local -= counts[fileIndex];
        ++fileIndex;
    }
    if (fileIndex >= counts.size()) {
        trendElementLog("invalid data point num {}", counts.size());
        return false;
    }
    p += m_payloadOffset[level] + quint64(local) * m_numBytesPerDatapoint[level];
    return true;
}

bool NxSessionTrendElement::GetOffsetAndFilenum(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm,
                                                int& fileIndex, quint64& p) const
{
    return GetOffsetWithinDatapoint(level, cm, amm, p) && fieldFits(level, p, 4) && AddToOffset(level, n, fileIndex, p);
}

bool NxSessionTrendElement::GetOffsetAndFilenumHarmonic(TrendAggFileType level, unsigned n, ChanMeas cm,
                                                        HarmonicSubType hst, int& fileIndex, quint64& p) const
{
    return GetOffsetWithinDatapointHarmonic(level, cm, hst, p) && fieldFits(level, p, 4) &&
           AddToOffset(level, n, fileIndex, p);
}

HarmonicSubType NxSessionTrendElement::GetHarmonicType(ChanMeas cm) const
{
    if (IsMeasHarmonicAngleMax(cm.measType))
        return HarmonicAngleMax;
    if (IsMeasHarmonicAngleMin(cm.measType))
        return HarmonicAngleMin;
    if (DoesMeasHaveHarmonicAngles(cm.measType))
        return cm.nHarmonic == 128 ? HarmonicRms : HarmonicValue;
    if (cm.nHarmonic == 128)
        trendElementLog("invalid numHarmonics {}", cm.nHarmonic);
    return HarmonicValue;
}

// Reads

bool NxSessionTrendElement::readBytes(TrendAggFileType level, int i, quint64 p, unsigned char* out, qint64 length,
                                      qint64& actual) const
{
    actual = 0;
    QFile* f = m_dataFiles[level].at(i);
    if (p > quint64(std::numeric_limits<qint64>::max()) - quint64(length))
        return false;
    const int fd = f->handle();
    if (fd >= 0) {
        // Straight to the file: a buffered device would refill its buffer on every seek.
        while (actual < length) {
            const ssize_t got = ::pread(fd, out + actual, size_t(length - actual), off_t(p) + off_t(actual));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            if (got == 0)
                break;
            actual += got;
        }
        return true;
    }
    if (!f->seek(qint64(p)))
        return false;
    actual = std::max<qint64>(0, f->read(reinterpret_cast<char*>(out), length));
    return true;
}

bool NxSessionTrendElement::GetFloatFromFile(TrendAggFileType level, int i, quint64 p, float& value) const
{
    if (level >= tc_c_levels || i < 0 || i >= m_dataFiles[level].size())
        return false;
    if (!m_dataFiles[level].at(i)->isOpen()) {
        trendElementLog("error while getting float from file {}", i);
        return false;
    }
    unsigned char bytes[4];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 4, actual)) {
        trendElementLog("error while getting float from file {}", i);
        return false;
    }
    if (actual != 4) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 4);
        return false;
    }
    value = DecodeFloat(bytes);
    return true;
}

bool NxSessionTrendElement::GetUINT16FromFile(TrendAggFileType level, int i, quint64 p, quint16& value,
                                              SampleAvailability& availability) const
{
    availability = SaNotAvailable;
    if (level >= tc_c_levels || i < 0 || i >= m_dataFiles[level].size())
        return false;
    unsigned char bytes[2];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 2, actual)) {
        trendElementLog("error while getting uint16 from file {}", i);
        return false;
    }
    if (actual != 2) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 2);
        return false;
    }
    value = DecodeWord(bytes);
    availability = SaAvailable;
    return true;
}

bool NxSessionTrendElement::GetUINT32FromFile(TrendAggFileType level, int i, quint64 p, quint32& value,
                                              SampleAvailability& availability) const
{
    availability = SaNotAvailable;
    if (level >= tc_c_levels || i < 0 || i >= m_dataFiles[level].size())
        return false;
    unsigned char bytes[4];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 4, actual)) {
        trendElementLog("error while getting uint32 from file {}", i);
        return false;
    }
    if (actual != 4) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 4);
        return false;
    }
    value = DecodeDWord(bytes);
    availability = SaAvailable;
    return true;
}

bool NxSessionTrendElement::GetTimestampFromFile(TrendAggFileType level, int i, quint64 p, NxTimeAndOffset& time) const
{
    if (level >= tc_c_levels || m_dataFiles[level].isEmpty() || !m_dataFiles[level].first()->isOpen() || i < 0 ||
        i >= m_dataFiles[level].size()) {
        trendElementLog("error while getting timestsamp from file {}", i);
        return false;
    }
    // Only the stored stamp's 8 bytes: the datapoint may end right after them.
    unsigned char bytes[8];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 8, actual)) {
        trendElementLog("error while getting timestsamp from file {}", i);
        return false;
    }
    if (actual != 8) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 8);
        return false;
    }
    time.nUTCSec = DecodeDWord(bytes);
    time.nNanoSec = DecodeDWord(bytes + 4);
    return true;
}

bool NxSessionTrendElement::GetTimeSpecFromFileNoPreload(TrendAggFileType level, int i, quint64 p, bool round,
                                                         NxTimeAndOffset& time) const
{
    if (level >= tc_c_levels || i < 0 || i >= m_dataFiles[level].size())
        return false;
    unsigned char bytes[8];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 8, actual)) {
        trendElementLog("error while getting TimeSpec from file {}", i);
        return false;
    }
    if (actual != 8) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 8);
        return false;
    }
    const NxTimespec stored = DecodeTimespecZeltor3(bytes);
    if (!TimeTYearValid(qint64(stored.nSec)))
        return false;
    stored.CopyToTimeAndOffsetZeltor3(time, configProfile.GetOffsetSecondsOfInstLocalTimeZone());
    if (round)
        time.RoundToAggregation(GetTrendIntervalSeconds_0For200ms(level));
    return true;
}

// Values

bool NxSessionTrendElement::locatedFloat(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm,
                                         float& value) const
{
    int file = 0;
    quint64 p = 0;
    return GetOffsetAndFilenum(level, n, cm, amm, file, p) && GetFloatFromFile(level, file, p, value);
}

double NxSessionTrendElement::GetValueFromDatapoint(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm,
                                                    SampleAvailability& a) const
{
    const MeasurementType m = cm.measType;
    if (!IsLevelLoaded(level)) {
        a = SaNotAvailable;
        return GetNotAvailableDouble(a);
    }
    MeasurementType numerator = MeasNone, denominator = MeasNone;
    if (GetMeasForDivOf2(m, numerator, denominator))
        return GetFromDivOf2Percent(level, n, cm, a);
    if (IsMeasUnbIEEE(m))
        return GetFromUnbIEEE(level, n, m, a);
    if (m >= 130 && m <= 134)
        return GetTHDN(level, n, cm, a);
    a = SaNotAvailable;
    double v = 0;
    bool read = false; // a located field to read (steps 5 and 8)
    int file = 0;
    quint64 p = 0;
    if (IsMeasHarmonicAngle(m)) {
        read = GetOffsetAndFilenumHarmonic(level, n, ChanMeas(cm.chanIndex, GetTrendBaseHarmonic(m), cm.nHarmonic),
                                           GetHarmonicType(cm), file, p);
    } else if (IsMeasEnergyOrCost(m)) {
        // Never recorded in a trend.
    } else if (DoesMeasHaveHarmonicOrder(m)) {
        const MeasurementType base = m == 195 ? GetTrendBaseHarmonic(m) : m;
        float f = 0;
        if (GetOffsetAndFilenumHarmonic(level, n, ChanMeas(cm.chanIndex, base, cm.nHarmonic), GetHarmonicType(cm), file,
                                        p) &&
            GetFloatFromFile(level, file, p, f) && !std::isnan(f)) {
            v = f;
            a = SaAvailable;
        }
    } else if (m <= 101) {
        read = GetOffsetAndFilenum(level, n, cm, amm, file, p);
    } else {
        trendElementLog("invalid measure {}", unsigned(m));
    }
    bool checks = true;
    if (read) {
        float f = 0;
        if (GetFloatFromFile(level, file, p, f)) {
            if (std::isnan(f)) {
                a = SaNotAvailable;
                checks = false;
            } else {
                v = f;
                a = SaAvailable;
            }
        }
    }
    if (checks) {
        if (trendIsNAValue(v) || IsNARange(v, m))
            a = SaNotAvailable;
        else if (IsOverRange(v))
            a = SaAboveRange;
        else if (a == SaAvailable)
            return v;
    }
    if (m == 56)
        return GetRecoveredValueOfVSEQZ(level, n, a);
    return GetNotAvailableDouble(a);
}

double NxSessionTrendElement::GetFromDivOf2Percent(TrendAggFileType level, unsigned n, ChanMeas cm,
                                                   SampleAvailability& a) const
{
    a = SaNotAvailable;
    MeasurementType numerator = MeasNone, denominator = MeasNone;
    if (!GetMeasForDivOf2(cm.measType, numerator, denominator)) {
        trendElementLog("invalid GetMeasForDivOf2 within {}", unsigned(cm.measType));
        return GetNotAvailableDouble(a);
    }
    const double d = GetValueFromDatapoint(level, n, ChanMeas(cm.chanIndex, denominator, 1), AmmAverage, a);
    if (d == 0)
        a = SaNotAvailable;
    if (a != SaAvailable)
        return GetNotAvailableDouble(a);
    const double v = GetValueFromDatapoint(level, n, ChanMeas(cm.chanIndex, numerator, cm.nHarmonic), AmmAverage, a);
    if (a != SaAvailable)
        return GetNotAvailableDouble(a);
    const double r = v * 100 / d;
    if (trendIsNAValue(r) || IsNARange(r, cm.measType)) {
        a = SaNotAvailable;
    } else if (IsOverRange(r)) {
        a = SaAboveRange;
    } else {
        return r;
    }
    return GetNotAvailableDouble(a);
}

double NxSessionTrendElement::GetFromUnbIEEE(TrendAggFileType level, unsigned n, MeasurementType m,
                                             SampleAvailability& a) const
{
    a = SaNotAvailable;
    MeasurementType base = MeasNone;
    if (!GetMeasForUnbIEEE(m, base))
        return 0;
    double values[3] = {};
    for (unsigned c = 0; c < 3; ++c) {
        values[c] = GetValueFromDatapoint(level, n, ChanMeas(ChanIndexType(c), base, 1), AmmAverage, a);
        if (a != SaAvailable)
            return 0;
    }
    const unsigned u = CalculateUnbalanceIEEEPerMilDoubles(values[0], values[1], values[2], 0xFFFFFFFFu);
    if (u != 0xFFFFFFFFu) {
        a = SaAvailable;
        return u / 10.0;
    }
    a = SaNotAvailable;
    return 0;
}

double NxSessionTrendElement::GetTHDN(TrendAggFileType level, unsigned n, ChanMeas cm, SampleAvailability& a) const
{
    a = SaNotAvailable;
    MeasurementType base = MeasNone;
    switch (int(cm.measType)) {
    case 130:
        base = MeasurementType(105);
        break;
    case 131:
        base = MeasurementType(106);
        break;
    case 132:
        base = MeasurementType(107);
        break;
    case 133:
        base = MeasurementType(109);
        break;
    case 134:
        base = MeasurementType(110);
        break;
    default:
        trendElementLog("invalid chanMeas {}", unsigned(cm.measType));
        return F_NA_VALUE;
    }
    const unsigned inter = IsMeasInterharmonic(base) ? 1 : 0;
    unsigned count = unsigned(m_numHarmonicsForTHDN) + 1;
    if (count > tc_c_ranks) {
        trendElementLog("invalid numHarmonics {}", count);
        count = tc_c_ranks;
    }
    m_thdBuffer[0] = 0;
    for (unsigned r = 1; r < count; ++r) {
        const double v = GetValueFromDatapoint(level, n, ChanMeas(cm.chanIndex, base, r), AmmAverage, a);
        if (a != SaAvailable)
            return F_NA_VALUE;
        m_thdBuffer[r + inter] = v;
    }
    if (inter)
        m_thdBuffer[1] = 100;
    a = SaAvailable;
    const double t = CalculateTHD(m_thdBuffer, int(count + inter), true);
    if (t == F_NA_VALUE)
        a = SaNotAvailable;
    return t / 10;
}

double NxSessionTrendElement::GetRecoveredValueOfVSEQZ(TrendAggFileType level, unsigned n, SampleAvailability& a) const
{
    const auto component = [&](MeasurementType m, double& out) {
        float f = 0;
        if (!locatedFloat(level, n, ChanMeas(ChanNeutral, m, 1), AmmAverage, f))
            return false;
        out = f;
        return !trendIsNAValue(out) && !IsNARange(out, m) && !IsOverRange(out);
    };
    double z = 0, p = 0;
    if (!component(MeasurementType(23), z) || !component(MeasurementType(52), p))
        return F_NA_VALUE;
    a = SaAvailable;
    return z * p / 100;
}

NxDataPoint NxSessionTrendElement::GetDatapoint(TrendAggFileType level, unsigned n, ChanMeas cm,
                                                SampleAvailability& a) const
{
    a = SaNotAvailable;
    float value = 0;
    if (IsLevelLoaded(level) && locatedFloat(level, n, cm, AmmAverage, value) && !std::isnan(value))
        a = SaAvailable;
    NxTimeAndOffset time;
    int file = 0;
    quint64 p = 0;
    if (IsLevelLoaded(level) &&
        GetOffsetWithinDatapoint(level, ChanMeas(ChanNeutral, MeasTimeStamp, 1), AmmAverage, p) &&
        fieldFits(level, p, 8) && AddToOffset(level, n, file, p))
        GetTimestampFromFile(level, file, p, time);
    return NxDataPoint(QVariant(value), time);
}

void NxSessionTrendElement::GetRangeOfDatapointRange(ChanMeas const& cm, unsigned first, unsigned last,
                                                     TrendAggFileType level, MinMaxAvgType* out,
                                                     MinMaxAvgType* outMinMaxTotal, bool forceRms) const
{
    if (out == nullptr)
        return;
    const ConcatenationType method = forceRms ? ConcatRms : GetConcatenationMethod(cm.measType);
    MeasurementType numerator = MeasNone, denominator = MeasNone;
    if (GetMeasForDivOf2(cm.measType, numerator, denominator)) {
        MinMaxAvgType d;
        GetRangeOfDatapointRange(ChanMeas(cm.chanIndex, denominator, 1), first, last, level, &d, nullptr, false);
        if (GetIsSaAvailable(d.dAvg) && d.dAvg != 0) {
            MinMaxAvgType v;
            GetRangeOfDatapointRange(ChanMeas(cm.chanIndex, numerator, cm.nHarmonic), first, last, level, &v, nullptr,
                                     false);
            const double r = GetIsSaAvailable(v.dAvg) ? v.dAvg * 100 / d.dAvg : F_INVALID;
            out->dMin = r;
            out->dMax = r;
            out->dAvg = r;
        } else {
            out->dAvg = F_INVALID;
        }
        return;
    }
    out->InitToCompareStart();
    const bool extremes = outMinMaxTotal != nullptr && GetHasHalfCycleMinMax(cm.measType);
    if (extremes)
        outMinMaxTotal->InitToCompareStartMinMaxTotal();
    for (quint64 n = first; n <= last; ++n) {
        SampleAvailability a = SaNotAvailable;
        double v = GetValueFromDatapoint(level, unsigned(n), cm, AmmAverage, a);
        if (a == SaAvailable)
            out->CompareValIsValid(v, method);
        else
            v = F_NA_VALUE;
        if (a != SaNotAvailable)
            out->bAnyValue = true;
        if (extremes) {
            MinMaxAvgType one;
            one.dMin = one.dMax = one.dAvg = v;
            SampleAvailability e = SaNotAvailable;
            const double lo = GetValueFromDatapoint(level, unsigned(n), cm, AmmMin, e);
            if (e == SaAvailable)
                one.dMin = lo;
            const double hi = GetValueFromDatapoint(level, unsigned(n), cm, AmmMax, e);
            if (e == SaAvailable)
                one.dMax = hi;
            outMinMaxTotal->CompareMinMaxTotal(one);
        }
    }
    out->EndCompare(method);
    if (extremes) {
        outMinMaxTotal->EndCompareMinMaxTotal();
        outMinMaxTotal->dAvg = out->dAvg;
    }
}

// Aggregations and times

bool NxSessionTrendElement::GetTrendAggInfo(unsigned seconds, TrendAggregationInfo& info) const
{
    info.aggregationSeconds = seconds;
    if (m_levelLoaded[TaftIntegrationPeriod] &&
        qint64(seconds) == GetTrendIntervalSeconds_0For200ms(TaftIntegrationPeriod)) {
        info.level = TaftIntegrationPeriod;
        info.ratio = 1;
        info.firstDatapoint = 0;
        info.numAggregates = quint32(GetNumDatapoints(TaftIntegrationPeriod));
        return true;
    }
    for (int level = Taft2h; level >= 0; --level) {
        if (!m_levelLoaded[level])
            continue;
        const auto l = TrendAggFileType(level);
        const int interval = GetTrendIntervalSeconds_0For200ms(l);
        if (interval < 0)
            continue;
        const unsigned ratio = GetExactRatioOfAgg_0ForNone(seconds, unsigned(interval));
        if (ratio == 0)
            continue;
        info.level = l;
        info.ratio = ratio;
        info.firstDatapoint = 0;
        info.numAggregates = quint32(GetNumDatapoints(l)) / ratio;
        return true;
    }
    info.level = TaftNone;
    return false;
}

double NxSessionTrendElement::GetDatapointValueAtAggregation(TrendAggregationInfo const& info, unsigned k,
                                                             ChanMeas const& cm, SampleAvailability& a) const
{
    const quint64 from = quint64(info.firstDatapoint) + quint64(k) * info.ratio;
    const quint64 to = info.ratio == 0 ? from : from + info.ratio - 1;
    MinMaxAvgType average, extremes;
    if (to > std::numeric_limits<unsigned>::max()) {
        a = SaNotAvailable;
        return GetNotAvailableDouble(a);
    }
    GetRangeOfDatapointRange(cm, unsigned(from), unsigned(to), info.level, &average, &extremes, false);
    a = GetSaAvailableFromDouble(average.dAvg);
    return average.dAvg;
}

NxDataPoint NxSessionTrendElement::GetDatapointAtAggregation(TrendAggregationInfo const& info, unsigned k,
                                                             ChanMeas const& cm, SampleAvailability& a) const
{
    NxDataPoint point = GetDatapoint(info.level, info.firstDatapoint + k * info.ratio, cm, a);
    point.setAverage(GetDatapointValueAtAggregation(info, k, cm, a));
    return point;
}

void NxSessionTrendElement::SetIfTrendHasTHDN(TrendAggFileType level, unsigned numHarmonics)
{
    m_numHarmonicsForTHDN = qint32(std::min<unsigned>(numHarmonics, unsigned(std::numeric_limits<qint32>::max())));
    const struct {
        int base, firstRank, thdn;
    } kinds[] = {{107, 2, 132}, {106, 2, 131}, {110, 1, 134}, {109, 1, 133}, {105, 2, 130}};
    for (auto const& k : kinds) {
        const auto base = MeasurementType(k.base);
        if (MeasIsAvailable(base, level) &&
            HarmonicNumIsIncluded(ChanMeas(ChanPhase1, base, quint32(k.firstRank)), level) &&
            HarmonicNumIsIncluded(ChanMeas(ChanPhase1, base, numHarmonics), level))
            m_hasTHDN[trendTHDNIndex(MeasurementType(k.thdn))] = true;
    }
}

QPair<TrendAggFileType, unsigned> NxSessionTrendElement::GetTaftAndNumDatapoints(unsigned seconds) const
{
    QPair<TrendAggFileType, unsigned> best(TaftNone, 1);
    for (unsigned level = 0; level < tc_c_levels; ++level) {
        if (!m_levelLoaded[level])
            continue;
        const int interval = GetTrendIntervalSeconds_0For200ms(TrendAggFileType(level));
        unsigned count = 0;
        if (interval <= 0)
            count = seconds * 5;
        else if (seconds < unsigned(interval))
            count = 0;
        else if (seconds % unsigned(interval) == 0)
            count = seconds / unsigned(interval);
        else
            continue;
        if (count > 0 && (best.first == TaftNone || count < best.second))
            best = qMakePair(TrendAggFileType(level), count);
    }
    return best;
}

NxTimeAndOffset NxSessionTrendElement::GetTimeFieldForDatapoint(TrendAggFileType level, unsigned n) const
{
    NxTimeAndOffset t;
    configProfile.AddOffsetOfInstLocalTimeZone(t, false);
    if (level >= tc_c_levels) {
        trendElementLog("invalid taft {}", unsigned(level));
        return t;
    }
    if (!m_levelLoaded[level])
        return t;
    t = m_firstTime[level];
    unsigned step = 0;
    if (level == TaftIntegrationPeriod)
        step = unsigned(std::max(0, m_schedule.GetIntegrationPeriod_0For200ms()));
    else if (level != Taft200ms)
        step = unsigned(SECONDS_PER_TREND_AGG[level]);
    t.IncrementAggregations(step, int(std::min<unsigned>(n, unsigned(std::numeric_limits<int>::max()))));
    return t;
}

void NxSessionTrendElement::GetStartAndEndOfZoomLevel(TrendAggFileType level, NxTimeAndOffset& start,
                                                      NxTimeAndOffset& end, bool widen) const
{
    start.SetToInvalidYear();
    end.SetToInvalidYear();
    if (!IsLevelLoaded(level))
        return;
    start = m_firstTime[level];
    const int step = GetTrendIntervalSeconds_0For200ms(level);
    const int count = GetNumDatapoints(level);
    end = start;
    if (count > 1)
        end.IncrementAggregations(unsigned(std::max(0, step)), count - 1);
    if (step > 0 && widen)
        start.DecrementAggregation(unsigned(step));
}

} // namespace NxMonit
