/*
 * Simulates electrical signals and checks the drawn screens for tests of recorded curves.
 * simulate() chains signal windows into continuous per-channel runs that a test can feed to a
 * recording, and the small helpers turn channel indices and nanosecond times into the forms used
 * there. The fixture builds a context manager with its keyboard, menu and optional header, then
 * judges soft keys and the warning icon by comparing pixels with freshly rendered references. A
 * test must call makeHeader() before headerWarns(), while screenShot() also works without a
 * header.
 */
#pragma once

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Header/nxheader.h"
#include "View/Header/nxheaderhelp.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "View/nxuiicons.h"
#include "nxcharttestsupport.h"
#include "nxsimsignal.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointF>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace NxRecordedCurveTest {

// The board's sample channels as the application numbers them.
inline NxSim::FrameChannel frameChannel(NxContainer::ChannelIndex c)
{
    using namespace NxContainer;
    switch (c) {
    case V1:
        return NxSim::FC_V1;
    case A1:
        return NxSim::FC_A1;
    case U1:
        return NxSim::FC_U1;
    case V2:
        return NxSim::FC_V2;
    case A2:
        return NxSim::FC_A2;
    case U2:
        return NxSim::FC_U2;
    case V3:
        return NxSim::FC_V3;
    case A3:
        return NxSim::FC_A3;
    case U3:
        return NxSim::FC_U3;
    case VN:
        return NxSim::FC_VN;
    // Every index without a case above ends up here, so a further channel needs its own case or it
    // reads the samples of FC_AN.
    default:
        return NxSim::FC_AN;
    }
}

// Consecutive windows of the simulated installation (230 V, 50 Hz, 5 A) with one event, as
// one run of samples per channel, 512 per cycle.
struct SimRun {
    std::vector<float> samples[NxSim::FC_COUNT];
    // Two values per cycle, in step with frequency: entry h of both belongs to the same half
    // cycle.
    std::vector<double> halfRms[NxSim::FC_COUNT];
    std::vector<double> frequency;
    int64_t startNs = 0;
};

// An empty event gives the undisturbed signal, and zero windows give empty vectors. A rejected
// event fails the test through EXPECT_TRUE but does not stop it, so the run is still filled.
inline SimRun simulate(std::string const& event, int windows)
{
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    if (!event.empty()) {
        std::string error;
        EXPECT_TRUE(scenario.addEvent(event, 0, &error)) << error;
    }
    NxSim::SignalModel model;
    const double msv[2] = {0, 0};
    SimRun run;
    for (int w = 0; w < windows; ++w) {
        NxSim::SignalWindow window;
        // Ten cycles at 50 Hz last 200 ms, which is the step between window times. With windows =
        // 3 the times are 200, 400 and 600 ms, and each channel collects 3 * 10 * 512 = 15360
        // samples and 60 half-cycle values.
        model.window(scenario, int64_t(w + 1) * 200000000LL, 10, msv, window);
        for (int c = 0; c < NxSim::FC_COUNT; ++c) {
            run.samples[c].insert(run.samples[c].end(), window.samples[c].begin(), window.samples[c].end());
            run.halfRms[c].insert(run.halfRms[c].end(), window.halfRms[c], window.halfRms[c] + 2 * window.cycles);
        }
        // A window has a single frequency, repeated for each of its half cycles (20 for 10 cycles)
        // to keep the vector as long as halfRms.
        for (int h = 0; h < 2 * window.cycles; ++h)
            run.frequency.push_back(window.frequency);
    }
    return run;
}

inline Nx::NxTimeSpec stampOfNs(long long ns)
{
    // 1500000000 becomes 1 s and 500000000 ns. The time must not be negative, since the unsigned
    // casts would wrap it.
    return Nx::NxTimeSpec(unsigned(ns / 1000000000LL), unsigned(ns % 1000000000LL));
}

// Stores a time stamp in a measure buffer entry, as the inrush extractor does.
inline double stampAsDouble(Nx::NxTimeSpec const& t)
{
    double d = 0.0;
    // Copies the bytes, not the numeric value, so the double is only a container and means nothing
    // in arithmetic. The stamp must fit into the size of a double.
    std::memcpy(&d, &t, sizeof t);
    return d;
}

