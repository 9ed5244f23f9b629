/*
 * Opens a recorded session from its folder and answers questions about its device, its events and
 * its measured values. LoadFromDir works in a fixed order, since later steps use what earlier ones
 * left: the marker's base name finds the documents, and the profile and the search settings supply
 * the clock offset and the period by which the event logs are cut. Values take another path:
 * GetRangeOfDatapointRange combines what GetValueFromDatapoint reads, which asks GetLookupInfo
 * where a value lies. That lookup rests on virtual hooks whose defaults find nothing, so a session
 * kind has to supply them.
 */
#include "Monitor/Session/nxsessionelement.h"

#include "Common/nxmonitconstants.h"
#include "FileSystem/nxfilesystem.h"
#include "Monitor/Session/nxelementdatafileinfo.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmeasattributes.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"
#include "SystemLog/nxsystemlogconstants.h"
#include "nxhostpath.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace NxMonit {

namespace {

// A single return expression that recurses, so the compiler can evaluate it in the static_assert
// below. The current characters are compared first, which ends the recursion at the first
// difference and keeps it from reading past a terminator.
constexpr bool sessionSameText(const char* a, const char* b)
{
    return *a == *b && (*a == '\0' || sessionSameText(a + 1, b + 1));
}
// The class-A logs are found beside the system log's folder.
static_assert(sessionSameText(NxSystemLog::dirLog, INST_LOG_DIR_TEXT), "the class-A log folder is the system log's");

const QString tc_c_sessionElementClass = QStringLiteral("NxSessionElement");

template <typename T> void sessionElementLog(const char* format, T const& value)
{
    NxLogger::instance()->info(tc_c_sessionElementClass, format, value);
}

void sessionElementNotOverridden(const char* message)
{
    sessionElementLog(message, 0);
}

// The number in front of the separator: "120s" with 's' gives 120, so "30s" sorts before "120s",
// which text order would reverse. toInt gives 0 for a part that isn't a number.
int sessionSortKey(QFileInfo const& info, QChar separator)
{
    const QString name = info.fileName();
    const int at = name.indexOf(separator);
    return (at < 0 ? name : name.left(at)).toInt(nullptr, 10);
}

} // namespace

