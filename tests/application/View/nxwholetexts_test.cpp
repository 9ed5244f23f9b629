#include "Campaign/Alarm/nxalarmstruct.h"
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Container/Energy/nxcontenergy.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Container/Msv/nxcontmsv.h"
#include "Container/Power/nxcontpower.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "Container/Waveform/nxcontwaveminmax.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Container/Waveform/nxcontwavesummary.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "Display/Monitor/nxmonitoroutcometestsupport.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "View/Display/Inrush/nxdispinrushvalues.h"
#include "View/Display/Recording/Alarm/nxdispalarmrecorddata.h"
#include "View/Display/Waveform/Fresnel/nxdispwavefresnel.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecursorvalues.h"
#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxalarmrow.h"
#include "View/Widget/nxfilterwidget.h"
#include "nxlivecontainers.h"
#include "nxsetupmanagerfixture.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

namespace nxwholetexts_test {

// Each visible one-line label of the screen is drawn whole within its label.
void expectLabelsWhole(QWidget const& screen, int id)
{
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        // Turned labels run along their height.
        if (!label->isVisibleTo(&screen) || label->wordWrap() || label->text().isEmpty() ||
            QLatin1String(label->metaObject()->className()) == QLatin1String("NxView::NxWidget::NxVerticalLabel"))
            continue;
        EXPECT_LE(NxViewTest::drawnWidth(*label), NxViewTest::roomOf(*label))
            << "screen " << id << " (" << screen.metaObject()->className() << "): \"" << label->text().toStdString()
            << "\"";
    }
}

// Each visible label's text lies within every widget that holds it, up to the screen: nothing
// runs off a pane's or the screen's edge.
void expectLabelsInside(QWidget const& screen, std::string const& what)
{
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&screen) || label->text().isEmpty() || label->wordWrap() ||
            QLatin1String(label->metaObject()->className()) == QLatin1String("NxView::NxWidget::NxVerticalLabel"))
            continue;
        const QRect room =
            label->contentsRect().adjusted(label->margin() + std::max(0, label->indent()), 0, -label->margin(), 0);
        const int width = NxViewTest::drawnWidth(*label);
        const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        const int left = (alignment & Qt::AlignRight)     ? room.right() + 1 - width
                         : (alignment & Qt::AlignHCenter) ? room.left() + (room.width() - width) / 2
                                                          : room.left();
        // Nor does a label beside it lie over it, as in a row squeezed below its columns.
        if (QWidget const* parent = label->parentWidget()) {
            const QRect drawn(label->mapTo(parent, QPoint(left, 0)), QSize(width, label->height()));
            for (QLabel const* other : parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                if (other != label && other->isVisibleTo(&screen) && other->geometry().intersects(drawn))
                    ADD_FAILURE() << what << ": \"" << label->text().toStdString() << "\" drawn over " << drawn.left()
                                  << ".." << drawn.right() + 1 << " under \"" << other->text().toStdString() << "\" at "
                                  << other->x() << ".." << other->x() + other->width();
        }
        for (QWidget const* holder = label; holder != nullptr; holder = holder->parentWidget()) {
            const int x = label->mapTo(holder, QPoint(left, 0)).x();
            EXPECT_TRUE(x >= 0 && x + width <= holder->width())
                << what << ": \"" << label->text().toStdString() << "\" drawn over " << x << ".." << x + width << " in "
                << holder->metaObject()->className() << " " << holder->width() << " wide";
            if (holder == &screen)
                break;
        }
    }
}

void shoot(QWidget& screen, int id)
{
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        screen.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/whole_texts_%1.png").arg(id));
}

// Every screen the factory builds, at the font the instrument ships: each one-line text it
// shows (its labels, titles and initial values) is drawn whole within its label.
class WholeTextsTest : public NxViewTest::NxSetupManagerFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startManager(false)); }
    void TearDown() override { stopManager(); }
    NxViewTest::ShippedFont m_font;
};

TEST_F(WholeTextsTest, EveryScreensTextsAreDrawnWhole)
{
    using NxView::NxDisp::NxDisplayId;
    int screens = 0;
    for (int id = NxView::NxDisp::DISPLAY_ALARM_RECORD_DATA; id <= NxView::NxDisp::DISPLAY_WAVEFORM_SUMMARY; ++id) {
        // The monitoring outcome screens need a loaded session; the signage is no screen.
        if ((id >= NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_ARMS &&
             id <= NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_UNBALANCE) ||
            id == NxView::NxDisp::DISPLAY_SIGNAGE)
            continue;
        std::unique_ptr<NxView::NxDisp::NxDisplay> screen(
            NxView::NxDisp::NxDisplayFactory(NxCtx::MODEL_MIDDLE)
                .getNewFactory(NxDisplayId(id), m_mgr.get(), m_menu.get(), nullptr));
        if (!screen)
            continue;
        ++screens;
        screen->show();
        QCoreApplication::processEvents();
        expectLabelsWhole(*screen, id);
        shoot(*screen, id);
    }
    EXPECT_GE(screens, 70);
}

