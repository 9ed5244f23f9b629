/*
 * Opens the help screen in an 800 by 480 window, feeds it made-up facts about the calling screen
 * and compares the rows it lays out with expected lists. Control runs one way: a test fills
 * m_facts, pageOf sets the caller, sub-mode and page and has the screen rebuild, and rows reads
 * the labels back as plain strings. Both sides of a comparison then pass through shown, which
 * turns icon identifiers into one common name per picture. Large tables of cases reuse one open
 * screen, so facts must be reset between cases while the widgets are carried over. Soft keys are
 * checked as drawn, pixel by pixel, against a bar built by hand.
 */
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "View/Display/Help/nxdisphelp.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>

using NxView::NxDisp::NxDispHelp;
using NxView::NxDisp::NxHelpFacts;

namespace nx_disphelptest {

// A row as the test names it: "#<icon> text" or "<key> | text".
QString iconRow(int id, QString const& text)
{
    // Chaining arg works here because the number goes in first and can't add a marker of its own;
    // texts such as "(%f / %r)" are left alone, since only % followed by digits is a marker.
    return QStringLiteral("#%1 %2").arg(id).arg(text);
}
// The result has no leading "#", so shown passes it through unchanged and the key is compared
// letter for letter, markup included, as in "...<sup>3".
QString keyRow(QString const& key, QString const& text)
{
    return key + QStringLiteral(" | ") + text;
}

// The icon comes from the shared icon set at the moment of the call, so the same id gives another
// picture after a day/night switch. A QImage is returned because its equality operator compares
// contents, which QPixmap doesn't offer.
QImage iconImage(int id)
{
    return QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Screen)).toImage();
}

// Icons that share one picture cannot be told apart on screen: both sides name the lowest.
std::map<int, QImage>& dayPictures()
{
    // Filled once per process and then shared by every test, so the first call has to happen while
    // the day theme is active. The day/night test keeps to this by reading a page before it
    // switches, and afterwards compares with iconImage instead of looking up this map.
    static std::map<int, QImage> pictures;
    if (pictures.empty())
        for (int id = 1; id <= 296; ++id) {
            // Identifiers without a picture are left out, otherwise a null image would count as a
            // picture that can be recognised.
            const QImage image = iconImage(id);
            if (!image.isNull())
                pictures.emplace(id, image);
        }
    return pictures;
}
// Goes from a drawn picture back to an identifier by comparing it with each cached picture in
// turn.
int iconOf(QImage const& picture)
{
    // std::map walks its keys in ascending order, so the first hit is the lowest identifier with
    // that picture. If 98 and some lower id looked the same, both would be reported as the lower
    // one.
    for (auto const& entry : dayPictures())
        if (entry.second == picture)
            return entry.first;
    // A picture that isn't in the cache, such as one drawn in night colours, gives a row starting
    // "#-1 ". The digits-only pattern in shown doesn't match that, so the row stays visible as
    // unknown in the failure text.
    return -1;
}
// One text per page, rows on their own lines, icons by their first identifier.
std::string shown(QStringList rows)
{
    // Compiled once and reused, since the function runs twice per comparison. The trailing space
    // in the pattern makes sure a whole identifier is taken, not part of a longer word.
    static const QRegularExpression icon(QStringLiteral("^#(\\d+) "));
    // Rows arrive by value, so renaming icons here leaves the caller's list and the shared
    // constants as they were. Order and count of rows are kept, which makes a missing, extra or
    // swapped row a failure.
    for (QString& row : rows) {
        const QRegularExpressionMatch m = icon.match(row);
        // Only the matched prefix is replaced, so digits later in the text survive. The id is
        // turned into its picture and back into the lowest id for that picture. Rows read from the
        // screen already carry that lowest id, so for them the step changes nothing.
        if (m.hasMatch())
            row.replace(0, m.capturedLength(), QStringLiteral("#%1 ").arg(iconOf(iconImage(m.captured(1).toInt()))));
    }
    // The leading newline puts the first row on its own line in a failure message. An empty page
    // becomes a single newline on both sides and still compares equal.
    return (QStringLiteral("\n") + rows.join(QStringLiteral("\n"))).toStdString();
}

// Commas inside braces split macro arguments, so a braced list with several rows has to be wrapped
// in parentheses, as in (QStringList{a, b}). Commas inside a function call's own parentheses need
// no such wrapping.
#define EXPECT_HELP_ROWS(actual, expected) EXPECT_EQ(shown(actual), shown(expected))

// Saves a picture for a person to look at. It isn't an assertion: the result of save is ignored,
// so a failed write doesn't fail the test.
void keepShot(QImage const& image, QString const& name)
{
    // Without this variable nothing is written. The directory has to exist already, as
    // QImage::save doesn't create one.
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/help_") + name + QStringLiteral(".png"));
}

// Owns the soft-key bar and the window, and borrows the screen from the window. A new fixture
// object is made for each test, so m_facts starts from its defaults and m_screen from null.
class NxDispHelpTest : public NxViewTest::NxThemeFixture {
protected:
    // The base fixture goes first because it provides the colours and icons that the widgets look
    // up. The window itself isn't built here: a test can set facts first and have the opening of
    // the screen use them.
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(nullptr);
        // The same size is given to the reference bar in expectSoftKey; with different sizes the
        // drawn keys couldn't be equal.
        m_menu->resize(800, 41);
    }
    // A widget deletes its children, and open makes the bar a child of the frame. Unless the bar
    // is detached first, deleting the frame would delete it too, and m_menu would then delete it a
    // second time.
    void TearDown() override
    {
        // The bar is the test's, not the frame's.
        if (m_menu)
            m_menu->setParent(nullptr);
        // Takes the help screen with it, since the layout made it a child of the frame. From here
        // m_screen points to a deleted object and must not be used.
        m_frame.reset();
        // Released after the frame because the screen was given a plain pointer to this bar and
        // must not outlive it.
        m_menu.reset();
        NxThemeFixture::TearDown();
    }

    // The screen on the facts the test sets; every page build reads them again.
    NxDispHelp& open()
    {
        // Call open at most once per test. Assigning a second frame would destroy the first one
        // while the bar is still its child, leaving m_menu pointing at a deleted bar. pageOf
        // avoids this by checking m_screen first.
        m_frame = std::make_unique<QWidget>();
        m_frame->setFixedSize(800, 480);
        auto* column = new QVBoxLayout(m_frame.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The parts add up to the window height: 34 pixels kept free at the top, 405 for the
        // screen and 41 for the bar make 480.
        column->addSpacing(34);
        // The context manager is null, so what the screen knows about its caller comes through
        // this function instead. It hands back a copy of m_facts, so a change made by a test takes
        // effect at the next build and not before. The capture of this means the screen may only
        // use it while the fixture lives.
        m_screen = new NxDispHelp(nullptr, m_menu.get(), NxView::NxDisp::DISPLAY_HELP, [this](NxCtx::NxContextMgr*) {
            // Lets a test tell a redraw from a rebuild: the count stays the same when only colours
            // change.
            ++m_reads;
            return m_facts;
        });
        column->addWidget(m_screen);
        m_menu->setParent(m_frame.get());
        column->addWidget(m_menu.get());
        // Shown before the test goes on, so that the widgets have been laid out when their height
        // is checked or their pixels are grabbed.
        m_frame->show();
        return *m_screen;
    }
    // Moves an open screen to a page. m_screen must not be null, and the facts have to be complete
    // beforehand, as the first update already reads them.
    void showPage(uint8_t page)
    {
        m_facts.displayedPage = page;
        // Both updates are needed: this one rebuilds the rows, the next one moves the highlight to
        // the soft key of the new page.
        m_screen->updateHelpPage();
        m_screen->updateMenuButtons();
    }
    // The usual way into the screen: state the caller, its sub-mode and the page, and get the
    // filled rows back. The other facts, such as warnings or filters, are left as the test set
    // them and carry over to the next call.
    QStringList pageOf(int type, QVariant subMode, uint8_t page)
    {
        // These two are set before open because opening the screen already builds from the facts.
        m_facts.callerType = type;
        m_facts.subMode = std::move(subMode);
        // Opened on the first call only; later calls reuse the same widgets. A run of calls
        // therefore also checks that nothing of the previous page stays behind in the labels.
        if (m_screen == nullptr)
            open();
        // Runs after a fresh open as well, since open uses whatever displayedPage held at that
        // time and not the page asked for here.
        showPage(page);
        return rows();
    }

    // Column 0 holds the key, either as a picture or as text. The lookup takes the first grid
    // found under the screen and checks no pointer, so the screen must be open and the row below
    // ROW_COUNT.
    QLabel* keyLabel(int row) const
    {
        auto* grid = m_screen->findChild<QGridLayout*>();
        return qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
    }
    // Unlike the key, the explanation isn't placed in its cell directly: column 1 holds a nested
    // layout whose first item is the label. A change to that nesting has to be followed here.
    QLabel* textLabel(int row) const
    {
        auto* grid = m_screen->findChild<QGridLayout*>();
        return qobject_cast<QLabel*>(grid->itemAtPosition(row, 1)->layout()->itemAt(0)->widget());
    }
    // The filled rows, top down.
    QStringList rows()
    {
        // Unfilled rows are skipped, so an index into this list equals the grid row only as long
        // as the page is filled from the top without gaps. Tests that use keyLabel(4) for the
        // fifth entry count on that.
        QStringList out;
        for (int row = 0; row < NxDispHelp::ROW_COUNT; ++row) {
            QLabel* key = keyLabel(row);
            // A label without a pixmap gives a null image here, which is how a text key is told
            // apart from an icon.
            const QImage picture = key->pixmap(Qt::ReturnByValue).toImage();
            const QString text = textLabel(row)->text();
            // The picture is looked at first, so a row with an icon is named by it. Its identifier
            // is the lowest one with that picture, which may differ from the one the page asked
            // for.
            if (!picture.isNull())
                out << iconRow(iconOf(picture), text);
            else if (!key->text().isEmpty() || !text.isEmpty())
                out << keyRow(key->text(), text);
        }
        return out;
    }
    // As the event loop would before painting: the rows' new texts resize their labels.
    QImage shot()
    {
        // A null receiver means every object, while the event type limits delivery to pending
        // layout requests. Other posted events stay queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return grab(*m_frame);
    }

    // Soft key i as drawn, against a bar set by hand.
    void expectSoftKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        // A fresh bar per call, with only key i set. Since just that one key is compared, the
        // state of the reference bar's other keys doesn't matter.
        NxView::NxMTab::NxMenu expected(nullptr);
        expected.resize(800, 41);
        expected.setButtonIcon(uchar(i), icon);
        expected.setButtonDisabled(uchar(i), !enabled);
        expected.setButtonHighlighting(uchar(i), highlighted);
        expected.show();
        // Relies on findChildren listing the buttons in the order in which the bar created them,
        // so that position i is soft key i counted from 0. Failure messages add 1 and count from
        // 1.
        const auto key = [i](NxView::NxMTab::NxMenu& m) {
            return NxThemeFixture::grab(*m.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
        };
        // Comparing pictures covers icon, highlight and disabled look in one step, without asking
        // the bar for any of them.
        EXPECT_EQ(key(*m_menu), key(expected)) << "soft key " << i + 1;
        // Checked apart from the picture, because a key could look right and still react, or not
        // react, to a press.
        EXPECT_EQ(m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)->isEnabled(), enabled)
            << "soft key " << i + 1;
    }

    // What the screen is told about its caller. Tests change it directly; a change shows only
    // after the next page build.
    NxHelpFacts m_facts;
    // Counts the reads of m_facts and is never reset, so tests compare it with an earlier value
    // and not with a fixed number.
    int m_reads = 0;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<QWidget> m_frame;
    // Not owned: it is a child of m_frame and lives as long as that window. Null means that open
    // hasn't run yet, which pageOf tests for.
    NxDispHelp* m_screen = nullptr;
};

// Built before main runs, which works because iconRow only formats text; pictures are looked up
// later, inside shown. Eleven rows fill all but one of the grid's twelve, which the warnings test
// relies on. The day/night test also takes the plain texts from here.
const QStringList tc_homeRows = {
    iconRow(199, "Enter the Setup menu"),     iconRow(166, "Enter the Photo menu"),
    iconRow(231, "Enter the Trend menu"),     iconRow(4, "Enter the Alarm menu"),
    iconRow(270, "Enter the Waveform menu"),  iconRow(227, "Enter the Transient menu"),
    iconRow(137, "Enter the Monitoring menu"), iconRow(98, "Enter the Harmonic menu"),
    iconRow(112, "Enter the Inrush menu"),    iconRow(70, "Enter the Energy menu"),
    iconRow(171, "Enter the Power menu"),
};

// ---- Frame ----

