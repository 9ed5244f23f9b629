/*
 * Fills the help rows for the set-up screens. displayHelpConfig takes the calling page's sub-mode
 * from m_facts and hands over to one builder per sub-mode. A builder looks at the displayed page
 * and often the sub-menu in m_facts, then appends rows through addRows or addLine, so the order of
 * the calls is the order of the rows on screen. Pages 0 and 1 hold icon rows; the measure tabs of
 * the trend and monitoring set-ups go on from page 2 with measure keys found in tables. Nothing
 * here clears old rows or refreshes m_facts, so both must be done before displayHelpConfig runs.
 */
#include "View/Display/Help/nxdisphelp.h"

#include "ConfigurationEnums/nxglobaltype.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxtrendmeastables.h"
#include "Context/nxcontextmgr.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <vector>

// Marks a literal for Qt's translation tools under the context "QObject" and leaves it a plain
// const char*. No translation happens here, which lets the static tables below hold the source
// texts and have them translated each time a page is built. Text passed to this macro must later
// be looked up in the same "QObject" context, as measureKeyPage does with QObject::tr, or the
// translation is not found.
#define NX_HELP_TEXT(text) QT_TRANSLATE_NOOP("QObject", text)

namespace NxView {
namespace NxDisp {

namespace NxDispHelpConfigPages {

// Icons of the set-up help rows.
constexpr NxIconId ICON_A = 1;
constexpr NxIconId ICON_ARROW_LEFT_RIGHT = 14;
constexpr NxIconId ICON_ARROW_UP_DOWN = 17;
constexpr NxIconId ICON_BACK = 18;
constexpr NxIconId ICON_BACKSPACE = 19;
constexpr NxIconId ICON_CALENDAR = 36;
constexpr NxIconId ICON_CHECKBOX_CHECKED = 47;
constexpr NxIconId ICON_CHECKBOX_UNCHECKED = 50;
constexpr NxIconId ICON_COLORS_A = 54;
constexpr NxIconId ICON_COLORS_V = 55;
constexpr NxIconId ICON_CONFIGURE = 56;
constexpr NxIconId ICON_TIME = 60;
constexpr NxIconId ICON_DELETE = 61;
constexpr NxIconId ICON_DUPLICATE = 67;
constexpr NxIconId ICON_EJECTION = 68;
constexpr NxIconId ICON_ENTER = 75;
constexpr NxIconId ICON_ETHERNET = 76;
constexpr NxIconId ICON_ETHERNET_STOP = 79;
constexpr NxIconId ICON_EYE = 80;
constexpr NxIconId ICON_50HZ = 88;
constexpr NxIconId ICON_60HZ = 89;
constexpr NxIconId ICON_HARMONIC = 98;
constexpr NxIconId ICON_INSIDE = 115;
constexpr NxIconId ICON_INTERNAL_MEMORY = 116;
constexpr NxIconId ICON_HRX = 118;
constexpr NxIconId ICON_LCD = 125;
constexpr NxIconId ICON_LIST = 126;
constexpr NxIconId ICON_MAIL = 127;
constexpr NxIconId ICON_SD_CARD = 131;
constexpr NxIconId ICON_MONEY = 141;
constexpr NxIconId ICON_NOMINAL_VALUES = 147;
constexpr NxIconId ICON_PADLOCK_LOCKED = 150;
constexpr NxIconId ICON_PAGE1 = 153;
constexpr NxIconId ICON_PAGE2 = 154;
constexpr NxIconId ICON_PAGE3 = 155;
constexpr NxIconId ICON_PAGE4 = 156;
constexpr NxIconId ICON_PAGE_NEXT = 158;
constexpr NxIconId ICON_PAGE_PREV = 160;
constexpr NxIconId ICON_PAUSE = 162;
constexpr NxIconId ICON_PROFILE = 173;
constexpr NxIconId ICON_PWM = 178;
constexpr NxIconId ICON_QUICKSTART_CONF = 181;
constexpr NxIconId ICON_RENAME = 187;
constexpr NxIconId ICON_REVERSE_SENSOR = 189;
constexpr NxIconId ICON_RTVALUES = 191;
constexpr NxIconId ICON_SD_TO_USB = 194;
constexpr NxIconId ICON_SEND_MAIL = 197;
// The disabled forms of an icon have ids of their own. The network page chooses between the two
// ids from the state in m_facts when it builds the row.
constexpr NxIconId ICON_SEND_MAIL_DISABLED = 198;
constexpr NxIconId ICON_SETUP1 = 200;
constexpr NxIconId ICON_SETUP2 = 201;
constexpr NxIconId ICON_START = 207;
constexpr NxIconId ICON_START_DISABLED = 209;
constexpr NxIconId ICON_TEMPLATE = 216;
constexpr NxIconId ICON_TIME_ZONE = 226;
constexpr NxIconId ICON_TRANSIENT = 227;
constexpr NxIconId ICON_SURGE = 229;
constexpr NxIconId ICON_TREND_NEXT = 238;
constexpr NxIconId ICON_TREND_PREVIOUS = 239;
constexpr NxIconId ICON_U = 246;
constexpr NxIconId ICON_UPDATE = 248;
constexpr NxIconId ICON_UPDATE_DISABLED = 249;
constexpr NxIconId ICON_USB = 250;
constexpr NxIconId ICON_V = 255;
constexpr NxIconId ICON_WAP = 263;
constexpr NxIconId ICON_WAVEFORM = 270;
constexpr NxIconId ICON_WIFI_CLIENT = 271;
constexpr NxIconId ICON_WIFI_STOP = 272;

// The measure whose key changes with the power-factor symbol.
constexpr NxConf::GlobalType FUNDAMENTAL_POWER_FACTOR = NxConf::GT_PF1;

// Pairs a measure with its untranslated explanation. The key is not stored because it can depend
// on the power-factor symbol; standardTitle finds it when the page is built. The text points to a
// string literal, so nothing has to be freed.
struct MeasureText {
    NxConf::GlobalType measure;
    const char* text;
};

// Pages 2 to 6 of a measure tab on its standard sub-page.
const std::vector<MeasureText>& standardKeys(uint8_t page)
{
    using namespace NxConf;
    // Built once, on the first call, and handed out by reference. The order inside a list is the
    // order of the rows on screen. The longest lists have ten entries, which fits the twelve rows
    // of a page and leaves two for the warning texts that close it; a longer list would eat into
    // that room. The %f and %r in the texts are plain characters to display, not placeholders to
    // fill.
    static const std::vector<MeasureText> pages[5] = {
        {
            {GT_Urms, NX_HELP_TEXT("Phase to phase voltage root mean square")},
            {GT_Udc, NX_HELP_TEXT("Phase to phase voltage direct component")},
            {GT_UpkPlus, NX_HELP_TEXT("Phase to phase voltage positive peak")},
            {GT_UpkMinus, NX_HELP_TEXT("Phase to phase voltage negative peak")},
            {GT_Ucf, NX_HELP_TEXT("Phase to phase voltage crest factor")},
            {GT_Uthdf, NX_HELP_TEXT("Phase to phase voltage total harmonic distorsion rate (%f)")},
            {GT_Uthdr, NX_HELP_TEXT("Phase to phase voltage total harmonic distorsion rate (%r)")},
            {GT_Ud, NX_HELP_TEXT("Phase to phase voltage root mean square distorsion")},
        },
        {
            {GT_Vrms, NX_HELP_TEXT("Phase to neutral voltage root mean square")},
            {GT_Vdc, NX_HELP_TEXT("Phase to neutral voltage direct component")},
            {GT_VpkPlus, NX_HELP_TEXT("Phase to neutral voltage positive peak")},
            {GT_VpkMinus, NX_HELP_TEXT("Phase to neutral voltage negative peak")},
            {GT_Vcf, NX_HELP_TEXT("Phase to neutral voltage crest factor")},
            {GT_Vthdf, NX_HELP_TEXT("Phase to neutral voltage total harmonic distorsion rate (%f)")},
            {GT_Vthdr, NX_HELP_TEXT("Phase to neutral voltage total harmonic distorsion rate (%r)")},
            {GT_Vd, NX_HELP_TEXT("Phase to neutral voltage root mean square distorsion")},
        },
        {
            {GT_Arms, NX_HELP_TEXT("Current root mean square")},
            {GT_Adc, NX_HELP_TEXT("Current direct component")},
            {GT_ApkPlus, NX_HELP_TEXT("Current positive peak")},
            {GT_ApkMinus, NX_HELP_TEXT("Current negative peak")},
            {GT_Acf, NX_HELP_TEXT("Current crest factor")},
            {GT_Athdf, NX_HELP_TEXT("Current total harmonic distorsion rate (%f)")},
            {GT_Athdr, NX_HELP_TEXT("Current total harmonic distorsion rate (%r)")},
            {GT_Ad, NX_HELP_TEXT("Current root mean square distorsion")},
        },
        {
            {GT_P, NX_HELP_TEXT("Active power")},
            {GT_Pdc, NX_HELP_TEXT("Direct power")},
            {GT_Q1, NX_HELP_TEXT("Reactive power")},
            {GT_D, NX_HELP_TEXT("Distortion power")},
            {GT_N, NX_HELP_TEXT("Non-active power")},
            {GT_S, NX_HELP_TEXT("Apparent power")},
            {GT_PF, NX_HELP_TEXT("Power factor")},
            {GT_PF1, NX_HELP_TEXT("Fundamental power factor")},
            {GT_tan_phi, NX_HELP_TEXT("Tangent")},
            {GT_Hz, NX_HELP_TEXT("Main Frequency")},
        },
        {
            {GT_Pinst, NX_HELP_TEXT("Instantaneous flicker")},
            {GT_Pst, NX_HELP_TEXT("Short term flicker severity")},
            {GT_Plt, NX_HELP_TEXT("Long term flicker severity")},
            {GT_KF, NX_HELP_TEXT("K-Factor")},
            {GT_FHL, NX_HELP_TEXT("Harmonic loss factor")},
            {GT_FK, NX_HELP_TEXT("Factor K")},
            {GT_u2, NX_HELP_TEXT("Voltage negative sequence unbalance ratio")},
            {GT_a2, NX_HELP_TEXT("Current negative sequence unbalance ratio")},
            {GT_u0, NX_HELP_TEXT("Voltage zero sequence unbalance ratio")},
            {GT_a0, NX_HELP_TEXT("Current zero sequence unbalance ratio")},
        },
    };
    // Has to be static because the function returns a reference; a local vector would be destroyed
    // on return and leave the caller with a dangling reference.
    static const std::vector<MeasureText> none;
    // The lists start at help page 2, hence the offset: page 2 reads pages[0] and page 6 reads
    // pages[4]. The range test comes before the subscript, so pages 0, 1 and 7 or more give the
    // empty list and the caller's loop adds no row.
    return page >= 2 && page <= 6 ? pages[page - 2] : none;
}

// The texts of the harmonic (sub-page 2) and inter-harmonic (3) keys, by row.
const char* const tc_harmonicTexts[3] = {
    NX_HELP_TEXT("Phase to phase voltage harmonic root mean square"),
    NX_HELP_TEXT("Phase to neutral voltage harmonic root mean square"),
    NX_HELP_TEXT("Current harmonic root mean square"),
};
// Entry i explains the title at index i of the inter-harmonic title table, just as the array above
// goes with the harmonic titles. Reordering one side alone would put the wrong explanation beside
// a key.
const char* const tc_interHarmonicTexts[3] = {
    NX_HELP_TEXT("Phase to phase voltage inter-harmonic root mean square"),
    NX_HELP_TEXT("Phase to neutral voltage inter-harmonic root mean square"),
    NX_HELP_TEXT("Current inter-harmonic root mean square"),
};

// The key the measure set-up screens show for a measure: column 1 of the titles for
// symbol 2, column 2 for symbol 3, column 0 otherwise.
const char* standardTitle(NxConf::GlobalType measure, int powerFactorSymbol)
{
    // The identifiers and the titles are parallel tables: the position of a measure in the first
    // is its row in the second. The lookup relies on both having the same order and on the title
    // table having a row for each identifier.
    const auto& ids = NxCtx::NxTrendStandardMeas::to_i_identifiers;
    const auto it = std::find(ids.begin(), ids.end(), measure);
    // This test must stay ahead of the subscript below, since the end position is one past the
    // last identifier. The null result tells measureKeyPage to leave the measure out.
    if (it == ids.end())
        return nullptr;
    // Symbol 2 gives column 1 and symbol 3 gives column 2. Symbol 1, and also values outside the
    // range such as 0 or 7, give column 0, so the column stays between 0 and 2 whatever the
    // setting holds.
    const size_t column = powerFactorSymbol == 2 ? 1 : powerFactorSymbol == 3 ? 2 : 0;
    // Returns a pointer into the static title table, still untranslated; the caller passes it on
    // to measureKey and does not own it.
    return NxCtx::NxTrendStandardMeas::tpc_i_titles[size_t(it - ids.begin())][column];
}

// Measure symbols are translated in the context "NxMeasurement", while their explanations use
// "QObject". The two must not be swapped: Qt returns the source text unchanged when the context
// does not match. The caller checks for a null title first.
QString measureKey(const char* title)
{
    return QCoreApplication::translate("NxMeasurement", title);
}

} // namespace NxDispHelpConfigPages

// Chooses the builder for the page the help key was pressed on. It relies on m_facts being up to
// date, as the builders read the displayed page, the sub-menu and the other state from there.
void NxDispHelp::displayHelpConfig()
{
    using namespace NxCtx;
    // The pointer stays null when there is no manager, and it is passed on as it is. The builders
    // below take their state from m_facts and do not dereference it; one that starts to use it has
    // to handle null first.
    NxContextConfiguration* configuration = contextMgr() != nullptr ? contextMgr()->contextConfiguration() : nullptr;
    // The help step carries the calling page's sub-mode; anything else names no page.
    const QVariant& subMode = m_facts.subMode;
    // The type is checked before the value is read because QVariant::value gives a default value
    // when it cannot convert, and that value could be the number of a real sub-mode. A variant of
    // another type becomes -1 and goes to the default branch.
    const int page = subMode.userType() == qMetaTypeId<NxConfigSubMode>() ? int(subMode.value<NxConfigSubMode>()) : -1;
    // The switch works on an int, so the compiler does not warn about a sub-mode without a case. A
    // new set-up page has to be added here by hand, otherwise its help shows no rows of its own.
    switch (page) {
    case CONFIG_SUBMODE_GENERAL:
        displayHelpConfigGeneral(configuration);
        break;
    case CONFIG_SUBMODE_ABOUT:
        displayHelpConfigAbout(configuration);
        break;
    case CONFIG_SUBMODE_ALARM:
        displayHelpConfigAlarm(configuration);
        break;
    case CONFIG_SUBMODE_CALCULATION:
        displayHelpConfigCalc(configuration);
        break;
    case CONFIG_SUBMODE_HOOK_UP:
        displayHelpConfigHookup(configuration);
        break;
    case CONFIG_SUBMODE_DATE_TIME:
        displayHelpConfigDateTime(configuration);
        break;
    case CONFIG_SUBMODE_DISPLAY:
        displayHelpConfigDisplay(configuration);
        break;
    case CONFIG_SUBMODE_ENERGY:
        displayHelpConfigEnergy(configuration);
        break;
    case CONFIG_SUBMODE_INRUSH:
        displayHelpConfigInrush(configuration);
        break;
    case CONFIG_SUBMODE_LANGUAGE:
        displayHelpConfigLanguage(configuration);
        break;
    case CONFIG_SUBMODE_MEMORY:
        displayHelpConfigMemory(configuration);
        break;
    case CONFIG_SUBMODE_MONITORING:
        displayHelpConfigMonitoring(configuration);
        break;
    case CONFIG_SUBMODE_MOTOR:
        displayHelpConfigMotor(configuration);
        break;
    case CONFIG_SUBMODE_NETWORK:
        displayHelpConfigNetwork(configuration);
        break;
    case CONFIG_SUBMODE_SENSORS_RATIOS:
        displayHelpConfigRatios(configuration);
        break;
    case CONFIG_SUBMODE_TIME_ZONE:
        displayHelpConfigTimeZone(configuration);
        break;
    case CONFIG_SUBMODE_TRANSIENT:
        displayHelpConfigTransient(configuration);
        break;
    case CONFIG_SUBMODE_TREND:
        displayHelpConfigTrend(configuration);
        break;
    case CONFIG_SUBMODE_UPDATE:
        displayHelpConfigUpdate(configuration);
        break;
    default:
        // Not a set-up page, or not one of these: the warnings only.
        break;
    }
    // Reached from every branch, the default one included, so the screen is refreshed even when no
    // builder ran.
    update();
}

// Appends its rows after those already on the page, which lets a caller put its own rows above
// them, as the network page does for sub-menu 0. Pages where one of the four keys has no use, or
// another text, list their rows themselves instead of calling this.
void NxDispHelp::editingRows()
{
    using namespace NxDispHelpConfigPages;
    addRows({
        iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify")),
        iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Modify value")),
        iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
        iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu")),
    });
}

// Adds exactly one row in either state and names the action open to the user: disconnect when the
// interface is enabled, connect when it is not. The network page passes the flag of the interface
// whose sub-menu is shown.
void NxDispHelp::connectionRow(bool enabled)
{
    using namespace NxDispHelpConfigPages;
    if (enabled)
        addRows({iconRow(ICON_PAUSE, NX_HELP_TEXT("Disconnect network before changing configuration"))});
    else
        addRows({iconRow(ICON_START, NX_HELP_TEXT("Connect to network"))});
}

// Shared by the trend and monitoring set-ups for pages 2 and up. The configuration sub-page
// selects the kind of key: 1 for the standard measures, 2 for harmonics, 3 for inter-harmonics.
// Any other sub-page adds nothing.
void NxDispHelp::measureKeyPage(uint8_t page)
{
    using namespace NxDispHelpConfigPages;
    const uint8_t subPage = m_facts.configSubPage;
    if (subPage == 1) {
        // Read once and used twice: to decide whether the fundamental power factor has a row at
        // all, and to pick the title column for each measure.
        const int symbol = m_facts.powerFactorSymbol;
        // Example for page 5, which lists ten measures: with symbol 2 the fundamental power factor
        // is kept and its key comes from column 1; with symbol 0 it is skipped and at most nine
        // rows remain. A skipped measure leaves no gap, as the next one takes the next free row.
        for (MeasureText const& row : standardKeys(page)) {
            // The fundamental power factor has a key for the three symbols only.
            if (row.measure == FUNDAMENTAL_POWER_FACTOR && (symbol < 1 || symbol > 3))
                continue;
            // A measure that is missing from the title table gives null here and is passed over,
            // so the help does not show an explanation without its key.
            const char* title = standardTitle(row.measure, symbol);
            if (title != nullptr)
                addLine(measureKey(title), QObject::tr(row.text));
        }
        return;
    }
    // The harmonic kinds have one page of keys, page 2. On page 3 and later these sub-pages add no
    // rows, whereas the standard sub-page runs on to page 6.
    if (page != 2 || (subPage != 2 && subPage != 3))
        return;
    // The same index reads the title and the text, so both tables must keep the same three
    // measures in the same order: phase to phase voltage, phase to neutral voltage, current.
    for (size_t i = 0; i < 3; ++i) {
        if (subPage == 2)
            addLine(measureKey(NxCtx::NxTrendHarmonicMeas::tpc_i_titles[i]), QObject::tr(tc_harmonicTexts[i]));
        else
            addLine(measureKey(NxCtx::NxTrendInterHarmonicMeas::tpc_i_titles[i]),
                    QObject::tr(tc_interHarmonicTexts[i]));
    }
}

// ---- System, display and network pages ----

void NxDispHelp::displayHelpConfigGeneral(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    const uint8_t subMenu = m_facts.subMenu;
    // Help exists for sub-menus 0, 1, 4 and 7. The test stands before the page test, so another
    // sub-menu gets neither the soft key rows of page 0 nor the key rows of page 1.
    if (subMenu != 0 && subMenu != 1 && subMenu != 4 && subMenu != 7)
        return;
    if (m_facts.displayedPage == 0) {
        addRows({
            iconRow(ICON_SETUP1, NX_HELP_TEXT("Select setup page")),
            iconRow(ICON_SETUP2, NX_HELP_TEXT("Select setup page")),
            iconRow(ICON_PADLOCK_LOCKED, NX_HELP_TEXT("Prohibit or Allow modification of the configuration")),
            iconRow(ICON_PROFILE, NX_HELP_TEXT("Profile setup")),
        });
        return;
    }
    if (m_facts.displayedPage != 1)
        return;
    // These flags split the four accepted sub-menus into three groups. Sub-menus 0 and 1 show the
    // two arrow rows, then enter and back. Sub-menu 4 is in neither group and shows enter and back
    // alone. Sub-menu 7 shows the arrows with their "modify" text and one enter row.
    const bool menus = subMenu == 0 || subMenu == 1;
    const bool profile = subMenu == 7;
    // Counts for the profile sub-menu alone. With the selection in column 1 the enter key changes
    // the current profile; in any other column it modifies a value. The two enter rows exclude
    // each other, so one of them appears.
    const bool currentProfile = m_facts.selectedObjColumn == 1;
    addRows({
        iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select menu"), menus),
        iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select menu"), menus),
        iconRow(ICON_ENTER, NX_HELP_TEXT("Display selected menu"), !profile),
        iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu"), !profile),
        iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify"), profile),
        iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select value to modify"), profile),
        iconRow(ICON_ENTER, NX_HELP_TEXT("Change current profile"), profile && currentProfile),
        iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value"), profile && !currentProfile),
    });
}

// The fourth page row depends on nextAdjustmentDefined, so the help lists that soft key only when
// the facts say a next adjustment is defined. Page 1 has a single row because there is nothing to
// select or edit.
void NxDispHelp::displayHelpConfigAbout(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_PAGE1, NX_HELP_TEXT("Main information")),
            iconRow(ICON_PAGE2, NX_HELP_TEXT("Information about hardware")),
            iconRow(ICON_PAGE3, NX_HELP_TEXT("Information about software")),
            iconRow(ICON_PAGE4, NX_HELP_TEXT("Miscellaneous 1"), m_facts.nextAdjustmentDefined),
        });
    else if (m_facts.displayedPage == 1)
        addRows({iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu"))});
}

// The two soft key rows are the same as the first two of displayHelpConfigTimeZone. A change to
// their text or icon belongs in both places, or the same key will be explained in two ways.
void NxDispHelp::displayHelpConfigDateTime(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_TIME, NX_HELP_TEXT("Select time source and options")),
            iconRow(ICON_TIME_ZONE, NX_HELP_TEXT("Modify time zone")),
        });
    else if (m_facts.displayedPage == 1)
        editingRows();
}

