#include "Acquisition/Flagging/nxprocessorlogflagging.h"

#include "Acquisition/Flagging/nxdisturbancervc.h"
#include "Acquisition/Flagging/nxprocessordisturbance.h"
#include "Common/nxeventlogconstants.h"
#include "Common/nxlog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <vector>

namespace NxAcquisition {

namespace {
// Closes the outer object of a file.
const QString tc_c_logFlaggingClosingText = QStringLiteral("\n}\n");
} // namespace

NxProcessorLogFlagging::NxProcessorLogFlagging(NxProcessorDisturbance* disturbance, QObject* receiver,
                                               QString const& identity, QObject* parent)
    : NxSystemLog::NxWriterLogCond(receiver, identity, parent), m_disturbanceDetector(disturbance),
      m_flaggingLogger(NX_LOGGER("NxProcessorLogFlagging"))
{
    storageWriter()->setPriority(30);
    setSubDirectory(o_g_defaultNameClasseALog);
    setExtFile(o_g_extLogClasseA);
    setClosingText(tc_c_logFlaggingClosingText);
    setRecording(15);
    setMonitoring(NxSystemLog::LOG_MONITORING_ANY);
    m_recordCount = 1;
    if (m_disturbanceDetector)
        connect(m_disturbanceDetector, &NxProcessorDisturbance::newDisturbance, this,
                &NxProcessorLogFlagging::newDisturbance);
}

NxProcessorLogFlagging::~NxProcessorLogFlagging() = default;

Nx::NxAdvancedTimeSpec NxProcessorLogFlagging::logTime(Nx::NxTimeSpec const& time)
{
    Nx::NxAdvancedTimeSpec t(time);
    t.setSeparatorSubSeconds(QString());
    return t;
}

void NxProcessorLogFlagging::newDisturbance(std::list<NxDisturbance>* finished)
{
    if (!finished)
        return;
    for (NxDisturbance const& disturbance : *finished) {
        const Nx::NxAdvancedTimeSpec t = logTime(disturbance.startTime);
        if (!testLogRecording(t))
            continue;
        QString text;
        creatLog(disturbance, text);
        setEventLog(Nx::NxEventLog(text, t));
    }
}

void NxProcessorLogFlagging::creatLog(NxDisturbance const& disturbance, QString& text)
{
    if (m_recordCount == 1) {
        // Every file begins with its head, whatever the recordings do by now: a file
        // opened by a forced end would otherwise not be one JSON document.
        QJsonObject description;
        m_serializer.writeDescription(description);
        QString head =
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("DisturbanceDescription_RO"), description}})
                                  .toJson(QJsonDocument::Indented));
        head.chop(3);
        head += QStringLiteral(",\n");
        pushEventLog(Nx::NxEventLog(head, logTime(disturbance.startTime)));
    }
    m_serializer.setDisturbance(disturbance);
    QString record;
    QTextStream stream(&record, QIODevice::ReadWrite);
    if (m_recordCount != 1)
        stream << ",\n";
    stream << " \"Disturbance" << m_recordCount << "\": {\n";
    m_serializer.writeValue(stream);
    stream << " }";
    stream.flush();
    text += record;
    ++m_recordCount;
}

void NxProcessorLogFlagging::pushForcedRecord(NxDisturbance const& disturbance)
{
    QString text;
    creatLog(disturbance, text);
    pushEventLog(Nx::NxEventLog(text, logTime(disturbance.startTime)));
}

namespace {
// The copy of an event whose end is forced: no end time, every channel still running
// ended by force.
NxDisturbance logFlaggingForcedCopy(NxDisturbance const& disturbance)
{
    NxDisturbance copy = disturbance;
    copy.forceEnd = true;
    copy.endTime = Nx::ERROR_TIME;
    for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k) {
        NxDisturbanceVoice& voice = copy.voices[size_t(k)];
        if ((copy.channelMask & (1u << k)) == 0 || voice.state != 1)
            continue;
        voice.forceEnd = true;
        voice.endTime = Nx::ERROR_TIME;
        voice.state = 2;
    }
    return copy;
}
} // namespace

void NxProcessorLogFlagging::forceEndDisturbance(NxDisturbance const* disturbance)
{
    if (disturbance)
        pushForcedRecord(logFlaggingForcedCopy(*disturbance));
}