namespace {

using NxContainer::ChannelIndex;
using NxViewTest::LiveContainers;
using NxViewTest::Magnitudes;
using NxViewTest::tc_c_compounds;
using NxViewTest::tc_c_currents;
using NxViewTest::tc_c_voltages;

const std::vector<std::pair<const char*, Magnitudes>>& magnitudes()
{
    static const std::vector<std::pair<const char*, Magnitudes>> table{
        {"default scenario", {3.693f, 8.864f, 0.4932f, 15.35f, -120.0f, 3.912f, 1.414f, 0.9f}},
        {"milli", {0.1234f, 0.8888f, 0.8888f, 0.8888f, -0.123f, 0.8888f, 0.001f, 0.001f}},
        {"kilo", {888.8f, 8888.0f, 8888.0f, 8888.0f, -179.9f, -8888.0e3f, 99.99f, -0.999f}},
        {"widest", {100.0f, 888.8e3f, 88.88e3f, 888.8e3f, -359.9f, -888.8e9f, -9999.0f, -1.0f}},
    };
    return table;
}

// The walk of every hook-up adds nothing measured, a distortion of 10 % (the first with two
// digits before the point) and one beyond what a THD label shows.
const std::vector<std::pair<const char*, Magnitudes>>& walkMagnitudes()
{
    static const std::vector<std::pair<const char*, Magnitudes>> table = [] {
        std::vector<std::pair<const char*, Magnitudes>> all{
            {"nothing", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
            {"ten per cent", {10.4f, 230.1f, 6.010f, 389.8f, 49.3f, 1200.0f, 1.414f, 0.653f}},
            {"beyond the bounds", {1234.5f, -888.8e3f, -88.88e3f, -888.8e3f, 359.9f, 888.8e9f, 9999.0f, 1.0f}},
        };
        all.insert(all.end(), magnitudes().begin(), magnitudes().end());
        return all;
    }();
    return table;
}

// The page of the screen that holds the widget, as the screen shows it once its data is read.
void showPageOf(QWidget& screen, QWidget* widget)
{
    for (auto* stack : screen.findChildren<QStackedWidget*>())
        for (int i = 0; i < stack->count(); ++i)
            if (stack->widget(i)->isAncestorOf(widget))
                stack->setCurrentIndex(i);
}

// The filter column of a list with the entries of a three-phase installation, its widest
// entry ("ANY") selected.
void showListFilter(QWidget& screen)
{
    auto* filter = screen.findChild<NxView::NxWidget::NxFilterWidget*>();
    ASSERT_NE(filter, nullptr);
    Nx::NxFilterMap_t map;
    const Nx::FilterMode modes[] = {Nx::FILTER_ANY, Nx::FILTER_3V, Nx::FILTER_3A,
                                    Nx::FILTER_L1,  Nx::FILTER_L2, Nx::FILTER_N};
    for (unsigned char i = 0; i < 6; ++i)
        map.insert(i, modes[i]);
    filter->updateFilterMap(map);
    filter->updateFilterSelected(0);
    filter->show();
}

// The nine rows of the alarm list with a running installation's alarm or the widest one (a
// kilo value, a harmonic rank, a month-long duration), on the page that shows them.
void fillAlarmRows(NxView::NxDisp::NxDisplay& screen, bool widest)
{
    using NxView::NxDisp::NxDispAlarmRecordData;
    const QDateTime at(QDate(2026, 12, 28), QTime(16, 16, 43, 10), Qt::UTC);
    const Nx::NxTimeSpec start(unsigned(at.toSecsSinceEpoch()), 10000000u);
    const Nx::NxTimeSpec end(start.seconds + (widest ? 31u * 86400u - 1u : 2u), 990000000u);
    NxCamp::NxAlarmStruct event;
    event.fill(start, end, NxConf::NxChannel(widest ? NxConf::CHANNEL_N : NxConf::CHANNEL_L1),
               NxConf::NxAlarmMeasurement(widest ? NxConf::ALARM_MEAS_VPK_MINUS : NxConf::ALARM_MEAS_VRMS),
               widest ? -8888.88e3f : 253.2f, NxConf::ALARM_COMPARATOR_GREATER, 1, 0);
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
    auto& list = static_cast<NxDispAlarmRecordData&>(screen);
    for (int i = 0; i < NxDispAlarmRecordData::ROWS; ++i) {
        NxView::NxWidget::NxAlarmRow* row = list.row(i);
        ASSERT_NE(row, nullptr);
        row->setDate(dateTime->getDateString(at.date()));
        row->setTime(dateTime->getTimeString(at.time()));
        row->setChan(widest ? QStringLiteral("N") : QStringLiteral("L1"));
        row->setInequalityDirection(QStringLiteral(">"));
        row->setType(NxDispAlarmRecordData::typeText(event, QVariant()));
        row->setExtremum(NxDispAlarmRecordData::extremumText(event));
        row->setDuration(NxDispAlarmRecordData::durationText(event));
        row->setAbort(1);
        row->setDisplayDate(true);
        row->setDisplayTime(true);
        row->show();
    }
    // The rows' page of the list, as a campaign with alarms shows it.
    showPageOf(screen, list.row(0));
}

// A screen the factory builds, given values through the path the measurement thread uses.
struct ValueCase {
    std::string name;
    NxView::NxDisp::NxDisplayId id;
    std::function<void(NxView::NxDisp::NxDisplay&, NxCtx::NxContextMgr&)> feed;
    // What the installation does before the screen is built.
    std::function<void(NxCtx::NxContextMgr&)> before = nullptr;
};

} // namespace

// Every text that shows a value, a unit, a time or a name, filled with the values a running
// installation gives and the widest each can take, is drawn whole within its room and within
// the screen.
TEST_F(WholeTextsTest, EveryScreensValuesAreDrawnWhole)
{
    using namespace NxView::NxDisp;
    std::vector<ValueCase> cases;
    for (auto const& [kind, m] : magnitudes()) {
        const Magnitudes values = m;
        // The header panes and the cursor groups, for the currents (the default sub-mode),
        // then the voltages.
        cases.push_back(
            {std::string("harmonic, ") + kind, DISPLAY_HARMONIC, [values](NxDisplay& screen, NxCtx::NxContextMgr& mgr) {
                 NxContainer::NxContHarmonic c;
                 fillHarmonic(c, values);
                 // The sub-modes' soft keys: the currents, the compound voltages, the voltages.
                 // The harmonic key first, so that the sub-modes are the harmonic context's own.
                 mgr.manageHarmonicKeyPressed();
                 mgr.manageHarmonicKeyReleased();
                 NxCtx::NxContextHarmonic* harmonic = mgr.contextHarmonic();
                 using Key = void (NxCtx::NxContextHarmonic::*)();
                 const std::pair<Key, Key> keys[] = {{&NxCtx::NxContextHarmonic::manageMenu2KeyPressed,
                                                      &NxCtx::NxContextHarmonic::manageMenu2KeyReleased},
                                                     {&NxCtx::NxContextHarmonic::manageMenu3KeyPressed,
                                                      &NxCtx::NxContextHarmonic::manageMenu3KeyReleased},
                                                     {&NxCtx::NxContextHarmonic::manageMenu1KeyPressed,
                                                      &NxCtx::NxContextHarmonic::manageMenu1KeyReleased}};
                 for (auto const& [pressed, released] : keys) {
                     (harmonic->*pressed)();
                     (harmonic->*released)();
                     QCoreApplication::processEvents();
                     screen.updateContainer(&c);
                     QCoreApplication::processEvents();
                     const std::string sub = "harmonic, sub-mode " + std::to_string(int(harmonic->currentSubMode()));
                     expectLabelsWhole(screen, DISPLAY_HARMONIC);
                     expectLabelsInside(screen, sub);
                 }
             }});
        cases.push_back({std::string("phasors, ") + kind, DISPLAY_WAVEFORM_FRESNEL,
                         [values](NxDisplay& screen, NxCtx::NxContextMgr&) {
                             auto& fresnel = static_cast<NxDispWaveFresnel&>(screen);
                             NxContainer::NxContWaveFresnel c;
                             fillFresnel(c, values);
                             // Every filter of the screen: the three-phase angles and phi_VA.
                             for (unsigned char index = 1; index < 8; ++index) {
                                 fresnel.updateFilterSelected(index);
                                 screen.updateContainer(&c);
                                 QCoreApplication::processEvents();
                                 expectLabelsWhole(screen, DISPLAY_WAVEFORM_FRESNEL);
                                 expectLabelsInside(screen, "phasors, filter " + std::to_string(index));
                             }
                             fresnel.updateFilterSelected(0);
                             screen.updateContainer(&c);
                         }});
    }
    // The cursor's time: 4.961 ms, 19.80 ms and the last sample of the record, 259.9 ms.
    for (double position : {127.0, 507.0, 6655.0}) {
        cases.push_back({"waveform cursor", DISPLAY_WAVEFORM, [position](NxDisplay& screen, NxCtx::NxContextMgr&) {
                             auto* cursor = screen.findChild<NxDispWaveCursorValues*>();
                             ASSERT_NE(cursor, nullptr);
                             auto c = std::make_unique<NxContainer::NxContWaveRmsThdCf>();
                             for (int ch = 0; ch < NxContainer::CHANNEL_COUNT; ++ch) {
                                 c->setRms(ChannelIndex(ch), 888.8f);
                                 for (auto& step : c->samples(ChannelIndex(ch))->step)
                                     step = Nx::NxTimeSpec(0u, 39063u);
                             }
                             cursor->updateValues(c.get(), position, NxContainer::V1, 0, 1);
                         }});
    }
    // The trigger's time of day at a running installation's stamp.
    cases.push_back({"inrush trigger", DISPLAY_INRUSH_CURVES, [](NxDisplay& screen, NxCtx::NxContextMgr&) {
                         auto* values = screen.findChild<NxDispInrushValues*>();
                         ASSERT_NE(values, nullptr);
                         const QDateTime stamp(QDate(2026, 12, 28), QTime(16, 16, 43, 10), Qt::UTC);
                         values->setTriggerDateTime(quint64(stamp.toMSecsSinceEpoch()) * 1000000ULL);
                         showPageOf(screen, values);
                     }});
    // The filter column of the lists, its widest entry selected.
    for (NxDisplayId id : {DISPLAY_TRANSIENT_RECORD_DATA, DISPLAY_ALARM_RECORD_DATA}) {
        cases.push_back({"list filter", id, [](NxDisplay& screen, NxCtx::NxContextMgr&) { showListFilter(screen); }});
    }
    // The alarm rows beside the filter column: a running installation's alarms and the widest
    // ones (a kilo value, a harmonic rank, a month-long duration).
    for (bool widest : {false, true}) {
        cases.push_back({widest ? "alarm rows, widest" : "alarm rows", DISPLAY_ALARM_RECORD_DATA,
                         [widest](NxDisplay& screen, NxCtx::NxContextMgr&) {
                             fillAlarmRows(screen, widest);
                             showListFilter(screen);
                         }});
    }
    // The first opening of a record since the start: the list is built before its context
    // knows the record's filters, which come once the screen is up, as opening a record of a
    // three-phase 5-wire installation gives them.
    for (bool widest : {false, true}) {
        ValueCase opened{widest ? "alarm rows, filters after the build, widest" : "alarm rows, filters after the build",
                         DISPLAY_ALARM_RECORD_DATA, [widest](NxDisplay& screen, NxCtx::NxContextMgr& mgr) {
                             fillAlarmRows(screen, widest);
                             mgr.contextAlarm()->updateFilterMap(
                                 NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W));
                             static_cast<NxDispAlarmRecordData&>(screen).filterColumn()->show();
                         }};
        opened.before = [](NxCtx::NxContextMgr& mgr) { mgr.contextAlarm()->setFilters(Nx::NxFilterMap_t(), 0); };
        cases.push_back(opened);
    }
    for (ValueCase const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            c.before(*m_mgr);
        std::unique_ptr<NxDisplay> screen(
            NxDisplayFactory(NxCtx::MODEL_MIDDLE).getNewFactory(c.id, m_mgr.get(), m_menu.get(), nullptr));
        ASSERT_TRUE(screen) << c.id;
        screen->resize(800, 405);
        screen->show();
        QCoreApplication::processEvents();
        c.feed(*screen, *m_mgr);
        QCoreApplication::processEvents();
        expectLabelsWhole(*screen, c.id);
        expectLabelsInside(*screen, c.name);
        shoot(*screen, 1000 + c.id);
    }
}