// The row for restoring the default colors is left out on sub-menu 2 and kept on every other one,
// which makes four rows or three on page 0.
void NxDispHelp::displayHelpConfigDisplay(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_COLORS_V, NX_HELP_TEXT("Voltage colors")),
            iconRow(ICON_COLORS_A, NX_HELP_TEXT("Current colors")),
            iconRow(ICON_LCD, NX_HELP_TEXT("Lcd")),
            iconRow(ICON_DELETE, NX_HELP_TEXT("Restoring default colors"), m_facts.subMenu != 2),
        });
    else if (m_facts.displayedPage == 1)
        editingRows();
}

// The navigation keys are explained on page 0 here, not on page 1 as on most set-up pages, so
// every other page returns without adding rows.
void NxDispHelp::displayHelpConfigLanguage(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    if (m_facts.displayedPage != 0)
        return;
    addRows({
        iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Navigation key to select a language")),
        iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Navigation key to select a language")),
        iconRow(ICON_ENTER, NX_HELP_TEXT("Select language to use")),
        iconRow(ICON_BACKSPACE, NX_HELP_TEXT("Backspace")),
    });
}

void NxDispHelp::displayHelpConfigMemory(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    // The sub-menus fall into three groups: 0 and 1 are media, 3 and 4 are lists, and 2 is
    // neither. Values above 4 are turned away first; without that test lists, which has no upper
    // limit of its own, would take them in.
    const uint8_t subMenu = m_facts.subMenu;
    if (subMenu > 4)
        return;
    const bool media = subMenu <= 1;
    const bool lists = subMenu >= 3;
    // The flags keep this table of ten rows within the page. Sub-menus 0 and 1 show six rows and
    // differ in the eject text, sub-menu 2 shows four, sub-menu 3 shows four including the copy
    // row, and sub-menu 4 shows three.
    if (m_facts.displayedPage == 0) {
        addRows({
            iconRow(ICON_INSIDE, NX_HELP_TEXT("Enter in directory of the focused line"), media),
            iconRow(ICON_INTERNAL_MEMORY, NX_HELP_TEXT("Manage internal memory"), !lists),
            iconRow(ICON_USB, NX_HELP_TEXT("Manage USB key memory"), !lists),
            iconRow(ICON_SD_CARD, NX_HELP_TEXT("Manage SD card memory"), !lists),
            iconRow(ICON_PAGE_NEXT, NX_HELP_TEXT("Next page of list"), lists),
            iconRow(ICON_PAGE_PREV, NX_HELP_TEXT("Previous page of list"), lists),
            iconRow(ICON_DELETE, NX_HELP_TEXT("Deletion")),
            iconRow(ICON_SD_TO_USB, NX_HELP_TEXT("Copy selected data to USB key"), subMenu == 3),
            iconRow(ICON_EJECTION, NX_HELP_TEXT("Eject SD card"), subMenu == 0),
            iconRow(ICON_EJECTION, NX_HELP_TEXT("Eject USB key"), subMenu == 1),
        });
        return;
    }
    if (m_facts.displayedPage != 1)
        return;
    // Here the split is media against all the rest, so sub-menu 2 gets the rows for selecting a
    // user together with 3 and 4, although on page 0 it has the memory rows. Each case ends up
    // with three rows.
    addRows({
        iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select menu"), media),
        iconRow(ICON_ENTER, NX_HELP_TEXT("Display selected menu"), media),
        iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Navigation keys to select a user"), !media),
        iconRow(ICON_ENTER, NX_HELP_TEXT("Select user"), !media),
        iconRow(ICON_BACKSPACE, NX_HELP_TEXT("Backspace")),
    });
}

