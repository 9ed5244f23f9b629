/*
 * Covers what the display screens share: identifiers and their names, the factory that picks a
 * class by identifier and model, and the base class work on signal containers, icons and warnings,
 * along with the warning bar and the title. The fixture provides the state machines, configuration
 * and monitor through locators and then makes a context manager for the screens. Factory tests
 * create screens through build and recognise them by runtime class name and identifier. Base
 * operations are reached through a bare subclass.
 */
#include "Common/nxdisplayid.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Power/nxcontpower.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/nxcontainer.h"
#include "Context/nxcontextmgr.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Messages/nxdispnotallowed.h"
#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QLabel>

#include <memory>

using namespace NxView::NxDisp;

namespace {

class NxDisplayShellTest : public NxViewTest::NxThemeFixture {
protected:
    // The live screens read their context and framed screens the configuration, as in the instrument.
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        // The monitoring outcome screens read the loaded session's model.
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(std::make_unique<NxMonit::NxMonitor>());
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, the context manager before the services.
        m_mgr.reset();
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxThemeFixture::TearDown();
    }
    // The identifier comes as an int so that tests can loop over numbers and pass ones like 200.
    // The factory is a local that ends with the call, while the screen passes to the caller as its
    // owner.
    std::unique_ptr<NxDisplay> build(NxCtx::NxModel model, int id)
    {
        NxDisplayFactory factory(model);
        return std::unique_ptr<NxDisplay>(factory.getNewFactory(NxDisplayId(id), m_mgr.get(), nullptr, nullptr));
    }
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    // The meta-object gives the name of the concrete class with its namespaces, so a screen can be
    // identified without including its header.
    static QString className(NxDisplay const& screen) { return QString::fromLatin1(screen.metaObject()->className()); }
    static QImage image(NxView::NxIconId id)
    {
        return QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Screen))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    // Both sides of an icon comparison are brought to ARGB32, because images of different formats
    // may not compare equal even when they show the same picture.
    static QImage shown(QLabel const& label)
    {
        return label.pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

// A screen of no function of its own, to reach the base's operations.
class NxBareDisplay : public NxDisplay {
public:
    NxBareDisplay() : NxDisplay(nullptr, nullptr, nullptr, DISPLAY_WAVEFORM, nullptr) {}
    void updateContainer(NxContainer::NxContainer*) override {}
};

TEST(NxDisplayIdTest, NamesAndTheirReverse)
{
    struct Case {
        const char* text;
        int id;
    };
    // The match is exact: another case or a trailing blank gives 94, the same as the name None.
    // Empty text gives 0, in line with the empty name of DISPLAY_UNDEFINED.
    for (Case c : {Case{"Waveform", 92}, Case{"waveform", 94}, Case{"", 0}, Case{"ConfNetworkHrx", 34},
                   Case{"None", 94}, Case{"Signage", 80}, Case{"MSV", 75}, Case{"Waveform ", 94}})
        EXPECT_EQ(fromString(QString::fromLatin1(c.text)), c.id) << c.text;
    EXPECT_STREQ(getModeName(DISPLAY_NONE), "None");
    EXPECT_STREQ(getModeName(DISPLAY_UNDEFINED), "");
    EXPECT_STREQ(getModeName(DISPLAY_CONF_GENERAL), "ConfGeneral");
    // Every name leads back to its own identifier.
    for (int id = 0; id < DISPLAY_ID_COUNT; ++id)
        EXPECT_EQ(fromString(QString::fromLatin1(getModeName(NxDisplayId(id)))), id) << id;
}

TEST_F(NxDisplayShellTest, FactoryBuildsTheWaveformScreenForIdentifiersWithoutOne)
{
    // Whatever number is asked for, here even 95 and 200, the screen keeps it as its identifier
    // although its class is the waveform one.
    for (int id : {0, 80, 92, 94, 95, 200}) {
        auto screen = build(NxCtx::MODEL_MIDDLE, id);
        EXPECT_EQ(className(*screen), QStringLiteral("NxView::NxDisp::NxDispWaveRmsThdCf")) << id;
        EXPECT_EQ(screen->getDisplayId(), id);
    }
    for (int id : {27, 29}) {
        auto screen = build(NxCtx::MODEL_MIDDLE, id);
        EXPECT_EQ(className(*screen), QStringLiteral("NxView::NxDisp::NxDispConfMonitorTransientMeas"));
        EXPECT_EQ(screen->getDisplayId(), id);
    }
}

TEST_F(NxDisplayShellTest, SmallestModelGetsTheNotAvailableScreenForInrush)
{
    // The refusal depends on model and identifier together: 56 gives the refusal screen on the
    // small model and NxDispInrushData on the middle one, while 53 still gives the home screen on
    // the small model.
    for (int id : {16, 17, 54, 55, 56, 57, 58}) {
        auto small = build(NxCtx::MODEL_SMALL, id);
        EXPECT_EQ(className(*small), QStringLiteral("NxView::NxDisp::NxDispNotAllowed")) << id;
        EXPECT_EQ(small->getDisplayId(), id);
        auto other = build(NxCtx::MODEL_MIDDLE, id);
        EXPECT_NE(className(*other), QStringLiteral("NxView::NxDisp::NxDispNotAllowed")) << id;
        EXPECT_EQ(other->getDisplayId(), id);
    }
    EXPECT_EQ(className(*build(NxCtx::MODEL_SMALL, 53)), QStringLiteral("NxView::NxDisp::NxDispHome"));
    EXPECT_EQ(className(*build(NxCtx::MODEL_MIDDLE, 56)), QStringLiteral("NxView::NxDisp::NxDispInrushData"));
    // Every identifier of the enumeration yields a screen carrying it.
    for (int id = 0; id < DISPLAY_ID_COUNT; ++id)
        EXPECT_EQ(build(NxCtx::MODEL_LARGE, id)->getDisplayId(), id);
}

TEST_F(NxDisplayShellTest, NotAvailableScreenShowsItsSentenceAndIgnoresContainers)
{
    NxDispNotAllowed screen(nullptr, nullptr, DISPLAY_INRUSH_DATA);
    EXPECT_EQ(screen.objectName(), QStringLiteral("NxDispNotAllowed"));
    EXPECT_EQ(screen.size(), QSize(800, 405));
    QLabel* label = nullptr;
    for (QLabel* l : screen.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Function not available on this model"))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->font().italic());
    EXPECT_EQ(label->font().pointSize(), 15);
    NxContainer::NxContPower power;
    // The flag is raised first to show that the screen leaves it up and does not consume the
    // container.
    power.setNewData();
    screen.updateContainer(&power);
    EXPECT_TRUE(power.newData());
}

TEST_F(NxDisplayShellTest, SignalContainerIsKeptOnChangeAndSetsThePhaseOrderFlag)
{
    NxBareDisplay screen;
    NxContainer::NxContSig sig;
    NxContainer::NxPhaseRotation wrong;
    // State 2 is a wrong order and state 1 a right one. One wrong rotation is enough to set the
    // error, and a repeat of the same values returns false without clearing it. Below it clears
    // once voltage and current are both right.
    wrong.state = 2;
    sig.setReversePhase(NxContainer::PHASE_ROTATION_VOLTAGE, wrong);
    EXPECT_TRUE(screen.updateContainerSignage(&sig));
    EXPECT_TRUE(screen.phaseOrderError()) << "a wrong order of index 0 is enough";
    EXPECT_FALSE(screen.updateContainerSignage(&sig)) << "same values twice";
    EXPECT_TRUE(screen.phaseOrderError());

    NxContainer::NxPhaseRotation right;
    right.state = 1;
    sig.setReversePhase(NxContainer::PHASE_ROTATION_VOLTAGE, right);
    sig.setReversePhase(NxContainer::PHASE_ROTATION_CURRENT, right);
    EXPECT_TRUE(screen.updateContainerSignage(&sig));
    EXPECT_FALSE(screen.phaseOrderError());
    // This setting alone raises the error again, with both rotation states still right.
    sig.setRotationPhase(true);
    EXPECT_TRUE(screen.updateContainerSignage(&sig));
    EXPECT_TRUE(screen.phaseOrderError());

    NxContainer::NxContPower power;
    // A container of another kind, or none, is refused with false.
    EXPECT_FALSE(screen.updateContainerSignage(&power));
    EXPECT_FALSE(screen.updateContainerSignage(nullptr));
}

TEST_F(NxDisplayShellTest, DisplayIdentifierIcons)
{
    struct Case {
        int id;
        int icon;
    };
    // Runs of identifiers share an icon and are sampled at points such as 4, 45 and 49, which give
    // 199, before 50 changes to 70. Icon 0 is the result for identifiers without an icon, such as
    // 0, 80 and 94.
    for (Case c : {Case{0, 0},    Case{1, 4},    Case{3, 4},    Case{4, 199},  Case{45, 199}, Case{49, 199},
                   Case{50, 70},  Case{51, 98},  Case{52, 99},  Case{53, 108}, Case{56, 112}, Case{59, 130},
                   Case{60, 137}, Case{66, 137}, Case{74, 137}, Case{75, 143}, Case{77, 166}, Case{79, 171},
                   Case{80, 0},   Case{85, 227}, Case{86, 231}, Case{90, 90},  Case{93, 270}, Case{94, 0}})
        EXPECT_EQ(NxDisplay::dispIdToIconId(NxDisplayId(c.id)), c.icon) << c.id;
}

TEST_F(NxDisplayShellTest, WarningTextsIconsAndStopMarks)
{
    NxBareDisplay screen;
    struct Case {
        short id;
        const char* text;
        int icon;
        short mark;
        bool known;
    };
    // Being known is separate from having a text: 204 and 303 are known with an empty one. An
    // unknown number still writes the outputs, with empty text, icon 0 and mark 2.
    const Case cases[] = {
        {703, "SD card is full!", 267, 2, true},
        {806, "Memory full or No SD card", 0, 3, true},
        {113, "Date reached before end of alarm", 0, 9, true},
        {204, "", 268, 2, true},
        {202, "Campaign copy running.", 268, 2, true},
        {303, "", 149, 2, true},
        {939, "Record conform to specifications", 149, 2, true},
        {961, "", 121, 2, true},
        {962, "", 111, 2, true},
        {1000, "Some campaign data are corrupted or lost", 267, 2, true},
        {1219, "Quick start not possible, Monitoring recording is running", 267, 2, true},
        {801, "", 0, 2, false},
        {99, "", 0, 2, false},
        {1220, "", 0, 2, false},
    };
    for (Case const& c : cases) {
        // Start values that no case expects, so an output left unwritten is noticed.
        QString text = QStringLiteral("stale");
        NxView::NxIconId icon = -1;
        short mark = -1;
        EXPECT_EQ(screen.warningMessage(c.id, &text, &icon, &mark), c.known) << c.id;
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.id;
        EXPECT_EQ(icon, c.icon) << c.id;
        EXPECT_EQ(mark, c.mark) << c.id;
    }
    EXPECT_TRUE(screen.warningMessage(1000, nullptr, nullptr, nullptr));
    int known = 0;
    // Counts the known numbers from -1 to 1299, so adding or removing a message in that range
    // changes the 216.
    for (int id = -1; id < 1300; ++id)
        known += screen.warningMessage(short(id), nullptr, nullptr, nullptr) ? 1 : 0;
    EXPECT_EQ(known, 216);
}

TEST_F(NxDisplayShellTest, WarningBarSlots)
{
    NxView::NxWidget::NxWarningBar bar;
    EXPECT_EQ(bar.size(), QSize(800, 32));
    bar.show();
    const auto cells = bar.findChildren<QLabel*>();
    ASSERT_EQ(cells.size(), 8);
    for (QLabel* cell : cells)
        EXPECT_TRUE(cell->isHidden());
    EXPECT_EQ(cells[5]->x(), 4 + 99 * 5);

    // Valid slots are 0 to 7; a request for 8 is ignored and no cell appears.
    bar.setWarning(8, true, 267);
    for (QLabel* cell : cells)
        EXPECT_TRUE(cell->isHidden());
    // The icon is stored even when the slot is set to hidden.
    bar.setWarning(3, false, 61);
    EXPECT_TRUE(cells[3]->isHidden());
    EXPECT_EQ(shown(*cells[3]), image(61));
    bar.setWarning(2, true, 121);
    EXPECT_FALSE(cells[2]->isHidden());
    bar.resetAllWarnings();
    EXPECT_TRUE(cells[2]->isHidden());
}

TEST_F(NxDisplayShellTest, TitleProfileVisibilityAndEditorCopy)
{
    using NxView::NxWidget::NxTitle;
    NxTitle noIcon(QStringLiteral("SETUP"), 199, QStringLiteral("Site"), 0);
    NxTitle noText(QStringLiteral("SETUP"), 199, QString(), 175);
    // The profile icon is picked out as the label whose maximum width is 64. The cast on the null
    // result gives both returns the same type, which the deduced return type needs.
    const auto profileIcon = [](NxTitle const& t) {
        for (QLabel* l : t.findChildren<QLabel*>())
            if (l->maximumWidth() == 64)
                return l;
        return static_cast<QLabel*>(nullptr);
    };
    // Icon and text are both needed at construction: if one is missing, neither is shown. Emptying
    // the text later hides the text label but leaves the icon. isHidden reads a label's own state,
    // so it works although the title itself is never shown.
    for (NxTitle* t : {&noIcon, &noText}) {
        ASSERT_NE(profileIcon(*t), nullptr);
        EXPECT_TRUE(profileIcon(*t)->isHidden());
        EXPECT_TRUE(t->profileLabel()->isHidden());
    }
    NxTitle title(QStringLiteral("SETUP"), 199, QStringLiteral("Site"), 175);
    EXPECT_FALSE(title.profileLabel()->isHidden());
    title.setProfileText(QString());
    EXPECT_TRUE(title.profileLabel()->isHidden());
    EXPECT_FALSE(profileIcon(title)->isHidden());

    const NxTitle copy(title, QStringLiteral("Date"));
    // A suffix is joined to the title with a dash and the profile icon is not taken over; an empty
    // suffix adds no dash.
    EXPECT_EQ(copy.titleText(), QStringLiteral("SETUP \u2013 Date"));
    EXPECT_EQ(copy.profileIconId(), 0);
    EXPECT_EQ(NxTitle(title, QString()).titleText(), QStringLiteral("SETUP"));
}

} // namespace