namespace {

// Every distribution system, and each code of a voltage input left out once on a three-phase
// system that knows it.
struct HookUp {
    NxConf::DistributionSystem system;
    NxConf::MissingChannel missing;
};
const HookUp tc_c_walkHookUps[] = {
    {NxConf::DISTRIBUTION_1P_2W, NxConf::MISSING_CHANNEL_NO},   {NxConf::DISTRIBUTION_1P_3W, NxConf::MISSING_CHANNEL_NO},
    {NxConf::DISTRIBUTION_SPLIT_2W, NxConf::MISSING_CHANNEL_NO}, {NxConf::DISTRIBUTION_SPLIT_3W, NxConf::MISSING_CHANNEL_NO},
    {NxConf::DISTRIBUTION_SPLIT_4W, NxConf::MISSING_CHANNEL_NO}, {NxConf::DISTRIBUTION_3P_3W, NxConf::MISSING_CHANNEL_NO},
    {NxConf::DISTRIBUTION_3P_4W, NxConf::MISSING_CHANNEL_NO},   {NxConf::DISTRIBUTION_3P_5W, NxConf::MISSING_CHANNEL_NO},
    {NxConf::DISTRIBUTION_3P_3W, NxConf::MISSING_CHANNEL_V3},   {NxConf::DISTRIBUTION_3P_4W, NxConf::MISSING_CHANNEL_V1},
    {NxConf::DISTRIBUTION_3P_5W, NxConf::MISSING_CHANNEL_V2},
};

using FunctionKey = void (NxCtx::NxContextMgr::*)();
using SoftKey = void (NxKeyboard::NxKeyboardMgr::*)();

// A live screen as the keys reach it: its function key, then a soft key (none for the screen
// the function key shows), and the soft key that leaves the view the soft key toggled.
struct LiveScreen {
    const char* what;
    FunctionKey pressed;
    FunctionKey released;
    SoftKey soft;
    SoftKey leave;
    NxCtx::NxContextFilter* (*context)(NxCtx::NxContextMgr&);
};

NxCtx::NxContextFilter* waveformContext(NxCtx::NxContextMgr& mgr)
{
    return mgr.contextWaveform();
}
NxCtx::NxContextFilter* harmonicContext(NxCtx::NxContextMgr& mgr)
{
    return mgr.contextHarmonic();
}
NxCtx::NxContextFilter* powerContext(NxCtx::NxContextMgr& mgr)
{
    return mgr.contextPower();
}
NxCtx::NxContextFilter* energyContext(NxCtx::NxContextMgr& mgr)
{
    return mgr.contextEnergy();
}

const std::vector<LiveScreen>& liveScreens()
{
    using M = NxCtx::NxContextMgr;
    using K = NxKeyboard::NxKeyboardMgr;
    const FunctionKey wp = &M::manageWaveformKeyPressed, wr = &M::manageWaveformKeyReleased;
    const FunctionKey hp = &M::manageHarmonicKeyPressed, hr = &M::manageHarmonicKeyReleased;
    const FunctionKey pp = &M::managePowerKeyPressed, pr = &M::managePowerKeyReleased;
    static const std::vector<LiveScreen> table{
        {"waveform RMS", wp, wr, &K::menu1KeyReleased, nullptr, waveformContext},
        {"waveform THD", wp, wr, &K::menu2KeyReleased, nullptr, waveformContext},
        {"waveform crest factor", wp, wr, &K::menu3KeyReleased, nullptr, waveformContext},
        {"waveform min/max", wp, wr, &K::menu4KeyReleased, nullptr, waveformContext},
        {"waveform summary", wp, wr, &K::menu5KeyReleased, nullptr, waveformContext},
        {"phasors", wp, wr, &K::menu6KeyReleased, nullptr, waveformContext},
        {"harmonics V", hp, hr, &K::menu1KeyReleased, nullptr, harmonicContext},
        {"harmonics A", hp, hr, &K::menu2KeyReleased, nullptr, harmonicContext},
        {"harmonics U", hp, hr, &K::menu3KeyReleased, nullptr, harmonicContext},
        {"mains signalling", hp, hr, &K::menu4KeyReleased, &K::menu4KeyReleased, harmonicContext},
        {"powers", pp, pr, &K::menu1KeyReleased, nullptr, powerContext},
        {"power factors", pp, pr, &K::menu2KeyReleased, nullptr, powerContext},
        {"motor", pp, pr, &K::menu6KeyReleased, &K::menu6KeyReleased, powerContext},
        {"energy", &M::manageEnergyKeyPressed, &M::manageEnergyKeyReleased, nullptr, nullptr, energyContext},
    };
    return table;
}

// The campaign screens: schedules, lists, record data and recorded curves of every kind.
constexpr NxView::NxDisp::NxDisplayId tc_c_campaignScreens[] = {
    NxView::NxDisp::DISPLAY_ALARM_RECORD_DATA,      NxView::NxDisp::DISPLAY_ALARM_RECORD_LIST,
    NxView::NxDisp::DISPLAY_ALARM_SCHEDULE,         NxView::NxDisp::DISPLAY_INRUSH_RECORD_DATA,
    NxView::NxDisp::DISPLAY_INRUSH_RECORD_LIST,     NxView::NxDisp::DISPLAY_INRUSH_DATA,
    NxView::NxDisp::DISPLAY_INRUSH_CURVES,          NxView::NxDisp::DISPLAY_INRUSH_SCHEDULE,
    NxView::NxDisp::DISPLAY_MONITOR_RECORD_DATA,    NxView::NxDisp::DISPLAY_MONITOR_RECORD_LIST,
    NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE,       NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_DATA,
    NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_LIST,  NxView::NxDisp::DISPLAY_TRANSIENT_SCHEDULE,
    NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE, NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE_SURGE,
    NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE,      NxView::NxDisp::DISPLAY_TREND_RECORD_DATA,
    NxView::NxDisp::DISPLAY_TREND_RECORD_LIST,      NxView::NxDisp::DISPLAY_TREND_SCHEDULE,
    // The set-up page that draws the hook-up's leads.
    NxView::NxDisp::DISPLAY_CONF_HOOKUP,
};

// Positions in walkMagnitudes(), the widest kinds of value first: beyond the bounds, the
// widest, a tenth, kilo, nothing, milli, the default scenario.
constexpr size_t tc_c_kindsInTurn[] = {2, 6, 1, 5, 0, 4, 3};

} // namespace