void NxDispHelp::displayHelpConfigNetwork(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    const uint8_t subMenu = m_facts.subMenu;
    if (m_facts.displayedPage == 0) {
        // These five rows are common to all network sub-menus and come first; the switch below
        // appends what depends on the state. The fullest case is sub-menu 2 with eight rows in
        // all, and a sub-menu above 4 keeps just these five.
        addRows({
            iconRow(ICON_ETHERNET, NX_HELP_TEXT("Enter Ethernet setup menu")),
            iconRow(ICON_WAP, NX_HELP_TEXT("Enter Wifi access point setup menu")),
            iconRow(ICON_WIFI_CLIENT, NX_HELP_TEXT("Enter Wifi setup menu")),
            iconRow(ICON_MAIL, NX_HELP_TEXT("Enter EMAIL setup menu")),
            iconRow(ICON_HRX, NX_HELP_TEXT("Enter HRX setup menu")),
        });
        switch (subMenu) {
        case 0:
            addRows({iconRow(ICON_WIFI_STOP, NX_HELP_TEXT("Disconnect network before changing configuration"))});
            connectionRow(m_facts.ethernetEnabled);
            break;
        case 1:
            connectionRow(m_facts.wapEnabled);
            break;
        case 2:
            // The text stays the same and the icon alone shows whether a search for networks is
            // possible: any nonzero interfaceInUse gives the disabled icon.
            addRows({
                iconRow(m_facts.interfaceInUse != 0 ? ICON_UPDATE_DISABLED : ICON_UPDATE,
                        NX_HELP_TEXT("Discover Wifi networks")),
                iconRow(ICON_ETHERNET_STOP, NX_HELP_TEXT("Disconnect network before changing configuration")),
            });
            connectionRow(m_facts.wifiEnabled);
            break;
        case 3:
            // The icon for the test email follows hrxEnabled, the same flag that decides the
            // connection row of sub-menu 4.
            addRows({iconRow(m_facts.hrxEnabled ? ICON_SEND_MAIL : ICON_SEND_MAIL_DISABLED,
                             NX_HELP_TEXT("Send a test email to recipient"))});
            break;
        case 4:
            // The order of the tests matters. An enabled HRX connection offers disconnecting,
            // whatever the interfaces do. Otherwise Ethernet or Wifi must be enabled before
            // connecting is offered. An enabled access point does not count: with wapEnabled alone
            // set, the row is the disabled one that asks for Wifi or Ethernet first.
            if (m_facts.hrxEnabled)
                addRows({iconRow(ICON_PAUSE, NX_HELP_TEXT("Disconnect network before changing configuration"))});
            else if (m_facts.ethernetEnabled || m_facts.wifiEnabled)
                addRows({iconRow(ICON_START, NX_HELP_TEXT("Connect to network"))});
            else
                addRows({iconRow(ICON_START_DISABLED,
                                 NX_HELP_TEXT("Connection HRX disabled. First, Configure WIFI or ETHERNET."))});
            break;
        default:
            break;
        }
        return;
    }
    if (m_facts.displayedPage != 1)
        return;
    // The editing keys differ by sub-menu. Sub-menu 0 puts the disconnect row above the four
    // common rows, so that call has to come first. Sub-menus 3 and 4 list their own rows because
    // they have no left and right row, and sub-menu 3 has no up and down row either.
    switch (subMenu) {
    case 0:
        addRows({iconRow(ICON_WIFI_STOP, NX_HELP_TEXT("Disconnect network before changing configuration"))});
        editingRows();
        break;
    case 1:
    case 2:
        editingRows();
        break;
    case 3:
        addRows({
            iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
            iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu")),
        });
        break;
    case 4:
        addRows({
            iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify")),
            iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
            iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu")),
        });
        break;
    default:
        break;
    }
}

