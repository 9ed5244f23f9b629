/*
 * Renders the editor widgets as complete screens in both themes and judges them by counting pixels
 * of the theme colours. A test switches the theme first, then builds a Screen, fills its layout,
 * shows it and grabs it into an image. The image goes two ways: to keepShot, which writes a PNG
 * only if NX_VIEW_SHOTS is not empty, and to the colour counts. The limits are coarse shares of
 * the 384000 pixels of a screen, so they catch a missing part or a wrong theme but not a small
 * shift in the layout.
 */
#include "View/Widget/nxcampaigneditor.h"
#include "View/Widget/nxcampaigneditorphoto.h"
#include "View/Widget/nxcampaigneditortransient.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmessageframe.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/nxuicolors.h"
#include "nxeditortestsupport.h"
#include "nxviewtestsupport.h"

#include <QVBoxLayout>

using namespace NxView::NxWidget;

namespace {

// Whole 800 x 480 screens made of the editors, day and night, kept under $NX_VIEW_SHOTS.
class NxEditorScreensTest : public NxViewTest::NxThemeFixture {
protected:
    // One window with a vertical layout, built afresh for each picture. The widget has to be
    // declared before the layout, because members are initialised in that order and the layout is
    // constructed on the widget. Editors are created without a parent; addWidget hands them to the
    // widget, which deletes them and the layout at the end of the scope.
    struct Screen {
        QWidget widget;
        QVBoxLayout* layout;
        Screen() : layout(new QVBoxLayout(&widget))
        {
            widget.setFixedSize(800, 480);
            widget.setAutoFillBackground(true);
            QPalette p = widget.palette();
            // The colours are read once, while the Screen is constructed. A Screen built before
            // setNight would keep the background and label colour of the previous theme.
            p.setColor(QPalette::Window, Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground());
            widget.setPalette(p);
            // As a screen does: plain labels in the text colour of the theme.
            widget.setStyleSheet(QStringLiteral("QLabel{color: %1;}")
                                     .arg(Nx::NxLocator<NxView::NxUiColors>::get().getDispText().name()));
            layout->setContentsMargins(0, 0, 0, 0);
        }
    };
    static const char* theme(bool night) { return night ? "night" : "day"; }
    // The literal colour expected behind the editors, kept apart from the locator so that a count
    // against it also checks which theme is active.
    static QColor background(bool night) { return night ? NxView::BLACK : NxView::WHITE; }
};

} // namespace

