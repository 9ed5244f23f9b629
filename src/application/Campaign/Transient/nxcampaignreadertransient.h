#pragma once

#include "Campaign/nxcampaignreader.h"

#include <log4cplus/logger.h>

namespace NxCamp {

class NxCampaignTransient;

// The transient and surge campaigns of a medium's "Transient" folder: files every path into
// its campaign and capture, reads the state files, the configuration and the layout
// descriptors whole, and of the capture and curve files only their 16-byte header; keeps
// the capture lists in step with removed capture folders.
class NxCampaignReaderTransient : public NxCampaignReader {
    Q_OBJECT
public:
    NxCampaignReaderTransient(NxCampaignParser* parser, NxCampaignRemover* remover);
    ~NxCampaignReaderTransient() override;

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
    // A JSON document is read whole, a binary file for its header only.
    bool readsOnce(NxFileReader* reader) const override;

    // Drops the capture whose folder the path is from every campaign of that directory.
    void removeCaptureFromPath(QString const& path);
    // Takes the header just read into the file's record.
    void getTransientCampaignData(NxCampaignTransient* campaign, NxFileReader* reader);

private:
    NxCampaignTransient* transientOf(QString const& path) const;
    void readStateFile(NxFileReader* reader, NxCampaignTransient* campaign, bool stop);
    void readConfiguration(NxFileReader* reader, NxCampaignTransient* campaign);

    log4cplus::Logger m_logger;
};

} // namespace NxCamp