// The zones are shown as a list, so this page adds the two paging keys to the soft keys it shares
// with the date and time page, and its enter key selects a zone where the other page modifies a
// value.
void NxDispHelp::displayHelpConfigTimeZone(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_TIME, NX_HELP_TEXT("Select time source and options")),
            iconRow(ICON_TIME_ZONE, NX_HELP_TEXT("Modify time zone")),
            iconRow(ICON_PAGE_PREV, NX_HELP_TEXT("Previous page of list")),
            iconRow(ICON_PAGE_NEXT, NX_HELP_TEXT("Next page of list")),
        });
    else if (m_facts.displayedPage == 1)
        addRows({
            iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Change item under focus")),
            iconRow(ICON_ENTER, NX_HELP_TEXT("Select time zone")),
        });
}

// One row on each of the two pages: the start key on page 0 and the back key on page 1.
void NxDispHelp::displayHelpConfigUpdate(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    if (m_facts.displayedPage == 0)
        addRows({iconRow(ICON_START, NX_HELP_TEXT("Performs firmware update"))});
    else if (m_facts.displayedPage == 1)
        addRows({iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu"))});
}

// ---- Measurement and recording pages ----

void NxDispHelp::displayHelpConfigAlarm(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    // Sub-menu 0 is the alarm list. It adds the paging keys on page 0, and the email and left and
    // right rows on page 1, giving four and five rows; other sub-menus show two and three.
    const bool list = m_facts.subMenu == 0;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_START, NX_HELP_TEXT("Simple start configuration")),
            iconRow(ICON_QUICKSTART_CONF, NX_HELP_TEXT("Quick start configuration")),
            iconRow(ICON_PAGE_PREV, NX_HELP_TEXT("Previous page of list"), list),
            iconRow(ICON_PAGE_NEXT, NX_HELP_TEXT("Next page of list"), list),
        });
    else if (m_facts.displayedPage == 1)
        addRows({
            iconRow(ICON_MAIL, NX_HELP_TEXT("Send alarm email"), list),
            iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select value to modify"), list),
            iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select a row to modify")),
            iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
            iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu")),
        });
}