TEST_F(NxEditorScreensTest, KeyboardPages)
{
    for (bool night : {false, true}) {
        setNight(night);
        struct Page {
            NxKeyboardPage page;
            NxKeyboardCountry country;
            const char* name;
        };
        // Each entry pairs a page with a country layout, and the name ends up in the file name of
        // the picture, for example keyboard_upper_azerty_night. Names must stay distinct, or one
        // picture overwrites another.
        for (const Page p : {Page{KEYBOARD_LOWERCASE, KEYBOARD_QWERTY, "lower_qwerty"},
                             Page{KEYBOARD_UPPERCASE, KEYBOARD_AZERTY, "upper_azerty"},
                             Page{KEYBOARD_SYMBOLS, KEYBOARD_QWERTY, "symbols"},
                             Page{KEYBOARD_FEW_SYMBOLS, KEYBOARD_QWERTY, "few_symbols"},
                             Page{KEYBOARD_USER_SYMBOLS, KEYBOARD_QWERTY, "user_symbols"}}) {
            Screen screen;
            auto* keyboard = new NxKeyboardWidget(nullptr, nullptr);
            keyboard->setInputType(KEYBOARD_INPUT_CAMPAIGN_NAME);
            keyboard->setText(QStringLiteral("TREND"));
            keyboard->setPage(p.page);
            keyboard->setCountry(p.country);
            keyboard->slotKeyboardDirKeyReleased(NxKeyboard::KEY_DOWN);
            if (p.page == KEYBOARD_LOWERCASE)
                keyboard->setAuxText(QStringLiteral("> 11 characters, lowercase, uppercase, numeric and special"));
            NxTitle title(QStringLiteral("Trend"), 199, QStringLiteral("Profile 1"), 196);
            // The popup takes the keyboard as its content and joins the screen through addWidget,
            // so the whole tree goes away with the Screen at the end of each pass.
            auto* popup =
                new NxEditPopup(keyboard, new NxTitle(title, QStringLiteral("Name")), nullptr, EDIT_POPUP_PLAIN, 0);
            screen.layout->addWidget(popup);
            screen.layout->addStretch();
            screen.widget.show();
            // The grab is converted to RGB32, whose pixels read back fully opaque. That matters
            // because the counts compare whole QColor values, alpha included.
            const QImage img = NxEditorTest::shot(screen.widget);
            NxEditorTest::keepShot(img, QStringLiteral("keyboard_%1_%2").arg(p.name, theme(night)));
            // Keys in the header colour (undefined ones light grey), the display in the focus colour.
            const NxView::NxUiColors& c = Nx::NxLocator<NxView::NxUiColors>::get();
            // On these two pages most keys are undefined, so the two key colours swap their
            // shares: at least 4001 header-coloured pixels are enough here, against more than
            // 60000 on a full page.
            const bool sparse = p.page == KEYBOARD_FEW_SYMBOLS || p.page == KEYBOARD_USER_SYMBOLS;
            EXPECT_GT(NxEditorTest::countColour(img, c.getHeaderMenusBackground()), sparse ? 4000 : 60000) << p.name;
            // Checks both directions at once: a sparse page must have more than 60000 light grey
            // pixels and a full page must not. A symbols page with 70000 of them would compare
            // true with false and fail.
            EXPECT_EQ(NxEditorTest::countColour(img, QColor(0xf0, 0xf0, 0xf0)) > 60000, sparse) << p.name;
            EXPECT_GT(NxEditorTest::countColour(img, c.getFocus()), 20000);
        }
    }
}

