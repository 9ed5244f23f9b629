/*
 * Builds a fixture around one live context manager: SetUp provides the state machines, creates the
 * manager and keeps a pointer to its transient context. A test first lays a campaign with
 * campaignOn(), then adds captures and curves to the folder it returns, because those writers
 * choose their record layouts from the distribution system that campaignOn() stored. It then opens
 * the list, a campaign and a capture through key and touch calls, each followed by a wait until
 * the parsing and extraction have ended. Acquisition requests emitted by the manager collect in a
 * vector that the test can compare.
 */
#pragma once

// Transient and surge campaigns laid on the test's card as the recording lays them, and the
// transient screen context inside a real context manager, driven by its keys.
#include "Campaign/Transient/nxcampaignextractortransient.h"
#include "Campaign/Transient/nxcampaigntransient.h"
#include "Campaign/nxcampaignreader.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestbus.h"
#include "nxtransientcardfixture.h"

#include <QDateTime>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

namespace NxTransientScreenTest {

using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// Trigger word bit, characteristic and count quantities of a channel's transient.
struct TransientChannel {
    // Single bit of the trigger word; phase voltages V and U of the same number share it, so V2
    // and U2 both give 2.
    uint32_t word;
    int charac;
    int count;
};

// The two tables are indexed by the channel's enumerator, so their order must follow ChannelIndex.
// In each column the count quantity is the characteristic one plus 12: index 0 gives 136 and 148,
// index 3 gives 137 and 149.
inline TransientChannel transientChannel(NxContainer::ChannelIndex channel)
{
    static const int charac[NxContainer::CHANNEL_COUNT] = {136, 140, 144, 137, 141, 145, 138, 142, 146, 139, 143};
    static const int count[NxContainer::CHANNEL_COUNT] = {148, 152, 156, 149, 153, 157, 150, 154, 158, 151, 155};
    using namespace NxContainer;
    // Value kept by a channel that none of the cases below names.
    uint32_t word = 128;
    switch (channel) {
    case V1:
    case U1:
        word = 1;
        break;
    case V2:
    case U2:
        word = 2;
        break;
    case V3:
    case U3:
        word = 4;
        break;
    case VN:
        word = 8;
        break;
    case A1:
        word = 16;
        break;
    case A2:
        word = 32;
        break;
    case A3:
        word = 64;
        break;
    default:
        break;
    }
    return {word, charac[channel], count[channel]};
}

// The base fixture supplies the card and the file writers; this class adds the manager on top, so
// it is set up after the base and taken down before it.
class TransientScreenTest : public NxTest::TransientCardTest {
protected:
    // In nanoseconds, the unit of the stamps passed to the capture and curve writers.
    static constexpr long long T0 = 1699178400LL * SECOND;

    void SetUp() override
    {
        // The manager's device context opens the system bus: the test process's own.
        ASSERT_TRUE(m_bus.isRunning());
        TransientCardTest::SetUp();
        m_root.makeDir(QStringLiteral("/tmp/User_part/user1_profile"));
        // The machines are provided and set to idle before the manager is built, so its contexts
        // start from a known state. The handle from get() ends with the block below, ahead of the
        // manager's construction.
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        {
            auto sm = Machines::get();
            sm->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
            for (NxCtx::NxRecordingState* s : {sm->trendState(), sm->alarmState(), sm->inrushState(),
                                               sm->transientState(), sm->monitorState()})
                s->setStatus(NxCtx::RECORDING_IDLE);
        }
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        // The stop type is dropped here, so a test sees which requests were made and in what
        // order, but not why a recording was stopped. Connected after construction: a request
        // emitted by the constructor itself would not be in the vector.
        QObject::connect(m_mgr.get(), &NxCtx::NxContextMgr::newAcquisitionRequest,
                         [this](NxCtx::NxAcquisitionRequest r, NxConf::NxStopType) { requests.push_back(r); });
        context = m_mgr->contextTransient();
        // The lambda reads the member at each call, so a test moves the context's time simply by
        // assigning `now`.
        context->setClock([this] { return now; });
        // Delivers what the construction has queued before the test body starts.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The manager goes first, while the machines and the card it works with still exist.
        // Objects it released with deleteLater() are then destroyed explicitly, since no event
        // loop runs here to do it; `context` dangles from this point.
        m_mgr.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Machines::provide(nullptr);
        TransientCardTest::TearDown();
    }