void NxDispHelp::displayHelpConfigCalc(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    // Valid sub-menus are 0 to 4, and the first test drops the rest on both pages. Sub-menu 4 is
    // the template tab and the one case with a delete row.
    const uint8_t subMenu = m_facts.subMenu;
    if (subMenu > 4)
        return;
    if (m_facts.displayedPage == 0) {
        addRows({
            iconRow(ICON_NOMINAL_VALUES, NX_HELP_TEXT("Enter the Nominal Values setup menu")),
            iconRow(ICON_RTVALUES, NX_HELP_TEXT("Enter the real time Values setup menu")),
            iconRow(ICON_WAVEFORM, NX_HELP_TEXT("Enter the Waveform setup menu")),
            iconRow(ICON_HARMONIC, NX_HELP_TEXT("Enter the Harmonic setup menu")),
            iconRow(ICON_TEMPLATE, NX_HELP_TEXT("Enter the template setup menu")),
            iconRow(ICON_DELETE, NX_HELP_TEXT("Delete template"), subMenu == 4),
        });
        return;
    }
    // The settings of the first four tabs cannot change while an operation runs.
    if (m_facts.displayedPage != 1 || (subMenu != 4 && m_facts.operationInProgress))
        return;
    // The enter row stands twice in the table so that its position can change; at most one of the
    // two is shown. Sub-menus 2 to 4 have enter before the left and right row, sub-menu 0 has it
    // after, and sub-menu 1 has no enter row. That gives four rows, or three for sub-menu 1.
    const bool enterFirst = subMenu >= 2;
    addRows({
        iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify")),
        iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value"), enterFirst),
        iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Modify value")),
        iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value"), subMenu == 0),
        iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu")),
    });
}

