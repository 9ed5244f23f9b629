#include "Campaign/Transient/nxcampaigntransient.h"

#include "ConfigurationEnums/nxchannelindex.h"

#include <algorithm>
#include <cstring>

namespace NxCamp {

namespace {

const QString MODEL_CTCD = QStringLiteral(".ctcd");
const QString MODEL_STCD = QStringLiteral(".stcd");
const QString MODEL_TSS = QStringLiteral(".tss");
const QString MODEL_TSUP = QStringLiteral(".tsup");
const QString MODEL_CTWD_L123 = QStringLiteral("_L123.ctwd");
const QString MODEL_CTWD_LN = QStringLiteral("_LN.ctwd");
const QString MODEL_STWD = QStringLiteral(".stwd");

// The float whose 32 bits are all set: no value.
float transientNoValue()
{
    const uint32_t bits = 0xFFFFFFFFu;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// False the first time (the mark is then set), true afterwards.
bool firstHandOut(bool& mark)
{
    const bool already = mark;
    mark = true;
    return already;
}

// The channels a filter keeps, bit n for NxContainer::ChannelIndex n; 0: every capture.
uint32_t transientFilterChannels(int filter, NxConf::DistributionSystem system)
{
    using namespace NxContainer;
    auto bit = [](ChannelIndex c) { return uint32_t(1) << c; };
    switch (filter) {
    case 1:
        return bit(A1) | bit(A2) | bit(A3) | bit(AN);
    case 2:
        return bit(A1) | bit(A2) | (system == NxConf::DISTRIBUTION_SPLIT_4W ? bit(AN) : bit(A3));
    case 3:
        return bit(A1) | (system == NxConf::DISTRIBUTION_1P_3W ? bit(AN) : bit(A2));
    case 4:
        return bit(V1) | bit(V2) | bit(V3) | bit(VN);
    case 5:
        return bit(V1) | bit(V2) | (system == NxConf::DISTRIBUTION_3P_4W ? bit(V3) : bit(VN));
    case 6:
        return bit(V1) | (system == NxConf::DISTRIBUTION_SPLIT_3W ? bit(V2) : bit(VN));
    case 7:
        return bit(U1) | bit(U2) | bit(U3);
    case 8:
        return bit(U1);
    case 9:
        return bit(V1) | bit(A1) | bit(U1);
    case 10:
        return bit(V2) | bit(A2) | bit(U2);
    case 11:
        return bit(V3) | bit(A3) | bit(U3);
    case 12:
        return bit(VN) | bit(AN);
    default:
        return 0;
    }
}

// A new file in a record: what was known of another file goes.
void transientSetFilePath(NxTransientBinFileDesc& file, QString const& path)
{
    if (file.path == path)
        return;
    const uint8_t marks = file.marks;
    file = NxTransientBinFileDesc();
    file.path = path;
    file.marks = marks & uint8_t(~(NxTransientBinFileDesc::MARK_HEADER | NxTransientBinFileDesc::MARK_PAYLOAD));
}

} // namespace

NxCampaignTransient::NxCampaignTransient() : m_sensorRatios(std::make_unique<NxConf::NxConfSensorsRatios>(nullptr))
{
    m_thresholdsV.fill(transientNoValue());
    m_thresholdsU.fill(transientNoValue());
    m_thresholdsA.fill(transientNoValue());
}

NxCampaignTransient::~NxCampaignTransient()
{
    flushData();
}

int NxCampaignTransient::setStartTssFilePath(QString const& path)
{
    m_startTssPath = path;
    return 0;
}

int NxCampaignTransient::setStopTssFilePath(QString const& path)
{
    m_stopTssPath = path;
    return 0;
}

int NxCampaignTransient::setTsupFilePath(QString const& path)
{
    m_tsupPath = path;
    return 0;
}

int NxCampaignTransient::setCtcdFilePath(QString const& path)
{
    if (m_params.ctcd.path.isEmpty())
        m_params.ctcd.path = path;
    return 0;
}

int NxCampaignTransient::setStcdFilePath(QString const& path)
{
    if (m_params.stcd.path.isEmpty())
        m_params.stcd.path = path;
    return 0;
}

int NxCampaignTransient::setCtwdL123FilePath(QString const& path)
{
    if (m_params.ctwdL123.path.isEmpty())
        m_params.ctwdL123.path = path;
    return 0;
}

int NxCampaignTransient::setCtwdLnFilePath(QString const& path)
{
    if (m_params.ctwdLn.path.isEmpty())
        m_params.ctwdLn.path = path;
    return 0;
}

int NxCampaignTransient::setStwdFilePath(QString const& path)
{
    if (m_params.stwd.path.isEmpty())
        m_params.stwd.path = path;
    return 0;
}

bool NxCampaignTransient::readJsonFileStatus(QString const& path)
{
    if (path.endsWith(MODEL_CTCD) && path == m_params.ctcd.path)
        return firstHandOut(m_params.ctcd.read);
    if (path.endsWith(MODEL_STCD) && path == m_params.stcd.path)
        return firstHandOut(m_params.stcd.read);
    if (path.endsWith(MODEL_TSS) && path == m_startTssPath) {
        // The stop file tells everything the start file does: the start file is read only
        // while no stop file is known.
        const bool read = !m_startTssRead && m_stopTssPath.isEmpty();
        m_startTssRead = true;
        return !read;
    }
    if (path.endsWith(MODEL_TSS) && path == m_stopTssPath)
        return firstHandOut(m_stopTssRead);
    if (path.endsWith(MODEL_TSUP) && path == m_tsupPath)
        return firstHandOut(m_tsupRead);
    if (path.endsWith(MODEL_CTWD_L123) && path == m_params.ctwdL123.path)
        return firstHandOut(m_params.ctwdL123.read);
    if (path.endsWith(MODEL_CTWD_LN) && path == m_params.ctwdLn.path)
        return firstHandOut(m_params.ctwdLn.read);
    if (path.endsWith(MODEL_STWD) && path == m_params.stwd.path)
        return firstHandOut(m_params.stwd.read);
    return true;
}

bool NxCampaignTransient::readBinaryFileStatus(QString const& path, bool headerPass)
{
    const bool captureFile = path.endsWith(QLatin1String(".ctc")) || path.endsWith(QLatin1String(".stc"));
    const bool curveFile = path.endsWith(QLatin1String(".ctw")) || path.endsWith(QLatin1String(".stw"));
    if (!captureFile && !curveFile)
        return true;
    if (curveFile && !headerPass)
        return false;
    NxTransientBinFileDesc* file = getBinFileDescFromPath(path);
    if (file == nullptr)
        return true;
    const uint8_t mark = headerPass ? NxTransientBinFileDesc::MARK_HEADER : NxTransientBinFileDesc::MARK_PAYLOAD;
    if (file->marks & mark)
        return true;
    file->marks |= mark;
    return false;
}

int NxCampaignTransient::setDetectionType(NxConf::NxTransientOrSurgeDetection const& type)
{
    m_detectionType = type;
    return 0;
}

int NxCampaignTransient::setDistributionSystem(NxConf::NxDistributionSystem const& system)
{
    m_distributionSystem = system;
    m_distributionKnown = true;
    return 0;
}

int NxCampaignTransient::setNominalFreq(NxConf::NxNominalFreq const& frequency)
{
    m_nominalFreq = frequency;
    return 0;
}

int NxCampaignTransient::setSensorRatios(NxConf::NxConfSensorsRatios const& ratios)
{
    *m_sensorRatios = ratios;
    return 0;
}

float NxCampaignTransient::thresholdV(unsigned char index) const
{
    return index < m_thresholdsV.size() ? m_thresholdsV[index] : transientNoValue();
}

int NxCampaignTransient::setThresholdV(float value, unsigned char index)
{
    if (index >= m_thresholdsV.size())
        return 2;
    m_thresholdsV[index] = value;
    return 0;
}

float NxCampaignTransient::thresholdU(unsigned char index) const
{
    return index < m_thresholdsU.size() ? m_thresholdsU[index] : transientNoValue();
}

int NxCampaignTransient::setThresholdU(float value, unsigned char index)
{
    if (index >= m_thresholdsU.size())
        return 2;
    m_thresholdsU[index] = value;
    return 0;
}

float NxCampaignTransient::thresholdA(unsigned char index) const
{
    return index < m_thresholdsA.size() ? m_thresholdsA[index] : transientNoValue();
}

int NxCampaignTransient::setThresholdA(float value, unsigned char index)
{
    if (index >= m_thresholdsA.size())
        return 2;
    m_thresholdsA[index] = value;
    return 0;
}

int NxCampaignTransient::captureCount(NxConf::NxFilterTransientCaptureData const& filter) const
{
    const uint32_t kept = transientFilterChannels(int(filter.value()), m_distributionSystem.value());
    if (kept == 0)
        return m_params.captures.size();
    int n = 0;
    for (NxTransientCaptureParamsStruct const* c : m_params.captures)
        if (c->triggerChannel < NxContainer::CHANNEL_COUNT && (kept & (uint32_t(1) << c->triggerChannel)))
            ++n;
    return n;
}

int NxCampaignTransient::getCaptureParamsIndexFromPath(QString const& path) const
{
    const short number = captureNumber(path);
    if (number < 0)
        return -1;
    // The list is kept in ascending capture number (addStcCtcOrStwCtwFilePathName): a
    // search by halves, as each of a long campaign's files asks for its capture.
    QVector<NxTransientCaptureParamsStruct*> const& captures = m_params.captures;
    const auto at = std::lower_bound(captures.cbegin(), captures.cend(), number,
                                     [](NxTransientCaptureParamsStruct const* c, short n) { return c->number < n; });
    if (at != captures.cend() && (*at)->number == number)
        return int(at - captures.cbegin());
    return -1;
}

NxTransientCaptureParamsStruct* NxCampaignTransient::getCaptureParamsFromPath(QString const& path) const
{
    const int i = getCaptureParamsIndexFromPath(path);
    return i < 0 ? nullptr : m_params.captures.at(i);
}

NxTransientBinFileDesc* NxCampaignTransient::getBinFileDescFromCaptureAndPath(NxTransientCaptureParamsStruct* capture,
                                                                              QString const& path)
{
    if (capture == nullptr || path.isEmpty())
        return nullptr;
    for (NxTransientBinFileDesc* file : {&capture->ctcFile, &capture->ctwL1File, &capture->ctwL2File,
                                         &capture->ctwL3File, &capture->ctwNFile, &capture->stcFile, &capture->stwFile})
        if (file->path == path)
            return file;
    return nullptr;
}

bool NxCampaignTransient::captureRefused(NxTransientCaptureParamsStruct const* capture)
{
    return capture != nullptr && capture->damage.damaged();
}

bool NxCampaignTransient::anyCaptureRefused() const
{
    return std::any_of(m_params.captures.cbegin(), m_params.captures.cend(), captureRefused);
}

bool NxCampaignTransient::mayBeWriting(QString const& path) const
{
    const int index = getCaptureParamsIndexFromPath(path);
    return state() != CampaignStopped && index >= 0 && index == m_params.captures.size() - 1;
}

bool NxCampaignTransient::setCaptureDamage(QString const& path, char const* reason)
{
    NxTransientCaptureParamsStruct* capture = getCaptureParamsFromPath(path);
    if (capture == nullptr)
        return false;
    if (!capture->damage.damaged())
        capture->damage = NxCaptureDamage{path, reason};
    return true;
}

NxCaptureDamage NxCampaignTransient::missingCurveFile(NxTransientCaptureParamsStruct const* capture) const
{
    if (capture == nullptr || capture->detectionType != NxConf::DETECTION_TRANSIENT || !m_distributionKnown ||
        capture->ctcFile.path.isEmpty() || mayBeWriting(capture->ctcFile.path))
        return {};
    static const QString extension = QStringLiteral(".ctw");
    uint8_t held = 0;
    for (NxTransientBinFileDesc const* f :
         {&capture->ctwL1File, &capture->ctwL2File, &capture->ctwL3File, &capture->ctwNFile})
        held |= NxCaptureDamage::curveLineOf(f->path, extension);
    // A capture of measures only has none of them, as its writer leaves them out.
    if (held == 0)
        return {};
    return NxCaptureDamage::ofMissingCurveFile(capture->directory, held, m_distributionSystem.curveLines(), extension);
}

NxTransientBinFileDesc* NxCampaignTransient::getBinFileDescFromPath(QString const& path) const
{
    return getBinFileDescFromCaptureAndPath(getCaptureParamsFromPath(path), path);
}

QString NxCampaignTransient::captureDirPathFromIndex(int index) const
{
    if (index < 0 || index >= m_params.captures.size())
        return QString();
    return m_params.captures.at(index)->directory;
}

int NxCampaignTransient::addStcCtcOrStwCtwFilePathName(QString const& path,
                                                       NxConf::NxTransientOrSurgeDetection const& kind,
                                                       bool captureFile)
{
    const short number = captureNumber(path);
    if (number < 0)
        return 2;
    QVector<NxTransientCaptureParamsStruct*>& captures = m_params.captures;
    // By halves: a card lists a campaign's folders in no particular order.
    const auto found = std::lower_bound(captures.cbegin(), captures.cend(), number,
                                        [](NxTransientCaptureParamsStruct const* c, short n) { return c->number < n; });
    const int at = int(found - captures.cbegin());
    int index = found != captures.cend() && (*found)->number == number ? at : -1;
    if (index < 0) {
        captures.insert(at, new NxTransientCaptureParamsStruct());
        index = at;
    }
    NxTransientCaptureParamsStruct* capture = captures.at(index);
    capture->number = number;
    capture->detectionType = kind;
    capture->directory = QStringLiteral("%1/%2").arg(directory()).arg(int(number), 4, 10, QLatin1Char('0'));
    // Another capture file: what was found wrong with the one it replaces goes with it.
    NxTransientBinFileDesc const& replaced = kind == NxConf::DETECTION_TRANSIENT ? capture->ctcFile : capture->stcFile;
    if (captureFile && replaced.path != path && capture->damage.file == replaced.path)
        capture->damage = NxCaptureDamage();
    if (kind == NxConf::DETECTION_TRANSIENT) {
        if (captureFile)
            transientSetFilePath(capture->ctcFile, path);
        else
            addCtwFilePath(index, path);
    } else {
        if (captureFile)
            transientSetFilePath(capture->stcFile, path);
        else
            addStwFilePath(index, path);
    }
    return 0;
}

int NxCampaignTransient::addCtwFilePath(int index, QString const& path)
{
    if (index < 0 || index >= m_params.captures.size())
        return 2;
    NxTransientCaptureParamsStruct* c = m_params.captures.at(index);
    if (c->ctcFile.path.isEmpty())
        return 2;
    NxTransientBinFileDesc* slot = nullptr;
    if (path.endsWith(QLatin1String("L1.ctw")))
        slot = &c->ctwL1File;
    else if (path.endsWith(QLatin1String("L2.ctw")))
        slot = &c->ctwL2File;
    else if (path.endsWith(QLatin1String("L3.ctw")))
        slot = &c->ctwL3File;
    else if (path.endsWith(QLatin1String("N.ctw")))
        slot = &c->ctwNFile;
    if (slot == nullptr || !slot->path.isEmpty())
        return 2;
    slot->path = path;
    return 0;
}

int NxCampaignTransient::addStwFilePath(int index, QString const& path)
{
    if (index < 0 || index >= m_params.captures.size())
        return 2;
    NxTransientCaptureParamsStruct* c = m_params.captures.at(index);
    if (c->stcFile.path.isEmpty() || !path.endsWith(QLatin1String(".stw")) || !c->stwFile.path.isEmpty())
        return 2;
    c->stwFile.path = path;
    return 0;
}

void NxCampaignTransient::checkPropertyFilesPath()
{
    if (m_startTssPath.isEmpty() || m_stopTssPath.isEmpty() || m_tsupPath.isEmpty())
        setError(CampaignPropertyFilesMissing);
}

void NxCampaignTransient::checkDataFilesPath()
{
    bool complete = true;
    if (state() == CampaignStopped && m_stopTssPath.isEmpty())
        complete = false;
    if (m_params.ctcd.path.isEmpty() || m_params.stcd.path.isEmpty() || m_params.ctwdL123.path.isEmpty() ||
        m_params.stwd.path.isEmpty())
        complete = false;
    switch (m_distributionSystem.value()) {
    case NxConf::DISTRIBUTION_1P_3W:
    case NxConf::DISTRIBUTION_SPLIT_3W:
    case NxConf::DISTRIBUTION_SPLIT_4W:
    case NxConf::DISTRIBUTION_3P_4W:
    case NxConf::DISTRIBUTION_3P_5W:
        if (m_params.ctwdLn.path.isEmpty())
            complete = false;
        break;
    default:
        break;
    }
    if (state() == CampaignStopped && m_readCurves && m_chosenCapture >= 0 &&
        m_chosenCapture < m_params.captures.size()) {
        NxTransientCaptureParamsStruct const* c = m_params.captures.at(m_chosenCapture);
        if (c->detectionType == NxConf::DETECTION_TRANSIENT)
            complete = complete && !c->ctcFile.path.isEmpty();
        else if (c->detectionType == NxConf::DETECTION_SURGE)
            complete = complete && !c->stcFile.path.isEmpty();
        else
            complete = false;
    }
    setError(complete ? CampaignNoError : CampaignDataFilesMissing);
}

void NxCampaignTransient::flushData()
{
    qDeleteAll(m_params.captures);
    m_params.captures.clear();
}

} // namespace NxCamp
