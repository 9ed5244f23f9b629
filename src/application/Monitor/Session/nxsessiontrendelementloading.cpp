/*
 * Fills a trend session's in-memory state from a recording folder. LoadFromDir drives the load and
 * LoadASubDirectory handles one level's folder. Within a folder the order is fixed: the descriptor
 * sets the offset tables, the header and footer sizes and the header field positions, and the data
 * file step then uses them to find the record size and count the records. A folder name may be
 * compared with the integration period in m_schedule, so the search settings have to be in place
 * by then. At the end the configurations of the levels flagged in m_levelLoaded are merged into
 * the recording profile.
 */
#include "Monitor/Session/nxsessiontrendelement.h"

#include "Monitor/Profile/nxtrendsetup.h"
#include "Monitor/Profile/nxtrendsetupharmonicconfigurationelement.h"
#include "Monitor/Session/nxsessiontrendelementlog.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxmeasattributes.h"
#include "Monitor/Tools/nxmonittools.h"

#include <algorithm>
#include <limits>

// Loading a trend session from its folder: the search settings, each aggregation level's
// descriptor decoded into the offset tables, the data files opened and the profiles derived.

namespace NxMonit {

bool NxSessionTrendElement::LoadFromDir(QString const& dir)
{
    // Cleared first, so that a stop seen by an earlier load cannot make GetInitialDataFromTRDFiles
    // take files still open for writing this time.
    m_stopRead = false;
    if (!NxSessionElement::LoadFromDir(dir))
        return false;
    if (!LoadSubDirs(dir))
        return false;
    std::fill_n(m_hasTHDN, 5, false);
    // Has to follow the sub-folders: it merges the m_setupConfig entries of the levels that
    // m_levelLoaded marks as complete.
    UpdateRecordingProfilesAndDerivedDataFromTrend();
    AfterLoadFromDir();
    return true;
}

// With both objects the schedule comes from start and only the stop conditions are taken from
// stop; with stop alone the whole schedule comes from it. With neither, the schedule stays as
// initialised, carrying just the display name. hasStop is remembered in m_stopRead, which later
// allows files still open for writing to be read.
void NxSessionTrendElement::LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                                       QJsonObject const& stop)
{
    m_stopRead = hasStop;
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

// Returns true only when the folder name maps to a level, a descriptor was read and at least one
// record remains. m_levelLoaded is raised last, so a folder that fails in its data files leaves
// its level marked as not loaded.
bool NxSessionTrendElement::LoadASubDirectory(QString const& levelDir)
{
    QString name = levelDir;
    RemoveTrailingBackslash(name);
    RemovePathFromFileName(name);
    TrendAggFileType level = TaftNone;
    // Matched as a whole, since the number parsing below yields whole seconds and could not
    // express a fifth of a second.
    if (name == QLatin1String("0s2")) {
        level = Taft200ms;
    } else {
        const QPair<int, QString> split = GetStartingNumberOfString(name);
        // The unit letter scales the number: "10m" gives 10 * 60 = 600 and "2h" gives 2 * 3600 =
        // 7200. With another letter or none the number is taken as seconds, so "3s" stays 3.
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
        // A duration that is not in the table is accepted only if it equals the schedule's own
        // integration period. A free period of, say, 420 seconds therefore loads only when
        // m_schedule already holds 420.
        if (level == TaftNone) {
            if (seconds != m_schedule.GetIntegrationPeriod_0For200ms())
                return false;
            level = TaftIntegrationPeriod;
        }
    }
    // The decoders only ever set m_measIncluded entries to true, so the configuration must be
    // emptied before they run.
    m_setupConfig[level].Init();
    QJsonObject descriptor;
    if (!NxJsonReader::ReadJSONFromSearchString(levelDir + QStringLiteral("*%1").arg(QStringLiteral(".trdd")),
                                                descriptor))
        return false;
    // A second folder of the same level replaces the first one's: none of the first
    // descriptor's positions may point into the second one's datapoints.
    m_levelLoaded[level] = false;
    // -1 marks a field the descriptor does not mention. The nested arrays are filled as one flat
    // run, hence the count taken from the size of the whole level entry.
    std::fill_n(&m_tables->offsets[level][0][0][0], sizeof m_tables->offsets[level] / sizeof(qint64), qint64(-1));
    std::fill_n(&m_tables->harmonic[level][0][0][0][0], sizeof m_tables->harmonic[level] / sizeof(qint64), qint64(-1));
    DecodeTRDDMap(descriptor, level);
    if (!GetInitialDataFromTRDFiles(levelDir, level))
        return false;
    // A start that is missing from the settings is taken from the first record's time. This
    // happens after the data files are read because LeaveOutRecordsBeforeStart must see the start
    // from the settings, not one derived from the records.
    if (!m_schedule.GetStart().GetIsValidYear())
        m_schedule.SetStart(m_firstTime[level]);
    m_levelLoaded[level] = true;
    if (!m_schedule.GetActualEnd().GetIsValidYear())
        m_schedule.SetActualEnd(GetTimeFieldForDatapoint(level, unsigned(m_numDatapoints[level])));
    return true;
}

// Walks the payload fields and hands each to the decoder that fits the nesting of its JSON object,
// chosen by GetMeasTypeByMeas. The header and footer sizes set first are defaults that hold when
// the descriptor gives no numeric Size.
void NxSessionTrendElement::DecodeTRDDMap(QJsonObject const& descriptor, TrendAggFileType level)
{
    m_headerSize[level] = 8;
    m_footerSize[level] = 16;
    const QJsonValue payload = descriptor.value(QLatin1String("Payload"));
    if (payload.isObject() && payload.toObject().value(QLatin1String("Struct")).isObject()) {
        const QJsonObject fields = payload.toObject().value(QLatin1String("Struct")).toObject();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const MeasurementType m = GetTRDDMeasTypeFromJSONString(it.key());
            // Done before the range test, so a type above 80 can still set its monitored bit
            // although its field is not decoded below.
            setTypeMonitored(m);
            // The same bound of 80 guards the accesses to m_measIncluded in the decoders.
            if (m <= 80 && it.value().isObject()) {
                const QJsonObject object = it.value().toObject();
                const unsigned group = GetMeasTypeByMeas(m);
                switch (group) {
                case 0:
                    // These fields have no average, minimum or maximum layer, so their channels
                    // are filed under the average.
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
                    // A known group that is deliberately passed over without a log line, unlike
                    // the unknown groups of the default case.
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
    // The lower bound of 0 matters because the result is unsigned: a Size of -1 would otherwise
    // become an enormous footer and no file would seem to hold a record.
    if (footer.isObject() && footer.toObject().value(QLatin1String("Size")).isDouble())
        m_footerSize[level] = quint64(std::max(0, footer.toObject().value(QLatin1String("Size")).toInt()));
    const QJsonValue header = descriptor.value(QLatin1String("Header"));
    if (header.isObject()) {
        const QJsonObject h = header.toObject();
        if (h.value(QLatin1String("Size")).isDouble())
            m_headerSize[level] = quint64(std::max(0, h.value(QLatin1String("Size")).toInt()));
        if (h.contains(QLatin1String("Struct"))) {
            const QJsonObject s = h.value(QLatin1String("Struct")).toObject();
            // Qt turns a missing key into an empty object and then into 0, so a field that is
            // absent from the header structure gets position 0.
            const auto position = [&s](const char* key) {
                return quint64(qint64(s.value(QLatin1String(key)).toObject().value(QLatin1String("Offset")).toInt()));
            };
            m_payloadOffsetFieldPos[level] = position("PayloadOffset");
            m_payloadSizeFieldPos[level] = position("PayloadSize");
        }
    }
    // Only a placeholder: the real payload offset is read from the first data file's header in
    // GetInitialDataFromTRDFiles.
    m_payloadOffset[level] = 0;
}

// A measure without channels lives in the neutral channel's average slot, and readers must ask for
// it there. Types above 80 get an offset but no configuration flag. Without an Offset key nothing
// changes and the slot keeps its -1.
void NxSessionTrendElement::DecodeTRDD_1Measure(MeasurementType m, QJsonObject const& object, TrendAggFileType level)
{
    if (m >= tc_c_meas || !object.contains(QLatin1String("Offset")))
        return;
    m_tables->offsets[level][m][ChanNeutral][AmmAverage] = object.value(QLatin1String("Offset")).toInt();
    if (m <= 80)
        m_setupConfig[level].m_measIncluded[m] = true;
}

// Stores one offset per channel key for the given average, minimum or maximum layer. A channel
// without an Offset is skipped and stays at -1, and the measure counts as included once a single
// channel has one.
void NxSessionTrendElement::DecodeTRDD_Chans(MeasurementType m, QJsonObject const& object, TrendAggFileType level,
                                             AvgMinMaxType amm)
{
    if (unsigned(amm) >= tc_c_amms || level >= tc_c_levels) {
        trendElementLog2("invalid taft {} or amm {}", unsigned(level), int(amm));
        return;
    }
    // Keeps the row inside the table whatever type the caller passes.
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

// Peels off the outer layer, whose keys name the average, minimum or maximum, and leaves the
// channels inside to DecodeTRDD_Chans. Keys that name none of them are skipped.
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

// Here the outer key decides two things at once, the layer and the actual measurement type. The
// channels are filed under that resolved type, which need not be m.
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
        // The group's own type is flagged here because DecodeTRDD_1Measure flags only the sub-type
        // it is given.
        if (m <= 80)
            m_setupConfig[level].m_measIncluded[m] = true;
        DecodeTRDD_1Measure(s, it.value().toObject(), level);
    }
}

// The offsets decoded here matter beyond display: the stamp stored under MeasTimeStamp is what the
// loading code uses to find the first time and to leave out early records.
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

// The descriptor gives a single offset for a block of 4-byte words, which is spread here over
// three measurement types. Only flagV is recorded in the configuration; flagU and flagA lie above
// the 80 that it covers.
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
    // Without this exit a base of -1 would turn into plausible positions such as -1 + 12 = 11.
    if (!m_setupConfig[level].GetIsMeasIncluded(flagV, false) ||
        m_tables->offsets[level][flagV][ChanNeutral][AmmAverage] < 0)
        return;
    // Eleven words in the order V1, A1, U1, V2, A2, U2, V3, A3, U3, VN, AN.
    const qint64 v = m_tables->offsets[level][flagV][ChanNeutral][AmmAverage];
    // Each phase takes 12 bytes. With v = 100 the first phase has V at 100, A at 104 and U at 108,
    // the second starts at 112 and the third at 124. The neutral words follow at 136 and 140.
    for (unsigned c = 0; c < 3; ++c) {
        m_tables->offsets[level][flagV][c][AmmAverage] = v + 12 * c;
        m_tables->offsets[level][flagA][c][AmmAverage] = v + 12 * c + 4;
        m_tables->offsets[level][flagU][c][AmmAverage] = v + 12 * c + 8;
    }
    // Overwrites the slot that held the block's base, which is why the base was copied to v
    // beforehand. U has no neutral word, so none is set for it.
    m_tables->offsets[level][flagV][ChanNeutral][AmmAverage] = v + 36;
    m_tables->offsets[level][flagA][ChanNeutral][AmmAverage] = v + 40;
}

// Turns compact entries, an offset plus a range of ranks, into one offset per rank. The
// interharmonic flag only lowers the highest rank from 127 to 126.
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
    // These five values live outside the loops and carry over: an entry that omits FirstHarm or
    // LastHarm inherits the value of the entry before it, in QJsonObject's key order.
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
            // An RMS is one value for the whole channel, so ranks 0 and 1 both point to it and a
            // request with either rank finds it.
            if (!fund && hst == HarmonicRms) {
                h[0][HarmonicRms] = g;
                h[1][HarmonicRms] = g;
            } else if (!fund) {
                // k4 counts stored values, not ranks, because skipped ranks take no room in the
                // record. With g = 200, ranks 1 to 7 and odd set, ranks 1, 3, 5 and 7 get 200,
                // 204, 208 and 212. With skipRank1 also set, rank 3 gets 200.
                qint64 k4 = 0;
                for (int r = first; r <= last; ++r) {
                    if ((odd && r % 2 == 0) || (skipRank1 && r == 1))
                        continue;
                    h[r][hst] = g + 4 * k4++;
                }
                // Only a list of ranks marks the type as included; an RMS or fundamental entry
                // alone does not.
                m_setupConfig[level].m_measIncluded[m] = true;
            } else if (systemStaticInfo.isFirmwareAtLeast1_10()) {
                h[0][HarmonicRms] = g;
                h[1][HarmonicRms] = g;
                // The fundamental doubles as the value of rank 1. Entries handled after this one
                // then start their list without rank 1, which skipRank1 accounts for.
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

// Opens the level's files and derives record size, counts and first time. DecodeTRDDMap must have
// run for this level, since the sizes and field positions used here come from it. Returns false
// when no file, no complete record or no record after the start is left.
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
    m_leftOut[level] = 0;
    // The file still open for writing ("~") of a recording cut short by a crash or a power cut
    // holds its records up to the cut, without a footer yet, as does one a full card stopped
    // in a recording whose stop is written; that of a recording still running is not read.
    const bool closedFiles =
        OpenAllFileSearchResults(levelDir, QStringLiteral("*%1").arg(QStringLiteral(".trd")), m_dataFiles[level]);
    const bool openFiles =
        (m_readsFileOpenAtCut || m_stopRead) &&
        OpenAllFileSearchResults(levelDir, QStringLiteral("*%1").arg(QStringLiteral(".trd~")), m_dataFiles[level]);
    if (!closedFiles && !openFiles)
        return false;
    // Record numbers run through the files in this order, and m_numDatapointsPerFile is filled in
    // parallel with the list, so sorting has to come before any counting.
    std::sort(m_dataFiles[level].begin(), m_dataFiles[level].end(), FirstTrendFileLessThan2nd);
    const quint64 closedH = m_headerSize[level] + m_footerSize[level];
    // Bytes of a file that are not records. With the default sizes that is 8 + 16 = 24 for a
    // closed file and 8 for one still open for writing.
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
        // Stays non-zero so that a later division by it remains defined, even though the level is
        // refused.
        m_numBytesPerDatapoint[level] = 1;
        return false;
    }
    // The integer division drops a record that was cut off: an open file of 1050 bytes with an
    // 8-byte header and 100-byte records gives 1042 / 100 = 10 records, and the last 42 bytes are
    // ignored.
    const quint64 n = (size - h) / m_numBytesPerDatapoint[level];
    const auto count = qint32(std::min<quint64>(n, quint64(std::numeric_limits<qint32>::max())));
    m_numDatapointsPerFile[level].append(count);
    if (count < 1)
        return false;
    m_numDatapoints[level] = count;
    for (int i = 1; i < m_dataFiles[level].size(); ++i) {
        const quint64 fileH = framing(m_dataFiles[level][i]);
        // Raising the size to at least the framing keeps the unsigned subtraction from wrapping. A
        // file that is too short counts 0 records but still gets its entry in the per-file list.
        const quint64 s = std::max<quint64>(quint64(std::max<qint64>(0, m_dataFiles[level][i]->size())), fileH);
        const quint64 more = (s - fileH) / m_numBytesPerDatapoint[level];
        // Limits the running total to what a qint32 can hold; records beyond that are not counted.
        const qint64 room = qint64(std::numeric_limits<qint32>::max()) - m_numDatapoints[level];
        const auto c = qint32(std::min<quint64>(more, quint64(room)));
        m_numDatapoints[level] += c;
        m_numDatapointsPerFile[level].append(c);
    }
    // Needs the record size, payload offset and all counts set above. It may lower the count to
    // zero, hence the second test.
    LeaveOutRecordsBeforeStart(level);
    if (m_numDatapoints[level] < 1)
        return false;
    quint64 p = 0;
    int file = 0;
    // The first time is rounded to the level's interval. If the stamp is not in the record or
    // cannot be read, an invalid year says so and the level still loads.
    NxTimeAndOffset first;
    if (GetOffsetWithinDatapoint(level, ChanMeas(ChanNeutral, MeasTimeStamp, 1), AmmAverage, p) &&
        fieldFits(level, p, 8) && AddToOffset(level, 0, file, p) &&
        GetTimeSpecFromFileNoPreload(level, file, p, true, first))
        m_firstTime[level] = first;
    else
        m_firstTime[level].SetToInvalidYear();
    return true;
}

// The board may hand the periods of a trend programmed before this one first (one it left
// running): records that end by the campaign's start are not the campaign's, and neither its
// curves nor its verdicts take them. The records are in time order: the first of its own is
// found by halves.
void NxSessionTrendElement::LeaveOutRecordsBeforeStart(TrendAggFileType level)
{
    const NxTimeAndOffset start = m_schedule.GetStart();
    quint64 field = 0;
    // Without a valid start or a stored 8-byte stamp there is nothing to compare, and all records
    // are kept.
    if (!start.GetIsValidYear() ||
        !GetOffsetWithinDatapoint(level, ChanMeas(ChanNeutral, MeasTimeStamp, 1), AmmAverage, field) ||
        !fieldFits(level, field, 8))
        return;
    // A record whose time cannot be read counts as not ended, so the search leans towards keeping
    // it. The time is left unrounded to compare the true end with the start.
    const auto endsByStart = [&](qint32 n) {
        int file = 0;
        quint64 p = field;
        NxTimeAndOffset end;
        return AddToOffset(level, unsigned(n), file, p) && GetTimeSpecFromFileNoPreload(level, file, p, false, end) &&
               end <= start;
    };
    // Records below low end by the start, those from high on do not. With 10 records of which 3
    // are early, the probes 5, 2, 4 and 3 narrow the range to low = 3, leaving out 3 and keeping
    // 7.
    qint32 low = 0;
    qint32 high = m_numDatapoints[level];
    while (low < high) {
        const qint32 middle = low + (high - low) / 2;
        if (endsByStart(middle))
            low = middle + 1;
        else
            high = middle;
    }
    m_leftOut[level] = low;
    m_numDatapoints[level] -= low;
}

// Returns 0 on failure, which the caller treats as an unusable level.
quint64 NxSessionTrendElement::GetNumBytesPerDatapoint(QFile* file, TrendAggFileType level)
{
    unsigned int size = 0;
    if (level >= tc_c_levels || !NxMonit::GetUINT32FromFile(file, m_payloadSizeFieldPos[level], size)) {
        trendElementLog("invalid uint32 from file {}", file->fileName().toUtf8().toStdString());
        return 0;
    }
    return size;
}

// Merges what the loaded levels recorded into the first configuration and copies the result to all
// four. The loaded level with the lowest index becomes both the original aggregation and the
// current level; with none loaded, the original aggregation is TaftNone.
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
    // Copied by value because target points into the setup that the loop below overwrites,
    // beginning with configuration 1 itself.
    const NxTrendSetupConfigurationElement merged = *target;
    for (unsigned k = 1; k <= 4; ++k)
        setup.SetConfigurationFrom1(k, &merged);
}

// Sets the bit that checkTypeMonitored tests, so the two switches must be changed together. Type
// 2, for example, sets 0x02, which answers for DIV_ARMS. Bits are only added here, so they
// accumulate over the fields and levels decoded.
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

// Several divisions share one bit: either of types 3 and 4 is enough for dips, swells, flicker and
// the others in the first group. A division without a bit of its own counts as monitored.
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

} // namespace NxMonit