// The walk of every hook-up, in suites of their own so that they run beside each other.
class WholeTextsUnderEveryHookUpTest : public WholeTextsTest {
protected:
    // The hook-up set as its page sets it; the contexts and screens follow.
    void wire(HookUp const& hookUp)
    {
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfHookUp* settings = configuration->hookUp(false);
            ASSERT_EQ(settings->setDistributionSystem(NxConf::NxDistributionSystem(hookUp.system)), 0);
            ASSERT_EQ(settings->setMissingChannel(NxConf::NxMissingChannel(hookUp.missing)), 0);
        }
        QCoreApplication::processEvents();
    }
    static std::string wiring(HookUp const& hookUp)
    {
        return "system " + std::to_string(int(hookUp.system)) + ", missing channel " +
               std::to_string(int(hookUp.missing));
    }
};
class WholeCampaignTextsUnderEveryHookUpTest : public WholeTextsUnderEveryHookUpTest {};

// Every live screen under every hook-up, through each filter it offers there, filled with
// nothing, with a running installation's values and with the widest each value takes: each
// text whole within its room, within the screen and clear of its neighbours.
TEST_F(WholeTextsUnderEveryHookUpTest, EveryLiveScreen)
{
    using namespace NxView::NxDisp;
    QElapsedTimer clock;
    clock.start();
    NxDisplayId announced = DISPLAY_NONE;
    QObject::connect(m_mgr.get(), &NxAcquisition::NxMeasureRequester::newDisplay,
                     [&announced](NxDisplayId id) { announced = id; });
    // Filled once per kind of value, for every step of the walk.
    std::vector<std::unique_ptr<LiveContainers>> containers;
    for (auto const& kind : walkMagnitudes()) {
        containers.push_back(std::make_unique<LiveContainers>());
        containers.back()->fill(kind.second);
    }
    int checked = 0;
    for (HookUp const& hookUp : tc_c_walkHookUps) {
        ASSERT_NO_FATAL_FAILURE(wire(hookUp));
        // A screen stays while the keys show the same one (the RMS, THD and crest factor views).
        std::unique_ptr<NxDisplay> screen;
        NxDisplayId built = DISPLAY_NONE;
        for (LiveScreen const& live : liveScreens()) {
            // The live screens show no input left out but in the values the board gives: the
            // codes of one take the waveform values alone, on the screens that read it below.
            if (hookUp.missing != NxConf::MISSING_CHANNEL_NO && &live - liveScreens().data() > 1)
                continue;
            SCOPED_TRACE(wiring(hookUp) + ", " + live.what);
            (m_mgr.get()->*live.pressed)();
            (m_mgr.get()->*live.released)();
            if (live.soft)
                emit(m_keyboard.get()->*live.soft)();
            QCoreApplication::processEvents();
            NxCtx::NxContextFilter* context = live.context(*m_mgr);
            const int filters = std::max(1, int(context->filterMap().size()));
            for (int step = 0; step < filters; ++step) {
                if (step > 0) {
                    emit m_keyboard->downKeyPressed();
                    emit m_keyboard->downKeyReleased();
                    QCoreApplication::processEvents();
                }
                if (!screen || built != announced) {
                    screen.reset();
                    built = announced;
                    screen.reset(NxDisplayFactory(NxCtx::MODEL_MIDDLE)
                                     .getNewFactory(built, m_mgr.get(), m_menu.get(), nullptr));
                    ASSERT_TRUE(screen) << built;
                    // Laid out as shown, without the drawing each new value would cost.
                    screen->setAttribute(Qt::WA_DontShowOnScreen, !qEnvironmentVariableIsSet("NX_VIEW_SHOTS"));
                    screen->resize(800, 405);
                    screen->show();
                    QCoreApplication::processEvents();
                }
                const std::string filter =
                    Nx::toString(context->selectedFilterMode()).toStdString() + " (screen " + std::to_string(built) + ")";
                // A screen with one or two filters takes the two widest kinds of value and one of
                // the others in turn; one with more takes one kind per filter in turn, the widest
                // first: the walk stays short and still gives each screen every kind over its
                // filters and hook-ups.
                const size_t turn = size_t(step) + size_t(&hookUp - tc_c_walkHookUps);
                std::vector<size_t> kinds{tc_c_kindsInTurn[turn % std::size(tc_c_kindsInTurn)]};
                if (filters <= 2)
                    kinds = {tc_c_kindsInTurn[0], tc_c_kindsInTurn[1],
                             tc_c_kindsInTurn[2 + turn % (std::size(tc_c_kindsInTurn) - 2)]};
                for (size_t k : kinds) {
                    const char* kind = walkMagnitudes()[k].first;
                    screen->updateContainer(containers[k]->of(built));
                    QCoreApplication::processEvents();
                    const std::string what = wiring(hookUp) + ", " + live.what + ", filter " + filter + ", " + kind;
                    expectLabelsWhole(*screen, built);
                    expectLabelsInside(*screen, what);
                    ++checked;
                }
                if (hookUp.system == NxConf::DISTRIBUTION_SPLIT_2W && step == 0)
                    shoot(*screen, 3000 + built * 10 + int(&live - liveScreens().data()) % 10);
            }
            if (live.leave) {
                screen.reset();
                emit(m_keyboard.get()->*live.leave)();
                QCoreApplication::processEvents();
            }
        }
        screen.reset();
    }
    EXPECT_GE(checked, 400);
    std::cout << "whole texts: " << checked << " live screens checked in " << clock.elapsed() << " ms" << std::endl;
}