QString EscapeForNameFilter(QString const& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        // A set of one character matches just that character, so "a[1]*" becomes "a[[]1][*]". A
        // "]" needs no brackets, as it has no special meaning outside a set.
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[')) {
            out += QLatin1Char('[');
            out += c;
            out += QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

NxSessionElement::NxSessionElement(QObject* parent) : QObject(parent)
{
    logFolderIndex.Init();
    NxLogger::instance()->appendLog(tc_c_sessionElementClass);
}

NxSessionElement::~NxSessionElement() = default;

// This getter and the two below log the call and return a neutral value, so a session kind that
// lacks an override shows up in the log instead of stopping the program.
DataType NxSessionElement::GetDataType() const
{
    sessionElementNotOverridden("default GetDataType, should never be called (call derivate instead)");
    return DataTypeUndefined;
}

NxTimeAndOffset NxSessionElement::GetStartTime() const
{
    sessionElementNotOverridden("default GetStartTime, should never be called (call derivate instead)");
    return NxTimeAndOffset();
}

NxTimeAndOffset NxSessionElement::GetEndTime() const
{
    sessionElementNotOverridden("default GetEndTime, should never be called (call derivate instead)");
    return NxTimeAndOffset();
}

bool NxSessionElement::GetHasVNeutral() const
{
    NxElectricalConnection const* connection = GetElectricalConnection();
    const SetupConnections s =
        connection != nullptr ? SetupConnections(connection->GetEsConnectionConfig()) : GetConnectionSetup();
    return NxMonit::GetHasVNeutral(s);
}

int NxSessionElement::SaveAddToOpened(StorageFileType)
{
    return 2;
}

QString NxSessionElement::GetSerialString() const
{
    return systemStaticInfo.GetSerialString();
}

QString NxSessionElement::GetWarrantyString() const
{
    return systemStaticInfo.GetWarrantyString();
}

QString NxSessionElement::GetFirmwareRevisionString() const
{
    return systemStaticInfo.GetFirmwareRevisionString();
}

bool NxSessionElement::GetHasHardwareVersion() const
{
    return systemStaticInfo.GetHasHardwareVersion();
}

QString NxSessionElement::GetICPLocalName() const
{
    return icpFileName;
}

QString NxSessionElement::GetHardwareRevisionStringNoPrefix() const
{
    return systemStaticInfo.GetHardwareRevisionStringNoPrefix();
}

bool NxSessionElement::IsChanInUse(ChanMeas cm) const
{
    return MeasIsAvailable(cm.measType) && IsChanInUseIfMeasAvailable(cm);
}

QString NxSessionElement::GetModelName() const
{
    return systemStaticInfo.GetModelName();
}

QString NxSessionElement::GetHardwareRevisionString() const
{
    return systemStaticInfo.GetHardwareRevisionString();
}

SetupConnections NxSessionElement::GetConnectionSetup() const
{
    return SetupConnections(configProfile.GetEsConnectionConfig());
}

unsigned NxSessionElement::GetNumEventsAll(ChanIndexType group) const
{
    return unsigned(classALog.GetNumEventsAll(group));
}

NxClassAEvent NxSessionElement::GetEventAll(unsigned index, ChanIndexType group) const
{
    return classALog.GetEventAll(index, group);
}

QString NxSessionElement::GetPathName() const
{
    return pathName;
}

// A ratio is worked out by calling this method again for its denominator and numerator, and fills
// just out's dAvg; another quantity is folded point by point into out. outMinMaxTotal may be null,
// and it stays untouched for ratios and for quantities without half-cycle extremes.
void NxSessionElement::GetRangeOfDatapointRange(ChanMeas const& cm, unsigned first, unsigned last, MinMaxAvgType* out,
                                                MinMaxAvgType* outMinMaxTotal, bool forceRms)
{
    if (out == nullptr)
        return;
    const ConcatenationType method = forceRms ? ConcatRms : GetConcatenationMethod(cm.measType);
    MeasurementType numerator = MeasNone;
    MeasurementType denominator = MeasNone;
    if (GetMeasForDivOf2(cm.measType, numerator, denominator)) {
        MinMaxAvgType below;
        // The denominator is read at order 1 while the numerator keeps the order asked for.
        // Averages of 5 above and 200 below give 5 * 100 / 200 = 2.5 percent.
        GetRangeOfDatapointRange(ChanMeas(cm.chanIndex, denominator, 1), first, last, &below, nullptr, forceRms);
        // Set before the checks, so an unavailable part or a zero denominator leaves the ratio
        // marked invalid.
        out->dAvg = F_INVALID;
        if (GetIsSaAvailable(below.dAvg) && below.dAvg != 0.0) {
            MinMaxAvgType above;
            GetRangeOfDatapointRange(ChanMeas(cm.chanIndex, numerator, cm.nHarmonic), first, last, &above, nullptr,
                                     forceRms);
            if (GetIsSaAvailable(above.dAvg))
                out->dAvg = above.dAvg * 100.0 / below.dAvg;
        }
        return;
    }
    out->InitToCompareStart();
    const bool extremes = outMinMaxTotal != nullptr && GetHasHalfCycleMinMax(cm.measType);
    if (extremes)
        outMinMaxTotal->InitToCompareStartMinMaxTotal();
    // Both ends are included. The break on the last datapoint comes before the increment, which
    // would wrap to 0 and run on if last were the largest unsigned value. With first above last
    // the body doesn't run.
    for (unsigned datapoint = first; datapoint <= last && first <= last; ++datapoint) {
        SampleAvailability a = SaNotAvailable;
        double v = GetValueFromDatapoint(datapoint, cm, AmmAverage, a);
        if (a == SaAvailable) {
            out->CompareValIsValid(v, method);
        } else {
            v = GetNotAvailableDouble(SaNotAvailable);
            if (a != SaNotAvailable)
                out->bAnyValue = true;
        }
        if (extremes) {
            MinMaxAvgType one;
            // The average stands in for an extreme the point doesn't have: a point at 230 with a
            // minimum of 228 and no maximum counts as 228 to 230.
            one.dMin = one.dMax = one.dAvg = v;
            SampleAvailability e = SaNotAvailable;
            const double min = GetValueFromDatapoint(datapoint, cm, AmmMin, e);
            if (e == SaAvailable)
                one.dMin = min;
            const double max = GetValueFromDatapoint(datapoint, cm, AmmMax, e);
            if (e == SaAvailable)
                one.dMax = max;
            outMinMaxTotal->CompareMinMaxTotal(one);
        }
        if (datapoint == last)
            break;
    }
    out->EndCompare(method);
    if (extremes) {
        outMinMaxTotal->EndCompareMinMaxTotal();
        outMinMaxTotal->dAvg = out->dAvg;
    }
}

// Finds the value's place, reads it as a scaled or a plain float and then classifies it. A caller
// must test availability, since failed reads, missing values and overrange values come back as
// marker numbers in an ordinary double.
double NxSessionElement::GetValueFromDatapoint(unsigned datapoint, ChanMeas cm, AvgMinMaxType amm,
                                               SampleAvailability& availability)
{
    availability = SaNotAvailable;
    NxElementDataFileInfo* file = nullptr;
    quint64 offsetWithinDatapoint = 0;
    quint64 fieldOffset = 0;
    quint64 fieldDatapoint = 0;
    bool scaled = false;
    unsigned scaleIndex = 0;
    bool isSigned = true;
    if (!GetLookupInfo(datapoint, cm, amm, file, offsetWithinDatapoint, fieldOffset, fieldDatapoint, scaled, scaleIndex,
                       isSigned))
        return GetNotAvailableDouble(SaNotAvailable);
    float value = 0.0f;
    // GetLookupInfo returns true only with a reader set, which is why file is used here without a
    // null test; an override has to keep that promise.
    const bool read =
        scaled ? file->GetScaledFloat(scaleIndex, offsetWithinDatapoint, fieldOffset, fieldDatapoint, isSigned, value)
               : file->GetFloat(offsetWithinDatapoint, fieldOffset, fieldDatapoint, value);
    if (!read)
        return GetNotAvailableDouble(SaNotAvailable);
    const double v = double(value);
    if (std::isnan(v) || value == fF_NA_VALUE || IsNARange(v, cm.measType))
        return GetNotAvailableDouble(SaNotAvailable);
    if (IsOverRange(v)) {
        availability = SaAboveRange;
        return GetNotAvailableDouble(SaAboveRange);
    }
    availability = SaAvailable;
    return v;
}

bool NxSessionElement::readDocument(QString const& dir, QString const& suffix, QJsonObject& out) const
{
    // Only the library's own "*" may act as a wildcard: a base name holding one would read
    // another campaign's documents.
    return NxJsonReader::ReadJSONFromSearchString(dir + EscapeForNameFilter(icpBaseName) + suffix, out);
}

bool NxSessionElement::LoadFromDir(QString const& dir)
{
    QFile icp;
    if (!OpenResultOfFileSearchResult(QStringLiteral("%1*.icp").arg(dir), icp))
        return false;
    const QFileInfo info(icp.fileName());
    icpFileName = info.fileName();
    icpBaseName = icpFileName;
    RemoveExtensionFromFileName(icpBaseName);
    icp.close();
    if (!LoadSSIFromDir(dir))
        return false;
    // Set before the later steps, because FindLogClassADirectory climbs from pathName and a
    // session kind may use displayName while its search settings load.
    pathName = dir;
    displayName = dir;
    RemoveTrailingBackslash(displayName);
    RemovePathFromFileName(displayName);
    if (!LoadConfigFromDir(dir))
        return false;
    const bool result = LoadSearchSettingsFromDir(dir);
    if (result) {
        const DataType type = GetDataType();
        // The index asks GetStartTime and GetEndTime which files to keep, so it has to wait until
        // the search settings are loaded.
        if (type == DataTypeTrend || type == DataTypeMonitoring)
            IndexLogFiles();
    }
    return result;
}

void NxSessionElement::AfterLoadFromDir()
{
    displayName = QStringLiteral("%1 %2").arg(GetDataTypeName(GetDataType()), GetSearchName());
}

QString NxSessionElement::GetSearchName() const
{
    return QString();
}

bool NxSessionElement::LoadSubDirs(QString const& dir)
{
    QString base = dir;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QList<QFileInfo> folders =
        QDir(NxPlatform::hostPath(base)).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    sortAlphanumericFiles(folders, QLatin1Char('s'));
    bool any = false;
    // The call stands left of the || so that it runs for each folder even after one has succeeded;
    // the other way round the first success would skip the rest.
    for (QFileInfo const& folder : folders)
        any = LoadASubDirectory(QStringLiteral("%1/").arg(base + folder.fileName())) || any;
    return any;
}

void NxSessionElement::LoadSearchSettingsFromJSON(bool, QJsonObject const&, bool, QJsonObject const&) {}

QString NxSessionElement::GetFile2LetterPrefixOfType() const
{
    return NxMonit::GetFile2LetterPrefixOfType(GetDataType());
}

NxElectricalConnection const* NxSessionElement::GetElectricalConnection() const
{
    return &configProfile.GetElectricalConnection();
}

bool NxSessionElement::MeasIsAvailable(MeasurementType) const
{
    sessionElementNotOverridden("default MeasIsAvailable, should never be called (call derivate instead)");
    return true;
}

// Two filters in turn: the first knows just the channel and the real-time flag, the second the
// wiring of the session. A null connection is logged and lets the channel through.
bool NxSessionElement::IsChanInUseIfMeasAvailable(ChanMeas cm) const
{
    if (!NxMonit::IsChanInUse(cm, bRealTime))
        return false;
    NxElectricalConnection const* connection = GetElectricalConnection();
    if (connection == nullptr) {
        sessionElementNotOverridden("invalid electrical connection");
        return true;
    }
    return NxMonit::IsChanInUse(cm, SetupConnections(connection->GetEsConnectionConfig()), true);
}

// Works in stages: the offset inside a datapoint, the datapoint's place in its field, the scale
// and at last the reader. A false from the first two stages or a null reader ends the lookup, and
// outputs set before that are then of no use.
bool NxSessionElement::GetLookupInfo(unsigned datapoint, ChanMeas const& cm, AvgMinMaxType amm,
                                     NxElementDataFileInfo*& fileInfo, quint64& offsetWithinDatapoint,
                                     quint64& fieldOffset, quint64& fieldDatapoint, bool& scaled, unsigned& scaleIndex,
                                     bool& isSigned)
{
    isSigned = true;
    offsetWithinDatapoint = 0;
    if (!GetOffsetWithinDatapoint(cm, amm, offsetWithinDatapoint)) {
        sessionElementLog("invalid GetOffsetWithinDatapoint {}", offsetWithinDatapoint);
        return false;
    }
    const VUIPType kind = GetVUIPOfMeas(cm.measType, GetHasVNeutral());
    quint64 scaleKey = 0;
    if (!GetDatapointWithinField(datapoint, cm, amm, scaleKey, fieldOffset, fieldDatapoint))
        return false;
    // False isn't a failure here: the value is then read as a plain float and scaleIndex has no
    // meaning.
    scaled = GetIndexNumForScale(kind, cm, amm, scaleKey, scaleIndex);
    fileInfo = GetDataFileInfo(cm, amm);
    return fileInfo != nullptr;
}

// The defaults of this hook and the next fail the lookup, so a session kind that relies on them
// gets its values reported as not available.
bool NxSessionElement::GetOffsetWithinDatapoint(ChanMeas, AvgMinMaxType, quint64&) const
{
    return false;
}

bool NxSessionElement::GetDatapointWithinField(unsigned, ChanMeas, AvgMinMaxType, quint64&, quint64&, quint64&) const
{
    return false;
}

bool NxSessionElement::GetIndexNumForScale(VUIPType, ChanMeas, AvgMinMaxType, quint64, unsigned&) const
{
    return false;
}

NxElementDataFileInfo* NxSessionElement::GetDataFileInfo(ChanMeas, AvgMinMaxType)
{
    return nullptr;
}

bool NxSessionElement::LoadASubDirectory(QString const&)
{
    sessionElementNotOverridden("default LoadASubDirectory, should never be called (call derivate instead)");
    return false;
}

// True means that the document was read, not that both sections were in it. Unknown keys and
// values that aren't objects are passed over, and an absent section leaves its member as it was.
bool NxSessionElement::LoadSSIFromDir(QString const& dir)
{
    QJsonObject document;
    if (!readDocument(dir, QStringLiteral(".ssi"), document))
        return false;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!it.value().isObject())
            continue;
        if (it.key() == QLatin1String("SystemStaticInformation"))
            systemStaticInfo.LoadFromJSON(it.value().toObject());
        else if (it.key() == QLatin1String("ProfileConfiguration"))
            profileConfiguration.LoadFromJSON(it.value().toObject());
    }
    return true;
}