void NxProcessorLogFlagging::forceEndDisturbanceRvc(NxDisturbance const* disturbance,
                                                    NxDisturbanceRvc const* inProgress)
{
    if (!disturbance)
        return;
    NxDisturbance copy = *disturbance;
    copy.duMax = 0;
    if (inProgress) {
        const int count = std::min<int>(inProgress->channelCount, NxDisturbance::VOICE_COUNT);
        for (int k = 0; k < count; ++k) {
            NxRvcWindow const& window = inProgress->windows[size_t(k)];
            const float deviation =
                std::max(std::fabs(window.startMean - window.min), std::fabs(window.startMean - window.max));
            copy.voices[size_t(k)].duMax = deviation;
            copy.duMax = std::max(copy.duMax, deviation);
        }
    }
    forceEndDisturbance(&copy);
}

void NxProcessorLogFlagging::forceEndDisturbanceMsv(NxDisturbance const* disturbance)
{
    if (!disturbance)
        return;
    const NxDisturbance marked = logFlaggingForcedCopy(*disturbance);
    // Signalling events are never merged across channels: one record per channel.
    std::vector<NxDisturbance> records;
    const int count = std::min<int>(disturbance->channelCount, NxDisturbance::VOICE_COUNT);
    for (int k = 0; k < count; ++k) {
        if ((disturbance->channelMask & (1u << k)) == 0 || disturbance->voices[size_t(k)].state == 0)
            continue;
        NxDisturbance single = marked;
        for (int other = 0; other < NxDisturbance::VOICE_COUNT; ++other)
            if (other != k)
                single.voices[size_t(other)].state = 0;
        single.state = 2;
        single.startTime = marked.voices[size_t(k)].startTime;
        single.endTime = marked.voices[size_t(k)].endTime;
        single.resVal = marked.voices[size_t(k)].resVal;
        records.push_back(single);
    }
    for (NxDisturbance const& record : records)
        pushForcedRecord(record);
}

bool NxProcessorLogFlagging::fileOpen() const
{
    const int status = getStatusSystemLog();
    return status != NxSystemLog::STATUS_STOP_PENDING && status != NxSystemLog::STATUS_CLOSING &&
           status != NxSystemLog::STATUS_STOPPED;
}

void NxProcessorLogFlagging::forceEndsInProgress()
{
    if (m_disturbanceDetector) {
        NxProcessorDisturbance const& d = *m_disturbanceDetector;
        auto plain = [this](NxDisturbance const& e) {
            if (e.state == 1)
                forceEndDisturbance(&e);
        };
        auto rvc = [this](NxDisturbance const& e, NxDisturbanceRvc const& inProgress) {
            if (e.state == 1)
                forceEndDisturbanceRvc(&e, &inProgress);
        };
        auto msv = [this](NxDisturbance const& e) {
            if (e.state == 1)
                forceEndDisturbanceMsv(&e);
        };
        plain(d.disturbanceVDip());
        plain(d.disturbanceVSwell());
        plain(d.disturbanceVInterrupt());
        rvc(d.disturbanceVRvc(), d.disturbanceVRvcInProgress());
        msv(d.disturbanceVMsv1());
        msv(d.disturbanceVMsv2());
        plain(d.disturbanceUDip());
        plain(d.disturbanceUSwell());
        plain(d.disturbanceUInterrupt());
        rvc(d.disturbanceURvc(), d.disturbanceURvcInProgress());
        msv(d.disturbanceUMsv1());
        msv(d.disturbanceUMsv2());
    }
    m_resume = true;
    m_recordCount = 1;
}

void NxProcessorLogFlagging::changeStatSystemLog()
{
    if (testStatRecording())
        return;
    if (!fileOpen()) {
        // A file a failure ended (a full card): the next recording's events begin a new one,
        // with its head, unless records held while the file closed begin it already.
        m_resume = true;
        if (fifoSecIsEmpty())
            m_recordCount = 1;
        return;
    }
    forceEndsInProgress();
    askstopSystemLog();
}

void NxProcessorLogFlagging::connectFinished()
{
    // The measurement ends (a power-off) while the recordings still run as far as this
    // writer knows: the events in progress end by force before the file closes, as at a stop.
    if (fileOpen())
        forceEndsInProgress();
    NxSystemLog::NxWriterLogCond::connectFinished();
}

void NxProcessorLogFlagging::setErrorSystemLog(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op)
{
    if (op == NxWriterReaderStorage::WRITE && m_files.contains(path) && !m_error && testStatRecording()) {
        // The file is closed in order, and the failure is still reported once: the events
        // that follow are not written.
        ManageError(path, op);
        askstopSystemLog();
        m_error = true;
        return;
    }
    ManageError(path, op);
    if (testStatRecording())
        m_error = true;
    setwaitStopLog();
}

void NxProcessorLogFlagging::resetLog()
{
    // Records held while the file closed already begin the next file, head first.
    if (fifoSecIsEmpty())
        m_recordCount = 1;
    NxSystemLog::NxWriterLogCond::resetLog();
}

} // namespace NxAcquisition