// Every campaign screen and the hook-up page under every hook-up.
TEST_F(WholeCampaignTextsUnderEveryHookUpTest, EveryCampaignScreen)
{
    using namespace NxView::NxDisp;
    QElapsedTimer clock;
    clock.start();
    int checked = 0;
    for (HookUp const& hookUp : tc_c_walkHookUps) {
        ASSERT_NO_FATAL_FAILURE(wire(hookUp));
        for (NxDisplayId id : tc_c_campaignScreens) {
            // Of these, only the transient screens and the hook-up page follow the input left
            // out.
            if (hookUp.missing != NxConf::MISSING_CHANNEL_NO && id != DISPLAY_CONF_HOOKUP &&
                (id < DISPLAY_TRANSIENT_RECORD_DATA || id > DISPLAY_TRANSIENT_RECORD_CURVE_SURGE))
                continue;
            std::unique_ptr<NxDisplay> screen(
                NxDisplayFactory(NxCtx::MODEL_MIDDLE).getNewFactory(id, m_mgr.get(), m_menu.get(), nullptr));
            ASSERT_TRUE(screen) << id;
            screen->resize(800, 405);
            screen->show();
            QCoreApplication::processEvents();
            expectLabelsWhole(*screen, id);
            expectLabelsInside(*screen, wiring(hookUp) + ", screen " + std::to_string(id));
            ++checked;
        }
    }
    EXPECT_GE(checked, 150);
    std::cout << "whole texts: " << checked << " campaign screens checked in " << clock.elapsed() << " ms" << std::endl;
}