TEST_F(NxDispHelpTest, HomeShowsElevenRowsAndOneHighlightedSoftKey)
{
    // One page should light exactly one soft key, and the seven others must be blank, which the
    // loop below goes through.
    m_facts.nbPages = 1;
    EXPECT_HELP_ROWS(pageOf(NxCtx::CONTEXT_HOME, QVariant(), 0), tc_homeRows);
    EXPECT_EQ(m_screen->height(), 405);
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DispHelp"));
    // Page keys take their icons from 100 upwards, so the first page has 100. It is highlighted
    // because page 0 is the one shown.
    expectSoftKey(0, 100, true, true);
    for (int i = 1; i < 8; ++i)
        expectSoftKey(i, 0, false, false);
    keepShot(shot(), QStringLiteral("home"));
}

// No page is requested after open, so this covers the state right after the screen is built. Five
// pages with page 3 shown give icons 100 to 104 on keys 0 to 4, the highlight on key 3 alone, and
// keys 5 to 7 blank and disabled.
TEST_F(NxDispHelpTest, SoftKeysFollowThePageCountAndTheShownPage)
{
    m_facts.nbPages = 5;
    m_facts.displayedPage = 3;
    open();
    for (int i = 0; i < 5; ++i)
        expectSoftKey(i, 100 + i, true, i == 3);
    for (int i = 5; i < 8; ++i)
        expectSoftKey(i, 0, false, false);
}

TEST_F(NxDispHelpTest, WarningsBlockSkipsHourglassAndShowsNumberedWarningsInTheErrorColour)
{
    // 100 has an icon, 101 the hourglass, 104 is shown by its number 3, 9999 has no text.
    m_facts.callerWarnings = {100, 101};
    // The caller's warnings are expected before the global ones. The photo page fills rows 0 to 2,
    // so 100 lands in row 3 as icon 267 and 104 in row 4 as a number, while 101 and 9999 take no
    // row at all.
    m_facts.globalWarnings = {104, 9999};
    const QStringList page = pageOf(NxCtx::CONTEXT_PHOTO, QVariant(), 1);
    EXPECT_HELP_ROWS(page, (QStringList{iconRow(17, "Select photo"), iconRow(75, "Display selected photo"),
                                 iconRow(18, "Back to the previous menu"),
                                 iconRow(267, "Some campaign data are corrupted or lost"),
                                 keyRow("...<sup>3", "Incorrect Value")}));
    // Taken from the active theme and not written as a fixed colour, so the check follows the
    // palette.
    const QString red = Nx::NxLocator<NxView::NxUiColors>::get().getError().name();
    EXPECT_EQ(keyLabel(4)->styleSheet(), QStringLiteral("QLabel { color: %1 }").arg(red));
    // Only a warning shown by its number gets the error colour; one with its own icon, in the row
    // above, keeps an empty style.
    EXPECT_TRUE(keyLabel(3)->styleSheet().isEmpty());
    // The number is drawn in red.
    bool redPixel = false;
    // The style sheet only says what was asked for. Grabbing the label shows whether the colour
    // reaches the screen, since rich text such as the raised 3 could bring its own.
    const QImage number = grab(*keyLabel(4));
    for (int y = 0; y < number.height() && !redPixel; ++y)
        for (int x = 0; x < number.width() && !redPixel; ++x)
            redPixel = number.pixelColor(x, y) == QColor(red);
    EXPECT_TRUE(redPixel);
    keepShot(shot(), QStringLiteral("warning_number"));

    // The rows built next reuse the labels: a measure key is not drawn in red.
    m_facts.globalWarnings.clear();
    // Both lists have to be emptied, as pageOf leaves warnings alone and would add them below the
    // new rows.
    m_facts.callerWarnings.clear();
    m_facts.powerFactorSymbol = 1;
    const QStringList power = pageOf(NxCtx::CONTEXT_POWER, QVariant::fromValue(NxCtx::POWER_SUBMODE_FACTORS), 2);
    // The four rows are PF, cos phi, tan phi and VA-phi. The size is asserted first because the
    // next line indexes entry 3, which would be out of range on a shorter page.
    ASSERT_EQ(power.size(), 4);
    EXPECT_EQ(power.at(3).toStdString(), keyRow("VA-phi", "Angle of voltage referenced to current").toStdString());
    // Goes over all grid rows, not just the four in use: row 4 carried the red number before and
    // is empty now, and its style must be gone too, or the next key put there would be red.
    for (int row = 0; row < NxDispHelp::ROW_COUNT; ++row)
        EXPECT_TRUE(keyLabel(row)->styleSheet().isEmpty()) << row;
}

TEST_F(NxDispHelpTest, AFullPageRefusesFurtherRowsAndStylesNone)
{
    // No page belongs to caller type -1, so the screen opens with an empty grid and addLine starts
    // at row 0.
    m_facts.callerType = -1;
    NxDispHelp& screen = open();
    // Each call returns the row it filled, from 0 up to ROW_COUNT - 1, which is 11.
    for (int row = 0; row < NxDispHelp::ROW_COUNT; ++row)
        EXPECT_EQ(screen.addLine(QStringLiteral("P"), QStringLiteral("Active power")), row);
    // On a full page both forms of addLine, the one with a text key and the one with an icon,
    // answer -1 and write nothing.
    EXPECT_EQ(screen.addLine(QStringLiteral("S"), QStringLiteral("Apparent power")), -1);
    EXPECT_EQ(screen.addLine(199, QStringLiteral("Enter the Setup menu")), -1);
    // 104 is normally coloured after its row has been added. With no row to be had, the colour
    // must not end up on one of the twelve rows already there, which the loop at the end checks.
    QVector<short> codes = {104, 100};
    screen.addWarningMessages(codes);
    const QStringList all = rows();
    EXPECT_EQ(all.size(), 12);
    // The count per text shows that no earlier row was overwritten by one of the refused calls.
    EXPECT_EQ(all.count(keyRow("P", "Active power")), 12);
    for (int row = 0; row < NxDispHelp::ROW_COUNT; ++row)
        EXPECT_TRUE(keyLabel(row)->styleSheet().isEmpty()) << row;
}

TEST_F(NxDispHelpTest, WarningsAfterElevenRowsKeepOnlyTheFirst)
{
    // The home page uses eleven of twelve rows. 104 gets the last one, and 107 finds the page full
    // and is dropped without disturbing the row before it.
    m_facts.globalWarnings = {104, 107};
    const QStringList page = pageOf(NxCtx::CONTEXT_HOME, QVariant(), 0);
    ASSERT_EQ(page.size(), 12);
    EXPECT_EQ(page.last(), keyRow("...<sup>3", "Incorrect Value"));
}

TEST_F(NxDispHelpTest, APageBeyondTheBuildersPagesShowsOnlyTheWarnings)
{
    // Set once for the three calls below, since pageOf changes only the caller, sub-mode and page.
    // The warning row proves that the page was really built and not just left empty.
    m_facts.callerWarnings = {104};
    // The waveform help has rows on pages 0 to 4, so 5 is the first page beyond its end; for the
    // home screen that is page 1.
    EXPECT_HELP_ROWS(pageOf(NxCtx::CONTEXT_WAVEFORM, QVariant::fromValue(NxCtx::WAVEFORM_SUBMODE_RMS), 5),
              QStringList{keyRow("...<sup>3", "Incorrect Value")});
    EXPECT_HELP_ROWS(pageOf(NxCtx::CONTEXT_HOME, QVariant(), 1), QStringList{keyRow("...<sup>3", "Incorrect Value")});
    // A screen without help pages.
    EXPECT_HELP_ROWS(pageOf(NxCtx::CONTEXT_ETHERNET, QVariant(), 0), QStringList{keyRow("...<sup>3", "Incorrect Value")});
}

TEST_F(NxDispHelpTest, DayNightRedrawsTheIconsWithoutRebuildingThePage)
{
    pageOf(NxCtx::CONTEXT_HOME, QVariant(), 0);
    // Taken after the first page is built. Reading that page has also filled the picture cache
    // while the day theme was still active.
    const int reads = m_reads;
    const QImage day = keyLabel(0)->pixmap(Qt::ReturnByValue).toImage();
    setNight(true);
    // Switching the theme alone isn't enough: the labels hold pixmaps that were already drawn, and
    // this call replaces them.
    m_screen->updateAppColors();
    const QImage night = keyLabel(0)->pixmap(Qt::ReturnByValue).toImage();
    // Compared with the picture that the icon set gives now. iconOf can't be used here, as it
    // knows only the cached pictures.
    EXPECT_EQ(night, iconImage(199));
    // Guards the check above: if both themes drew this icon alike, a screen that did nothing would
    // pass.
    EXPECT_NE(night, day);
    // An unchanged count means the facts weren't read again, so the icons were swapped in place.
    EXPECT_EQ(m_reads, reads);
    // Cutting at the first space drops the icon prefix: "#199 Enter the Setup menu" leaves "Enter
    // the Setup menu", the text that must have survived the redraw.
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(textLabel(row)->text(), tc_homeRows.at(row).section(QLatin1Char(' '), 1)) << row;
}

TEST_F(NxDispHelpTest, LongExplanationsSwitchToTheSmallFont)
{
    m_facts.callerType = -1;
    NxDispHelp& screen = open();
    // 120 copies of the widest common letter can't fit the column at the normal size, whatever the
    // exact width of the font.
    const QString longText(120, QLatin1Char('m'));
    screen.addLine(199, QStringLiteral("Short"));
    screen.addLine(199, longText);
    screen.addLine(QStringLiteral("P"), QStringLiteral("Short"));
    screen.addLine(QStringLiteral("P"), longText);
    // Short and long texts are added through both forms of addLine, giving rows 0 to 3. The short
    // ones keep 15 points and the long ones drop to 13, whether the key is an icon or text.
    EXPECT_EQ(textLabel(0)->font().pointSize(), 15);
    EXPECT_EQ(textLabel(1)->font().pointSize(), 13);
    EXPECT_EQ(textLabel(2)->font().pointSize(), 15);
    EXPECT_EQ(textLabel(3)->font().pointSize(), 13);
    // A measure symbol used as a key is drawn bold.
    EXPECT_TRUE(keyLabel(2)->font().bold());
}

// ---- Live-measurement screens ----

struct LiveCase {
    // Printed when the case fails, which is the only way to find it in a long table.
    const char* name;
    int type;
    // Holds the enum type of the calling screen, because the screen reads it by type. It is left
    // empty for callers without sub-modes.
    QVariant subMode;
    uint8_t page;
    // Runs on fresh facts before pageOf, which then writes callerType, subMode and displayedPage.
    // Setting one of those three in here has no effect.
    std::function<void(NxHelpFacts&)> setUp;
    // The complete page in order, top down; an empty list means that the page must stay blank.
    QStringList expected;
};

// Numbers the modes from 0 in the order given, and filterSelected is one of these numbers. With
// {FILTER_3L, FILTER_HZ} a selection of 1 means the frequency.
Nx::NxFilterMap_t filters(std::initializer_list<Nx::FilterMode> modes)
{
    Nx::NxFilterMap_t map;
    unsigned char index = 0;
    for (Nx::FilterMode mode : modes)
        map.insert(index++, mode);
    return map;
}

// The order matters beyond the comparison itself: the five powers come first and the four factors
// after them, so mid(0, 5) gives the powers page, and withPdc counts on "P" being at index 0.
const QStringList tc_powerKeysWithoutDc = {
    keyRow("P", "Active power"),      keyRow("Q1", "Reactive power"),
    keyRow("D", "Distortion power"),  keyRow("N", "Non-active power"),
    keyRow("S", "Apparent power"),    keyRow("PF", "Power factor"),
    keyRow("cos phi", "Fundamental power factor"), keyRow("tan phi", "Tangent"),
    keyRow("VA-phi", "Angle of voltage referenced to current"),
};

// Works on its own copy and puts the direct power right below the active power, at index 1.
QStringList withPdc(QStringList rows, QString const& text = QStringLiteral("Direct power"))
{
    rows.insert(1, keyRow("Pdc", text));
    return rows;
}

// Two filters, "L2" selected, AC + DC, the sensor types of channels 1 to 3.
std::function<void(NxHelpFacts&)> l2WithSensors(int first, int second, int third)
{
    // Captures by copy, since the returned function is called long after the three arguments are
    // gone.
    return [=](NxHelpFacts& f) {
        f.dcCalcMethod = 2;
        f.filterMap = filters({Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3});
        // The map numbers L1, L2 and L3 as 0, 1 and 2, so this picks L2 and makes the second
        // sensor type the one that decides about the Pdc row.
        f.filterSelected = 1;
        f.sensorTypes = {{first, second, third}};
    };
}

