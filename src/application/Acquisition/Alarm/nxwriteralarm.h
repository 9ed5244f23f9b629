#pragma once

#include "Acquisition/Alarm/nxalarmtarget.h"
#include "Acquisition/Alarm/nxserializeralarm.h"
#include "SystemLog/nxwriterlog.h"

#include <QString>

#include <cstdint>

namespace NxAcquisition {

// The alarm event log of one campaign, <campaign folder><name>.kx on the SD card: the alarm
// description at its head, one record per ended alarm in the order they end, and the closing
// brace after the last, so that the file is one JSON object after every write.
class NxWriterAlarm : public NxSystemLog::NxWriterLog {
public:
    static constexpr int STORAGE_PRIORITY = 25;

    // folder: the campaign folder on the SD card, ending with "/"; name: the campaign's.
    NxWriterAlarm(QObject* owner, QString const& folder, QString const& name);
    ~NxWriterAlarm() override;

    void newAlarm(NxAlarmTarget record);
    // Appends the record's text to text; before the first record the head goes to the file.
    void creatLog(NxAlarmTarget const& record, QString& text);

    bool openEventLogFile(Nx::NxEventLog const& event) override;
    void setErrorSystemLog(QString const& file, NxWriterReaderStorage::NxStorageMsgValue operation) override;
    // A request the card had no room for, and any failure after it, is told as a full card.
    void ManageError(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op) override;
    void writeSync(QString const& file) override;
    void resetLog() override;

    // Room on the card that writing the head, `records` records and the closing text takes
    // at most, the free-space margin of the writes included.
    static uint64_t logRoom(int records);

private:
    static Nx::NxAdvancedTimeSpec logTime(Nx::NxTimeSpec const& time);

    QString m_campaignName;
    NxSerializerAlarm m_serializer;
    uint32_t m_recordCount = 1;
    bool m_full = false;
};

} // namespace NxAcquisition
