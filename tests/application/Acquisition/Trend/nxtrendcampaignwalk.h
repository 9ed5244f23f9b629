#pragma once

#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"

#include <QCoreApplication>
#include <QList>

#include "nxtestwait.h"

namespace NxTest {

// The trend record list's reader on a card, as the trend screens use it: the kind folder's
// listing, then one campaign's data files. Needs a running storage manager.
class TrendCampaignWalk {
public:
    explicit TrendCampaignWalk(QString const& card) : m_parser(card), m_reader(&m_parser, &m_remover)
    {
        QObject::connect(&m_reader, &NxCamp::NxCampaignReader::newDataStatus, [this](bool s) { m_statuses << s; });
        QObject::connect(&m_reader, &NxCamp::NxCampaignReader::parsingError, [this] { ++m_errors; });
    }
    // Lists the campaigns of a kind folder ("/6103/Trend"): true once walked.
    bool list(QString const& folder)
    {
        m_statuses.clear();
        return m_reader.startParsing(folder, 2, true, true, false) && walked();
    }
    // Reads the listed campaign's data files: true once read.
    bool open(int index)
    {
        NxCamp::NxCampaignTrend* c = campaign(index);
        m_statuses.clear();
        m_reader.flushCampaignData(index);
        return c != nullptr && m_reader.startParsing(c->directory(), 2, false, false, true) && walked();
    }
    int count() const { return m_reader.getCampaignCount(); }
    NxCamp::NxCampaignTrend* campaign(int index)
    {
        return qobject_cast<NxCamp::NxCampaignTrend*>(m_reader.getCampaign(index));
    }
    // Parsing errors told so far.
    int errors() const { return m_errors; }

private:
    bool walked()
    {
        return NxTest::waitFor([this] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            return ((!m_statuses.isEmpty() && m_statuses.last()) || m_errors > 0) && !m_reader.isParsing();
        });
    }

    NxCamp::NxCampaignParser m_parser;
    NxCamp::NxCampaignRemover m_remover;
    NxCamp::NxCampaignReaderTrend m_reader;
    QList<bool> m_statuses;
    int m_errors = 0;
};

} // namespace NxTest
