#pragma once

#include "Campaign/nxcampaignreader.h"

#include "Common/nxtimestamp.h"

#include <QJsonObject>

#include <log4cplus/logger.h>

namespace NxCamp {

class NxCampaignTrend;

// The trend campaigns of a medium's "Trend" folder: files every path into its campaign,
// reads the state files, the configuration and the layout descriptors whole, and of each
// binary file only what the record screens need (a data file's header, first and last
// record; the extremes file's header, footer and payload).
class NxCampaignReaderTrend : public NxCampaignReader {
    Q_OBJECT
public:
    NxCampaignReaderTrend(NxCampaignParser* parser, NxCampaignRemover* remover);
    ~NxCampaignReaderTrend() override;

    int getCampaignDataCount(int campaign) override;
    // The campaign's NxMeasureStruct of that index, null when none.
    void* getCampaignData(int campaign, int item) override;
    void manageNewFileDiscover(QString const& path) override;
    void manageNewJsonFileAvailable(QString const& path) override;
    void manageNewBinaryFileAvailable(QString const& path) override;
    void manageNewDirRemoved(QString const& path) override;
    NxReadIterator manageFileOpen(NxFileReader* reader) override;
    NxReadIterator manageFileRead(NxFileReader* reader) override;
    void manageParsingFinished() override;
    NxCampaign* createCampaign() override;
    // The JSON documents, read whole; the binary files are read in steps.
    bool readsOnce(NxFileReader* reader) const override;
    // Every file's first read: a binary file's header, sized by the file reader at its open.
    bool asksAtOpen(NxFileReader* reader) const override;
    // The binary files: a data file's header in one run, its first and last records in the
    // next; the extremes file's header, footer and payload in one.
    bool readsInRuns(NxFileReader* reader) const override;
    QVector<NxReadIterator> runReads(NxFileReader* reader, NxReadIterator const* asked, bool* whole) const override;

    NxReadIterator processTrdFileDiscover(QString const& path, NxCampaignTrend* campaign, NxFileReader* reader);
    NxReadIterator processTreFileDiscover(QString const& path, NxCampaignTrend* campaign, NxFileReader* reader);

private:
    NxCampaignTrend* trendOf(QString const& path) const;
    void readStateFile(NxFileReader* reader, NxCampaignTrend* campaign, bool stop);
    void readConfiguration(NxFileReader* reader, NxCampaignTrend* campaign);
    // The order when it fits in the file; a read just past the end of a campaign still
    // being written is left for the file reader to refuse; anything else fails the file.
    NxReadIterator bounded(NxReadIterator order, unsigned long long fileSize, NxCampaignTrend* campaign,
                           NxFileReader* reader) const;
    NxReadIterator fail(NxFileReader* reader) const;
    void copyExtremes(NxCampaignTrend* campaign, QByteArray& payload, NxFileReader* reader);
    // The "Utc" stamp of a record laid out by a ".trdd" document; false when the layout does
    // not give it inside the bytes read.
    bool recordTime(QJsonObject const& descriptor, QByteArray const& record, Nx::NxTimeSpec* out);

    struct Layout {
        bool known = false;
        QJsonObject descriptor;
        bool readable = false;
        int utcOffset = 0;
    };
    Layout m_layout;
    log4cplus::Logger m_logger;
};

} // namespace NxCamp
