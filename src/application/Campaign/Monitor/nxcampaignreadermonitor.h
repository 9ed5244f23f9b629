#pragma once

#include "Campaign/nxcampaignreader.h"

#include <log4cplus/logger.h>

namespace NxCamp {

class NxCampaignMonitor;

// The monitoring campaigns of a medium's "Monitoring" folder: each campaign folder with
// its state and configuration files, and the folders of its alarm, transient and trend
// sub-recordings.
class NxCampaignReaderMonitor : public NxCampaignReader {
    Q_OBJECT
public:
    NxCampaignReaderMonitor(NxCampaignParser* parser, NxCampaignRemover* remover);
    ~NxCampaignReaderMonitor() override;

    int getCampaignDataCount(int campaign) override;
    void* getCampaignData(int campaign, int item) override;
    void manageNewDirDiscover(QString const& path) override;
    void manageNewFileDiscover(QString const& path) override;
    void manageNewJsonFileAvailable(QString const& path) override;
    void manageNewBinaryFileAvailable(QString const& path) override;
    void manageNewDirRemoved(QString const& path) override;
    NxReadIterator manageFileOpen(NxFileReader* reader) override;
    NxReadIterator manageFileRead(NxFileReader* reader) override;
    void manageParsingFinished() override;
    NxCampaign* createCampaign() override;

    // A folder inside a listed campaign: the campaign folder of a sub-recording, or nothing.
    void manageNewSubDirDiscover(QString const& path);

private:
    NxCampaignMonitor* monitorOf(QString const& path) const;
    bool readStateFile(QJsonObject const& json, NxCampaignMonitor* campaign, bool stop);

    log4cplus::Logger m_logger;
};

} // namespace NxCamp