// Screens of the recorded curves on a context manager of their own.
class Fixture : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // State machines and configuration are provided before the manager and menu are built, and
        // the keyboard comes before the manager that receives its raw pointer.
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        // The trend screens read their campaigns from this card.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.makeDir(QStringLiteral("/tmp/SD")));
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
    }
    void TearDown() override
    {
        // Screens go first, while the manager and menu still exist. The rest follows in reverse
        // order of creation, and the locators are emptied only after their possible users are
        // gone.
        releaseScreens();
        m_header.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxThemeFixture::TearDown();
    }
    // Derived fixtures that own screens destroy them here. Left to their destructors, the screens
    // would outlive the manager, because members are destroyed only after TearDown().
    virtual void releaseScreens() {}

    // The header a screen lights its warning in.
    NxView::NxHead::NxHeader* makeHeader()
    {
        // The fixture keeps ownership. A second call destroys the previous header, so pointers
        // returned earlier become invalid.
        m_header = std::make_unique<NxView::NxHead::NxHeader>(m_mgr.get(), nullptr);
        return m_header.get();
    }
    // The header's help shows the warning icon within three blink ticks.
    bool headerWarns() const
    {
        auto* help = m_header->findChild<NxView::NxHead::NxHeaderHelp*>();
        const QImage warning = QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(267, NxView::Header))
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        bool seen = false;
        for (int tick = 0; tick < 3; ++tick) {
            // Invoked by name, so the blink advances without waiting for a timer. All three ticks
            // run even after a match, and each call therefore moves the blink state by the same
            // amount.
            QMetaObject::invokeMethod(m_header.get(), "updateBlinkingIcons");
            seen = seen || help->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32) == warning;
        }
        return seen;
    }

    QList<NxView::NxMTab::NxMenuButton*> softKeys() const
    {
        return m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    }
    // A key of a fresh bar with this icon (or text) and state, as drawn.
    static QImage referenceKey(int i, NxView::NxIconId icon, QString const& text, bool enabled, bool highlighted)
    {
        // Same size as screenShot() gives the real menu, since the comparison is pixel for pixel.
        // A non-empty text takes precedence over the icon.
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        if (text.isEmpty())
            bar.setButtonIcon(uchar(i), icon);
        else
            bar.setButtonText(uchar(i), text);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // Soft key i draws this icon in this state; ADD_FAILURE names the key otherwise.
    bool keyIs(int i, NxView::NxIconId icon, bool enabled = true, bool highlighted = false) const
    {
        return keyLooks(i, referenceKey(i, icon, QString(), enabled, highlighted), enabled,
                        QStringLiteral("icon %1").arg(icon), highlighted);
    }
    bool textKeyIs(int i, QString const& text, bool enabled = true) const
    {
        // The reference key gets the escaped text, while the failure message keeps the readable
        // one. An empty text compares against a key with icon 0.
        return keyLooks(i, referenceKey(i, 0, text.toHtmlEscaped(), enabled, false), enabled, text, false);
    }
    // The eight keys blank, disabled and plain.
    bool allKeysBlank() const
    {
        bool blank = true;
        // keyIs() stands left of the && so that it runs for every key and reports each one that is
        // not blank, instead of stopping at the first.
        for (int i = 0; i < NxView::NxMTab::NxMenu::BUTTON_COUNT; ++i)
            blank = keyIs(i, 0, false) && blank;
        return blank;
    }
    // The screen between the header band and its soft keys, as the 800 x 480 display shows
    // them, kept under NX_VIEW_SHOTS when set.
    QImage screenShot(QWidget& screen, QString const& name) const
    {
        // The bands fill the height exactly: header 0 to 33, screen 34 to 438, soft keys 439 to
        // 479 (34 + 405 + 41 = 480). Without a header its band keeps the background colour.
        QImage shot(800, 480, QImage::Format_RGB32);
        shot.fill(Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground());
        QPainter painter(&shot);
        if (m_header) {
            m_header->resize(800, 34);
            painter.drawImage(0, 0, grab(*m_header));
        }
        screen.resize(800, 405);
        // The layouts settle as they would on the shown screen.
        QCoreApplication::processEvents();
        painter.drawImage(0, 34, grab(screen));
        m_menu->resize(800, 41);
        painter.drawImage(0, 439, grab(*m_menu));
        painter.end();
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        // The directory must already exist, as QImage::save() does not create it, and a failed
        // save does not fail the test.
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/nx_") + name + QStringLiteral(".png"));
        return shot;
    }

    static QColor slotColour(unsigned char slot)
    {
        // Looked up on each call, so it works only between SetUp() and TearDown(), while a
        // configuration is provided.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        return NxConf::paletteColor(configuration->colors(false)->color(NxConf::NxColorIndex(slot)));
    }

    // Declaration order matters: members are destroyed in reverse, so the header and menu go
    // before the manager, and the manager before the keyboard.
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxView::NxHead::NxHeader> m_header;

private:
    bool keyLooks(int i, QImage const& reference, bool enabled, QString const& what, bool highlighted) const
    {
        NxView::NxMTab::NxMenuButton* key = softKeys().at(i);
        // The enabled state is checked besides the picture, because equal pixels do not prove that
        // the key reacts. Highlighting is judged by the picture alone.
        const bool same = grab(*key) == reference && key->isEnabled() == enabled;
        if (!same)
            ADD_FAILURE() << "soft key " << i << " is not " << qPrintable(what) << (enabled ? " enabled" : " disabled")
                          << (highlighted ? " highlighted" : "");
        return same;
    }
};

} // namespace NxRecordedCurveTest