bool NxSessionElement::LoadConfigFromDir(QString const& dir)
{
    // Comes first so that a failed read can't leave the profile of an earlier load in place.
    configProfile.Init();
    const QString xx = GetFile2LetterPrefixOfType();
    QJsonObject document;
    bool read = false;
    // The first variant that reads wins: for base name S1 the tries are S1.xxup, S1_start.xxup and
    // S1_stop.xxup, with xx as the prefix of the session kind.
    for (const char* variant : {".", "_start.", "_stop."}) {
        if (readDocument(dir, QLatin1String(variant) + xx + QStringLiteral("up"), document)) {
            read = true;
            break;
        }
    }
    if (!read)
        return false;
    configProfile.LoadFromJSON(document, true, GetDataType() == DataTypeMonitoring);
    nInstUtcOffsetSec = configProfile.GetOffsetSecondsOfInstLocalTimeZone();
    return true;
}

// Needs a start state or a stop state, and the "_start" form is tried before the plain one. A stop
// state alone still counts; the handler then gets hasStart as false and an empty object.
bool NxSessionElement::LoadSearchSettingsFromDir(QString const& dir)
{
    const QString xx = GetFile2LetterPrefixOfType();
    const QString state = xx + QLatin1Char('s');
    QJsonObject start;
    const bool hasStart = readDocument(dir, QStringLiteral("_start.") + state, start) ||
                          readDocument(dir, QStringLiteral(".") + state, start);
    QJsonObject stop;
    const bool hasStop = readDocument(dir, QStringLiteral("_stop.") + state, stop);
    if (hasStop) {
        LoadSearchSettingsFromJSON(hasStart, start, true, stop);
        return true;
    }
    if (hasStart) {
        LoadSearchSettingsFromJSON(true, start, false, QJsonObject());
        return true;
    }
    return false;
}

