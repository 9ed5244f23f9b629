#pragma once

#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Serializers/nxconfinrushserializer.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxinrushcardfixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace NxTest {

// The inrush screens' context inside the real context manager, on a card the test lays out
// with the recording's own file layouts, keys sent through the keyboard manager's signals
// and the context's clock in the test's hand.
class InrushContextTest : public InrushCardTest {
protected:
    using K = NxKeyboard::NxKeyboardMgr;
    using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
    using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

    void SetUp() override
    {
        InrushCardTest::SetUp();
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        {
            auto conf = Live::get();
            conf->sensorsRatios(false)->setSensorStatus(0, NxConf::NxSensorStatus(3));
            conf->inrush(false)->setCurrentFilter(NxConf::CURRENT_FILTER_A1);
        }
        now = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0), Qt::UTC);
        keyboard = std::make_unique<K>(nullptr);
        mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), keyboard.get(), nullptr);
        QObject::connect(mgr.get(), &NxCtx::NxContextMgr::newDisplay,
                         [this](NxView::NxDisp::NxDisplayId d) { displays.push_back(int(d)); });
        inrush()->setClock([this] { return now; });
        mgr->contextDevice()->slotSdcard(true);
        mgr->contextDevice()->EndOfSdcardTimerSlot();
        // The other recordings' screens follow their states once they are built.
        mgr->contextMonitor()->updateRecordingStatus(NxCtx::RECORDING_IDLE);
        mgr->contextTransient()->updateRecordingStatus(NxCtx::RECORDING_IDLE);
        mgr->contextTrend()->updateRecordingStatus(NxCtx::RECORDING_IDLE);
        mgr->contextAlarm()->updateRecordingStatus(NxCtx::RECORDING_IDLE);
        setInrushStatus(NxCtx::RECORDING_IDLE);
        inrush()->updateCurrentFilter();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        mgr.reset();
        keyboard.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Live::provide(nullptr);
        Machines::provide(nullptr);
        InrushCardTest::TearDown();
    }

    NxCtx::NxContextInrush* inrush() const { return mgr->contextInrush(); }
    NxCtx::NxInrushSubMode subMode() const { return inrush()->currentSubMode(); }
    void setInrushStatus(NxCtx::NxRecordingStatus status)
    {
        Machines::get()->inrushState()->setStatus(status);
        QCoreApplication::processEvents();
    }

    // Keys.
    void tap(void (K::*pressed)(), void (K::*released)())
    {
        emit(keyboard.get()->*pressed)();
        emit(keyboard.get()->*released)();
    }
    void up() { tap(&K::upKeyPressed, &K::upKeyReleased); }
    void down() { tap(&K::downKeyPressed, &K::downKeyReleased); }
    void left() { tap(&K::leftKeyPressed, &K::leftKeyReleased); }
    void right() { tap(&K::rightKeyPressed, &K::rightKeyReleased); }
    void enter() { tap(&K::enterKeyPressed, &K::enterKeyReleased); }
    // The manager takes the key first, as its keys are connected before the context's.
    void back()
    {
        mgr->manageBackKeyPressed();
        emit keyboard->backKeyPressed();
        mgr->manageBackKeyReleased();
        emit keyboard->backKeyReleased();
    }
    void soft(int n)
    {
        static void (K::*const pressed[])() = {&K::menu1KeyPressed, &K::menu2KeyPressed, &K::menu3KeyPressed,
                                               &K::menu4KeyPressed, &K::menu5KeyPressed, &K::menu6KeyPressed,
                                               &K::menu7KeyPressed, &K::menu8KeyPressed};
        static void (K::*const released[])() = {&K::menu1KeyReleased, &K::menu2KeyReleased, &K::menu3KeyReleased,
                                                &K::menu4KeyReleased, &K::menu5KeyReleased, &K::menu6KeyReleased,
                                                &K::menu7KeyReleased, &K::menu8KeyReleased};
        tap(pressed[n - 1], released[n - 1]);
    }

    // The inrush key: the campaign list, read from the card.
    void open()
    {
        mgr->manageInrushKeyPressed();
        mgr->manageInrushKeyReleased();
        ASSERT_EQ(subMode(), NxCtx::NxInrushSubMode::RecordList);
        ASSERT_TRUE(waitFor([&] { return inrush()->listReady() && !inrush()->isCampaignReading(); }));
    }
    // Enter on the selected campaign: its captures, characteristics read.
    void openCaptures()
    {
        enter();
        ASSERT_EQ(subMode(), NxCtx::NxInrushSubMode::CaptureList);
        ASSERT_TRUE(waitFor([&] { return inrush()->listReady() && !inrush()->isCampaignReading(); }));
    }
    // Enter on the selected capture, then soft key 5 (RMS) or 6 (waveforms): the first page.
    void openCurves(int key)
    {
        enter();
        ASSERT_EQ(subMode(), NxCtx::NxInrushSubMode::CaptureData);
        soft(key);
        ASSERT_EQ(subMode(), NxCtx::NxInrushSubMode::Curves);
        ASSERT_TRUE(waitFor([&] { return inrush()->measuresSize() != 0; }));
    }
    // Waits for the page asked last.
    bool loaded()
    {
        return waitFor([&] { return inrush()->measuresSize() != 0; });
    }

    // One capture: its channel, its RMS values and positions, with one waveform file per
    // phase when asked.
    struct Capture {
        int number = 1;
        int channel = 1;
        int payloads = 4;
        Positions at{1, 5, 3, 10, 2, 3, 1};
        std::function<float(int)> amps = [](int) { return 10.0f; };
        bool withRms = true;
        bool waveforms = false;
    };
    static QString campaignName(int n)
    {
        return QStringLiteral("2024-03-05_%1h%2m00+00h00")
            .arg(9 + n / 60, 2, 10, QLatin1Char('0'))
            .arg(n % 60, 2, 10, QLatin1Char('0'));
    }
    QString campaignDir(int n) const { return QStringLiteral("6103/Inrush/") + campaignName(n); }
    // A campaign folder on the card: state files, configuration, layouts and captures.
    QString writeCampaign(int n, bool stopped, NxConf::DistributionSystem system, std::vector<Capture> const& captures,
                          bool waveforms = false)
    {
        const QString dir = campaignDir(n);
        NxConf::NxConfProgInrush programme;
        programme.setName(QStringLiteral("IN%1").arg(n));
        const unsigned start = 1709629200u + unsigned(n) * 60u;
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(start, 0)));
        programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(start + 3600, 0)));
        programme.setWaveform(waveforms);
        QJsonObject started;
        programme.write(started);
        cardFile(dir + "/I_start.iss", json(started));
        if (stopped) {
            programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(start + 600, 0)));
            programme.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
            QJsonObject ended;
            programme.write(ended);
            cardFile(dir + "/I_stop.iss", json(ended));
        }
        QJsonObject settings;
        // The serializer reads the live settings under their lock.
        NxConf::NxDistributionSystem before;
        {
            auto conf = Live::get();
            before = conf->hookUp(false)->distributionSystem();
            conf->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
        }
        NxConf::NxConfInrushSerializer().write(settings);
        Live::get()->hookUp(false)->setDistributionSystem(before);
        cardFile(dir + "/I.isup", json(settings));
        cardFile(dir + "/I.icdd", json(descriptor(rmsLayout)));
        cardFile(dir + "/I.icwd", json(descriptor(waveLayout)));
        for (Capture const& c : captures) {
            const QString folder = dir + QStringLiteral("/%1/").arg(c.number, 4, 10, QLatin1Char('0'));
            Positions at = c.at;
            at.channel = c.channel;
            if (c.withRms) {
                QVector<QByteArray> list;
                for (int p = 0; p < c.payloads; ++p)
                    list << rmsPayload(p, c.amps);
                cardFile(folder + "RMS.icd", inrushFile(".icd", at, list, rmsLayout.getAllSize()));
            } else {
                cardDir(folder);
            }
            if (c.waveforms) {
                for (QString const& name : waveFiles(system)) {
                    QVector<QByteArray> list;
                    for (int p = 0; p < c.payloads; ++p)
                        list << wavePayload(p, [](int j) { return short(j % 1000 - 500); });
                    cardFile(folder + name, inrushFile(".icw", at, list, waveLayout.getAllSize()));
                }
            }
        }
        return sd(dir);
    }

    // The waveform files the recording writes for a distribution system.
    static QStringList waveFiles(NxConf::DistributionSystem system)
    {
        switch (system) {
        case NxConf::DISTRIBUTION_1P_2W:
        case NxConf::DISTRIBUTION_SPLIT_2W:
            return {"L1.icw"};
        case NxConf::DISTRIBUTION_1P_3W:
            return {"L1.icw", "N.icw"};
        case NxConf::DISTRIBUTION_SPLIT_3W:
            return {"L1.icw", "L2.icw"};
        case NxConf::DISTRIBUTION_SPLIT_4W:
            return {"L1.icw", "L2.icw", "N.icw"};
        case NxConf::DISTRIBUTION_3P_5W:
            return {"L1.icw", "L2.icw", "L3.icw", "N.icw"};
        default:
            return {"L1.icw", "L2.icw", "L3.icw"};
        }
    }

    QDateTime now;
    std::unique_ptr<K> keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> mgr;
    std::vector<int> displays;
};

} // namespace NxTest