    // A campaign folder below "6103/Transient" with its state, configuration and descriptors.
    QString campaignOn(QString const& folder, NxConf::DistributionSystem system, bool stopped = true,
                       NxConf::NominalFreq frequency = NxConf::NOMINAL_FREQ_50HZ)
    {
        // The returned path ends with a separator, as file names are appended to it directly.
        const QString dir = recordCampaign(folder, system, stopped);
        {
            auto c = Live::get();
            // This changes the live configuration, which keeps the frequency after the call.
            c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(frequency));
        }
        QJsonObject configuration;
        NxConf::NxConfTransientSerializer().write(configuration);
        cardFile(dir + "SURGE01.tsup", json(configuration));
        // Remembered for the capture and curve writers. With two campaigns on different systems,
        // write the captures of the first before calling campaignOn() for the second.
        m_system = system;
        return dir;
    }
    // Capture folders are numbered on four digits: n = 7 gives "0007/" below the campaign.
    static QString captureDir(QString const& dir, int n) { return dir + QStringLiteral("%1/").arg(n, 4, 10, QLatin1Char('0')); }
    void putTransient(QString const& dir, int n, NxContainer::ChannelIndex channel, long long firstNs)
    {
        const TransientChannel t = transientChannel(channel);
        // The record's last stamp is 250000 ns, that is 250 µs, after its first.
        cardFile(captureDir(dir, n) + "Measurements.ctc",
                 captureFile(".ctc", transientCaptureRecord(m_system, t.word, t.charac, t.count, firstNs, firstNs + 250000)));
    }
    void putSurge(QString const& dir, int n, int earthBit, long long triggerNs)
    {
        // A surge file carries its capture's number, as in "0003/0003.stc", whereas a transient
        // capture has a fixed file name.
        cardFile(captureDir(dir, n) + QStringLiteral("%1.stc").arg(n, 4, 10, QLatin1Char('0')),
                 captureFile(".stc", surgeCaptureRecord(earthBit, triggerNs, 402.5f, 1500, 48000)));
    }
    // The curve files of a transient capture, one a line the wiring records as its writer
    // writes them: every channel's zero crossing and trigger sample, block b stamped
    // `first + b * 10 ms` with a sampling step of 39062 ns.
    void putCurves(QString const& dir, int n, uint16_t zero, uint32_t trigger, long long firstStampNs = T0)
    {
        using namespace NxTools::NxBinaryFiles;
        // Mask of the lines this wiring records; a line outside it, or one whose layout does not
        // initialise for the system, gets no file.
        const uint8_t lines = NxConf::NxDistributionSystem(m_system).curveLines();
        const std::pair<QString, uint8_t> files[] = {{QStringLiteral("L1"), NxConf::CURVE_LINE_L1},
                                                     {QStringLiteral("L2"), NxConf::CURVE_LINE_L2},
                                                     {QStringLiteral("L3"), NxConf::CURVE_LINE_L3},
                                                     {QStringLiteral("N"), NxConf::CURVE_LINE_N}};
        for (auto const& [f, line] : files) {
            const NxFrameBinary layout = layoutOf(f == "N" ? TransientWaveformNeutral : TransientWaveform, m_system);
            if (!(lines & line) || !layout.getStatusInit())
                continue;
            QByteArray r = record(layout);
            // One row per family, in the order raw samples, scale, zero crossing, first transient
            // sample; the loop below relies on these column positions.
            const int families[3][4] = {{NxConf::GT_VxRawSamples, NxConf::GT_VxScaleSamples,
                                         NxConf::GT_VxZeroCrossingSamples, NxConf::GT_TransFirstSampleVx},
                                        {NxConf::GT_AxRawSamples, NxConf::GT_AxScaleSamples,
                                         NxConf::GT_AxZeroCrossingSamples, NxConf::GT_TransFirstSampleAx},
                                        {NxConf::GT_UxRawSamples, NxConf::GT_UxScaleSamples,
                                         NxConf::GT_UxZeroCrossingSamples, NxConf::GT_TransFirstSampleUx}};
            int blocks = 0;
            for (int fam = 0; fam < 3; ++fam) {
                // The raw samples quantity serves as the probe: a negative offset means that this
                // line's layout lacks the family.
                if (offsetOf(layout, families[fam][0]) < 0)
                    continue;
                for (int b = 0; b < 13; ++b)
                    put(r, layout, families[fam][1], 0.5f, b);
                put(r, layout, families[fam][2], zero);
                put(r, layout, families[fam][3], trigger);
                // Stays 0 when no family is present, so that no time stamps are put in such a
                // record.
                blocks = 13;
            }
            for (int b = 0; b < blocks; ++b) {
                // Block 3 is stamped 30 ms after the first. 256 steps of 39062 ns make 9999872 ns,
                // 128 ns short of the 10 ms between two blocks.
                put(r, layout, NxConf::GT_LxUtcSamples, Nx::NxTimeSpec(firstStampNs + b * 10000000LL), b);
                put(r, layout, NxConf::GT_LxUtcStepSamples, Nx::NxTimeSpec(0, 39062), b);
            }
            cardFile(captureDir(dir, n) + f + ".ctw", captureFile(".ctw", r));
        }
    }
    // A surge curve file: sample i of earth channel k is value(k, i) in raw units, scale 0.1.
    void putSurgeCurves(QString const& dir, int n, long long stepNs, std::function<int16_t(int, int)> const& value)
    {
        const NxTools::NxBinaryFiles::NxFrameBinary layout = layoutOf(NxTools::NxBinaryFiles::SurgeWaveform, m_system);
        QByteArray r = record(layout);
        for (int k = 0; k < 4; ++k) {
            // Quantities of successive earth channels lie two apart, for raw samples and scales
            // alike, so k = 3 is reached at +6. A channel absent from the layout is skipped
            // without calling value().
            if (offsetOf(layout, NxConf::GT_SurgeRawSamplesV1E + 2 * k) < 0)
                continue;
            for (int i = 0; i < 2048; ++i)
                put(r, layout, NxConf::GT_SurgeRawSamplesV1E + 2 * k, value(k, i), i);
            // A raw value of 250 therefore reads as 25.0.
            put(r, layout, NxConf::GT_SurgeScaleSamplesV1E + 2 * k, 0.1f);
        }
        // The step goes in the nanosecond part and is narrowed to unsigned, so it must be positive
        // and fit in 32 bits.
        put(r, layout, NxConf::GT_SurgeUtcStep, Nx::NxTimeSpec(0, unsigned(stepNs)));
        cardFile(captureDir(dir, n) + QStringLiteral("%1.stw").arg(n, 4, 10, QLatin1Char('0')), captureFile(".stw", r));
    }