void NxSessionElement::sortAlphanumericFiles(QList<QFileInfo>& list, QChar separator)
{
    if (list.size() < 2)
        return;
    for (int i = 1; i < list.size(); ++i) {
        const QFileInfo item = list.at(i);
        const int key = sessionSortKey(item, separator);
        int j = i;
        // Strictly greater, so that equal keys keep their order. From 600s, 7200s, 120s the last
        // item has key 120, moves both others up one slot and lands in front.
        while (j > 0 && sessionSortKey(list.at(j - 1), separator) > key) {
            list[j] = list.at(j - 1);
            --j;
        }
        list[j] = item;
    }
}

QString NxSessionElement::FindLogClassADirectory() const
{
    QString p = pathName;
    if (p.isEmpty())
        return QString();
    for (int level = 0; level < 5; ++level) {
        RemoveTrailingBackslash(p);
        // Drops the last folder of the path, so /card/A/S1/ is searched from /card/A/ and then
        // /card/. Without a slash left lastIndexOf gives -1, the path is cut to nothing and the
        // climb ends.
        p.truncate(p.lastIndexOf(QLatin1Char('/')) + 1);
        if (p.isEmpty())
            return QString();
        const QDir folder(NxPlatform::hostPath(p));
        if (folder.entryList({INST_NAME_OF_LOG_DIR}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
            continue;
        const QString candidate =
            p + INST_NAME_OF_LOG_DIR + QLatin1Char('/') + QString(INST_NAME_OF_LOG_SUBDIR_CLASS_A);
        // The nearest log folder decides: if its class-A sub-folder has no file, the search ends
        // here instead of climbing further.
        if (QDir(NxPlatform::hostPath(candidate)).entryList(QDir::Files).isEmpty())
            return QString();
        return candidate;
    }
    return QString();
}

void NxSessionElement::IndexLogFiles()
{
    logFolderIndex.strClassAFolder = FindLogClassADirectory();
    if (logFolderIndex.strClassAFolder.isEmpty())
        return;
    logFolderIndex.nTotalSize = 0;
    const QFileInfoList files = QDir(NxPlatform::hostPath(logFolderIndex.strClassAFolder))
                                    .entryInfoList({QStringLiteral("*.class")}, QDir::Files, QDir::Unsorted);
    for (QFileInfo const& file : files) {
        LogFileIndexType entry;
        entry.strFileName = file.fileName();
        entry.nSize = file.size();
        // The file name without its extension is the time stamp, so the logs can be put in order
        // without opening them.
        QString stamp = entry.strFileName;
        RemoveExtensionFromFileName(stamp);
        entry.timeStamp.LoadFromJSONString(stamp);
        logFolderIndex.logFiles.push_back(entry);
    }
    // RemoveLogFilesNotInUse cuts by index range, so the entries must be in time order first. The
    // name breaks ties, since the listing itself comes unsorted.
    std::sort(logFolderIndex.logFiles.begin(), logFolderIndex.logFiles.end(),
              [](LogFileIndexType const& a, LogFileIndexType const& b) {
                  if (a.timeStamp.nUTCSec != b.timeStamp.nUTCSec)
                      return a.timeStamp.nUTCSec < b.timeStamp.nUTCSec;
                  if (a.timeStamp.nNanoSec != b.timeStamp.nNanoSec)
                      return a.timeStamp.nNanoSec < b.timeStamp.nNanoSec;
                  return a.strFileName.compare(b.strFileName, Qt::CaseInsensitive) < 0;
              });
    RemoveLogFilesNotInUse();
    LoadLogFiles();
}

void NxSessionElement::RemoveLogFilesNotInUse()
{
    std::vector<LogFileIndexType>& files = logFolderIndex.logFiles;
    logFolderIndex.nTotalSize = 0;
    unsigned first = 0;
    unsigned last = 0;
    if (!logFolderIndex.GetRangeOfLogFilesToGet(GetStartTime(), GetEndTime(), first, last)) {
        files.clear();
        return;
    }
    // last is included, and the tail goes first so that first still points at the right entry. Of
    // six files with first 2 and last 4, index 5 is erased, then 0 and 1, and three remain.
    if (!files.empty() && size_t(last) + 1 < files.size())
        files.erase(files.begin() + std::ptrdiff_t(last) + 1, files.end());
    if (first != 0)
        files.erase(files.begin(), files.begin() + std::min(std::ptrdiff_t(first), std::ptrdiff_t(files.size())));
    for (LogFileIndexType const& f : files)
        logFolderIndex.nTotalSize += quint64(f.nSize);
}

// Reads the indexed logs in time order, then drops those that gave nothing. nSize serves as the
// mark for this: 0 means drop, so a log with events in the period but a listed size of 0 is raised
// to 1 to survive the removal.
void NxSessionElement::LoadLogFiles()
{
    QString folder = logFolderIndex.strClassAFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const NxTimeAndOffset start = GetStartTime();
    const NxTimeAndOffset end = GetEndTime();
    // Once for all files: each file adds its events to those of the files before it.
    classALog.clear();
    for (LogFileIndexType& entry : logFolderIndex.logFiles) {
        // Reading a long log keeps the FPGA's watchdog fed.
        NxFileSystem::NxFileSystem::feedWatchdog();
        QJsonObject document;
        if (!NxJsonReader::ReadLogFromFile(folder + entry.strFileName, document)) {
            // An unreadable log is marked and skipped, so one bad file doesn't cost the events of
            // the others.
            entry.nSize = 0;
            continue;
        }
        bool anyInPeriod = false;
        classALog.LoadFromJSON(document, start, end, nInstUtcOffsetSec, anyInPeriod);
        if (!anyInPeriod)
            entry.nSize = 0;
        else if (entry.nSize == 0)
            entry.nSize = 1;
    }
    std::vector<LogFileIndexType>& files = logFolderIndex.logFiles;
    files.erase(std::remove_if(files.begin(), files.end(), [](LogFileIndexType const& f) { return f.nSize == 0; }),
                files.end());
    classALog.CompletedReadingFiles();
}

} // namespace NxMonit
