/*
 * Builds trend campaigns under a host folder that stands in for the SD card, then drives the trend
 * context until its record list has scanned them. Tests derive from the fixture: they write
 * campaigns first, call the scan, and then read the result from the widgets. Soft keys are judged
 * by comparing their grabbed pixels with a freshly drawn menu, while warning slots and row texts
 * are read from child labels. The storage thread runs from set-up to tear-down, and the base
 * fixture supplies the manager, menu and root folder shared by the helpers.
 */
#pragma once

#include "../../../Campaign/nxtrendcampaignwriter.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Widget/nxcampaigneditor.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenubutton.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxrecordedcurvetestsupport.h"
#include "nxtestwait.h"

#include <QLabel>
#include <QPainter>

#include <vector>

namespace NxRecordListTest {

// Trend campaigns put on the card as the recording leaves them, the trend context scanning
// them on its record list, and the soft keys and warning slots read back as pixels.
class TrendCardFixture : public NxRecordedCurveTest::Fixture {
protected:
    // Nanoseconds in a second. Record times use this unit while campaign starts and stops stay in
    // seconds: a start of 1797512400 gives a record at 1797512401000000000.
    static constexpr long long SECOND = 1000000000LL;
    // 2026-12-17 13:00:00 UTC.
    static constexpr long long START_S = 1797465600LL + 13 * 3600;

    void SetUp() override
    {
        // Has to run first: the manager and menu used below come from the base fixture.
        Fixture::SetUp();
        m_trend = m_mgr->contextTrend();
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
        // The same size as the bar in referenceKey, since images of different sizes never compare
        // equal.
        m_menu->resize(800, 41);
    }
    void TearDown() override
    {
        // Screens go before the storage they may still use, and the locator is cleared before the
        // base fixture is torn down.
        releaseScreens();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocatorMt<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        Fixture::TearDown();
    }

    static void setZone(QString const& label, bool dst)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->dateTime(false)->setTimeZone(label);
        configuration->dateTime(false)->setDaylightSavingTime(dst);
    }
    // A finished campaign of one record at 1 s; returns its host folder.
    QString putCampaign(long long startS, long long stopS, QString const& name = QStringLiteral("TREND01"),
                        std::initializer_list<int> quantities = {NxConf::GT_Vrms})
    {
        NxConf::NxConfTrend setup;
        NxTest::TrendCampaignWriter::only(setup, quantities);
        NxTest::TrendCampaignWriter w(m_root.host(QStringLiteral("/tmp/SD")), setup);
        const QString dir = w.begin(startS, NxConf::AGGREGATION_1S, name);
        w.data(NxConf::AGGREGATION_1S, {w.record((startS + 1) * SECOND)});
        w.stop(stopS);
        return dir;
    }
    // A campaign with its start record only; being written tells the context it records it.
    QString putUnfinished(long long startS, bool beingWritten, QString const& name = QStringLiteral("TREND01"))
    {
        NxConf::NxConfTrend setup;
        NxTest::TrendCampaignWriter::only(setup, {NxConf::GT_Vrms});
        NxTest::TrendCampaignWriter w(m_root.host(QStringLiteral("/tmp/SD")), setup);
        const QString dir = w.begin(startS, NxConf::AGGREGATION_1S, name);
        w.folder(NxConf::AGGREGATION_1S);
        if (beingWritten) {
            // The event carries the folder just written, so the context ties its running recording
            // to this campaign.
            Nx::NxEvent started(dir, Nx::MODE_TREND, Nx::SUBMODE_FILE_DONE, 2, 0, nullptr, Nx::NxTimeSpec());
            m_trend->receiveNewAcquisitionEvent(&started);
        }
        return dir;
    }
    // The trend function on its record list, the card scanned.
    void scan()
    {
        // The null test comes first because an empty history has no item to ask for its context.
        if (m_mgr->getCurrentHistoryItem() == nullptr || m_mgr->getCurrentHistoryItem()->getContext() != m_trend)
            m_mgr->switchDisplayContext(m_trend, QVariant::fromValue(NxCtx::NxTrendSubMode::RecordList), 0, false);
        // Nothing else ends this loop, so the record list must lie among the displays behind the
        // current one.
        while (m_trend->displayId() != NxView::NxDisp::DISPLAY_TREND_RECORD_LIST)
            m_mgr->previousDisplayContext();
        m_trend->init();
        // A reading already under way must end before the new scan starts, or the second wait
        // could be met by the old one. A failed assertion leaves this helper only; the calling
        // test goes on.
        auto idle = [this] { return !m_trend->isCampaignReading(); };
        ASSERT_TRUE(NxTest::waitFor(idle));
        m_trend->startCampaignScan(true, true);
        ASSERT_TRUE(NxTest::waitFor([&] { return idle() && m_trend->readingFinished(); }));
        QCoreApplication::processEvents();
    }

    QList<NxView::NxMTab::NxMenuButton*> softKeys() const
    {
        return m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    }
    QImage softKeyShot(int i) const { return grab(*softKeys().at(i)); }
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        // Drawn by the same widget class as the real bar, so matching state gives matching pixels
        // without stored pictures.
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    bool keyIs(int i, NxView::NxIconId icon, bool enabled = true, bool highlighted = false) const
    {
        // The enabled flag is checked besides the pixels, so a key that merely looks right still
        // fails.
        const bool same =
            softKeyShot(i) == referenceKey(i, icon, enabled, highlighted) && softKeys().at(i)->isEnabled() == enabled;
        if (!same)
            ADD_FAILURE() << "soft key " << i << " is not icon " << icon << (enabled ? " enabled" : " disabled")
                          << (highlighted ? " highlighted" : "");
        return same;
    }
    // Slots of the warning bar that show an icon.
    static std::vector<int> litSlots(QWidget const& screen)
    {
        std::vector<int> out;
        auto* bar = screen.findChild<NxView::NxWidget::NxWarningBar*>();
        const QList<QLabel*> labels = bar->findChildren<QLabel*>();
        // Visibility is asked relative to the bar, which works even when the screen itself was
        // never shown. If the second and fourth labels are visible, the result is {1, 3}.
        for (int i = 0; i < labels.size(); ++i)
            if (labels.at(i)->isVisibleTo(bar))
                out.push_back(i);
        return out;
    }
    // The texts of a row: name, start, stop.
    static QStringList rowTexts(NxView::NxWidget::NxCampaignEditor const* row)
    {
        // Relies on the order of the row's labels and needs at least five; those at 1 and 3 are
        // skipped.
        const QList<QLabel*> labels = row->findChildren<QLabel*>();
        return {labels.at(0)->text(), labels.at(2)->text(), labels.at(4)->text()};
    }
    // The screen over its soft keys, where they sit on the 800 x 480 display (the header
    // band above is left blank).
    void keepShot(QWidget& screen, QString const& name) const
    {
        NxViewTest::keepScreenShot(screen, *m_menu, QStringLiteral("nx_recordlist_") + name);
    }

    NxCtx::NxContextTrend* m_trend = nullptr;
    // Obtained from start() and handed back to stop() in TearDown; not to be used after that.
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
};

} // namespace NxRecordListTest