// The eleven monitoring outcome screens on a loaded session, every division with an issue.
class WholeOutcomeTextsTest : public NxMonitorOutcomeTest::Fixture {
protected:
    void releaseScreens() override
    {
        m_screen.reset();
        if (auto* model = NxMonitorOutcomeTest::Model::get().get())
            model->setCurrentCampaign(nullptr);
        m_campaign.reset();
    }
    std::unique_ptr<NxView::NxDisp::NxDisplay> m_screen;
    std::unique_ptr<NxCamp::NxCampaignMonitor> m_campaign;
};

TEST_F(WholeOutcomeTextsTest, EveryOutcomeScreensTextsAreDrawnWhole)
{
    NxViewTest::ShippedFont shipped;
    NxMonit::NxTimeAndOffset t;
    t.nUTCSec = quint64(QDateTime(QDate(2028, 12, 28), QTime(20, 58, 59), Qt::UTC).toSecsSinceEpoch());
    m_campaign = std::make_unique<NxCamp::NxCampaignMonitor>();
    m_campaign->setName(QStringLiteral("SUBSTATION_NORTH_28"));
    m_campaign->setStart(QDateTime(QDate(2028, 12, 21), QTime(20, 58, 59), Qt::UTC));
    m_campaign->setStop(QDateTime(QDate(2028, 12, 28), QTime(20, 58, 59), Qt::UTC));
    NxMonitorOutcomeTest::Model::get()->setCurrentCampaign(m_campaign.get());
    const QVariant none;
    for (int type = 0; type < 11; ++type) {
        auto* division = NxMonitorOutcomeTest::Model::get()->getMonitorDivision(NxMonit::NxMonitorDivisionType(type));
        // The columns the session gives each division.
        const QList<QVariant> columns =
            type == NxMonit::DIV_INTERRUPTIONS ? QList<QVariant>{0, 1, 2, none, none, none, none}
            : type == NxMonit::DIV_DIPS || type == NxMonit::DIV_SWELLS ? QList<QVariant>{0, 1, 2, none, none, 7, 8}
            : type == NxMonit::DIV_RVC ? QList<QVariant>{0, 1, 2, none, none, none, none, 9, 10}
            : type == NxMonit::DIV_HARMONICS || type == NxMonit::DIV_HARMONICS_CURRENT
                ? QList<QVariant>{0, 1, 2, 3, 4, 7, none, none, none}
                : QList<QVariant>{0, 1, 2, 3, none, 7, 8, none, none};
        division->getIssuesModel()->setDateTimeFormat(QStringLiteral("(GMT) Coordinated Universal Time"), false,
                                                      NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY));
        division->getIssuesModel()->createHeaders(columns);
        division->getIssuesModel()->appendIssue(new NxMonit::NxMonitoringIssue(
            NxMonit::NxMonitorDivisionType(type), t, 99999.99, NxMonit::ChanIndexType(0), 999.99, 100.0, QString()));
        division->setNbIssues(1);
        division->setStatus(NxMonit::NxMonitorDivisionStatus::ISSUES);
    }
    using NxView::NxDisp::NxDisplayId;
    for (int id = NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_ARMS; id <= NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_UNBALANCE;
         ++id) {
        m_screen.reset(NxView::NxDisp::NxDisplayFactory(NxCtx::MODEL_MIDDLE)
                           .getNewFactory(NxDisplayId(id), m_mgr.get(), m_menu.get(), nullptr));
        ASSERT_TRUE(m_screen) << id;
        m_screen->resize(800, 405);
        m_screen->show();
        QCoreApplication::processEvents();
        expectLabelsWhole(*m_screen, id);
        // The table cells the screens paint.
        for (QAbstractItemView* view : m_screen->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* model = view->model();
            if (!model || !view->isVisibleTo(m_screen.get()) || qobject_cast<QHeaderView*>(view))
                continue;
            if (auto* table = qobject_cast<QTableView*>(view))
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QString head = model->headerData(c, Qt::Horizontal).toString();
                    if (!table->isColumnHidden(c) && !head.isEmpty()) {
                        EXPECT_LE(QFontMetrics(table->horizontalHeader()->font()).horizontalAdvance(head),
                                  table->columnWidth(c))
                            << "screen " << id << " header " << c << ": \"" << head.toStdString() << "\"";
                    }
                }
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QModelIndex index = model->index(r, c);
                    const QString text = index.data(Qt::DisplayRole).toString();
                    const QRect cell = view->visualRect(index);
                    if (text.isEmpty() || cell.isEmpty() || text.contains(QLatin1Char('\n')))
                        continue;
                    EXPECT_LE(QFontMetrics(view->font()).horizontalAdvance(text), cell.width())
                        << "screen " << id << " cell " << r << "," << c << ": \"" << text.toStdString() << "\"";
                }
        }
        shoot(*m_screen, id);
        m_screen.reset();
    }
}

} // namespace nxwholetexts_test
