// The shared widgets of the screens in the states their screens put them in, built in one
// theme and restyled in the other: drawn as the same widget built in that theme.
#include "Context/Screen/nxmessages.h"
#include "View/Widget/nxalarmeditor.h"
#include "View/Widget/nxcampaigneditor.h"
#include "View/Widget/nxcampaigneditortransient.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxmessageframe.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxnetwork.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/Widget/nxtexticontextbutton.h"
#include "View/Widget/nxtimelabel.h"
#include "View/Widget/nxwarningbar.h"
#include "nxviewtestsupport.h"

#include <QFrame>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nxrestyledwidgets_test {

using namespace NxView::NxWidget;

// A widget in a state, restyled by the call its owner makes.
struct Shown {
    // Set until OnScreen releases it into its layout, null from then on; the widget itself lives
    // on under its Qt parent.
    std::unique_ptr<QWidget> widget;
    // Holds a bare pointer to the widget, so it can be called only while the widget lives, whoever
    // owns it by then.
    std::function<void()> restyle;
};

// Keeps the concrete type W long enough to bind its own updateAppColors(): Shown stores a plain
// QWidget, which has no such method.
template <class W> Shown shown(std::unique_ptr<W> widget)
{
    // Taken before the move below empties the unique_ptr. The widget stays at the same address, so
    // the pointer captured by the lambda holds.
    W* w = widget.get();
    return {std::move(widget), [w] { w->updateAppColors(); }};
}

struct Case {
    const char* what;
    // A maker rather than a widget, since the test needs four builds of each case: for each
    // direction, one to be restyled and one to compare with. Each takes the theme in force when it
    // is called.
    std::function<Shown()> make;
};

std::vector<Case> cases()
{
    return {
        {"check box, checked",
         [] {
             auto box = std::make_unique<NxCheckboxLabel>(QStringLiteral("Vrms"), true, 32, 32);
             box->setChecked(true);
             return shown(std::move(box));
         }},
        {"check box, unchecked and lit",
         [] {
             auto box = std::make_unique<NxCheckboxLabel>(QStringLiteral("Arms"), true, 32, 32);
             box->setHighlight(true);
             return shown(std::move(box));
         }},
        {"warning bar, hourglass and campaign copy",
         [] {
             auto bar = std::make_unique<NxWarningBar>();
             bar->setWarning(0, true, 268);
             bar->setWarning(3, true, 111);
             return shown(std::move(bar));
         }},
        {"set-up menu entry, lit",
         [] {
             auto entry = std::make_unique<NxTextIconButton>(QBoxLayout::LeftToRight, QStringLiteral("Alarm"), 4, 10);
             entry->setHighlight(true);
             return shown(std::move(entry));
         }},
        {"measure choice, lit",
         [] {
             auto choice = std::make_unique<NxTextIconTextButton>(QStringLiteral("1"), 231, 236, QStringLiteral("4"));
             choice->setHighlight(true);
             return shown(std::move(choice));
         }},
        {"recording end with its kind",
         [] {
             auto label = std::make_unique<NxTimeLabel>();
             label->setTime(QStringLiteral("12:30"));
             label->setIcon(227);
             return shown(std::move(label));
         }},
        {"campaign synchronised by GNSS",
         [] {
             auto editor = std::make_unique<NxCampaignEditor>(nullptr);
             editor->setName(QStringLiteral("TREND01"));
             editor->setStartTimeSyncPixmap(NxConf::NxTimeSynchroSrc(NxConf::TIME_SYNCHRO_SRC_GPS),
                                            NxConf::NxTimeSynchroState(NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED));
             return shown(std::move(editor));
         }},
        {"transient capture with its kind",
         [] {
             auto capture = std::make_unique<NxCampaignEditorTransient>(nullptr);
             capture->setIconText(QStringLiteral("0001 12:30"), 227);
             capture->show();
             return shown(std::move(capture));
         }},
        {"value editor with its picture",
         [] {
             // Three texts and three flags: the empty text in the middle comes with the false
             // flag.
             auto editor = std::make_unique<NxMultiFieldsLineEditor>(
                 QVector<QString>{QStringLiteral("1"), QString(), QStringLiteral("2")}, 36,
                 QVector<bool>{true, false, true});
             return shown(std::move(editor));
         }},
        {"Wi-Fi network, secured",
         [] {
             auto network = std::make_unique<NxNetwork>(NETWORK_TYPE_WIFI);
             network->setName(QStringLiteral("site"));
             network->setSecurity(QStringLiteral("psk"));
             network->setSignalAmplitude(-50);
             return shown(std::move(network));
         }},
        {"message shown while the instrument stops",
         [] {
             return shown(
                 std::make_unique<NxMessageFrame>(NxCtx::NxMessages(NxCtx::NxMessageID::ShuttingDown), nullptr));
         }},
        {"alarm definition",
         [] {
             auto alarm = std::make_unique<NxAlarmEditor>();
             alarm->setType(QStringLiteral("Vrms"));
             alarm->setThreshold(QStringLiteral("250 V"));
             return shown(std::move(alarm));
         }},
    };
}

// Each on a screen's ground, which the screen restyles before its widgets, as the screens do.
class RestyledWidgetsTest : public NxViewTest::NxThemeFixture {
protected:
    // Puts a widget in a frame of its own. The frame ends up owning the widget, so both go when
    // this object does.
    struct OnScreen {
        std::unique_ptr<QFrame> screen = std::make_unique<QFrame>();
        Shown shown;

        explicit OnScreen(Shown s) : shown(std::move(s))
        {
            auto* layout = new QVBoxLayout(screen.get());
            // Adding to a layout already installed on the frame makes the frame the widget's
            // parent; release() leaves that parent as its only owner.
            layout->addWidget(shown.widget.release());
            restyleGround();
        }
        void restyleGround()
        {
            // Looked up at each call, so the same code gives the old colours in the constructor
            // and the new ones after a theme change.
            const NxView::NxUiColors& c = Nx::NxLocator<NxView::NxUiColors>::get();
            screen->setStyleSheet(
                QStringLiteral("color: %1; background-color: %2;QLabel{color: %1; background-color: %2;}")
                    .arg(c.getDispText().name(), c.getDispBackground().name()));
        }
        void restyle()
        {
            restyleGround();
            // Still works with shown.widget null, because the call goes through the pointer
            // captured in shown().
            shown.restyle();
        }
        QImage shot()
        {
            // Showing comes first so that Qt polishes the widgets; the pending events are then
            // handled before the frame takes the size its contents ask for. A restyle that changed
            // a size hint would thus change the picture's size too.
            screen->show();
            QCoreApplication::processEvents();
            screen->adjustSize();
            return grab(*screen);
        }
    };
};

TEST_F(RestyledWidgetsTest, EachFollowsATheme)
{
    for (Case const& c : cases()) {
        // The theme to end in. For true: build and draw by day, set night, restyle and draw, then
        // compare with a second widget built by night. False runs the reverse.
        for (bool night : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (night ? ", to the night" : ", to the day"));
            setNight(!night);
            OnScreen before(c.make());
            // The picture is dropped, but the call matters: it has the widget shown and drawn in
            // the first theme, so anything kept from that drawing is there when the restyle comes.
            before.shot();
            setNight(night);
            before.restyle();
            const QImage switched = before.shot();
            OnScreen built(c.make());
            const QImage fresh = built.shot();
            // Images of different sizes also compare unequal. EXPECT lets the remaining cases run
            // after a mismatch, and the trace names the case and direction.
            EXPECT_TRUE(switched == fresh);
        }
    }
}

} // namespace nxrestyledwidgets_test
