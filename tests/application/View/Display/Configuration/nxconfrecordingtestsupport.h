/*
 * Builds recording set-up pages on a running manager and checks how they and their soft keys are
 * drawn. The usual path is to prepare settings or a profile file, call open() to place the page in
 * the history with its selection, and then build() the page or take a screen() of the whole
 * window. State and setting changes reach the pages through queued signals, so settle() has to run
 * before the result is looked at. Soft keys and text colours are compared as pixels.
 */
#pragma once

#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfigurationwithoutmonitormgnt.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxsetupmanagerfixture.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace NxConfRecordingTest {

// The recording set-up pages as the factory builds them, on a real context manager with live
// settings and state machines, every recording idle.
class NxConfRecordingFixture : public NxViewTest::NxSetupManagerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startManager(true));
        // editProfile() writes its read-only files to the first folder and its editable ones to
        // the second.
        m_root.makeDir(QStringLiteral("/tmp/Monitor_part"));
        m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
        for (auto state : {&NxCtx::NxContextStateMachines::alarmState, &NxCtx::NxContextStateMachines::trendState,
                           &NxCtx::NxContextStateMachines::monitorState})
            setStatus(state, NxCtx::RECORDING_IDLE);
        m_keyboard->grab();
    }
    void TearDown() override { stopManager(); }

    NxCtx::NxContextConfiguration* conf() const { return m_mgr->contextConfiguration(); }
    using State = NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*)();
    // The state as the recording controllers set it; the contexts follow it queued.
    static void setStatus(State state, NxCtx::NxRecordingStatus status)
    {
        {
            // The handle lives in an inner block so that the state machines are released before
            // settle() runs slots that may want them too.
            auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
            ((*machines).*state)()->setStatus(status);
        }
        settle();
    }
    static void settle()
    {
        // Several rounds, because a slot run from the queue can queue a further signal, as when a
        // context takes a status and the page follows it.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    template <class F> static void withLive(F change)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        change(*configuration);
    }
    // The set-up key, then the page of the sub-mode as the context appends it.
    void open(NxCtx::NxConfigSubMode mode, uint8_t subMenu, uint8_t subPage, uint8_t row, uint8_t column)
    {
        m_mgr->manageSetupKeyReleased();
        m_mgr->appendToHistory(conf(), QVariant::fromValue(mode), subMenu, false);
        // Sub-page, row and column are set after the append, so they override whatever selection
        // the append leaves behind.
        conf()->setSubPage(subPage);
        conf()->setSelectedObjRow(row);
        conf()->setSelectedObjColumn(column);
        m_keyboard->grab();
    }
    template <typename Page> std::unique_ptr<Page> build(NxView::NxDisp::NxDisplayId id)
    {
        // The factory hands over a raw pointer that this method must dispose of: a page of the
        // wrong type is deleted here, one of the right type goes into the returned pointer.
        NxView::NxDisp::NxDisplay* screen =
            NxView::NxDisp::NxDisplayFactory(NxCtx::MODEL_MIDDLE).getNewFactory(id, m_mgr.get(), m_menu.get(), nullptr);
        auto* page = dynamic_cast<Page*>(screen);
        // A fatal assertion cannot be used in a function that returns a value, so a mismatch is
        // recorded and null is returned for the caller to check.
        EXPECT_NE(page, nullptr);
        if (!page)
            delete screen;
        else
            page->show();
        settle();
        return std::unique_ptr<Page>(page);
    }
    // A monitoring profile file, read-only or editable, made the one being edited; `shape`
    // changes the profile before it is written.
    void editProfile(QString const& name, bool readOnly,
                     std::function<void(NxConf::NxConfigurationWithoutMonitorMgnt&)> shape = {})
    {
        // The profile starts from its default values; `shape` needs to set just what differs.
        NxConf::NxConfigurationWithoutMonitorMgnt profile;
        if (shape)
            shape(profile);
        QJsonObject root;
        NxConf::NxConfMonitorSerializer().write(&profile, root);
        // The JSON is the same in both cases; the folder alone decides whether the profile counts
        // as read-only.
        const QString folder =
            readOnly ? QStringLiteral("/tmp/Monitor_part/") : QStringLiteral("/tmp/User_part/monitor_profiles/");
        m_root.writeFile(folder + name + QStringLiteral(".mup"), QJsonDocument(root).toJson());
        withLive([&](NxConf::NxConfiguration& c) {
            // The scan has to follow the writing of the file and precede the selection, so that
            // the new name is known when it is made the edited one. The name is given without the
            // .mup ending.
            c.scanMonitorConfigFiles(false);
            c.setConfigBeingEditable(name);
        });
    }
    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        // A fresh bar for each reference keeps the state of one key from carrying over to the next
        // comparison.
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    struct Key {
        int index;
        NxView::NxIconId icon;
        bool enabled;
        bool highlighted;
    };
    // Every key not listed is blank and disabled.
    void expectKeys(std::vector<Key> const& expected, const char* what)
    {
        for (int i = 0; i < 8; ++i) {
            // Starts as blank, disabled and unlit, and is replaced if the list names this key. An
            // empty list therefore demands eight blank keys, and of two entries for one key the
            // later counts.
            Key k{i, 0, false, false};
            for (Key const& e : expected)
                if (e.index == i)
                    k = e;
            EXPECT_EQ(softKeyShot(i), referenceKey(i, k.icon, k.enabled, k.highlighted)) << what << " key " << i;
        }
    }
    // Whether any pixel of the widget has exactly this colour.
    static bool drawsIn(QWidget* w, QColor const& colour)
    {
        const QImage image = grab(*w);
        const QRgb wanted = colour.rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                    return true;
        return false;
    }
    static NxView::NxUiColors const& colors() { return Nx::NxLocator<NxView::NxUiColors>::get(); }
    // The whole screen as the instrument shows it, kept under NX_VIEW_SHOTS when set.
    QImage screen(NxView::NxDisp::NxDisplayId id, QString const& name,
                  std::function<void(NxView::NxDisp::NxDisplay*)> before = {})
    {
        if (!m_window) {
            m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
            m_window->setDisplayFactory(&m_factory);
            m_window->show();
        }
        m_window->setDisplay(id);
        settle();
        // `before` gets the display after its queued signals have run, and the settle() that
        // follows delivers whatever it triggers before the picture is taken.
        if (before)
            before(m_window->display());
        settle();
        const QImage shot = grab(*m_window).copy(0, 0, 800, 480);
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
        return shot;
    }

    NxView::NxDisp::NxDisplayFactory m_factory{NxCtx::MODEL_MIDDLE};
};

} // namespace NxConfRecordingTest
