#pragma once

#include "Campaign/nxcampaignreader.h"

namespace NxCamp {

class NxCampaignScreenshot;

// Lists the screenshot sets of a photograph folder: pictures by path, the record type from
// the marker's name, the zone from the saved user profile, the time from the folder name.
class NxCampaignReaderScreenshot : public NxCampaignReader {
    Q_OBJECT
public:
    NxCampaignReaderScreenshot(NxCampaignParser* parser, NxCampaignRemover* remover);
    ~NxCampaignReaderScreenshot() override;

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

private:
    NxCampaignScreenshot* screenshotOf(QString const& path) const;
    log4cplus::Logger m_logger;
};

} // namespace NxCamp