void NxDispHelp::displayHelpConfigHookup(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    // The row for the connection method depends on the distribution system held in the facts: it
    // is shown for values 6, 7 and 8, both ends included. For 5 or 9 the left and right row stands
    // alone.
    const int system = m_facts.distributionSystem;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select distribution system")),
            iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select connection method"), system >= 6 && system <= 8),
        });
    else if (m_facts.displayedPage == 1)
        addRows({iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu"))});
}

void NxDispHelp::displayHelpConfigEnergy(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    // Sub-menu 1 holds the specific tariffs, which are split into time slices, so the previous and
    // next keys are listed there and nowhere else. The editing rows of page 1 are common to all
    // sub-menus.
    const bool slices = m_facts.subMenu == 1;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_MONEY, NX_HELP_TEXT("Base tariff configuration")),
            iconRow(ICON_CALENDAR, NX_HELP_TEXT("Specific tariffs configuration")),
            iconRow(ICON_PAGE_PREV, NX_HELP_TEXT("Previous time slice"), slices),
            iconRow(ICON_PAGE_NEXT, NX_HELP_TEXT("Next time slice"), slices),
        });
    else if (m_facts.displayedPage == 1)
        editingRows();
}

// The soft keys do not depend on the sub-menu. On page 1 the left and right row belongs to
// sub-menu 0 alone, which is why the rows are listed here and editingRows is not called.
void NxDispHelp::displayHelpConfigInrush(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_START, NX_HELP_TEXT("Simple start configuration")),
            iconRow(ICON_QUICKSTART_CONF, NX_HELP_TEXT("Quick start configuration")),
        });
    else if (m_facts.displayedPage == 1)
        addRows({
            iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify")),
            iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Modify value"), m_facts.subMenu == 0),
            iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
            iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu")),
        });
}