    // Reader and extractor work separately, so both have to be at rest before results are looked
    // at.
    bool idle() const
    {
        return !context->getCampaignReader()->isParsing() &&
               context->extractor()->status(false) != NxCamp::NxCampaignExtractor::Extracting;
    }
    // An empty `done` adds no condition; a given one is evaluated once the context is idle and its
    // list ready, so it may read the list.
    bool settle(std::function<bool()> const& done = {})
    {
        return waitFor([&] { return idle() && context->listReady() && (!done || done()); });
    }
    // The transient key, then the list walk.
    bool showList()
    {
        m_mgr->manageTransientKeyReleased();
        return settle();
    }
    NxCtx::NxTransientSubMode shownMode() const
    {
        return m_mgr->getCurrentHistoryItem()->getSubMode().value<NxCtx::NxTransientSubMode>();
    }
    bool enter()
    {
        // Press and release are both sent, as a real key does, and the wait starts after the
        // release.
        context->manageEnterKeyPressed();
        context->manageEnterKeyReleased();
        return settle();
    }
    // The row is narrowed to 8 bits, so it must stay within 0 to 255.
    void touch(int row) { context->manageObjectPressed(uint8_t(row), 0); }
    // Row of the record list, then the capture list of the campaign.
    bool openCampaign(int row = 1)
    {
        touch(row);
        return enter();
    }
    // A capture of the list, until its curves are in.
    bool openCapture(int row)
    {
        touch(row);
        if (!enter())
            return false;
        // Fetched after enter() has settled, then kept for the whole wait. If the campaign is not
        // a transient one the cast gives null, the condition never holds and the call fails by
        // running out of time. The curves are asked about again at each poll that finds the
        // context idle.
        NxCamp::NxCampaignTransient* c = qobject_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1));
        return waitFor([&] { return idle() && c != nullptr && !c->readCurvesFiles(); });
    }
    // Soft key n (1 to 8) pressed and released. Called by name: a table of member pointers
    // read at a run-time index leaves gcc unsure of their adjustment part.
    void softKey(int n)
    {
        NxCtx::NxContextTransient* c = context;
        switch (n) {
        case 1:
            c->manageMenu1KeyPressed();
            c->manageMenu1KeyReleased();
            break;
        case 2:
            c->manageMenu2KeyPressed();
            c->manageMenu2KeyReleased();
            break;
        case 3:
            c->manageMenu3KeyPressed();
            c->manageMenu3KeyReleased();
            break;
        case 4:
            c->manageMenu4KeyPressed();
            c->manageMenu4KeyReleased();
            break;
        case 5:
            c->manageMenu5KeyPressed();
            c->manageMenu5KeyReleased();
            break;
        case 6:
            c->manageMenu6KeyPressed();
            c->manageMenu6KeyReleased();
            break;
        case 7:
            c->manageMenu7KeyPressed();
            c->manageMenu7KeyReleased();
            break;
        case 8:
            c->manageMenu8KeyPressed();
            c->manageMenu8KeyReleased();
            break;
        default:
            // A non-fatal failure: the test is marked failed but goes on, with no key sent.
            ADD_FAILURE() << "no soft key " << n;
            break;
        }
    }
    // The state is chosen by its accessor, for example &NxContextStateMachines::trendState.
    static void setStatus(NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)(), NxCtx::NxRecordingStatus s)
    {
        {
            // The handle is dropped at the end of this block, before the events run, so that
            // handlers reacting to the new status can obtain their own.
            auto sm = Machines::get();
            ((*sm).*state)()->setStatus(s);
        }
        QCoreApplication::processEvents();
    }

    // Declared before the manager so that it outlives it when members are destroyed in reverse
    // order.
    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    // Owned by the manager; valid from SetUp until the manager is reset in TearDown.
    NxCtx::NxContextTransient* context = nullptr;
    // The 200 ms part lets a test tell whether a time taken from this clock keeps its
    // milliseconds.
    QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(10, 0, 3, 200), Qt::UTC);
    std::vector<NxCtx::NxAcquisitionRequest> requests;
    // Used by the writers until campaignOn() replaces it.
    NxConf::DistributionSystem m_system = NxConf::DISTRIBUTION_3P_5W;
};

} // namespace NxTransientScreenTest
