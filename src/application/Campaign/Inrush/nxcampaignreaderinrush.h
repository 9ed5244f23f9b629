#pragma once

#include "Campaign/nxcampaignreader.h"

#include <log4cplus/logger.h>

namespace NxCamp {

class NxCampaignInrush;

// The inrush campaigns of a medium's "Inrush" folder: files every path into its campaign
// and its captures, reads the state files, the configuration and the two layout
// descriptors whole; the binary data files are left to the capture extractor.
class NxCampaignReaderInrush : public NxCampaignReader {
    Q_OBJECT
public:
    NxCampaignReaderInrush(NxCampaignParser* parser, NxCampaignRemover* remover);
    ~NxCampaignReaderInrush() override;

    int getCampaignDataCount(int campaign) override;
    void* getCampaignData(int campaign, int item) override;
    void manageNewFileDiscover(QString const& path) override;
    void manageNewJsonFileAvailable(QString const& path) override;
    void manageNewBinaryFileAvailable(QString const& path) override;
    void manageNewDirRemoved(QString const& path) override;
    NxReadIterator manageFileOpen(NxFileReader* reader) override;
    NxReadIterator manageFileRead(NxFileReader* reader) override;
    void manageParsingFinished() override;
    NxCampaign* createCampaign() override;

    // Removes from its campaign the capture whose folder is the path.
    void removeCaptureFromPath(QString const& path);

private:
    NxCampaignInrush* inrushOf(QString const& path) const;
    void readStateFile(QJsonObject const& json, NxCampaignInrush* campaign, bool stop, QString const& path);
    void readConfiguration(QJsonObject const& json, NxCampaignInrush* campaign, QString const& path);

    log4cplus::Logger m_logger;
};

} // namespace NxCamp