TEST_F(NxEditorScreensTest, PopupWithFieldsRowsAndMessages)
{
    for (bool night : {false, true}) {
        setNight(night);
        {
            Screen screen;
            // The three lists run in parallel, one entry per field. The slashes at index 1 and 3
            // get the flag false and a width of 20, the numbers the flag true and 60, 60 and 100,
            // which makes 260 px of fields in total.
            auto* fields = new NxMultiFieldsLineEditor(
                {QStringLiteral("17"), QStringLiteral("/"), QStringLiteral("12"), QStringLiteral("/"), QStringLiteral("2026")},
                {true, false, true, false, true}, {60, 20, 60, 20, 100});
            fields->setFieldHighlighted(3);
            auto* popup = new NxEditPopup(fields, new NxTitle(QStringLiteral("Date"), 199, QString(), 0), nullptr,
                                          EDIT_POPUP_PAGE_INDEX, 0);
            popup->setPageIndex(2, 5);
            // False is the value that brings the warning icon up; true would hide it.
            popup->setWarningInEditionZone(false);
            screen.layout->addWidget(popup);
            auto* line = new NxLineEditor(LINE_EDITOR_ARROWS, QStringLiteral("50 Hz"), 0);
            line->setHighlight(true);
            screen.layout->addWidget(line);
            auto* masked = new NxLineEditor(LINE_EDITOR_ENTER, QString(), 225);
            masked->setMasked(true);
            masked->setText(QStringLiteral("secret"), 200);
            screen.layout->addWidget(masked);
            screen.widget.show();
            const QImage img = NxEditorTest::shot(screen.widget);
            NxEditorTest::keepShot(img, QStringLiteral("popup_fields_%1").arg(theme(night)));
            // QImage gives an invalid colour for a point outside the picture, so this holds only
            // if the grab reaches at least to 400, 200.
            EXPECT_EQ(img.pixelColor(400, 200).isValid(), true);
            // A little over a quarter of the screen has to be plain theme background. A popup left
            // in the other theme would fall short.
            EXPECT_GT(NxEditorTest::countColour(img, background(night)), 100000);
        }
        {
            Screen screen;
            struct Row {
                const char* name;
                NxConf::StopType stop;
                bool inProgress;
                bool highlight;
                NxConf::TimeSynchroSrc source;
            };
            // The rows vary the stop reason and the time source, while only TREND04 is in progress
            // and only TREND02 is highlighted, so one picture shows these states next to ordinary
            // rows.
            for (const Row r : {Row{"TREND01", NxConf::STOP_TYPE_MANUAL, false, false, NxConf::TIME_SYNCHRO_SRC_NTP},
                                Row{"TREND02", NxConf::STOP_TYPE_MEMORY_FULL, false, true, NxConf::TIME_SYNCHRO_SRC_GPS},
                                Row{"TREND03", NxConf::STOP_TYPE_ERROR, false, false, NxConf::TIME_SYNCHRO_SRC_MANUAL},
                                Row{"TREND04", NxConf::STOP_TYPE_DATE_REACHED, true, false, NxConf::TIME_SYNCHRO_SRC_NTP}}) {
                auto* row = new NxCampaignEditor(nullptr);
                row->setName(QString::fromLatin1(r.name));
                row->setStart(QStringLiteral("2026-12-01"), QStringLiteral("08:00:00"));
                row->setStop(QStringLiteral("2026-12-02"), QStringLiteral("08:00:00"));
                row->setAbort(r.stop);
                row->setState(r.inProgress);
                row->setHighlight(r.highlight);
                row->setStartTimeSyncPixmap(r.source, NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED);
                row->show();
                screen.layout->addWidget(row);
            }
            auto* photo = new NxCampaignEditorPhoto(nullptr);
            photo->setDateTime(QStringLiteral("2026-12-17"), QStringLiteral("09h26m53s"));
            photo->setIconId(169);
            photo->setHighlight(true);
            photo->show();
            screen.layout->addWidget(photo);
            auto* transient = new NxCampaignEditorTransient(nullptr);
            transient->setIconText(QStringLiteral("2026-12-01 08:00:00.120"), 267);
            transient->show();
            screen.layout->addWidget(transient);
            screen.layout->addStretch();
            screen.widget.show();
            const QImage img = NxEditorTest::shot(screen.widget);
            NxEditorTest::keepShot(img, QStringLiteral("campaign_rows_%1").arg(theme(night)));
            // Counts strong red over the whole picture without telling which row drew it. The
            // layout of the rows themselves can be judged only from the saved picture.
            EXPECT_GT(NxEditorTest::countReddish(img), 50);
        }
        // The loop limit has to match the length of ids below. Kind 2 is the one whose text is
        // replaced before the frame is built.
        for (int kind = 0; kind < 3; ++kind) {
            Screen screen;
            const NxCtx::NxMessageID ids[] = {NxCtx::NxMessageID::ConfirmShutdownRecording,
                                              NxCtx::NxMessageID::LowBatteryWarning, NxCtx::NxMessageID::ShuttingDown};
            NxCtx::NxMessages message(ids[kind]);
            if (kind == 2)
                message.setMessage(QStringLiteral("Please wait"));
            auto* frame = new NxMessageFrame(message, nullptr);
            screen.layout->addWidget(frame, 0, Qt::AlignCenter);
            screen.widget.show();
            const QImage img = NxEditorTest::shot(screen.widget);
            NxEditorTest::keepShot(img, QStringLiteral("message_kind%1_%2").arg(kind).arg(theme(night)));
            // Text has the opposite colour of the background, so a frame drawn without its text,
            // or in the wrong theme, stays under the limit.
            const QColor text = night ? NxView::WHITE : NxView::BLACK;
            EXPECT_GT(NxEditorTest::countColour(img, text), 500) << kind;
        }
    }
}
