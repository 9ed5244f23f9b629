#pragma once

#include "Campaign/nxcampaignreader.h"

#include <QJsonObject>

#include <atomic>

#include <log4cplus/logger.h>

namespace NxCamp {

class NxCampaignAlarm;
struct NxAlarmStruct;

// The alarm campaigns of a medium's "Alarm" folder: state files, the configuration at the
// start and the event log, each read whole.
class NxCampaignReaderAlarm : public NxCampaignReader {
    Q_OBJECT
public:
    // Decodes one event-log record into an alarm; false when the record is refused. The
    // record's format belongs to the alarm recording, which lies above the campaigns: it
    // installs its decoder at start-up. Without one every record is refused.
    using RecordDecoder = bool (*)(QJsonObject const& record, NxAlarmStruct* alarm);
    static void installRecordDecoder(RecordDecoder decoder) { po_g_decoder.store(decoder); }

    NxCampaignReaderAlarm(NxCampaignParser* parser, NxCampaignRemover* remover);
    ~NxCampaignReaderAlarm() override;

    // The number of alarms of a listed campaign; 0 for an index outside the list.
    int getCampaignDataCount(int campaign) override;
    // An NxAlarmStruct; null for an index outside the list or the campaign's alarms.
    void* getCampaignData(int campaign, int item) override;
    void manageNewFileDiscover(QString const& path) override;
    void manageNewJsonFileAvailable(QString const& path) override;
    void manageNewBinaryFileAvailable(QString const& path) override;
    void manageNewDirRemoved(QString const& path) override;
    NxReadIterator manageFileOpen(NxFileReader* reader) override;
    NxReadIterator manageFileRead(NxFileReader* reader) override;
    void manageParsingFinished() override;
    NxCampaign* createCampaign() override;

private:
    NxCampaignAlarm* alarmOf(QString const& path) const;
    void readStateFile(QJsonObject const& json, NxCampaignAlarm* campaign, bool stop, QString const& path);
    void readConfiguration(QJsonObject const& json, NxCampaignAlarm* campaign, QString const& path);
    void readEventLog(QJsonObject const& json, NxCampaignAlarm* campaign, QString const& path);

    static inline std::atomic<RecordDecoder> po_g_decoder{nullptr};
    log4cplus::Logger m_logger;
};

} // namespace NxCamp