// One table for the waveform, harmonic, power, energy and photo screens. Neighbouring cases often
// differ in a single fact, so a failure points to the condition that the fact controls.
TEST_F(NxDispHelpTest, LivePagesFollowSubModeFiltersAndSettings)
{
    using namespace NxCtx;
    const auto none = [](NxHelpFacts&) {};
    const auto waveform = [](NxWaveformSubMode m) { return QVariant::fromValue(m); };
    const auto power = [](NxPowerSubMode m) { return QVariant::fromValue(m); };
    const auto energy = [](NxEnergySubMode m) { return QVariant::fromValue(m); };
    // Taken from the product's own list, so the cases don't depend on the number of a certain
    // sensor type.
    const int dcSensor = int(NxConf::DC_SENSORS.at(1));
    const int acSensor = 1;
    // Stops the test if type 1 were ever added to the DC list, since the cases that expect no Pdc
    // row would then be wrong for a reason that has nothing to do with the help screen.
    ASSERT_FALSE(NxConf::DC_SENSORS.contains(NxConf::NxSensorType(acSensor)));

    // Common to the sub-modes of the waveform screen. The curves add zoom rows below it, min-max
    // adds the delete row, and the phasor diagram adds nothing.
    const QStringList waveformPage0 = {
        iconRow(190, "Waveform with RMS"), iconRow(217, "Waveform with THD"),
        iconRow(46, "Waveform with crest factor"), iconRow(134, "Display MAX, RMS, MIN, PK+ and PK-"),
        iconRow(211, "Voltages, currents and derived values"), iconRow(90, "Display phasor diagram"),
    };
    const QStringList energyPage0 = {
        iconRow(199, "Enter the Setup menu"), iconRow(71, "Load side"), iconRow(73, "Supply side"),
        iconRow(70, "Display energy meters"), iconRow(141, "Display money meters"),
        iconRow(61, "Resetting the meters"),
    };
    // Pdc needs two things at once: a calculation that includes DC, and a DC sensor on the channel
    // of the selected filter. The power cases change one at a time: AC only with DC sensors
    // everywhere, the DC sensor on channel 2, and then on every channel except 2.
    const std::vector<LiveCase> cases = {
        {"waveform phasor page 0", CONTEXT_WAVEFORM, waveform(WAVEFORM_SUBMODE_FRESNEL), 0, none, waveformPage0},
        {"waveform curves page 0", CONTEXT_WAVEFORM, waveform(WAVEFORM_SUBMODE_THD), 0, none,
         waveformPage0 + QStringList{iconRow(283, "Zoom out"), iconRow(285, "Zoom in")}},
        {"waveform min-max page 0", CONTEXT_WAVEFORM, waveform(WAVEFORM_SUBMODE_MIN_MAX), 0, none,
         waveformPage0 + QStringList{iconRow(61, "Delete min/max")}},
        // An unreadable sub-mode counts as 0, the RMS curves.
        {"waveform unreadable sub-mode", CONTEXT_WAVEFORM, QVariant(QStringLiteral("x")), 0, none,
         waveformPage0 + QStringList{iconRow(283, "Zoom out"), iconRow(285, "Zoom in")}},
        {"waveform phasor page 1, one filter", CONTEXT_WAVEFORM, waveform(WAVEFORM_SUBMODE_FRESNEL), 1,
         [](NxHelpFacts& f) { f.filterMap = filters({Nx::FILTER_3L}); },
         {iconRow(148, "Channel not saturated"), iconRow(193, "Likely channel saturation"),
          iconRow(53, "Phasor Diagram Direction")}},
        {"waveform curves page 1, filters and flagging", CONTEXT_WAVEFORM, waveform(WAVEFORM_SUBMODE_RMS), 1,
         [](NxHelpFacts& f) {
             // With two filters there is something to step through, so the row about the
             // previous/next filter value appears. The phasor case above has a single filter and
             // doesn't get it.
             f.filterMap = filters({Nx::FILTER_3L, Nx::FILTER_L1});
             // Adds the flagging row at the end of the page.
             f.flagging = true;
         },
         {iconRow(14, "Move time cursor"), iconRow(17, "Move to previous/next filter value"),
          iconRow(148, "Channel not saturated"), iconRow(193, "Likely channel saturation"),
          iconRow(85, "Display flagging")}},
        {"waveform page 2", CONTEXT_WAVEFORM, waveform(WAVEFORM_SUBMODE_RMS), 2, none,
         {keyRow("MAX", "Maximum current/voltage value"), keyRow("RMS", "Current / voltage root mean square value"),
          keyRow("MIN", "Minimum current/voltage value"), keyRow("PK+", "Current / voltage positive peak"),
          keyRow("PK-", "Current / voltage negative peak")}},
        {"waveform page 3", CONTEXT_WAVEFORM, waveform(WAVEFORM_SUBMODE_RMS), 3,
         [](NxHelpFacts& f) { f.powerFactorSymbol = 3; },
         {keyRow("RMS", "Current / voltage root mean square value"), keyRow("DC", "Current / voltage direct component"),
          keyRow("THD", "Current / voltage total harmonic distorsion rate (%f / %r)"),
          keyRow("CF", "Waveform with crest factor"), keyRow("Pinst", "Instantaneous flicker"),
          keyRow("Pst", "Short term flicker severity"), keyRow("Plt", "Long term flicker severity"),
          keyRow("FHL", "Harmonic loss factor"), keyRow("FK", "Factor K"), keyRow("KF", "K-Factor")}},
        {"waveform page 4", CONTEXT_WAVEFORM, waveform(WAVEFORM_SUBMODE_RMS), 4, none,
         {keyRow("U12f", "Fundamental voltage"), keyRow("phi_12", "12-phi"),
          keyRow("u2", "Voltage negative sequence unbalance ratio"), keyRow("u0", "Voltage zero sequence unbalance ratio"),
          keyRow("Vf1", "Fundamental voltage"), keyRow("Af1", "Fundamental current"),
          keyRow("phi_VA", "Angle of voltage referenced to current"),
          keyRow("a2", "Current negative sequence unbalance ratio"), keyRow("a0", "Current zero sequence unbalance ratio")}},
        {"harmonic MSV page 0", CONTEXT_HARMONIC, QVariant(), 0, [](NxHelpFacts& f) { f.msvSpan = 1; },
         {iconRow(255, "Display V Harmonics"), iconRow(1, "Display A Harmonics"), iconRow(246, "Display U Harmonics"),
          iconRow(143, "Display the Main Signaly Voltage up to 3kHz"), iconRow(283, "Zoom out"), iconRow(285, "Zoom in"),
          iconRow(61, "Delete Max-Harmonic historic"), iconRow(216, "Template in MSV mode")}},
        {"harmonic bars page 0 ends inter-harmonics", CONTEXT_HARMONIC, QVariant(), 0, none,
         {iconRow(255, "Display V Harmonics"), iconRow(1, "Display A Harmonics"), iconRow(246, "Display U Harmonics"),
          iconRow(143, "Display the Main Signaly Voltage up to 3kHz"), iconRow(283, "Zoom out"), iconRow(285, "Zoom in"),
          iconRow(61, "Delete Max-Harmonic historic"), iconRow(113, "Inter-Harmonic display")}},
        {"harmonic page 3", CONTEXT_HARMONIC, QVariant(), 3, none,
         {keyRow("Athdr", "Current total harmonic distorsion rate (%r)"),
          keyRow("Athdf", "Current total harmonic distorsion rate (%f)"), keyRow("Ad", "Current root mean square distorsion"),
          keyRow("A-ih", "Current inter-harmonic root mean square"), keyRow("A-h", "Current harmonic root mean square")}},
        {"power one filter, three wires", CONTEXT_POWER, power(POWER_SUBMODE_POWERS), 1,
         [](NxHelpFacts& f) {
             // A single 3L filter on system 6 still gets the row about the sum of the phases. The
             // next case keeps the filter and changes only the system to 7, and that row goes
             // away.
             f.filterMap = filters({Nx::FILTER_3L});
             f.distributionSystem = 6;
         },
         {iconRow(210, "Sum of the values measured on each phase "), iconRow(148, "Channel not saturated"),
          iconRow(193, "Likely channel saturation")}},
        {"power one filter, four wires", CONTEXT_POWER, power(POWER_SUBMODE_POWERS), 1,
         [](NxHelpFacts& f) {
             f.filterMap = filters({Nx::FILTER_3L});
             f.distributionSystem = 7;
         },
         {iconRow(148, "Channel not saturated"), iconRow(193, "Likely channel saturation")}},
        {"power motor view", CONTEXT_POWER, power(POWER_SUBMODE_MOTOR), 0, none,
         {iconRow(171, "Display powers"), iconRow(164, "Display power-derived values"),
          iconRow(199, "Parameters read on the motor nameplate"), iconRow(142, "Display motor measurements")}},
        {"power AC only never shows Pdc", CONTEXT_POWER, power(POWER_SUBMODE_CHANNEL), 2,
         [=](NxHelpFacts& f) {
             // Applied first, as it also sets dcCalcMethod to 2; the line below has to come later
             // to win.
             l2WithSensors(dcSensor, dcSensor, dcSensor)(f);
             f.dcCalcMethod = 1;
         },
         tc_powerKeysWithoutDc},
        {"power L2 with a DC sensor on channel 2", CONTEXT_POWER, power(POWER_SUBMODE_CHANNEL), 2,
         l2WithSensors(acSensor, dcSensor, acSensor), withPdc(tc_powerKeysWithoutDc)},
        {"power L2 with the DC sensor elsewhere", CONTEXT_POWER, power(POWER_SUBMODE_CHANNEL), 2,
         l2WithSensors(dcSensor, acSensor, dcSensor), tc_powerKeysWithoutDc},
        {"power single filter needs channel 1", CONTEXT_POWER, power(POWER_SUBMODE_CHANNEL), 2,
         [=](NxHelpFacts& f) {
             // The map is replaced after the helper has filled it, leaving L2 as the only filter,
             // at index 0. Channel 2 has the DC sensor, yet no Pdc row is expected, because with
             // one filter the sensor of channel 1 decides.
             l2WithSensors(acSensor, dcSensor, acSensor)(f);
             f.filterMap = filters({Nx::FILTER_L2});
             f.filterSelected = 0;
         },
         tc_powerKeysWithoutDc},
        {"power powers only, DPF symbol unused", CONTEXT_POWER, power(POWER_SUBMODE_POWERS), 2,
         [](NxHelpFacts& f) { f.powerFactorSymbol = 2; }, tc_powerKeysWithoutDc.mid(0, 5)},
        {"power factors with DPF", CONTEXT_POWER, power(POWER_SUBMODE_FACTORS), 2,
         [](NxHelpFacts& f) { f.powerFactorSymbol = 2; },
         {keyRow("PF", "Power factor"), keyRow("DPF", "Fundamental power factor"), keyRow("tan phi", "Tangent"),
          keyRow("VA-phi", "Angle of voltage referenced to current")}},
        {"power factors with an unknown symbol", CONTEXT_POWER, power(POWER_SUBMODE_FACTORS), 2,
         [](NxHelpFacts& f) { f.powerFactorSymbol = 4; },
         {keyRow("PF", "Power factor"), keyRow("tan phi", "Tangent"),
          keyRow("VA-phi", "Angle of voltage referenced to current")}},
        {"energy counting 0", CONTEXT_ENERGY, energy(ENERGY_SUBMODE_CHANNEL), 0,
         [](NxHelpFacts& f) { f.countingStatus = 0; }, energyPage0},
        {"energy counting 2", CONTEXT_ENERGY, energy(ENERGY_SUBMODE_CHANNEL), 0,
         [](NxHelpFacts& f) { f.countingStatus = 2; },
         energyPage0 + QStringList{iconRow(162, "Suspend energy and money meters")}},
        {"energy suspended, reset selected", CONTEXT_ENERGY, energy(ENERGY_SUBMODE_CHANNEL), 0,
         [](NxHelpFacts& f) {
             // While the meters are suspended the last row depends on resetSelected: set, it
             // validates the reset; not set, as in the next case, it restarts the meters.
             f.countingStatus = 3;
             f.resetSelected = true;
         },
         energyPage0 + QStringList{iconRow(63, "Validate meters reset")}},
        {"energy suspended", CONTEXT_ENERGY, energy(ENERGY_SUBMODE_CHANNEL), 0,
         [](NxHelpFacts& f) { f.countingStatus = 3; },
         energyPage0 + QStringList{iconRow(207, "Restart energy and money meters")}},
        {"energy load side in joules", CONTEXT_ENERGY, energy(ENERGY_SUBMODE_CONSUMED), 2,
         [](NxHelpFacts& f) { f.energyUnit = 2; },
         {iconRow(196, "Inductive effect"), iconRow(45, "Capacitive effect"),
          keyRow("Ph", "Active energy (Load side)"), keyRow("Q1h", "Reactive energy (Load side)"),
          keyRow("Dh", "Distortion energy (Load side)"), keyRow("Nh", "Non-active energy (Load side)"),
          keyRow("Sh", "Apparent energy (Load side)"), keyRow("Joule", "Joule")}},
        {"energy supply side in toe", CONTEXT_ENERGY, energy(ENERGY_SUBMODE_GENERATED), 2,
         [](NxHelpFacts& f) { f.energyUnit = 4; },
         {iconRow(196, "Inductive effect"), iconRow(45, "Capacitive effect"),
          keyRow("Ph", "Active energy (Supply side)"), keyRow("Q1h", "Reactive energy (Supply side)"),
          keyRow("Dh", "Distortion energy (Supply side)"), keyRow("Nh", "Non-active energy (Supply side)"),
          keyRow("Sh", "Apparent energy (Supply side)"), keyRow("toe", "Ton of oil equivalent")}},
        {"energy both sides, money, DC", CONTEXT_ENERGY, energy(ENERGY_SUBMODE_CHANNEL), 2,
         [=](NxHelpFacts& f) {
             // L2 is selected and channel 2 has a DC sensor, so the direct energies appear right
             // after the active ones.
             l2WithSensors(acSensor, dcSensor, acSensor)(f);
             // In this display method the last row explains the currency symbol in place of the
             // energy unit; the symbol itself is the key.
             f.displayMethod = 2;
             f.currency = QStringLiteral("€");
         },
         {iconRow(71, "Load side"), iconRow(73, "Supply side"), iconRow(196, "Inductive effect"),
          iconRow(45, "Capacitive effect"), keyRow("Ph", "Active energies"), keyRow("Pdc", "Direct energies"),
          keyRow("Q1h", "Reactive energies"), keyRow("Dh", "Distortion energies"), keyRow("Nh", "Non-active energies"),
          keyRow("Sh", "Apparent energies"), keyRow("€", "Currency")}},
        {"energy both sides, BTU", CONTEXT_ENERGY, energy(ENERGY_SUBMODE_CHANNEL), 2,
         [](NxHelpFacts& f) { f.energyUnit = 5; },
         {iconRow(71, "Load side"), iconRow(73, "Supply side"), iconRow(196, "Inductive effect"),
          iconRow(45, "Capacitive effect"), keyRow("Ph", "Active energies"), keyRow("Q1h", "Reactive energies"),
          keyRow("Dh", "Distortion energies"), keyRow("Nh", "Non-active energies"), keyRow("Sh", "Apparent energies"),
          keyRow("BTU", "British thermal unit")}},
        {"energy page 1 like power", CONTEXT_ENERGY, energy(ENERGY_SUBMODE_CHANNEL), 1,
         [](NxHelpFacts& f) {
             // Two filters bring both the row for stepping through them and the row about the sum
             // of the phases.
             f.filterMap = filters({Nx::FILTER_3L, Nx::FILTER_L1});
             f.flagging = true;
         },
         {iconRow(17, "Move to previous/next filter value"), iconRow(210, "Sum of the values measured on each phase "),
          iconRow(148, "Channel not saturated"), iconRow(193, "Likely channel saturation"),
          iconRow(85, "Display flagging")}},
        {"photo page 0", CONTEXT_PHOTO, QVariant(), 0, none,
         {iconRow(160, "Previous page of list"), iconRow(158, "Next page of list")}},
    };
    for (LiveCase const& c : cases) {
        // A fresh start for each case, so that filters, sensors or a currency from the previous
        // one can't leak in. The window isn't reopened, which makes leftovers in its labels show
        // up as wrong rows.
        m_facts = NxHelpFacts();
        c.setUp(m_facts);
        EXPECT_HELP_ROWS(pageOf(c.type, c.subMode, c.page), c.expected) << c.name;
    }
}

