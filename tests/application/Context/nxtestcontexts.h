/*
 * Gives tests two concrete contexts whose overrides are mostly fixed answers, so that the code of
 * the base classes can be run on its own. The first records calls in public fields that a test
 * reads or sets directly. The second passes no manager to its base and, on request, builds the
 * campaign objects that its lookups then go through.
 */
#pragma once

#include "Campaign/Screenshot/nxcampaignreaderscreenshot.h"
#include "Campaign/nxcampaign.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxcampaignremover.h"
#include "Context/nxcontext.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfigurationwithoutmonitormgnt.h"
#include "Context/nxcontextrecording.h"

namespace NxTest {

// A context that counts its activations, for the base and the history tests.
class CountingContext : public NxCtx::NxContext {
    Q_OBJECT
public:
    explicit CountingContext(NxCtx::NxContextMgr* manager = nullptr, bool valid = true) : NxContext(manager)
    {
        // Assigned in the body because an inherited member cannot appear in this constructor's
        // initializer list.
        m_valid = valid;
    }
    void activate() override { ++activations; }
    void deactivate() override { ++deactivations; }
    NxView::NxDisp::NxDisplayId displayId() override { return display; }
    NxCtx::NxContextId type() override { return NxCtx::CONTEXT_HOME; }

    // Returned by displayId() at each call, so a test can change it after construction.
    NxView::NxDisp::NxDisplayId display = NxView::NxDisp::DISPLAY_NONE;

    void setWrittenFile(QString const& path) { addWrittenFiles(path); }

    int activations = 0;
    int deactivations = 0;
};

// A recording context with a real campaign reader walking below root.
class TestRecordingContext : public NxCtx::NxContextRecording {
    Q_OBJECT
public:
    // root matters only when withReader is true; otherwise it is ignored.
    explicit TestRecordingContext(bool withReader, QString const& root = QString())
        : NxContextRecording(nullptr, QStringLiteral("Trend"))
    {
        if (withReader) {
            // Parser and remover come first because the reader's constructor takes both pointers.
            m_campaignParser = new NxCamp::NxCampaignParser(root);
            m_campaignRemover = new NxCamp::NxCampaignRemover();
            m_campaignReader = new NxCamp::NxCampaignReaderScreenshot(m_campaignParser, m_campaignRemover);
        }
    }
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxCtx::NxContextId type() override { return NxCtx::CONTEXT_TREND; }
    NxCamp::NxCampaign* getCampaign(int index) const override
    {
        // Without a reader every index gives null; with one, the index is passed on unchecked.
        return m_campaignReader ? m_campaignReader->getCampaign(index) : nullptr;
    }
    void manageParserError() override {}
    int moveHeldSchedule(QJsonObject const&) override { return 0; }
    NxStartKey startKey() override { return START_KEY_REFUSED; }
    QDateTime startKeyLapses() override { return QDateTime(); }

protected:
    const char* restartName() const override { return "the test recording"; }
    NxConf::NxConfProgRec* restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& c) override
    {
        // The trend programme goes with the CONTEXT_TREND type and the "Trend" name given above.
        return c.progTrend(true);
    }
    // Real time in UTC, so two calls can differ.
    QDateTime restartClock() const override { return QDateTime::currentDateTimeUtc(); }
    std::string startRefusal(int) const override { return "refused"; }

public:

    NxCamp::NxCampaignReader* reader() { return m_campaignReader; }
    bool editionMode() const { return m_editionMode; }
};

} // namespace NxTest