// Neither page depends on the sub-menu, so the displayed page alone decides the rows.
void NxDispHelp::displayHelpConfigMotor(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_PWM, NX_HELP_TEXT("Activate or deactivate PWM")),
            iconRow(ICON_50HZ, NX_HELP_TEXT("Characteristics (V, A, W,...) defined for a 50 Hz power supply")),
            iconRow(ICON_60HZ, NX_HELP_TEXT("Characteristics (V, A, W,...) defined for a 60 Hz power supply")),
        });
    else if (m_facts.displayedPage == 1)
        editingRows();
}

void NxDispHelp::displayHelpConfigRatios(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    if (m_facts.displayedPage == 0) {
        addRows({
            iconRow(ICON_V, NX_HELP_TEXT("Simple voltage ratios")),
            iconRow(ICON_U, NX_HELP_TEXT("Line voltage ratios")),
            iconRow(ICON_A, NX_HELP_TEXT("Current sensors configuration")),
            iconRow(ICON_REVERSE_SENSOR, NX_HELP_TEXT("Reversal of Current sensors")),
        });
        return;
    }
    if (m_facts.displayedPage != 1)
        return;
    // Sub-menu 3 has no left and right row, so it cannot use editingRows, which adds all four. The
    // three rows here must otherwise keep the same texts as that method.
    if (m_facts.subMenu == 3)
        addRows({
            iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify")),
            iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
            iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu")),
        });
    else
        editingRows();
}

void NxDispHelp::displayHelpConfigTransient(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    // Sub-menu 0 shows three soft key rows and no threshold. Sub-menu 2 adds the voltage threshold
    // for four rows, and the remaining ones add the current threshold too for five. The voltage
    // row takes the V icon when the facts report a neutral and the U icon when they do not, with
    // the same text.
    const uint8_t subMenu = m_facts.subMenu;
    const bool thresholds = subMenu != 0;
    if (m_facts.displayedPage == 0)
        addRows({
            iconRow(ICON_TRANSIENT, NX_HELP_TEXT("Access to transient configuration mode")),
            iconRow(ICON_QUICKSTART_CONF, NX_HELP_TEXT("Quickstart mode parameters")),
            iconRow(m_facts.neutral ? ICON_V : ICON_U, NX_HELP_TEXT("Voltage displacement threshold"), thresholds),
            iconRow(ICON_A, NX_HELP_TEXT("Current displacement threshold"), thresholds && subMenu != 2),
            iconRow(ICON_SURGE, NX_HELP_TEXT("Access to surge configuration mode")),
        });
    else if (m_facts.displayedPage == 1)
        addRows({
            iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Modify value"), thresholds),
            iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select a row to modify")),
            iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
            iconRow(ICON_BACK, NX_HELP_TEXT("Return to the main menu")),
        });
}