TEST_F(NxDispHelpTest, ScreenshotsOfTheWaveformPagesAndTheMoneyPage)
{
    m_facts.nbPages = 5;
    m_facts.flagging = true;
    m_facts.filterMap = filters({Nx::FILTER_3L, Nx::FILTER_L1});
    // 104 and 100 are set so that the pictures show a numbered warning and one with an icon below
    // the rows.
    m_facts.callerWarnings = {104, 100};
    for (uint8_t page = 0; page < 5; ++page) {
        // This local hides the function of the same name, so EXPECT_HELP_ROWS, which calls that
        // function, can't be used inside this loop.
        const QStringList shown = pageOf(NxCtx::CONTEXT_WAVEFORM, QVariant::fromValue(NxCtx::WAVEFORM_SUBMODE_RMS), page);
        EXPECT_FALSE(shown.isEmpty());
        keepShot(shot(), QStringLiteral("waveform_%1").arg(page));
    }
    // Drops the warnings as well. They would come after the page's own rows, and the check on the
    // last row below would find a warning and not the currency.
    m_facts = NxHelpFacts();
    m_facts.nbPages = 3;
    m_facts.displayMethod = 2;
    m_facts.currency = QStringLiteral("€");
    m_facts.dcCalcMethod = 2;
    m_facts.sensorTypes = {{int(NxConf::DC_SENSORS.at(0)), 0, 0}};
    EXPECT_EQ(pageOf(NxCtx::CONTEXT_ENERGY, QVariant::fromValue(NxCtx::ENERGY_SUBMODE_CHANNEL), 2).last().toStdString(),
              keyRow("€", "Currency").toStdString());
    keepShot(shot(), QStringLiteral("energy_money"));
}

// ---- Recording screens ----

struct RecordingCase {
    const char* name;
    int type;
    QVariant subMode;
    uint8_t page;
    // Called without a check, so every case needs a function; a case with nothing to change passes
    // none.
    std::function<void(NxHelpFacts&)> setUp;
    QStringList expected;
};

// Opens page 0 of the record lists, and of the alarm and transient record data. What follows
// depends on the number of records, a pending deletion and the campaign.
const QStringList tc_listHead = {iconRow(160, "Previous page of list"), iconRow(158, "Next page of list"),
                                 iconRow(86, "Detection list"), iconRow(135, "Recording schedule")};

TEST_F(NxDispHelpTest, RecordingPagesFollowStatesListsAndCampaign)
{
    using namespace NxCtx;
    const auto none = [](NxHelpFacts&) {};
    const auto alarm = [](NxAlarmSubMode m) { return QVariant::fromValue(m); };
    const auto inrush = [](NxInrushSubMode m) { return QVariant::fromValue(m); };
    const auto transient = [](NxTransientSubMode m) { return QVariant::fromValue(m); };
    const auto trend = [](NxTrendSubMode m) { return QVariant::fromValue(m); };
    // Takes a number and casts it to the sub-mode: the cases use 1 for the schedule, 2 for the
    // list and 3 for the record data.
    const auto monitor = [](int m) { return QVariant::fromValue(NxMonitorSubMode(m)); };
    const auto running = [](NxHelpFacts& f) {
        f.recordingStatus = RECORDING_IN_PROGRESS;
        // Needed by the alarm screen, whose schedule page shows another setup row when no alarm is
        // enabled. The other recording screens expect the same rows with it.
        f.enabledAlarms = 2;
    };
    // Builds a facts function from the four values that decide the delete rows: how many records
    // there are, whether a deletion is pending, whether a campaign is selected, and its state.
    // Copies are captured, since the function runs after this call has returned.
    const auto records = [](int count, bool selected, bool campaign, int state) {
        return [=](NxHelpFacts& f) {
            f.recordCount = count;
            f.deleteSelected = selected;
            f.campaignSelected = campaign;
            f.campaignState = uint8_t(state);
        };
    };
    // While a recording runs, quick start is shown as disabled and the last row suspends instead
    // of starting. The setup row above it differs by screen and is added by each case.
    const QStringList runningSchedule = {iconRow(180, "Quick start disabled"), iconRow(86, "Detection list"),
                                         iconRow(135, "Recording schedule"), iconRow(162, "Suspend detection")};
    // With a deletion pending the single delete row becomes two: one to carry it out and one to
    // leave that mode.
    const QStringList deleting = tc_listHead + QStringList{iconRow(63, "Delete record"), iconRow(61, "Disable deletion")};
    // For a list with records the campaign state counts only if a campaign is selected. State 1
    // with a campaign disables deletion; the same state without one still offers it. An empty list
    // shows the disabled row for alarms and trends and no delete row at all for inrush, transient
    // and monitoring.
    const std::vector<RecordingCase> cases = {
        {"alarm schedule, none enabled, idle", CONTEXT_ALARM, alarm(ALARM_SUBMODE_SCHEDULE), 0,
         [](NxHelpFacts& f) { f.recordingStatus = RECORDING_IDLE; },
         {iconRow(202, "Display alarm setup ( No alarm selected )"), iconRow(180, "Quick start disabled"),
          iconRow(86, "Detection list"), iconRow(135, "Recording schedule"), iconRow(209, "Start disabled")}},
        {"alarm schedule, enabled, idle", CONTEXT_ALARM, alarm(ALARM_SUBMODE_SCHEDULE), 0,
         [](NxHelpFacts& f) {
             // Idle with one alarm enabled offers both start rows. The case before is idle as well
             // but has none enabled, so both starts are shown as disabled.
             f.recordingStatus = RECORDING_IDLE;
             f.enabledAlarms = 1;
         },
         {iconRow(199, "Display alarm setup"), iconRow(179, "Quick start detection"), iconRow(86, "Detection list"),
          iconRow(135, "Recording schedule"), iconRow(207, "Start detection")}},
        {"alarm schedule, running", CONTEXT_ALARM, alarm(ALARM_SUBMODE_SCHEDULE), 0, running,
         QStringList{iconRow(199, "Display alarm setup")} + runningSchedule},
        {"alarm schedule page 1", CONTEXT_ALARM, alarm(ALARM_SUBMODE_SCHEDULE), 1, none,
         {iconRow(17, "Move to previous/next line"), iconRow(75, "Select value to modify")}},
        {"alarm of a monitoring campaign", CONTEXT_MONITOR_ALARM, alarm(ALARM_SUBMODE_SCHEDULE), 0, running,
         QStringList{iconRow(199, "Display alarm setup")} + runningSchedule},
        {"trend schedule, running", CONTEXT_TREND, trend(NxTrendSubMode::Schedule), 0, running,
         QStringList{iconRow(199, "Display trend setup")} + runningSchedule},
        {"trend schedule, idle", CONTEXT_TREND, trend(NxTrendSubMode::Schedule), 0, none,
         {iconRow(199, "Display trend setup"), iconRow(179, "Quick start detection"), iconRow(86, "Detection list"),
          iconRow(135, "Recording schedule"), iconRow(207, "Start detection")}},
        {"inrush schedule, running", CONTEXT_INRUSH, inrush(NxInrushSubMode::Schedule), 0, running,
         QStringList{iconRow(199, "Display inrush setup")} + runningSchedule},
        {"transient schedule, running", CONTEXT_TRANSIENT, transient(TRANSIENT_SCHEDULE), 0, running,
         QStringList{iconRow(199, "Display transient setup")} + runningSchedule},
        {"transient schedule page 1", CONTEXT_TRANSIENT, transient(TRANSIENT_SCHEDULE), 1, none,
         {iconRow(17, "Move to previous/next line"), iconRow(14, "Modify value"),
          iconRow(75, "Select value to modify")}},
        {"monitoring schedule, running", CONTEXT_MONITOR, monitor(1), 0, running,
         {iconRow(199, "Display monitoring setup"), iconRow(180, "Quick start disabled"), iconRow(86, "Recording list"),
          iconRow(135, "Recording schedule"), iconRow(162, "Suspend recording")}},
        {"monitoring schedule, idle", CONTEXT_MONITOR, monitor(1), 0, none,
         {iconRow(199, "Display monitoring setup"), iconRow(179, "Quick start recording"),
          iconRow(86, "Recording list"), iconRow(135, "Recording schedule"), iconRow(207, "Start recording")}},
        {"alarm list empty", CONTEXT_ALARM, alarm(ALARM_SUBMODE_RECORD_LIST), 0, records(0, false, false, 0),
         tc_listHead + QStringList{iconRow(62, "Delete record disabled")}},
        {"trend list empty", CONTEXT_TREND, trend(NxTrendSubMode::RecordList), 0, records(0, false, false, 0),
         tc_listHead + QStringList{iconRow(62, "Delete record disabled")}},
        {"inrush list empty", CONTEXT_INRUSH, inrush(NxInrushSubMode::RecordList), 0, records(0, false, false, 0),
         tc_listHead},
        {"transient list empty", CONTEXT_TRANSIENT, transient(TRANSIENT_RECORD_LIST), 0, records(0, false, false, 0),
         tc_listHead},
        {"monitoring list empty", CONTEXT_MONITOR, monitor(2), 0, records(0, false, false, 0), tc_listHead},
        {"alarm list, delete selected", CONTEXT_ALARM, alarm(ALARM_SUBMODE_RECORD_LIST), 0, records(3, true, true, 0),
         deleting},
        {"alarm list, delete selected, page 1", CONTEXT_ALARM, alarm(ALARM_SUBMODE_RECORD_LIST), 1,
         records(3, true, true, 0), {iconRow(17, "Move to previous/next record"), iconRow(75, "Delete record")}},
        {"trend list, record selected", CONTEXT_TREND, trend(NxTrendSubMode::RecordList), 1, records(3, false, true, 0),
         {iconRow(17, "Move to previous/next record"), iconRow(75, "Display selected record")}},
        {"alarm list, campaign not deletable", CONTEXT_ALARM, alarm(ALARM_SUBMODE_RECORD_LIST), 0,
         records(3, false, true, 1), tc_listHead + QStringList{iconRow(62, "Delete record disabled")}},
        {"alarm list, no campaign", CONTEXT_ALARM, alarm(ALARM_SUBMODE_RECORD_LIST), 0, records(3, false, false, 1),
         tc_listHead + QStringList{iconRow(61, "Deletion")}},
        {"monitoring list, no campaign, delete selected", CONTEXT_MONITOR, monitor(2), 0, records(2, true, false, 1),
         deleting},
        {"alarm record data page 1", CONTEXT_ALARM, alarm(ALARM_SUBMODE_RECORD_DATA), 1, records(3, true, true, 1),
         {iconRow(17, "Move to previous/next filter value"), iconRow(18, "Back to the previous menu")}},
        {"alarm record data page 0", CONTEXT_ALARM, alarm(ALARM_SUBMODE_RECORD_DATA), 0, records(3, true, true, 1),
         tc_listHead},
        {"inrush capture list", CONTEXT_INRUSH, inrush(NxInrushSubMode::CaptureList), 0,
         [](NxHelpFacts& f) { f.captureCount = 4; },
         {iconRow(86, "Detection list"), iconRow(135, "Recording schedule"), iconRow(61, "Deletion")}},
        {"inrush capture list, locked campaign", CONTEXT_INRUSH, inrush(NxInrushSubMode::CaptureList), 0,
         [](NxHelpFacts& f) {
             // Captures follow the same rule as records: the case above has four captures and no
             // campaign and may delete, while a selected campaign in state 2 turns the row into
             // the disabled one.
             f.captureCount = 4;
             f.campaignSelected = true;
             f.campaignState = 2;
         },
         {iconRow(86, "Detection list"), iconRow(135, "Recording schedule"), iconRow(62, "Delete capture disabled")}},
        {"inrush capture list page 1", CONTEXT_INRUSH, inrush(NxInrushSubMode::CaptureList), 1,
         [](NxHelpFacts& f) { f.captureCount = 4; },
         {iconRow(75, "Display selected capture"), iconRow(18, "Back to the previous menu")}},
        {"inrush capture list page 1, deleting", CONTEXT_INRUSH, inrush(NxInrushSubMode::CaptureList), 1,
         [](NxHelpFacts& f) { f.deleteSelected = true; },
         {iconRow(75, "Delete capture"), iconRow(18, "Disable deletion")}},
        {"inrush capture data", CONTEXT_INRUSH, inrush(NxInrushSubMode::CaptureData), 0, none,
         {iconRow(190, "Display RMS curves"), iconRow(269, "Display WAVE curves")}},
        {"inrush curves, frequency", CONTEXT_INRUSH, inrush(NxInrushSubMode::Curves), 0,
         [](NxHelpFacts& f) {
             // Frequency is a single quantity, so one pair of min/max rows is enough. The next
             // case has the same map but leaves the selection alone, and gets separate pairs for
             // voltage and current.
             f.filterMap = filters({Nx::FILTER_3L, Nx::FILTER_HZ});
             f.filterSelected = 1;
         },
         {iconRow(132, "Move the cursor to minimum value"), iconRow(128, "Move the cursor to maximum value"),
          iconRow(190, "Display RMS curves"), iconRow(269, "Display WAVE curves"), iconRow(283, "Zoom out"),
          iconRow(285, "Zoom in")}},
        {"inrush curves, voltage and current", CONTEXT_INRUSH, inrush(NxInrushSubMode::Curves), 0,
         [](NxHelpFacts& f) { f.filterMap = filters({Nx::FILTER_3L, Nx::FILTER_HZ}); },
         {iconRow(258, "Move the cursor to the minimum voltage value"),
          iconRow(256, "Move the cursor to the maximum voltage value"),
          iconRow(8, "Move the cursor to the minimum current value"),
          iconRow(6, "Move the cursor to the maximum current value"), iconRow(190, "Display RMS curves"),
          iconRow(269, "Display WAVE curves"), iconRow(283, "Zoom out"), iconRow(285, "Zoom in")}},
        {"transient data, filter on, page 1", CONTEXT_TRANSIENT, transient(TRANSIENT_RECORD_DATA), 1,
         [](NxHelpFacts& f) {
             // With the filter on, the up/down keys step through filter values; without it, as in
             // the next case, they step through captures. The remaining rows are the same.
             f.recordCount = 2;
             f.filterActivated = true;
         },
         {iconRow(17, "Move to previous/next filter value"), iconRow(75, "Display selected record"),
          iconRow(18, "Back to the previous menu")}},
        {"transient data, filter off, page 1", CONTEXT_TRANSIENT, transient(TRANSIENT_RECORD_DATA), 1,
         [](NxHelpFacts& f) { f.recordCount = 2; },
         {iconRow(17, "Move to previous/next capture"), iconRow(75, "Display selected record"),
          iconRow(18, "Back to the previous menu")}},
        {"transient data, page 0", CONTEXT_TRANSIENT, transient(TRANSIENT_RECORD_DATA), 0,
         [](NxHelpFacts& f) {
             f.recordCount = 2;
             f.filterActivated = true;
         },
         tc_listHead + QStringList{iconRow(61, "Deletion"), iconRow(83, "Filter")}},
        {"transient curve, tube selected", CONTEXT_TRANSIENT, transient(TRANSIENT_RECORD_CURVE), 0,
         [](NxHelpFacts& f) {
             // The tube row has separate forms for a view that is switched on and one that the
             // channel doesn't offer; this case and the next cover both.
             f.tubeAvailable = true;
             f.tubeSelected = true;
         },
         {keyRow("> t=-T <", "Move the cursor to one period before trigger"), keyRow("> t=0 <", "Move the cursor to trigger"),
          iconRow(160, "Previous capture of list"), iconRow(158, "Next capture of list"),
          iconRow(244, "Disable tube view"), iconRow(283, "Zoom out"), iconRow(285, "Zoom in")}},
        {"transient curve, no tube", CONTEXT_TRANSIENT, transient(TRANSIENT_RECORD_CURVE), 0, none,
         {keyRow("> t=-T <", "Move the cursor to one period before trigger"), keyRow("> t=0 <", "Move the cursor to trigger"),
          iconRow(160, "Previous capture of list"), iconRow(158, "Next capture of list"),
          iconRow(245, "Unavailable tube view with selected channel"), iconRow(283, "Zoom out"),
          iconRow(285, "Zoom in")}},
        {"transient curve page 1, one filter", CONTEXT_TRANSIENT, transient(TRANSIENT_RECORD_CURVE), 1,
         [](NxHelpFacts& f) { f.filterMap = filters({Nx::FILTER_L1}); },
         {iconRow(14, "Move time cursor"), iconRow(18, "Back to the previous menu")}},
        {"surge curve", CONTEXT_MONITOR_TRANSIENT, transient(TRANSIENT_RECORD_CURVE_SURGE), 0, none,
         {iconRow(128, "Move the cursor to maximum value"), keyRow("> t=0 <", "Move the cursor to trigger"),
          iconRow(160, "Previous capture of list"), iconRow(158, "Next capture of list"), iconRow(283, "Zoom out"),
          iconRow(285, "Zoom in")}},
        {"trend data on one page", CONTEXT_TREND, trend(NxTrendSubMode::RecordData), 0, none, {}},
        {"trend data on two pages", CONTEXT_TREND, trend(NxTrendSubMode::RecordData), 0,
         [](NxHelpFacts& f) { f.recordDataPages = 2; },
         {iconRow(160, "Previous page of list"), iconRow(158, "Next page of list")}},
        {"trend sub-mode 4", CONTEXT_TREND, trend(NxTrendSubMode::Unused), 0, records(3, false, true, 0), {}},
        {"trend sub-mode 4, page 1", CONTEXT_TREND, trend(NxTrendSubMode::Unused), 1, records(3, false, true, 0), {}},
        {"trend curve with energy", CONTEXT_MONITOR_TREND, trend(NxTrendSubMode::RecordCurve), 0,
         [](NxHelpFacts& f) { f.energyAvailable = true; },
         {iconRow(210, "Enable/Disable energy calculation"), iconRow(132, "Move the cursor to minimum value"),
          iconRow(128, "Move the cursor to maximum value"), iconRow(283, "Zoom out"), iconRow(285, "Zoom in")}},
        {"monitoring record data", CONTEXT_MONITOR, monitor(3), 0, none,
         {iconRow(4, "Select alarm recording"), iconRow(227, "Select transient recording"),
          iconRow(231, "Select trend recording"), iconRow(80, "Display monitoring analysis")}},
        // A sub-mode of another screen gives an empty page.
        {"alarm with a trend sub-mode", CONTEXT_ALARM, trend(NxTrendSubMode::Schedule), 0, running, {}},
        {"alarm without sub-mode", CONTEXT_ALARM, QVariant(), 0, running, {}},
    };
    for (RecordingCase const& c : cases) {
        // Matters here above all for recordCount, deleteSelected and the campaign fields, which
        // are read by several of the screens in the table.
        m_facts = NxHelpFacts();
        c.setUp(m_facts);
        EXPECT_HELP_ROWS(pageOf(c.type, c.subMode, c.page), c.expected) << c.name;
    }
}