void NxDispHelp::displayHelpConfigMonitoring(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    const uint8_t subMenu = m_facts.subMenu;
    const uint8_t page = m_facts.displayedPage;
    // Sub-menus are grouped by the layout they share: 0 to 2 deal with configurations, 3 with
    // alarms, 4 to 6 with transients and surges, and 7 with the measures. A sub-menu above 7 adds
    // nothing.
    switch (subMenu) {
    case 0:
    case 1:
    case 2:
        // Sub-menu 0 shows all seven soft key rows, sub-menu 1 the first two, and sub-menu 2 five,
        // without copy and management. The chain below tests 0 and 1 by name on page 1, so its
        // last branch serves sub-menu 2; a new case in this group has to be tested before it.
        if (page == 0)
            addRows({
                iconRow(ICON_LIST, NX_HELP_TEXT("Select configuration")),
                iconRow(ICON_QUICKSTART_CONF, NX_HELP_TEXT("Quickstart mode parameters")),
                iconRow(ICON_EYE, NX_HELP_TEXT("View configuration"), subMenu != 1),
                iconRow(ICON_CONFIGURE, NX_HELP_TEXT("Edit configuration"), subMenu != 1),
                iconRow(ICON_DUPLICATE, NX_HELP_TEXT("Copy configuration"), subMenu == 0),
                iconRow(ICON_RENAME, NX_HELP_TEXT("Configuration management"), subMenu == 0),
                iconRow(ICON_DELETE, NX_HELP_TEXT("Delete configuration"), subMenu != 1),
            });
        else if (page == 1 && subMenu == 0)
            addRows({
                iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select value to modify")),
                iconRow(ICON_BACK, NX_HELP_TEXT("Return to the main menu")),
            });
        else if (page == 1 && subMenu == 1)
            addRows({
                iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select value to modify")),
                iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify")),
                iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
                iconRow(ICON_BACK, NX_HELP_TEXT("Return to the main menu")),
            });
        else if (page == 1)
            addRows({
                iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select menu")),
                iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select menu")),
                iconRow(ICON_ENTER, NX_HELP_TEXT("Display selected menu")),
                iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu")),
            });
        break;
    // The same rows as the alarm list in displayHelpConfigAlarm, minus the quick start key on page
    // 0. No flags are needed, because this sub-menu has a single form.
    case 3:
        if (page == 0)
            addRows({
                iconRow(ICON_START, NX_HELP_TEXT("Simple start configuration")),
                iconRow(ICON_PAGE_PREV, NX_HELP_TEXT("Previous page of list")),
                iconRow(ICON_PAGE_NEXT, NX_HELP_TEXT("Next page of list")),
            });
        else if (page == 1)
            addRows({
                iconRow(ICON_MAIL, NX_HELP_TEXT("Send alarm email")),
                iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select value to modify")),
                iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select a row to modify")),
                iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
                iconRow(ICON_BACK, NX_HELP_TEXT("Back to the previous menu")),
            });
        break;
    // Close to displayHelpConfigTransient but not the same: there is no quick start row, and both
    // threshold rows and the left and right row appear for all three sub-menus.
    case 4:
    case 5:
    case 6:
        if (page == 0)
            addRows({
                iconRow(ICON_TRANSIENT, NX_HELP_TEXT("Access to transient configuration mode")),
                iconRow(m_facts.neutral ? ICON_V : ICON_U, NX_HELP_TEXT("Voltage displacement threshold")),
                iconRow(ICON_A, NX_HELP_TEXT("Current displacement threshold")),
                iconRow(ICON_SURGE, NX_HELP_TEXT("Access to surge configuration mode")),
            });
        else if (page == 1)
            addRows({
                iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Modify value")),
                iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select a row to modify")),
                iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
                iconRow(ICON_BACK, NX_HELP_TEXT("Return to the main menu")),
            });
        break;
    // The only monitoring sub-menu with pages past 1. Pages 0 and 1 are handled here, so
    // measureKeyPage is called from page 2 on, where its tables begin.
    case 7:
        if (page == 0)
            addRows({
                iconRow(ICON_START, NX_HELP_TEXT("General parameters")),
                iconRow(ICON_PAGE_NEXT, NX_HELP_TEXT("Next page of list")),
                iconRow(ICON_PAGE_PREV, NX_HELP_TEXT("Previous page of list")),
                iconRow(ICON_CHECKBOX_CHECKED, NX_HELP_TEXT("Check all measurements")),
                iconRow(ICON_CHECKBOX_UNCHECKED, NX_HELP_TEXT("Uncheck all measurements")),
            });
        else if (page == 1)
            addRows({
                iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select value to modify")),
                iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify")),
                iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
                iconRow(ICON_BACK, NX_HELP_TEXT("Return to the main menu")),
            });
        else
            measureKeyPage(page);
        break;
    default:
        break;
    }
}

void NxDispHelp::displayHelpConfigTrend(NxCtx::NxContextConfiguration* configuration)
{
    Q_UNUSED(configuration)
    using namespace NxDispHelpConfigPages;
    // Sub-menu 0 is the measure selection. It needs the keys for paging, for changing the set-up
    // and for checking boxes, so page 0 has eight rows there and two on any other sub-menu.
    const bool measures = m_facts.subMenu == 0;
    const uint8_t page = m_facts.displayedPage;
    // The branch for page 1 with measures must precede the plain page 1 branch, which would
    // otherwise take both. They differ in one text: left and right moves the selection among the
    // measures but modifies the value elsewhere. From page 2 on, the last branch adds measure keys
    // for sub-menu 0, and other sub-menus get no rows.
    if (page == 0)
        addRows({
            iconRow(ICON_START, NX_HELP_TEXT("General parameters")),
            iconRow(ICON_QUICKSTART_CONF, NX_HELP_TEXT("Quickstart mode parameters")),
            iconRow(ICON_PAGE_NEXT, NX_HELP_TEXT("Next page of list"), measures),
            iconRow(ICON_PAGE_PREV, NX_HELP_TEXT("Previous page of list"), measures),
            iconRow(ICON_TREND_NEXT, NX_HELP_TEXT("Next setup of trend"), measures),
            iconRow(ICON_TREND_PREVIOUS, NX_HELP_TEXT("Previous setup of trend"), measures),
            iconRow(ICON_CHECKBOX_CHECKED, NX_HELP_TEXT("Check all measurements"), measures),
            iconRow(ICON_CHECKBOX_UNCHECKED, NX_HELP_TEXT("Uncheck all measurements"), measures),
        });
    else if (page == 1 && measures)
        addRows({
            iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Select value to modify")),
            iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify")),
            iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
            iconRow(ICON_BACK, NX_HELP_TEXT("Return to the main menu")),
        });
    else if (page == 1)
        addRows({
            iconRow(ICON_ARROW_LEFT_RIGHT, NX_HELP_TEXT("Modify value")),
            iconRow(ICON_ARROW_UP_DOWN, NX_HELP_TEXT("Select value to modify")),
            iconRow(ICON_ENTER, NX_HELP_TEXT("Modify value")),
            iconRow(ICON_BACK, NX_HELP_TEXT("Return to the main menu")),
        });
    else if (measures)
        measureKeyPage(page);
}

} // namespace NxDisp
} // namespace NxView

#undef NX_HELP_TEXT