TEST_F(NxDispHelpTest, ListBlockCallsWithoutPageCountDropTheArrows)
{
    // With no page of its own the screen adds nothing, so every row read below comes from the
    // direct calls to displayListHelp.
    m_facts.callerType = -1;
    NxDispHelp& screen = open();
    // Page 0 of a list with two records and no deletion pending. The rows for the previous and
    // next page of the list are absent, while the two mode rows and the deletion row remain.
    screen.displayListHelp(2, 0, false, false, 0, 1);
    EXPECT_HELP_ROWS(rows(), (QStringList{iconRow(86, "Detection list"), iconRow(135, "Recording schedule"),
                                   iconRow(61, "Deletion")}));
    // displayListHelp adds to the rows already there, so the grid is emptied before each new
    // block.
    screen.clear();
    m_facts.displayedPage = 1;
    screen.updateHelpPage();
    // On page 1 with a deletion pending, the enter key deletes the record and the back key leaves
    // the deletion mode.
    screen.displayListHelp(2, 1, true, false, 0, 1);
    EXPECT_HELP_ROWS(rows(), (QStringList{iconRow(17, "Move to previous/next record"), iconRow(75, "Delete record"),
                                   iconRow(18, "Disable deletion")}));
    screen.clear();
    // Same page with nothing to delete and 7 as the fifth argument: no row is added, not even a
    // partial block.
    screen.displayListHelp(2, 1, false, false, 7, 1);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(NxDispHelpTest, ScreenshotsOfTheAlarmScheduleAndADeletingList)
{
    // Adds a warning row below each of the two pages. The row check further down therefore
    // compares only the part it is about.
    m_facts.callerWarnings = {100};
    m_facts.nbPages = 2;
    pageOf(NxCtx::CONTEXT_ALARM, QVariant::fromValue(NxCtx::ALARM_SUBMODE_SCHEDULE), 0);
    keepShot(shot(), QStringLiteral("alarm_schedule"));
    m_facts.recordCount = 3;
    // Set after the schedule page has been captured; the next pageOf call builds the list from
    // them.
    m_facts.deleteSelected = true;
    m_facts.campaignSelected = true;
    const QStringList list = pageOf(NxCtx::CONTEXT_TREND, QVariant::fromValue(NxCtx::NxTrendSubMode::RecordList), 0);
    // The list head takes entries 0 to 3, so mid(4, 2) picks the two deletion rows and leaves the
    // warning after them out.
    EXPECT_HELP_ROWS(list.mid(4, 2), (QStringList{iconRow(63, "Delete record"), iconRow(61, "Disable deletion")}));
    keepShot(shot(), QStringLiteral("list_deleting"));
}

TEST_F(NxDispHelpTest, MonitoringOutcomeRowsFollowTheMenuShift)
{
    // These three rows don't move with the menu; only the ones below them depend on the shift.
    const QStringList head = {iconRow(80, "Display monitoring analysis"), iconRow(160, "Previous page of list"),
                              iconRow(158, "Next page of list")};
    struct Case {
        // Position of the first analysis shown on the soft keys. It moves in steps of 4, the
        // number of analyses that fit beside the fixed rows.
        int shift;
        QStringList tail;
    };
    // The eleven analyses split into 4, 4 and 3, so the last shift is one row short. Harmonics
    // appears twice with the same icon and text, once under shift 4 and once under shift 8.
    const std::vector<Case> cases = {
        {0,
         {iconRow(65, "Monitoring analysis: Voltage dips"), iconRow(117, "Monitoring analysis: Voltage interruptions"),
          iconRow(212, "Monitoring analysis: Voltage swell"), iconRow(192, "Monitoring analysis: Rapid Voltage Change")}},
        {4,
         {iconRow(20, "Monitoring analysis: Unbalance"), iconRow(98, "Monitoring analysis: Harmonics"),
          iconRow(34, "Monitoring analysis: Flicker"), iconRow(260, "Monitoring analysis: VRMS")}},
        {8,
         {iconRow(87, "Monitoring analysis: Frequency"), iconRow(11, "Monitoring analysis: ARMS"),
          iconRow(98, "Monitoring analysis: Harmonics")}},
    };
    for (Case const& c : cases) {
        // Only the shift changes between rounds; the other facts keep their defaults throughout.
        m_facts.menuShift = c.shift;
        EXPECT_HELP_ROWS(pageOf(NxCtx::CONTEXT_MONITOR_OUTCOME, QVariant(), 0), head + c.tail) << c.shift;
    }
    // Still runs with a shift of 8, which has no influence on page 1.
    EXPECT_HELP_ROWS(pageOf(NxCtx::CONTEXT_MONITOR_OUTCOME, QVariant(), 1),
              (QStringList{iconRow(17, "Move to previous/next line"), iconRow(18, "Back to the previous menu")}));
}

// ---- Set-up pages ----

const QStringList tc_editingRows = {iconRow(17, "Select value to modify"), iconRow(14, "Modify value"),
                                    iconRow(75, "Modify value"), iconRow(18, "Back to the previous menu")};
// Opens page 0 of every network tab, and stands alone there when the tab number is unknown.
const QStringList tc_networkHead = {iconRow(76, "Enter Ethernet setup menu"),
                                    iconRow(263, "Enter Wifi access point setup menu"),
                                    iconRow(271, "Enter Wifi setup menu"), iconRow(127, "Enter EMAIL setup menu"),
                                    iconRow(118, "Enter HRX setup menu")};

// Like the other case tables but for one caller, the configuration screen, so it stores the
// sub-mode as its enum and adds the tab.
struct SetupCase {
    const char* name;
    NxCtx::NxConfigSubMode subMode;
    // Number of the tab within the sub-mode, counted from 0. Many pages differ by tab only.
    uint8_t subMenu;
    uint8_t page;
    // May be left empty with {} when the default facts will do; runCases checks for that before
    // calling.
    std::function<void(NxHelpFacts&)> facts;
    QStringList expected;
};

// Adds the tab to the usual steps and runs tables of set-up cases. It uses the same window, bar
// and facts as the base fixture.
class NxDispHelpSetupTest : public NxDispHelpTest {
protected:
    QStringList setupPage(NxCtx::NxConfigSubMode subMode, uint8_t subMenu, uint8_t page)
    {
        // Written before pageOf, because that call already builds the page from the facts.
        m_facts.subMenu = subMenu;
        return pageOf(NxCtx::CONTEXT_CONFIGURATION, QVariant::fromValue(subMode), page);
    }
    void runCases(std::vector<SetupCase> const& cases)
    {
        // Facts are cleared, adjusted by the case and then completed by setupPage. That order lets
        // a case start from the defaults without undoing the tab or the page.
        for (SetupCase const& c : cases) {
            // Names the case in every failure until the end of the round, including those raised
            // inside the helpers.
            SCOPED_TRACE(c.name);
            m_facts = NxHelpFacts();
            // Calling an empty std::function would throw std::bad_function_call, so cases written
            // with {} are skipped here.
            if (c.facts)
                c.facts(m_facts);
            EXPECT_HELP_ROWS(setupPage(c.subMode, c.subMenu, c.page), c.expected);
        }
    }
};

TEST_F(NxDispHelpSetupTest, SystemPagesFollowTheirTabAndSettings)
{
    using namespace NxCtx;
    const QStringList menuRows = {iconRow(200, "Select setup page"), iconRow(201, "Select setup page"),
                                  iconRow(150, "Prohibit or Allow modification of the configuration"),
                                  iconRow(173, "Profile setup")};
    // In the profile tab both arrow keys move the selection, and only the row for the enter key
    // differs between the columns.
    const QStringList profileHead = {iconRow(17, "Select value to modify"), iconRow(14, "Select value to modify")};
    // Returns a function that owns its copy of the column number, as it is called later, from
    // runCases.
    const auto column = [](uint8_t c) { return [c](NxHelpFacts& f) { f.selectedObjColumn = c; }; };
    // Covers rows that depend on one value: column 1 of the profile tab changes the current
    // profile and column 2 edits a value; a known adjustment date adds a fourth page to the
    // information screen; memory tabs 0 and 1 differ only in which medium is ejected. Tabs without
    // help must give an empty page and not the rows of a neighbour.
    runCases({
        {"general, menus", CONFIG_SUBMODE_GENERAL, 1, 0, {}, menuRows},
        {"general, menus, page 1", CONFIG_SUBMODE_GENERAL, 0, 1, {},
         {iconRow(17, "Select menu"), iconRow(14, "Select menu"), iconRow(75, "Display selected menu"),
          iconRow(18, "Back to the previous menu")}},
        {"general, tab 4", CONFIG_SUBMODE_GENERAL, 4, 1, {},
         {iconRow(75, "Display selected menu"), iconRow(18, "Back to the previous menu")}},
        {"general, profile, current column", CONFIG_SUBMODE_GENERAL, 7, 1, column(1),
         profileHead + QStringList{iconRow(75, "Change current profile")}},
        {"general, profile, other column", CONFIG_SUBMODE_GENERAL, 7, 1, column(2),
         profileHead + QStringList{iconRow(75, "Modify value")}},
        {"general, tab without help", CONFIG_SUBMODE_GENERAL, 3, 0, {}, {}},
        {"about, no adjustment date", CONFIG_SUBMODE_ABOUT, 0, 0, {},
         {iconRow(153, "Main information"), iconRow(154, "Information about hardware"),
          iconRow(155, "Information about software")}},
        {"about, adjustment date", CONFIG_SUBMODE_ABOUT, 0, 0, [](NxHelpFacts& f) { f.nextAdjustmentDefined = true; },
         {iconRow(153, "Main information"), iconRow(154, "Information about hardware"),
          iconRow(155, "Information about software"), iconRow(156, "Miscellaneous 1")}},
        {"about, page 1", CONFIG_SUBMODE_ABOUT, 0, 1, {}, {iconRow(18, "Back to the previous menu")}},
        {"date and time", CONFIG_SUBMODE_DATE_TIME, 0, 0, {},
         {iconRow(60, "Select time source and options"), iconRow(226, "Modify time zone")}},
        {"date and time, page 1", CONFIG_SUBMODE_DATE_TIME, 0, 1, {}, tc_editingRows},
        {"display, colours", CONFIG_SUBMODE_DISPLAY, 0, 0, {},
         {iconRow(55, "Voltage colors"), iconRow(54, "Current colors"), iconRow(125, "Lcd"),
          iconRow(61, "Restoring default colors")}},
        {"display, lcd", CONFIG_SUBMODE_DISPLAY, 2, 0, {},
         {iconRow(55, "Voltage colors"), iconRow(54, "Current colors"), iconRow(125, "Lcd")}},
        {"language", CONFIG_SUBMODE_LANGUAGE, 0, 0, {},
         {iconRow(17, "Navigation key to select a language"), iconRow(14, "Navigation key to select a language"),
          iconRow(75, "Select language to use"), iconRow(19, "Backspace")}},
        {"memory, SD card", CONFIG_SUBMODE_MEMORY, 0, 0, {},
         {iconRow(115, "Enter in directory of the focused line"), iconRow(116, "Manage internal memory"),
          iconRow(250, "Manage USB key memory"), iconRow(131, "Manage SD card memory"), iconRow(61, "Deletion"),
          iconRow(68, "Eject SD card")}},
        {"memory, USB key", CONFIG_SUBMODE_MEMORY, 1, 0, {},
         {iconRow(115, "Enter in directory of the focused line"), iconRow(116, "Manage internal memory"),
          iconRow(250, "Manage USB key memory"), iconRow(131, "Manage SD card memory"), iconRow(61, "Deletion"),
          iconRow(68, "Eject USB key")}},
        {"memory, media page 1", CONFIG_SUBMODE_MEMORY, 1, 1, {},
         {iconRow(17, "Select menu"), iconRow(75, "Display selected menu"), iconRow(19, "Backspace")}},
        {"memory, users", CONFIG_SUBMODE_MEMORY, 2, 0, {},
         {iconRow(116, "Manage internal memory"), iconRow(250, "Manage USB key memory"),
          iconRow(131, "Manage SD card memory"), iconRow(61, "Deletion")}},
        {"memory, campaigns", CONFIG_SUBMODE_MEMORY, 3, 0, {},
         {iconRow(158, "Next page of list"), iconRow(160, "Previous page of list"), iconRow(61, "Deletion"),
          iconRow(194, "Copy selected data to USB key")}},
        {"memory, list", CONFIG_SUBMODE_MEMORY, 4, 0, {},
         {iconRow(158, "Next page of list"), iconRow(160, "Previous page of list"), iconRow(61, "Deletion")}},
        {"memory, list page 1", CONFIG_SUBMODE_MEMORY, 4, 1, {},
         {iconRow(17, "Navigation keys to select a user"), iconRow(75, "Select user"), iconRow(19, "Backspace")}},
        {"memory, tab without help", CONFIG_SUBMODE_MEMORY, 5, 1, {}, {}},
        {"time zone", CONFIG_SUBMODE_TIME_ZONE, 0, 0, {},
         {iconRow(60, "Select time source and options"), iconRow(226, "Modify time zone"),
          iconRow(160, "Previous page of list"), iconRow(158, "Next page of list")}},
        {"time zone, page 1", CONFIG_SUBMODE_TIME_ZONE, 0, 1, {},
         {iconRow(17, "Change item under focus"), iconRow(75, "Select time zone")}},
        {"update", CONFIG_SUBMODE_UPDATE, 0, 0, {}, {iconRow(207, "Performs firmware update")}},
        {"update, page 1", CONFIG_SUBMODE_UPDATE, 0, 1, {}, {iconRow(18, "Back to the previous menu")}},
    });
}

TEST_F(NxDispHelpSetupTest, NetworkPagesFollowTheInterfacesAndTheRelay)
{
    using namespace NxCtx;
    // Expected on both pages of the ethernet tab, before the rows for the action; the other tabs
    // don't have it.
    const QStringList disconnectFirst = {iconRow(272, "Disconnect network before changing configuration")};
    // The last row of page 0 shows the action that is possible now: connect while the interface is
    // off, disconnect while it is on. The e-mail tab instead shows its test message with icon 197
    // or 198, depending on whether the relay is on.
    runCases({
        {"ethernet off", CONFIG_SUBMODE_NETWORK, 0, 0, {},
         tc_networkHead + disconnectFirst + QStringList{iconRow(207, "Connect to network")}},
        {"ethernet on", CONFIG_SUBMODE_NETWORK, 0, 0, [](NxHelpFacts& f) { f.ethernetEnabled = true; },
         tc_networkHead + disconnectFirst +
             QStringList{iconRow(162, "Disconnect network before changing configuration")}},
        {"ethernet, page 1", CONFIG_SUBMODE_NETWORK, 0, 1, {}, disconnectFirst + tc_editingRows},
        {"access point on", CONFIG_SUBMODE_NETWORK, 1, 0, [](NxHelpFacts& f) { f.wapEnabled = true; },
         tc_networkHead + QStringList{iconRow(162, "Disconnect network before changing configuration")}},
        {"access point, page 1", CONFIG_SUBMODE_NETWORK, 1, 1, {}, tc_editingRows},
        {"wifi, interface in use", CONFIG_SUBMODE_NETWORK, 2, 0,
         [](NxHelpFacts& f) {
             // An interface in use changes the icon of the discovery row from 248 to 249 while its
             // text stays the same. wifiEnabled separately decides between connect and disconnect.
             f.interfaceInUse = 1;
             f.wifiEnabled = true;
         },
         tc_networkHead + QStringList{iconRow(249, "Discover Wifi networks"),
                                      iconRow(79, "Disconnect network before changing configuration"),
                                      iconRow(162, "Disconnect network before changing configuration")}},
        {"wifi, interfaces free", CONFIG_SUBMODE_NETWORK, 2, 0, {},
         tc_networkHead + QStringList{iconRow(248, "Discover Wifi networks"),
                                      iconRow(79, "Disconnect network before changing configuration"),
                                      iconRow(207, "Connect to network")}},
        {"email, relay on", CONFIG_SUBMODE_NETWORK, 3, 0, [](NxHelpFacts& f) { f.hrxEnabled = true; },
         tc_networkHead + QStringList{iconRow(197, "Send a test email to recipient")}},
        {"email, relay off", CONFIG_SUBMODE_NETWORK, 3, 0, {},
         tc_networkHead + QStringList{iconRow(198, "Send a test email to recipient")}},
        {"email, page 1", CONFIG_SUBMODE_NETWORK, 3, 1, {},
         {iconRow(75, "Modify value"), iconRow(18, "Back to the previous menu")}},
        {"relay on", CONFIG_SUBMODE_NETWORK, 4, 0,
         [](NxHelpFacts& f) {
             // With the relay on, the row offers to disconnect. With it off, wifi alone is enough
             // to allow connecting, but the access point alone isn't and gives the disabled row.
             f.hrxEnabled = true;
             f.ethernetEnabled = true;
         },
         tc_networkHead + QStringList{iconRow(162, "Disconnect network before changing configuration")}},
        {"relay off, wifi on", CONFIG_SUBMODE_NETWORK, 4, 0, [](NxHelpFacts& f) { f.wifiEnabled = true; },
         tc_networkHead + QStringList{iconRow(207, "Connect to network")}},
        {"relay off, access point only", CONFIG_SUBMODE_NETWORK, 4, 0, [](NxHelpFacts& f) { f.wapEnabled = true; },
         tc_networkHead +
             QStringList{iconRow(209, "Connection HRX disabled. First, Configure WIFI or ETHERNET.")}},
        {"relay, page 1", CONFIG_SUBMODE_NETWORK, 4, 1, {},
         {iconRow(17, "Select value to modify"), iconRow(75, "Modify value"),
          iconRow(18, "Back to the previous menu")}},
        {"unknown tab", CONFIG_SUBMODE_NETWORK, 5, 0, {}, tc_networkHead},
        {"unknown tab, page 1", CONFIG_SUBMODE_NETWORK, 5, 1, {}, {}},
    });
}

TEST_F(NxDispHelpSetupTest, UnknownSubModesShowOnlyTheWarnings)
{
    const QStringList warning = {keyRow("...<sup>3", "Incorrect Value")};
    // Gives each page one row that must be there, so an empty set-up page can be told from a page
    // that wasn't built.
    m_facts.callerWarnings = {104};
    // Four ways to have no usable sub-mode: a number beyond the enum's known values, 0, a plain
    // int that holds a valid number but not the enum type, and an empty variant. The third shows
    // that the type itself is checked, since the number alone would give the language page.
    for (QVariant subMode : {QVariant::fromValue(NxCtx::NxConfigSubMode(20)), QVariant::fromValue(NxCtx::NxConfigSubMode(0)),
                             QVariant(int(NxCtx::CONFIG_SUBMODE_LANGUAGE)), QVariant()}) {
        SCOPED_TRACE(subMode.toString().toStdString());
        EXPECT_HELP_ROWS(pageOf(NxCtx::CONTEXT_CONFIGURATION, subMode, 0), warning);
    }
    // A known page: its rows, then the warnings.
    const QStringList page = pageOf(NxCtx::CONTEXT_CONFIGURATION, QVariant::fromValue(NxCtx::CONFIG_SUBMODE_UPDATE), 0);
    // Ends with a valid sub-mode, to show that the warning goes below the page's rows and doesn't
    // replace them.
    EXPECT_HELP_ROWS(page, (QStringList{iconRow(207, "Performs firmware update")} + warning));
}

TEST_F(NxDispHelpSetupTest, MeasurementPagesFollowTheirTabTheHookUpAndTheOperations)
{
    using namespace NxCtx;
    // Present whether or not a recording runs; the recording decides about page 1, not about this
    // menu.
    const QStringList calcHead = {iconRow(147, "Enter the Nominal Values setup menu"),
                                  iconRow(191, "Enter the real time Values setup menu"),
                                  iconRow(270, "Enter the Waveform setup menu"),
                                  iconRow(98, "Enter the Harmonic setup menu"),
                                  iconRow(216, "Enter the template setup menu")};
    // While an operation runs most calculation settings are locked, and their page 1 is expected
    // to be empty.
    const auto running = [](NxHelpFacts& f) { f.operationInProgress = true; };
    const auto system = [](int s) { return [s](NxHelpFacts& f) { f.distributionSystem = s; }; };
    // Has the enter key before the left/right arrows, unlike tc_editingRows. The comparison is by
    // order, so the two lists can't stand in for each other.
    const QStringList enterThenArrows = {iconRow(17, "Select value to modify"), iconRow(75, "Modify value"),
                                         iconRow(14, "Modify value"), iconRow(18, "Back to the previous menu")};
    // The lock empties page 1 for tabs 0 and 3 but not for the templates in tab 4, which stay
    // editable during a recording. For the hook-up, systems 1 and 5 offer no choice of connection,
    // so the second row appears only in the cases for 6 and 8.
    runCases({
        {"calculation, recording on", CONFIG_SUBMODE_CALCULATION, 0, 0, running, calcHead},
        {"calculation, recording on, page 1", CONFIG_SUBMODE_CALCULATION, 0, 1, running, {}},
        {"calculation, tab 0", CONFIG_SUBMODE_CALCULATION, 0, 1, {}, tc_editingRows},
        {"calculation, tab 1", CONFIG_SUBMODE_CALCULATION, 1, 1, {},
         {iconRow(17, "Select value to modify"), iconRow(14, "Modify value"),
          iconRow(18, "Back to the previous menu")}},
        {"calculation, tab 3", CONFIG_SUBMODE_CALCULATION, 3, 1, {}, enterThenArrows},
        {"calculation, tab 3, recording on", CONFIG_SUBMODE_CALCULATION, 3, 1, running, {}},
        {"calculation, templates", CONFIG_SUBMODE_CALCULATION, 4, 0, {},
         calcHead + QStringList{iconRow(61, "Delete template")}},
        {"calculation, templates, recording on", CONFIG_SUBMODE_CALCULATION, 4, 1, running, enterThenArrows},
        {"calculation, unknown tab", CONFIG_SUBMODE_CALCULATION, 5, 0, {}, {}},
        {"hook-up, single-phase", CONFIG_SUBMODE_HOOK_UP, 0, 0, system(1),
         {iconRow(14, "Select distribution system")}},
        {"hook-up, split phase", CONFIG_SUBMODE_HOOK_UP, 0, 0, system(5),
         {iconRow(14, "Select distribution system")}},
        {"hook-up, three-phase 3 wires", CONFIG_SUBMODE_HOOK_UP, 0, 0, system(6),
         {iconRow(14, "Select distribution system"), iconRow(17, "Select connection method")}},
        {"hook-up, three-phase 5 wires", CONFIG_SUBMODE_HOOK_UP, 0, 0, system(8),
         {iconRow(14, "Select distribution system"), iconRow(17, "Select connection method")}},
        {"hook-up, page 1", CONFIG_SUBMODE_HOOK_UP, 0, 1, {}, {iconRow(18, "Back to the previous menu")}},
        {"energy, base tariff", CONFIG_SUBMODE_ENERGY, 0, 0, {},
         {iconRow(141, "Base tariff configuration"), iconRow(36, "Specific tariffs configuration")}},
        {"energy, time slices", CONFIG_SUBMODE_ENERGY, 1, 0, {},
         {iconRow(141, "Base tariff configuration"), iconRow(36, "Specific tariffs configuration"),
          iconRow(160, "Previous time slice"), iconRow(158, "Next time slice")}},
        {"energy, page 1", CONFIG_SUBMODE_ENERGY, 1, 1, {}, tc_editingRows},
        {"motor", CONFIG_SUBMODE_MOTOR, 0, 0, {},
         {iconRow(178, "Activate or deactivate PWM"),
          iconRow(88, "Characteristics (V, A, W,...) defined for a 50 Hz power supply"),
          iconRow(89, "Characteristics (V, A, W,...) defined for a 60 Hz power supply")}},
        {"motor, page 1", CONFIG_SUBMODE_MOTOR, 0, 1, {}, tc_editingRows},
        {"ratios", CONFIG_SUBMODE_SENSORS_RATIOS, 0, 0, {},
         {iconRow(255, "Simple voltage ratios"), iconRow(246, "Line voltage ratios"),
          iconRow(1, "Current sensors configuration"), iconRow(189, "Reversal of Current sensors")}},
        {"ratios, page 1", CONFIG_SUBMODE_SENSORS_RATIOS, 1, 1, {}, tc_editingRows},
        {"ratios, reversal, page 1", CONFIG_SUBMODE_SENSORS_RATIOS, 3, 1, {},
         {iconRow(17, "Select value to modify"), iconRow(75, "Modify value"),
          iconRow(18, "Back to the previous menu")}},
    });
}

TEST_F(NxDispHelpSetupTest, RecordingPagesFollowTheirTabAndTheNeutral)
{
    using namespace NxCtx;
    // Without a neutral there is no phase-to-neutral voltage to set a threshold for, so the
    // voltage row uses the icon for U, 246, and not the one for V, 255.
    const auto noNeutral = [](NxHelpFacts& f) { f.neutral = false; };
    // Shared by the quick start and the measures of the monitoring set-up, where both arrow keys
    // move the selection.
    const QStringList monitoringMeasures = {iconRow(14, "Select value to modify"), iconRow(17, "Select value to modify"),
                                            iconRow(75, "Modify value"), iconRow(18, "Return to the main menu")};
    // Here left/right change the value and up/down choose the row. The transient thresholds and
    // their monitoring counterpart use the same keys.
    const QStringList thresholdsPage1 = {iconRow(14, "Modify value"), iconRow(17, "Select a row to modify"),
                                         iconRow(75, "Modify value"), iconRow(18, "Return to the main menu")};
    // Tab numbers mean different things per sub-mode, so neighbouring cases can't be copied
    // across. In the monitoring set-up, tabs 0 to 2 deal with profiles and quick start, 3 repeats
    // the alarm list without its quick-start row, 5 and 6 are transients and 7 holds the measures;
    // 8 is beyond the last and must be empty.
    runCases({
        {"alarm, list", CONFIG_SUBMODE_ALARM, 0, 0, {},
         {iconRow(207, "Simple start configuration"), iconRow(181, "Quick start configuration"),
          iconRow(160, "Previous page of list"), iconRow(158, "Next page of list")}},
        {"alarm, list, page 1", CONFIG_SUBMODE_ALARM, 0, 1, {},
         {iconRow(127, "Send alarm email"), iconRow(14, "Select value to modify"),
          iconRow(17, "Select a row to modify"), iconRow(75, "Modify value"),
          iconRow(18, "Back to the previous menu")}},
        {"alarm, quick start", CONFIG_SUBMODE_ALARM, 1, 0, {},
         {iconRow(207, "Simple start configuration"), iconRow(181, "Quick start configuration")}},
        {"alarm, quick start, page 1", CONFIG_SUBMODE_ALARM, 1, 1, {},
         {iconRow(17, "Select a row to modify"), iconRow(75, "Modify value"),
          iconRow(18, "Back to the previous menu")}},
        {"inrush", CONFIG_SUBMODE_INRUSH, 0, 0, {},
         {iconRow(207, "Simple start configuration"), iconRow(181, "Quick start configuration")}},
        {"inrush, page 1", CONFIG_SUBMODE_INRUSH, 0, 1, {}, tc_editingRows},
        {"inrush, quick start, page 1", CONFIG_SUBMODE_INRUSH, 1, 1, {},
         {iconRow(17, "Select value to modify"), iconRow(75, "Modify value"),
          iconRow(18, "Back to the previous menu")}},
        {"transient, menu", CONFIG_SUBMODE_TRANSIENT, 0, 0, {},
         {iconRow(227, "Access to transient configuration mode"), iconRow(181, "Quickstart mode parameters"),
          iconRow(229, "Access to surge configuration mode")}},
        {"transient, menu, page 1", CONFIG_SUBMODE_TRANSIENT, 0, 1, {},
         {iconRow(17, "Select a row to modify"), iconRow(75, "Modify value"),
          iconRow(18, "Return to the main menu")}},
        {"transient, tab 1", CONFIG_SUBMODE_TRANSIENT, 1, 0, {},
         {iconRow(227, "Access to transient configuration mode"), iconRow(181, "Quickstart mode parameters"),
          iconRow(255, "Voltage displacement threshold"), iconRow(1, "Current displacement threshold"),
          iconRow(229, "Access to surge configuration mode")}},
        {"transient, tab 2, three wires", CONFIG_SUBMODE_TRANSIENT, 2, 0, noNeutral,
         {iconRow(227, "Access to transient configuration mode"), iconRow(181, "Quickstart mode parameters"),
          iconRow(246, "Voltage displacement threshold"), iconRow(229, "Access to surge configuration mode")}},
        {"transient, tab 2, page 1", CONFIG_SUBMODE_TRANSIENT, 2, 1, {}, thresholdsPage1},
        {"monitoring, profiles", CONFIG_SUBMODE_MONITORING, 0, 0, {},
         {iconRow(126, "Select configuration"), iconRow(181, "Quickstart mode parameters"),
          iconRow(80, "View configuration"), iconRow(56, "Edit configuration"), iconRow(67, "Copy configuration"),
          iconRow(187, "Configuration management"), iconRow(61, "Delete configuration")}},
        {"monitoring, profiles, page 1", CONFIG_SUBMODE_MONITORING, 0, 1, {},
         {iconRow(14, "Select value to modify"), iconRow(18, "Return to the main menu")}},
        {"monitoring, quick start", CONFIG_SUBMODE_MONITORING, 1, 0, {},
         {iconRow(126, "Select configuration"), iconRow(181, "Quickstart mode parameters")}},
        {"monitoring, quick start, page 1", CONFIG_SUBMODE_MONITORING, 1, 1, {}, monitoringMeasures},
        {"monitoring, profile menu", CONFIG_SUBMODE_MONITORING, 2, 0, {},
         {iconRow(126, "Select configuration"), iconRow(181, "Quickstart mode parameters"),
          iconRow(80, "View configuration"), iconRow(56, "Edit configuration"),
          iconRow(61, "Delete configuration")}},
        {"monitoring, profile menu, page 1", CONFIG_SUBMODE_MONITORING, 2, 1, {},
         {iconRow(17, "Select menu"), iconRow(14, "Select menu"), iconRow(75, "Display selected menu"),
          iconRow(18, "Back to the previous menu")}},
        {"monitoring, alarms", CONFIG_SUBMODE_MONITORING, 3, 0, {},
         {iconRow(207, "Simple start configuration"), iconRow(160, "Previous page of list"),
          iconRow(158, "Next page of list")}},
        {"monitoring, alarms, page 1", CONFIG_SUBMODE_MONITORING, 3, 1, {},
         {iconRow(127, "Send alarm email"), iconRow(14, "Select value to modify"),
          iconRow(17, "Select a row to modify"), iconRow(75, "Modify value"),
          iconRow(18, "Back to the previous menu")}},
        {"monitoring, transients, three wires", CONFIG_SUBMODE_MONITORING, 5, 0, noNeutral,
         {iconRow(227, "Access to transient configuration mode"), iconRow(246, "Voltage displacement threshold"),
          iconRow(1, "Current displacement threshold"), iconRow(229, "Access to surge configuration mode")}},
        {"monitoring, transients, page 1", CONFIG_SUBMODE_MONITORING, 6, 1, {}, thresholdsPage1},
        {"monitoring, measures", CONFIG_SUBMODE_MONITORING, 7, 0, {},
         {iconRow(207, "General parameters"), iconRow(158, "Next page of list"),
          iconRow(160, "Previous page of list"), iconRow(47, "Check all measurements"),
          iconRow(50, "Uncheck all measurements")}},
        {"monitoring, measures, page 1", CONFIG_SUBMODE_MONITORING, 7, 1, {}, monitoringMeasures},
        {"monitoring, measures, page 4", CONFIG_SUBMODE_MONITORING, 7, 4,
         [](NxHelpFacts& f) { f.configSubPage = 1; },
         {keyRow("Arms", "Current root mean square"), keyRow("Adc", "Current direct component"),
          keyRow("Apk+", "Current positive peak"), keyRow("Apk-", "Current negative peak"),
          keyRow("Acf", "Current crest factor"), keyRow("Athdf", "Current total harmonic distorsion rate (%f)"),
          keyRow("Athdr", "Current total harmonic distorsion rate (%r)"),
          keyRow("Ad", "Current root mean square distorsion")}},
        {"monitoring, unknown tab", CONFIG_SUBMODE_MONITORING, 8, 0, {}, {}},
    });
}

// Lists the phase-to-phase symbols. The next list has the same eight measures in the same order
// for phase to neutral, so a new measure normally has to be added to both.
const QStringList tc_trendPage2 = {
    keyRow("Urms", "Phase to phase voltage root mean square"),
    keyRow("Udc", "Phase to phase voltage direct component"),
    keyRow("Upk+", "Phase to phase voltage positive peak"),
    keyRow("Upk-", "Phase to phase voltage negative peak"),
    keyRow("Ucf", "Phase to phase voltage crest factor"),
    keyRow("Uthdf", "Phase to phase voltage total harmonic distorsion rate (%f)"),
    keyRow("Uthdr", "Phase to phase voltage total harmonic distorsion rate (%r)"),
    keyRow("Ud", "Phase to phase voltage root mean square distorsion"),
};
const QStringList tc_trendPage3 = {
    keyRow("Vrms", "Phase to neutral voltage root mean square"),
    keyRow("Vdc", "Phase to neutral voltage direct component"),
    keyRow("Vpk+", "Phase to neutral voltage positive peak"),
    keyRow("Vpk-", "Phase to neutral voltage negative peak"),
    keyRow("Vcf", "Phase to neutral voltage crest factor"),
    keyRow("Vthdf", "Phase to neutral voltage total harmonic distorsion rate (%f)"),
    keyRow("Vthdr", "Phase to neutral voltage total harmonic distorsion rate (%r)"),
    keyRow("Vd", "Phase to neutral voltage root mean square distorsion"),
};
// Ten rows, leaving two of the grid's twelve for warnings.
const QStringList tc_trendPage6 = {
    keyRow("Pinst", "Instantaneous flicker"),
    keyRow("Pst", "Short term flicker severity"),
    keyRow("Plt", "Long term flicker severity"),
    keyRow("KF", "K-Factor"),
    keyRow("FHL", "Harmonic loss factor"),
    keyRow("FK", "Factor K"),
    keyRow("u2", "Voltage negative sequence unbalance ratio"),
    keyRow("a2", "Current negative sequence unbalance ratio"),
    keyRow("u0", "Voltage zero sequence unbalance ratio"),
    keyRow("a0", "Current zero sequence unbalance ratio"),
};
// The name of the fundamental power factor is a setting, so it is passed in; an empty name stands
// for a setting that the screen doesn't know.
QStringList trendPage5(QString const& fundamental)
{
    // Pdc is listed although the cases set neither a DC calculation nor a DC sensor. This page
    // explains the symbols that can be chosen for a trend and, unlike the live power page, doesn't
    // follow the sensors.
    QStringList rows = {keyRow("P", "Active power"),     keyRow("Pdc", "Direct power"),
                        keyRow("Q1", "Reactive power"),  keyRow("D", "Distortion power"),
                        keyRow("N", "Non-active power"), keyRow("S", "Apparent power"),
                        keyRow("PF", "Power factor")};
    // An unknown symbol removes the row entirely and doesn't leave a blank key. The page then has
    // 9 rows instead of 10.
    if (!fundamental.isEmpty())
        rows << keyRow(fundamental, "Fundamental power factor");
    rows << keyRow("tan phi", "Tangent") << keyRow("Hz", "Main Frequency");
    return rows;
}

TEST_F(NxDispHelpSetupTest, TrendPagesSpellEveryMeasureKeyOfTheSubPage)
{
    using namespace NxCtx;
    // First argument: the sub-page on which the trend set-up stands, which selects the family of
    // symbols. The second chooses how the fundamental power factor is written and matters for page
    // 5 only, so the other cases leave it out.
    const auto subPage = [](uint8_t p, int symbol = 1) {
        return [p, symbol](NxHelpFacts& f) {
            f.configSubPage = p;
            f.powerFactorSymbol = symbol;
        };
    };
    // Sub-page 1 spreads its symbols over several help pages, and page 7 is past the end.
    // Sub-pages 2 and 3 need page 2 alone, so their page 3 is empty, and sub-page 0 has no symbols
    // at all. Tab 1, the general parameters, stops after page 1 even though the sub-page is 1.
    runCases({
        {"measures", CONFIG_SUBMODE_TREND, 0, 0, subPage(1),
         {iconRow(207, "General parameters"), iconRow(181, "Quickstart mode parameters"),
          iconRow(158, "Next page of list"), iconRow(160, "Previous page of list"),
          iconRow(238, "Next setup of trend"), iconRow(239, "Previous setup of trend"),
          iconRow(47, "Check all measurements"), iconRow(50, "Uncheck all measurements")}},
        {"measures, page 1", CONFIG_SUBMODE_TREND, 0, 1, subPage(1),
         {iconRow(14, "Select value to modify"), iconRow(17, "Select value to modify"),
          iconRow(75, "Modify value"), iconRow(18, "Return to the main menu")}},
        {"page 2", CONFIG_SUBMODE_TREND, 0, 2, subPage(1), tc_trendPage2},
        {"page 3", CONFIG_SUBMODE_TREND, 0, 3, subPage(1), tc_trendPage3},
        {"page 5, cos phi", CONFIG_SUBMODE_TREND, 0, 5, subPage(1, 1), trendPage5("cos phi")},
        {"page 5, DPF", CONFIG_SUBMODE_TREND, 0, 5, subPage(1, 2), trendPage5("DPF")},
        {"page 5, PF1", CONFIG_SUBMODE_TREND, 0, 5, subPage(1, 3), trendPage5("PF1")},
        {"page 5, unknown symbol", CONFIG_SUBMODE_TREND, 0, 5, subPage(1, 4), trendPage5(QString())},
        {"page 6", CONFIG_SUBMODE_TREND, 0, 6, subPage(1), tc_trendPage6},
        {"page 7", CONFIG_SUBMODE_TREND, 0, 7, subPage(1), {}},
        {"harmonics", CONFIG_SUBMODE_TREND, 0, 2, subPage(2),
         {keyRow("U-h", "Phase to phase voltage harmonic root mean square"),
          keyRow("V-h", "Phase to neutral voltage harmonic root mean square"),
          keyRow("A-h", "Current harmonic root mean square")}},
        {"inter-harmonics", CONFIG_SUBMODE_TREND, 0, 2, subPage(3),
         {keyRow("U-ih", "Phase to phase voltage inter-harmonic root mean square"),
          keyRow("V-ih", "Phase to neutral voltage inter-harmonic root mean square"),
          keyRow("A-ih", "Current inter-harmonic root mean square")}},
        {"harmonics, page 3", CONFIG_SUBMODE_TREND, 0, 3, subPage(2), {}},
        {"sub-page 0, page 2", CONFIG_SUBMODE_TREND, 0, 2, subPage(0), {}},
        {"general parameters", CONFIG_SUBMODE_TREND, 1, 0, subPage(1),
         {iconRow(207, "General parameters"), iconRow(181, "Quickstart mode parameters")}},
        {"general parameters, page 1", CONFIG_SUBMODE_TREND, 1, 1, subPage(1),
         {iconRow(14, "Modify value"), iconRow(17, "Select value to modify"), iconRow(75, "Modify value"),
          iconRow(18, "Return to the main menu")}},
        {"general parameters, page 2", CONFIG_SUBMODE_TREND, 1, 2, subPage(1), {}},
    });
}

TEST_F(NxDispHelpSetupTest, ScreenshotsOfTheSetupPages)
{
    using namespace NxCtx;
    // Describes one picture together with two quick checks: the number of rows and the look of the
    // eight soft keys.
    struct Shot {
        const char* name;
        NxConfigSubMode subMode;
        uint8_t subMenu;
        uint8_t page;
        // Goes into nbPages and so sets how many soft keys are lit; it doesn't limit which page
        // may be asked for.
        uint8_t pages;
        std::function<void(NxHelpFacts&)> facts;
        // Only counted, since the texts of these pages are compared in the tests above.
        int rows;
    };
    // calc_locked expects 0 rows on purpose: an operation is in progress and its page 1 is empty,
    // yet its two soft keys must still be drawn.
    const std::vector<Shot> shots = {
        {"hookup_three_phase", CONFIG_SUBMODE_HOOK_UP, 0, 0, 2, [](NxHelpFacts& f) { f.distributionSystem = 7; }, 2},
        {"calc_locked", CONFIG_SUBMODE_CALCULATION, 0, 1, 2, [](NxHelpFacts& f) { f.operationInProgress = true; }, 0},
        {"trend_0", CONFIG_SUBMODE_TREND, 0, 0, 7, [](NxHelpFacts& f) { f.configSubPage = 1; }, 8},
        {"trend_2", CONFIG_SUBMODE_TREND, 0, 2, 7, [](NxHelpFacts& f) { f.configSubPage = 1; }, 8},
        {"trend_5", CONFIG_SUBMODE_TREND, 0, 5, 7,
         [](NxHelpFacts& f) {
             // Seven fixed symbols, the DPF row and the two closing rows give the 10 expected
             // below. An unknown symbol would give 9.
             f.configSubPage = 1;
             f.powerFactorSymbol = 2;
         },
         10},
        {"monitoring_0", CONFIG_SUBMODE_MONITORING, 0, 0, 2, {}, 7},
        {"relay", CONFIG_SUBMODE_NETWORK, 4, 0, 2, {}, 6},
    };
    for (Shot const& s : shots) {
        SCOPED_TRACE(s.name);
        // Cleared first and given the page count afterwards, as the reset would otherwise wipe it.
        m_facts = NxHelpFacts();
        m_facts.nbPages = s.pages;
        if (s.facts)
            s.facts(m_facts);
        // The page has to be built before the keys are compared, since this call also updates the
        // soft-key bar.
        EXPECT_EQ(setupPage(s.subMode, s.subMenu, s.page).size(), s.rows);
        // For trend_5 with 7 pages, keys 0 to 6 carry icons 100 to 106 with key 5 highlighted, and
        // key 7 is blank and disabled. The upper limit of 6 keeps the icon number within 100 to
        // 106 for a key beyond the seventh.
        for (int i = 0; i < 8; ++i)
            expectSoftKey(i, i < s.pages ? 100 + std::min(i, 6) : 0, i < s.pages, i == s.page);
        // The prefix keeps these files apart from the pictures saved by the other tests, which may
        // use the same directory.
        keepShot(shot(), QStringLiteral("setup_") + QString::fromLatin1(s.name));
    }
}

} // namespace nx_disphelptest
