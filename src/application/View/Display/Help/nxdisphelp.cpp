/*
 * Fills a fixed grid of key and explanation labels with the help rows for the screen that asked
 * for help. A reader function delivers a snapshot of facts about that screen; updateHelpPage
 * stores it, empties the grid, picks the row builder by the caller's type and appends the current
 * warnings. The builders choose rows by displayed page and sub-mode and hand them down to addLine,
 * which takes the next free row. Snapshot and row counter are shared by all of them, so both must
 * be renewed before a builder runs. The menu bar's page keys are set separately, from a fresh
 * read.
 */
#include "View/Display/Help/nxdisphelp.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Context/Configuration/nxtrendmeastables.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontexthelp.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextid.h"
#include "Context/nxcontextmgr.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace NxDispHelpScreen {

constexpr int KEY_WIDTH = 90;
// Row height and row count must fit the fixed height set in the constructor: twelve rows of 33
// pixels take 396 of its 405, while thirteen would need 429.
constexpr int ROW_HEIGHT = 33;
constexpr int FONT_POINTS = 15;
constexpr int SMALL_FONT_POINTS = 13;
// Explanations wider than these switch to the small font.
constexpr int ICON_ROW_TEXT_WIDTH = 450;
constexpr int KEY_ROW_TEXT_WIDTH = 700;
// Page keys take consecutive icons from the first to the last of this range, seven in all; later
// pages reuse the last one.
constexpr NxIconId FIRST_PAGE_ICON = 100;
constexpr NxIconId LAST_PAGE_ICON = 106;
// A warning with this icon gets no row in the help.
constexpr NxIconId HOURGLASS_ICON = 268;

// Starts from the application's font, so family and style follow the program's setting and only
// the size differs.
QFont applicationFont(int points)
{
    QFont font = QApplication::font();
    font.setPointSize(points);
    return font;
}

QPixmap iconPicture(NxIconId id)
{
    return QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(id, Screen));
}

// The title of a trend measure as its key; the column follows the power-factor symbol.
const char* trendTitle(NxConf::GlobalType measure, int powerFactorSymbol)
{
    const auto& ids = NxCtx::NxTrendStandardMeas::to_i_identifiers;
    const auto it = std::find(ids.begin(), ids.end(), measure);
    // A measure missing from the identifier list gives an empty key instead of an index past the
    // end of the title table.
    if (it == ids.end())
        return "";
    // Symbol 2 selects column 1 and symbol 3 column 2; symbol 1 and unknown values use column 0.
    // The row is the measure's position in the identifier list, so the title table must keep the
    // same order as that list.
    const int column = powerFactorSymbol == 2 ? 1 : powerFactorSymbol == 3 ? 2 : 0;
    return NxCtx::NxTrendStandardMeas::tpc_i_titles[size_t(it - ids.begin())][size_t(column)];
}

} // namespace NxDispHelpScreen

// Without a reader the facts come from NxHelpFacts::read, so another source can be handed in. A
// null manager is accepted here: the base class then gets no help context and the page signal is
// not connected.
NxDispHelp::NxDispHelp(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, FactsReader reader)
    : NxDisplay(manager, manager != nullptr ? manager->contextHelp() : nullptr, menu, id, nullptr),
      m_reader(reader ? std::move(reader) : FactsReader(&NxHelpFacts::read))
{
    setFixedHeight(405);
    setObjectName(QStringLiteral("DispHelp"));
    // Filling with a size also sets the length of the three lists. It has to come before
    // buildLayout, which stores its labels by index, and before the first addLine, which reads
    // them back the same way.
    m_icons.fill(0, ROW_COUNT);
    m_keys.fill(nullptr, ROW_COUNT);
    m_texts.fill(nullptr, ROW_COUNT);
    // The labels must exist before a page can be written into them, and the page must be written
    // before updateAppColors, which redraws the icons recorded for its rows.
    buildLayout();
    updateHelpPage();
    updateAppColors();
    // Connected after the first page has been drawn by hand, so the signal only has to serve later
    // page changes.
    if (NxCtx::NxContextHelp* help = manager != nullptr ? manager->contextHelp() : nullptr)
        connect(help, &NxCtx::NxContextHelp::newHelpPage, this, &NxDispHelp::updateHelpPage);
    updateMenuButtons();
}

NxDispHelp::~NxDispHelp() = default;

// Creates the labels once; later pages only change their contents. This object is the parent of
// the labels and the grid, and the grid adopts each row's box, so Qt deletes them all with the
// widget and no destructor code is needed.
void NxDispHelp::buildLayout()
{
    using namespace NxDispHelpScreen;
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    QFont keyFont = applicationFont(FONT_POINTS);
    keyFont.setWeight(75);
    for (int row = 0; row < ROW_COUNT; ++row) {
        auto* key = new QLabel(this);
        key->setFixedSize(KEY_WIDTH, ROW_HEIGHT);
        key->setFont(keyFont);
        key->setAlignment(Qt::AlignCenter);
        grid->addWidget(key, row, 0);
        auto* box = new QHBoxLayout();
        auto* text = new QLabel(this);
        text->setFont(applicationFont(FONT_POINTS));
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        box->addWidget(text);
        // The stretch takes the space left over in the row, so the explanation stays next to its
        // key at its own width.
        box->addStretch();
        grid->addLayout(box, row, 1);
        m_keys[row] = key;
        m_texts[row] = text;
    }
}

// Writes an icon row into the next free line and returns its index, or -1 when the grid is full.
// The row is then dropped without any sign on the screen, so rows added first have priority. The
// icon number is remembered because updateAppColors has to load the picture again.
int16_t NxDispHelp::addLine(NxIconId icon, QString const& text)
{
    using namespace NxDispHelpScreen;
    if (m_rowCount > ROW_COUNT - 1)
        return -1;
    const uint16_t row = m_rowCount;
    m_icons[row] = icon;
    m_keys[row]->setPixmap(iconPicture(icon));
    m_texts[row]->setText(text);
    const bool wide = QFontMetrics(QApplication::font()).horizontalAdvance(text) > ICON_ROW_TEXT_WIDTH;
    // Set for short texts as well, because the labels are reused: a line that held a long text on
    // the previous page would otherwise keep the small font.
    m_texts[row]->setFont(applicationFont(wide ? SMALL_FONT_POINTS : FONT_POINTS));
    ++m_rowCount;
    return int16_t(row);
}

// The same for a key given as text, again with -1 for a full grid. QLabel shows either text or a
// picture, so setting the text replaces a picture left in the label.
int16_t NxDispHelp::addLine(QString const& key, QString const& text)
{
    using namespace NxDispHelpScreen;
    if (m_rowCount > ROW_COUNT - 1)
        return -1;
    const uint16_t row = m_rowCount;
    // Zero marks the row as text. With an old icon number left here, the next colour change would
    // put a picture over the key.
    m_icons[row] = 0;
    m_keys[row]->setText(key);
    m_texts[row]->setText(text);
    // Measured at the normal size, whatever font the label has at the moment: a text 720 pixels
    // wide gets 13 points, one of exactly 700 keeps 15. Measuring in the label's current font
    // would make the result depend on the previous page.
    const bool wide = QFontMetrics(applicationFont(FONT_POINTS)).horizontalAdvance(text) > KEY_ROW_TEXT_WIDTH;
    m_texts[row]->setFont(applicationFont(wide ? SMALL_FONT_POINTS : FONT_POINTS));
    ++m_rowCount;
    return int16_t(row);
}

// Empties every line, not just the used ones, and returns the counter to the top. Fonts are left
// alone, since addLine sets the font of each line it fills.
void NxDispHelp::clear()
{
    const QPixmap none = NxDispHelpScreen::iconPicture(0);
    for (int row = 0; row < ROW_COUNT; ++row) {
        // Setting a picture also removes a text key, so one call clears both sorts of row.
        m_keys[row]->setPixmap(none);
        // A label that showed a warning number in the error colour may show a measure next.
        m_keys[row]->setStyleSheet(QString());
        m_texts[row]->setText(QString());
        m_icons[row] = 0;
    }
    // Without this the next page would be appended below the emptied rows and soon run into the
    // full-grid check.
    m_rowCount = 0;
}

// Appends one row for each code that has a message, in the order given. Duplicate codes are not
// merged here, so a code present in both warning lists is shown twice if there is room.
void NxDispHelp::addWarningMessages(QVector<short>& codes)
{
    // The constant view keeps the Qt container from detaching, that is from making a deep copy of
    // shared data, when the loop asks for its iterators.
    for (short code : qAsConst(codes)) {
        QString text;
        NxIconId icon = 0;
        short number = 0;
        if (!warningMessage(code, &text, &icon, &number) || icon == NxDispHelpScreen::HOURGLASS_ICON)
            continue;
        // A warning with an icon is shown like any other icon row; the number is used only when
        // there is none.
        if (icon != 0) {
            addLine(icon, text);
            continue;
        }
        // The key is rich text, which QLabel recognises by the tag, so warning 12 appears as three
        // dots with a raised 12.
        const int16_t row = addLine(QStringLiteral("...<sup>%1").arg(number), text);
        // A full grid returns -1, which must not be used as an index. The colour goes on the key
        // label alone, so the explanation keeps the normal text colour.
        if (row >= 0)
            m_keys[row]->setStyleSheet(
                QStringLiteral("QLabel { color: %1 }").arg(Nx::NxLocator<NxUiColors>::get().getError().name()));
    }
}

// Turns a page's row descriptions into lines, from top to bottom. A row that is not shown takes no
// line, so those after it move up and a builder can list alternatives side by side with opposite
// conditions. Icon, fixed and measure rows all pass through here.
void NxDispHelp::addRows(std::initializer_list<Row> rows)
{
    for (Row const& row : rows) {
        if (!row.shown)
            continue;
        // The builders only mark their texts for extraction, which leaves the literal unchanged;
        // the translation happens here at run time. The context has to be the one used in the
        // marks, otherwise the lookup fails and the source text is shown.
        const QString text = QObject::tr(row.text);
        // A null key is what makes a row an icon row. An empty string is not null and still gives
        // a text row with a blank key.
        if (row.key == nullptr)
            addLine(row.icon, text);
        else if (row.fixedKey)
            addLine(QString::fromUtf8(row.key), text);
        else
            addLine(QCoreApplication::translate("NxMeasurement", row.key), text);
    }
}

// Reads the sub-mode as the enum of the screen being helped. The variant must hold exactly that
// type: a value of another screen's enum gives -1 instead of being converted, since the same
// number may mean something else there. Callers either replace -1 by 0 or let it fall into their
// default branch, which adds no rows.
template <typename T> int NxDispHelp::subModeAs() const
{
    if (m_facts.subMode.userType() != qMetaTypeId<T>())
        return -1;
    return int(m_facts.subMode.value<T>());
}

// Rebuilds the whole page from the current facts; it runs once in the constructor and again for
// each page signal from the help context.
void NxDispHelp::updateHelpPage()
{
    // The snapshot must be replaced first, because the builders, the sub-mode lookup and the
    // warnings all read it. One copy for the whole rebuild also keeps its rows consistent with
    // each other.
    m_facts = m_reader(contextMgr());
    clear();
    switch (m_facts.callerType) {
    case NxCtx::CONTEXT_HOME:
        displayHelpHome();
        break;
    case NxCtx::CONTEXT_WAVEFORM:
        displayHelpWaveform();
        break;
    case NxCtx::CONTEXT_HARMONIC:
        displayHelpHarmonic();
        break;
    case NxCtx::CONTEXT_POWER:
        displayHelpPower();
        break;
    case NxCtx::CONTEXT_ENERGY:
        displayHelpEnergy();
        break;
    // Recordings opened from the monitoring screens share the help of their own kind; the same
    // holds for alarms and transients below.
    case NxCtx::CONTEXT_TREND:
    case NxCtx::CONTEXT_MONITOR_TREND:
        displayHelpTrend();
        break;
    case NxCtx::CONTEXT_ALARM:
    case NxCtx::CONTEXT_MONITOR_ALARM:
        displayHelpAlarm();
        break;
    case NxCtx::CONTEXT_TRANSIENT:
    case NxCtx::CONTEXT_MONITOR_TRANSIENT:
        displayHelpTransient();
        break;
    case NxCtx::CONTEXT_INRUSH:
        displayHelpInrush();
        break;
    case NxCtx::CONTEXT_MONITOR:
        displayHelpMonitoring();
        break;
    case NxCtx::CONTEXT_MONITOR_OUTCOME:
        displayHelpMonitoringOutcome();
        break;
    case NxCtx::CONTEXT_PHOTO:
        displayHelpPhoto();
        break;
    case NxCtx::CONTEXT_CONFIGURATION:
        displayHelpConfig();
        break;
    // An unknown caller gets no help rows, but its warnings are still listed below.
    default:
        break;
    }
    // The calling screen's own warnings (none for the monitoring outcome), then the global ones.
    QVector<short> codes = m_facts.callerWarnings;
    codes += m_facts.globalWarnings;
    // Warnings come last, so when the grid is short of lines it is warnings that are lost and not
    // help rows. With one line left and three codes to show, only the first appears.
    addWarningMessages(codes);
    update();
}

// Gives the menu bar one key per help page and blanks the rest. It reads the facts anew instead of
// using the stored snapshot, so the keys do not depend on when the page was last rebuilt. Without
// a menu there is nothing to do.
void NxDispHelp::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (bar == nullptr)
        return;
    const NxHelpFacts facts = m_reader(contextMgr());
    for (uint8_t i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        if (i < facts.nbPages) {
            // Enabled before highlighted: disabling a key drops its highlight.
            bar->setButtonDisabled(i, false);
            bar->setButtonHighlighting(i, i == facts.displayedPage);
            // Page 0 gets icon 100 and page 6 icon 106; page 7 would give 107 and is held at 106.
            bar->setButtonIcon(i, std::min<NxIconId>(NxDispHelpScreen::FIRST_PAGE_ICON + i,
                                                     NxDispHelpScreen::LAST_PAGE_ICON));
        } else {
            bar->setButtonHighlighting(i, false);
            bar->setButtonDisabled(i, true);
            bar->setButtonIcon(i, 0);
        }
    }
}

// Loads the icons again after the base class has dealt with the colour change. Rows with icon 0
// are skipped: they are either empty or hold a text key, which setting a picture would erase.
void NxDispHelp::updateAppColors()
{
    NxDisplay::updateAppColors();
    for (int row = 0; row < ROW_COUNT; ++row)
        if (m_icons[row] != 0)
            m_keys[row]->setPixmap(NxDispHelpScreen::iconPicture(m_icons[row]));
    update();
}

// ---- Home and live-measurement screens ----

void NxDispHelp::displayHelpHome()
{
    // The home screen has a single help page; on any other page the grid stays as updateHelpPage
    // emptied it.
    if (m_facts.displayedPage != 0) {
        update();
        return;
    }
    addRows({
        iconRow(199, QT_TRANSLATE_NOOP("QObject", "Enter the Setup menu")),
        iconRow(166, QT_TRANSLATE_NOOP("QObject", "Enter the Photo menu")),
        iconRow(231, QT_TRANSLATE_NOOP("QObject", "Enter the Trend menu")),
        iconRow(4, QT_TRANSLATE_NOOP("QObject", "Enter the Alarm menu")),
        iconRow(270, QT_TRANSLATE_NOOP("QObject", "Enter the Waveform menu")),
        iconRow(227, QT_TRANSLATE_NOOP("QObject", "Enter the Transient menu")),
        iconRow(137, QT_TRANSLATE_NOOP("QObject", "Enter the Monitoring menu")),
        iconRow(98, QT_TRANSLATE_NOOP("QObject", "Enter the Harmonic menu")),
        iconRow(112, QT_TRANSLATE_NOOP("QObject", "Enter the Inrush menu")),
        iconRow(70, QT_TRANSLATE_NOOP("QObject", "Enter the Energy menu")),
        iconRow(171, QT_TRANSLATE_NOOP("QObject", "Enter the Power menu")),
    });
    update();
}

// Pages 0 and 1 explain keys and symbols and depend on the sub-mode; pages 2 to 4 explain measure
// names and depend at most on the power-factor symbol.
void NxDispHelp::displayHelpWaveform()
{
    using NxConf::GlobalType;
    int subMode = subModeAs<NxCtx::NxWaveformSubMode>();
    // An unreadable sub-mode is treated as 0, which here means the curve rows are shown.
    if (subMode < 0)
        subMode = 0;
    // Sub-modes 0 to 2 offer both zoom rows and the time cursor. Sub-mode 3 has the min/max reset
    // instead, and sub-mode 5 the phasor direction on the next page.
    const bool curves = subMode < 3;
    const int symbol = m_facts.powerFactorSymbol;
    switch (m_facts.displayedPage) {
    case 0:
        addRows({
            iconRow(190, QT_TRANSLATE_NOOP("QObject", "Waveform with RMS")),
            iconRow(217, QT_TRANSLATE_NOOP("QObject", "Waveform with THD")),
            iconRow(46, QT_TRANSLATE_NOOP("QObject", "Waveform with crest factor")),
            iconRow(134, QT_TRANSLATE_NOOP("QObject", "Display MAX, RMS, MIN, PK+ and PK-")),
            iconRow(211, QT_TRANSLATE_NOOP("QObject", "Voltages, currents and derived values")),
            iconRow(90, QT_TRANSLATE_NOOP("QObject", "Display phasor diagram")),
            iconRow(283, QT_TRANSLATE_NOOP("QObject", "Zoom out"), curves),
            iconRow(285, QT_TRANSLATE_NOOP("QObject", "Zoom in"), curves),
            iconRow(61, QT_TRANSLATE_NOOP("QObject", "Delete min/max"), subMode == 3),
        });
        break;
    case 1:
        addRows({
            iconRow(14, QT_TRANSLATE_NOOP("QObject", "Move time cursor"), curves),
            iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value"),
                    m_facts.filterMap.size() > 1),
            iconRow(148, QT_TRANSLATE_NOOP("QObject", "Channel not saturated")),
            iconRow(193, QT_TRANSLATE_NOOP("QObject", "Likely channel saturation")),
            iconRow(85, QT_TRANSLATE_NOOP("QObject", "Display flagging"), m_facts.flagging),
            iconRow(53, QT_TRANSLATE_NOOP("QObject", "Phasor Diagram Direction"), subMode == 5),
        });
        break;
    case 2:
        addRows({
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "MAX"), QT_TRANSLATE_NOOP("QObject", "Maximum current/voltage value")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "RMS"),
                       QT_TRANSLATE_NOOP("QObject", "Current / voltage root mean square value")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "MIN"), QT_TRANSLATE_NOOP("QObject", "Minimum current/voltage value")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "PK+"), QT_TRANSLATE_NOOP("QObject", "Current / voltage positive peak")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "PK-"), QT_TRANSLATE_NOOP("QObject", "Current / voltage negative peak")),
        });
        break;
    // The flicker and loss-factor names come from the trend screen's title table, so help and
    // trends use the same names. The fixed names above them are marked for translation on the
    // spot.
    case 3:
        addRows({
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "RMS"),
                       QT_TRANSLATE_NOOP("QObject", "Current / voltage root mean square value")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "DC"), QT_TRANSLATE_NOOP("QObject", "Current / voltage direct component")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "THD"),
                       QT_TRANSLATE_NOOP("QObject", "Current / voltage total harmonic distorsion rate (%f / %r)")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "CF"), QT_TRANSLATE_NOOP("QObject", "Waveform with crest factor")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_Pinst, symbol),
                       QT_TRANSLATE_NOOP("QObject", "Instantaneous flicker")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_Pst, symbol),
                       QT_TRANSLATE_NOOP("QObject", "Short term flicker severity")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_Plt, symbol),
                       QT_TRANSLATE_NOOP("QObject", "Long term flicker severity")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_FHL, symbol), QT_TRANSLATE_NOOP("QObject", "Harmonic loss factor")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_FK, symbol), QT_TRANSLATE_NOOP("QObject", "Factor K")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_KF, symbol), QT_TRANSLATE_NOOP("QObject", "K-Factor")),
        });
        break;
    case 4:
        addRows({
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "U12f"), QT_TRANSLATE_NOOP("QObject", "Fundamental voltage")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "phi_12"), QT_TRANSLATE_NOOP("QObject", "12-phi")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_u2, symbol),
                       QT_TRANSLATE_NOOP("QObject", "Voltage negative sequence unbalance ratio")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_u0, symbol),
                       QT_TRANSLATE_NOOP("QObject", "Voltage zero sequence unbalance ratio")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Vf1"), QT_TRANSLATE_NOOP("QObject", "Fundamental voltage")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Af1"), QT_TRANSLATE_NOOP("QObject", "Fundamental current")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "phi_VA"),
                       QT_TRANSLATE_NOOP("QObject", "Angle of voltage referenced to current")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_a2, symbol),
                       QT_TRANSLATE_NOOP("QObject", "Current negative sequence unbalance ratio")),
            measureRow(NxDispHelpScreen::trendTitle(NxConf::GT_a0, symbol),
                       QT_TRANSLATE_NOOP("QObject", "Current zero sequence unbalance ratio")),
        });
        break;
    default:
        break;
    }
    update();
}

// Pages 0 and 1 explain keys and symbols; pages 2, 3 and 4 list the same five measures for V, A
// and U in turn, so a change to one of them usually concerns the other two.
void NxDispHelp::displayHelpHarmonic()
{
    // Span 1 swaps the last row of page 0 from the inter-harmonic toggle to the template toggle,
    // matching the soft key of the harmonic screen. Either way the page has eight rows.
    const bool msv = m_facts.msvSpan == 1;
    switch (m_facts.displayedPage) {
    case 0:
        addRows({
            iconRow(255, QT_TRANSLATE_NOOP("QObject", "Display V Harmonics")),
            iconRow(1, QT_TRANSLATE_NOOP("QObject", "Display A Harmonics")),
            iconRow(246, QT_TRANSLATE_NOOP("QObject", "Display U Harmonics")),
            iconRow(143, QT_TRANSLATE_NOOP("QObject", "Display the Main Signaly Voltage up to 3kHz")),
            iconRow(283, QT_TRANSLATE_NOOP("QObject", "Zoom out")),
            iconRow(285, QT_TRANSLATE_NOOP("QObject", "Zoom in")),
            iconRow(61, QT_TRANSLATE_NOOP("QObject", "Delete Max-Harmonic historic")),
            iconRow(216, QT_TRANSLATE_NOOP("QObject", "Template in MSV mode"), msv),
            iconRow(113, QT_TRANSLATE_NOOP("QObject", "Inter-Harmonic display"), !msv),
        });
        break;
    case 1:
        addRows({
            iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value")),
            iconRow(14, QT_TRANSLATE_NOOP("QObject", "Move harmonic cursor")),
            iconRow(148, QT_TRANSLATE_NOOP("QObject", "Channel not saturated")),
            iconRow(193, QT_TRANSLATE_NOOP("QObject", "Likely channel saturation")),
            iconRow(85, QT_TRANSLATE_NOOP("QObject", "Display flagging"), m_facts.flagging),
        });
        break;
    case 2:
        addRows({
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Vthdr"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to neutral voltage total harmonic distorsion rate (%r)")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Vthdf"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to neutral voltage total harmonic distorsion rate (%f)")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Vd"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to neutral voltage root mean square distorsion")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "V-ih"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to neutral voltage inter-harmonic root mean square")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "V-h"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to neutral voltage harmonic root mean square")),
        });
        break;
    case 3:
        addRows({
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Athdr"),
                       QT_TRANSLATE_NOOP("QObject", "Current total harmonic distorsion rate (%r)")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Athdf"),
                       QT_TRANSLATE_NOOP("QObject", "Current total harmonic distorsion rate (%f)")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Ad"), QT_TRANSLATE_NOOP("QObject", "Current root mean square distorsion")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "A-ih"),
                       QT_TRANSLATE_NOOP("QObject", "Current inter-harmonic root mean square")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "A-h"), QT_TRANSLATE_NOOP("QObject", "Current harmonic root mean square")),
        });
        break;
    case 4:
        addRows({
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Uthdr"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to phase voltage total harmonic distorsion rate (%r)")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Uthdf"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to phase voltage total harmonic distorsion rate (%f)")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Ud"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to phase voltage root mean square distorsion")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "U-ih"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to phase voltage inter-harmonic root mean square")),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "U-h"),
                       QT_TRANSLATE_NOOP("QObject", "Phase to phase voltage harmonic root mean square")),
        });
        break;
    default:
        break;
    }
    update();
}

// A channel outside the sensor list counts as having no DC sensor, so callers may ask for fixed
// channel numbers without knowing how many sensors were read.
bool NxDispHelp::hasDcSensor(int channel) const
{
    if (channel < 0 || channel >= int(m_facts.sensorTypes.size()))
        return false;
    return NxConf::DC_SENSORS.contains(NxConf::NxSensorType(m_facts.sensorTypes[size_t(channel)]));
}

// Decides whether the power and energy pages list the direct component. The calculation method can
// rule it out, then the selected filter needs a DC sensor on its own channels, and last the number
// of filters and the distribution system add their conditions. With filter L2 and a DC sensor on
// channel 0 alone the answer is no; with L1, several filters and a system other than 6 it is yes.
bool NxDispHelp::directComponentShown() const
{
    if (m_facts.dcCalcMethod == 1)
        return false;
    // Covers the first three channels only; a DC sensor on a later channel does not count.
    const bool anyChannel = hasDcSensor(0) || hasDcSensor(1) || hasDcSensor(2);
    // The filter map is keyed by the selected position. A position missing from it gives filter
    // value 0 instead of failing, so an empty map is acceptable.
    const Nx::FilterMode filter =
        m_facts.filterMap.value(static_cast<unsigned char>(m_facts.filterSelected), Nx::FilterMode(0));
    switch (filter) {
    case Nx::FILTER_3L:
        if (!anyChannel)
            return false;
        break;
    // Two phases need a sensor on either of the first two channels; one on the third does not
    // help.
    case Nx::FILTER_2L:
        if (!hasDcSensor(0) && !hasDcSensor(1))
            return false;
        break;
    case Nx::FILTER_L1:
        if (!hasDcSensor(0))
            return false;
        break;
    case Nx::FILTER_L2:
        if (!hasDcSensor(1))
            return false;
        break;
    case Nx::FILTER_L3:
        if (!hasDcSensor(2))
            return false;
        break;
    // Other filters add no sensor condition of their own, so the tests below decide for them.
    default:
        break;
    }
    const bool threeWires = m_facts.distributionSystem == 6;
    // With fewer than two filters there is no choice of phase, so channel 0 has to carry the DC
    // sensor. Distribution system 6 is left out because its own rule follows.
    if (m_facts.filterMap.size() < 2 && !threeWires && !hasDcSensor(0))
        return false;
    // System 6 accepts a sensor on any of the three channels, whatever the size of the filter map.
    // The other systems have passed their tests by now.
    return !threeWires || anyChannel;
}

// Pages 0 and 1 explain keys and symbols, page 2 the measures that the current power sub-mode
// displays.
void NxDispHelp::displayHelpPower()
{
    int subMode = subModeAs<NxCtx::NxPowerSubMode>();
    if (subMode < 0)
        subMode = 0;
    // With one filter there is nothing to step through. The sum row on page 1 also appears for
    // distribution system 6, even when the map has a single entry.
    const bool several = m_facts.filterMap.size() >= 2;
    switch (m_facts.displayedPage) {
    case 0:
        addRows({
            iconRow(171, QT_TRANSLATE_NOOP("QObject", "Display powers")),
            iconRow(164, QT_TRANSLATE_NOOP("QObject", "Display power-derived values")),
            iconRow(199, QT_TRANSLATE_NOOP("QObject", "Parameters read on the motor nameplate"), subMode == 3),
            iconRow(142, QT_TRANSLATE_NOOP("QObject", "Display motor measurements")),
        });
        break;
    case 1:
        addRows({
            iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value"), several),
            iconRow(210, QT_TRANSLATE_NOOP("QObject", "Sum of the values measured on each phase "),
                    several || m_facts.distributionSystem == 6),
            iconRow(148, QT_TRANSLATE_NOOP("QObject", "Channel not saturated")),
            iconRow(193, QT_TRANSLATE_NOOP("QObject", "Likely channel saturation")),
            iconRow(85, QT_TRANSLATE_NOOP("QObject", "Display flagging"), m_facts.flagging),
        });
        break;
    case 2: {
        // Sub-mode 1 lists only powers, sub-mode 2 only factors, and any other value both. The
        // full list is ten rows: six powers, including the direct one, and four factors.
        const bool powers = subMode != 2;
        const bool factors = subMode != 1;
        const int symbol = m_facts.powerFactorSymbol;
        // The fundamental power factor goes by a different name for each symbol. An unknown symbol
        // leaves the pointer null, which hides the row below; the empty string there only avoids
        // passing null, which addRows would take for an icon row.
        const char* fundamental = symbol == 1 ? QT_TRANSLATE_NOOP("NxMeasurement", "cos phi")
                                  : symbol == 2 ? QT_TRANSLATE_NOOP("NxMeasurement", "DPF")
                                  : symbol == 3 ? QT_TRANSLATE_NOOP("NxMeasurement", "PF1")
                                                : nullptr;
        addRows({
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "P"), QT_TRANSLATE_NOOP("QObject", "Active power"), powers),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Pdc"), QT_TRANSLATE_NOOP("QObject", "Direct power"),
                       powers && directComponentShown()),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Q1"), QT_TRANSLATE_NOOP("QObject", "Reactive power"), powers),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "D"), QT_TRANSLATE_NOOP("QObject", "Distortion power"), powers),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "N"), QT_TRANSLATE_NOOP("QObject", "Non-active power"), powers),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "S"), QT_TRANSLATE_NOOP("QObject", "Apparent power"), powers),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "PF"), QT_TRANSLATE_NOOP("QObject", "Power factor"), factors),
            measureRow(fundamental != nullptr ? fundamental : "", QT_TRANSLATE_NOOP("QObject", "Fundamental power factor"),
                       factors && fundamental != nullptr),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "tan phi"), QT_TRANSLATE_NOOP("QObject", "Tangent"), factors),
            measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "VA-phi"),
                       QT_TRANSLATE_NOOP("QObject", "Angle of voltage referenced to current"), factors),
        });
        break;
    }
    default:
        break;
    }
    update();
}

// Adds the line explaining the unit of the energy page. It calls addLine directly because the
// currency is text known only at run time, while rows for addRows carry literals marked for
// translation.
void NxDispHelp::energyUnitRow()
{
    // The unit setting matters only while meters are displayed; every other method shows the
    // currency.
    if (m_facts.displayMethod != NxCtx::ENERGY_METHOD_METERS) {
        addLine(m_facts.currency, QObject::tr("Currency"));
        return;
    }
    switch (m_facts.energyUnit) {
    case 2:
        addLine(QStringLiteral("Joule"), QStringLiteral("Joule"));
        break;
    // Two settings share this explanation, and values not listed here are explained as watt-hours.
    case 3:
    case 4:
        addLine(QStringLiteral("toe"), QObject::tr("Ton of oil equivalent"));
        break;
    case 5:
        addLine(QStringLiteral("BTU"), QObject::tr("British thermal unit"));
        break;
    default:
        addLine(QStringLiteral("Wh"), QObject::tr("Watt per hour"));
        break;
    }
}

// Page 0 follows the state of the meters, page 1 the filter and symbols, and page 2 the sub-mode
// and unit.
void NxDispHelp::displayHelpEnergy()
{
    int subMode = subModeAs<NxCtx::NxEnergySubMode>();
    if (subMode < 0)
        subMode = 0;
    // At most one start, suspend, restart or validate row appears: 1 offers start, 2 suspend, and
    // 3 either validate or restart depending on whether a reset is selected. Any other status
    // shows none of them.
    const int counting = m_facts.countingStatus;
    const bool several = m_facts.filterMap.size() >= 2;
    switch (m_facts.displayedPage) {
    case 0:
        addRows({
            iconRow(199, QT_TRANSLATE_NOOP("QObject", "Enter the Setup menu")),
            iconRow(71, QT_TRANSLATE_NOOP("QObject", "Load side")),
            iconRow(73, QT_TRANSLATE_NOOP("QObject", "Supply side")),
            iconRow(70, QT_TRANSLATE_NOOP("QObject", "Display energy meters")),
            iconRow(141, QT_TRANSLATE_NOOP("QObject", "Display money meters")),
            iconRow(61, QT_TRANSLATE_NOOP("QObject", "Resetting the meters")),
            iconRow(207, QT_TRANSLATE_NOOP("QObject", "Start energy and money meters"), counting == 1),
            iconRow(162, QT_TRANSLATE_NOOP("QObject", "Suspend energy and money meters"), counting == 2),
            iconRow(63, QT_TRANSLATE_NOOP("QObject", "Validate meters reset"), counting == 3 && m_facts.resetSelected),
            iconRow(207, QT_TRANSLATE_NOOP("QObject", "Restart energy and money meters"),
                    counting == 3 && !m_facts.resetSelected),
        });
        break;
    case 1:
        addRows({
            iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value"), several),
            iconRow(210, QT_TRANSLATE_NOOP("QObject", "Sum of the values measured on each phase "),
                    several || m_facts.distributionSystem == 6),
            iconRow(148, QT_TRANSLATE_NOOP("QObject", "Channel not saturated")),
            iconRow(193, QT_TRANSLATE_NOOP("QObject", "Likely channel saturation")),
            iconRow(85, QT_TRANSLATE_NOOP("QObject", "Display flagging"), m_facts.flagging),
        });
        break;
    case 2:
        // The channel view explains both directions at once, so the load and supply icons get rows
        // of their own. The other sub-modes show one direction and name it in each explanation
        // instead.
        if (subMode == NxCtx::ENERGY_SUBMODE_CHANNEL) {
            addRows({
                iconRow(71, QT_TRANSLATE_NOOP("QObject", "Load side")),
                iconRow(73, QT_TRANSLATE_NOOP("QObject", "Supply side")),
                iconRow(196, QT_TRANSLATE_NOOP("QObject", "Inductive effect")),
                iconRow(45, QT_TRANSLATE_NOOP("QObject", "Capacitive effect")),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Ph"), QT_TRANSLATE_NOOP("QObject", "Active energies")),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Pdc"), QT_TRANSLATE_NOOP("QObject", "Direct energies"),
                           directComponentShown()),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Q1h"), QT_TRANSLATE_NOOP("QObject", "Reactive energies")),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Dh"), QT_TRANSLATE_NOOP("QObject", "Distortion energies")),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Nh"), QT_TRANSLATE_NOOP("QObject", "Non-active energies")),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Sh"), QT_TRANSLATE_NOOP("QObject", "Apparent energies")),
            });
        } else {
            addRows({
                iconRow(196, QT_TRANSLATE_NOOP("QObject", "Inductive effect")),
                iconRow(45, QT_TRANSLATE_NOOP("QObject", "Capacitive effect")),
            });
            // Only the consumed sub-mode is labelled as load; the remaining ones are labelled as
            // supply. The text is translated here, before it is joined to the explanations.
            const QString side = QStringLiteral(" (%1)").arg(subMode == NxCtx::ENERGY_SUBMODE_CONSUMED
                                                                 ? QObject::tr("Load side")
                                                                 : QObject::tr("Supply side"));
            // The side has to be appended after translation, because the joined text would not be
            // found by the translator. These rows therefore bypass addRows, and the loop repeats
            // its two duties: leaving out hidden rows and translating the key in the measure
            // context.
            const Row sideRows[] = {
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Ph"), QT_TRANSLATE_NOOP("QObject", "Active energy")),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Pdc"), QT_TRANSLATE_NOOP("QObject", "Direct energy"),
                           directComponentShown()),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Q1h"), QT_TRANSLATE_NOOP("QObject", "Reactive energy")),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Dh"), QT_TRANSLATE_NOOP("QObject", "Distortion energy")),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Nh"), QT_TRANSLATE_NOOP("QObject", "Non-active energy")),
                measureRow(QT_TRANSLATE_NOOP("NxMeasurement", "Sh"), QT_TRANSLATE_NOOP("QObject", "Apparent energy")),
            };
            for (Row const& row : sideRows)
                if (row.shown)
                    addLine(QCoreApplication::translate("NxMeasurement", row.key), QObject::tr(row.text) + side);
        }
        // Comes after both branches, so the unit closes the page in every sub-mode. With the
        // direct component shown, the channel view then fills eleven lines and the others nine.
        energyUnitRow();
        break;
    default:
        break;
    }
    update();
}

// Depends on nothing but the page number: list paging first, then selecting, opening and leaving.
void NxDispHelp::displayHelpPhoto()
{
    switch (m_facts.displayedPage) {
    case 0:
        addRows({
            iconRow(160, QT_TRANSLATE_NOOP("QObject", "Previous page of list")),
            iconRow(158, QT_TRANSLATE_NOOP("QObject", "Next page of list")),
        });
        break;
    case 1:
        addRows({
            iconRow(17, QT_TRANSLATE_NOOP("QObject", "Select photo")),
            iconRow(75, QT_TRANSLATE_NOOP("QObject", "Display selected photo")),
            iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu")),
        });
        break;
    default:
        break;
    }
    update();
}

void NxDispHelp::displayHelpMonitoringOutcome()
{
    // The outcome menu has more keys than fit at once. Shift 0 explains the first four, shift 4
    // the next four, and any other value the last three, so this page has at most seven rows.
    // Harmonics occurs in two of these groups.
    const int shift = m_facts.menuShift;
    switch (m_facts.displayedPage) {
    case 0:
        addRows({
            iconRow(80, QT_TRANSLATE_NOOP("QObject", "Display monitoring analysis")),
            iconRow(160, QT_TRANSLATE_NOOP("QObject", "Previous page of list")),
            iconRow(158, QT_TRANSLATE_NOOP("QObject", "Next page of list")),
            // The soft keys the outcome menu shows at its current shift.
            iconRow(65, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: Voltage dips"), shift == 0),
            iconRow(117, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: Voltage interruptions"), shift == 0),
            iconRow(212, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: Voltage swell"), shift == 0),
            iconRow(192, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: Rapid Voltage Change"), shift == 0),
            iconRow(20, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: Unbalance"), shift == 4),
            iconRow(98, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: Harmonics"), shift == 4),
            iconRow(34, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: Flicker"), shift == 4),
            iconRow(260, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: VRMS"), shift == 4),
            iconRow(87, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: Frequency"), shift != 0 && shift != 4),
            iconRow(11, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: ARMS"), shift != 0 && shift != 4),
            iconRow(98, QT_TRANSLATE_NOOP("QObject", "Monitoring analysis: Harmonics"), shift != 0 && shift != 4),
        });
        break;
    case 1:
        addRows({
            iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next line")),
            iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu")),
        });
        break;
    default:
        break;
    }
    update();
}

// ---- Recording screens ----

void NxDispHelp::displayListHelp(int count, uint16_t pageCount, bool deleteSelected, bool deleteDisabled, uint8_t kind,
                                 uint16_t variant)
{
    // Kind 0 words the texts for records and any other kind for captures; it also picks the set of
    // navigation rows on page 1. Variant 2 adds the filter key, and on page 1 any variant but 0
    // adds the back key for kinds 0 and 1.
    const bool records = kind == 0;
    switch (m_facts.displayedPage) {
    case 0:
        // The deletion rows follow three states. Disabled shows icon 62 alone, a deletion in
        // progress shows confirm and cancel, and otherwise one row offers to begin, provided the
        // list has entries. An empty list that is not disabled therefore shows no deletion row at
        // all.
        addRows({
            iconRow(160, QT_TRANSLATE_NOOP("QObject", "Previous page of list"), pageCount != 0),
            iconRow(158, QT_TRANSLATE_NOOP("QObject", "Next page of list"), pageCount != 0),
            iconRow(86, QT_TRANSLATE_NOOP("QObject", "Detection list")),
            iconRow(135, QT_TRANSLATE_NOOP("QObject", "Recording schedule")),
            iconRow(62, QT_TRANSLATE_NOOP("QObject", "Delete record disabled"), deleteDisabled && records),
            iconRow(62, QT_TRANSLATE_NOOP("QObject", "Delete capture disabled"), deleteDisabled && !records),
            iconRow(63, QT_TRANSLATE_NOOP("QObject", "Delete record"), !deleteDisabled && deleteSelected && records),
            iconRow(63, QT_TRANSLATE_NOOP("QObject", "Delete capture"), !deleteDisabled && deleteSelected && !records),
            iconRow(61, QT_TRANSLATE_NOOP("QObject", "Disable deletion"), !deleteDisabled && deleteSelected),
            iconRow(61, QT_TRANSLATE_NOOP("QObject", "Deletion"), !deleteDisabled && !deleteSelected && count > 0),
            iconRow(83, QT_TRANSLATE_NOOP("QObject", "Filter"), variant == 2),
        });
        break;
    case 1:
        if (kind == 0) {
            // Variant 2 switches the up and down keys between filter values and captures,
            // depending on whether the filter is active. Exactly one of the three movement rows is
            // shown in any case.
            const bool filters = variant == 2;
            addRows({
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next record"), !filters),
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value"),
                        filters && m_facts.filterActivated),
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next capture"),
                        filters && !m_facts.filterActivated),
                iconRow(75, QT_TRANSLATE_NOOP("QObject", "Delete record"), deleteSelected),
                iconRow(75, QT_TRANSLATE_NOOP("QObject", "Display selected record"), !deleteSelected),
                iconRow(18, QT_TRANSLATE_NOOP("QObject", "Disable deletion"), variant != 0 && deleteSelected),
                iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu"), variant != 0 && !deleteSelected),
            });
        } else if (kind == 1) {
            // Captures have no movement row, and while a deletion is in progress the enter and
            // back keys change their meaning to confirm and cancel.
            addRows({
                iconRow(75, QT_TRANSLATE_NOOP("QObject", "Delete capture"), deleteSelected),
                iconRow(75, QT_TRANSLATE_NOOP("QObject", "Display selected capture"), !deleteSelected),
                iconRow(18, QT_TRANSLATE_NOOP("QObject", "Disable deletion"), variant != 0 && deleteSelected),
                iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu"), variant != 0 && !deleteSelected),
            });
        } else if (kind == 2) {
            // Data views only step through filters and go back, so deletion and variant play no
            // part here.
            addRows({
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value")),
                iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu")),
            });
        }
        break;
    default:
        break;
    }
}

// Shared by the inrush, transient and trend screens, which differ only in the first text. The
// caller must pass a literal marked for translation in the QObject context, since addRows looks it
// up there.
void NxDispHelp::scheduleHelp(const char* setupText)
{
    // Relies on the order of the recording states: everything below standby counts as stopped,
    // standby and everything above it as running. Each start row is thus paired with its disabled
    // or suspend counterpart and exactly one of the two appears.
    const bool stopped = m_facts.recordingStatus < NxCtx::RECORDING_STANDBY;
    switch (m_facts.displayedPage) {
    case 0:
        addRows({
            iconRow(199, setupText),
            iconRow(179, QT_TRANSLATE_NOOP("QObject", "Quick start detection"), stopped),
            iconRow(180, QT_TRANSLATE_NOOP("QObject", "Quick start disabled"), !stopped),
            iconRow(86, QT_TRANSLATE_NOOP("QObject", "Detection list")),
            iconRow(135, QT_TRANSLATE_NOOP("QObject", "Recording schedule")),
            iconRow(207, QT_TRANSLATE_NOOP("QObject", "Start detection"), stopped),
            iconRow(162, QT_TRANSLATE_NOOP("QObject", "Suspend detection"), !stopped),
        });
        break;
    case 1:
        addRows({
            iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next line")),
            iconRow(14, QT_TRANSLATE_NOOP("QObject", "Modify value")),
            iconRow(75, QT_TRANSLATE_NOOP("QObject", "Select value to modify")),
        });
        break;
    default:
        break;
    }
}

namespace NxDispHelpScreen {

// Deletion is disabled by a selected campaign that cannot be deleted; without a selected
// campaign it counts as possible.
bool campaignLocked(NxHelpFacts const& facts)
{
    // For a selected campaign only state 0 leaves deletion possible.
    return facts.campaignSelected && facts.campaignState != 0;
}

} // namespace NxDispHelpScreen

// Each sub-mode has its own pair of pages. An unreadable sub-mode gives -1, matches no case and
// leaves the page without help rows.
void NxDispHelp::displayHelpAlarm()
{
    using NxDispHelpScreen::campaignLocked;
    const NxHelpFacts& f = m_facts;
    switch (subModeAs<NxCtx::NxAlarmSubMode>()) {
    case NxCtx::ALARM_SUBMODE_RECORD_LIST:
        // An empty list counts as locked here, so the disabled-deletion row is shown even when
        // there is nothing to delete. The trend list follows the same rule.
        displayListHelp(f.recordCount, f.listPages, f.deleteSelected, f.recordCount == 0 || campaignLocked(f), 0, 0);
        break;
    case NxCtx::ALARM_SUBMODE_RECORD_DATA:
        // The record data view has no deletion. With a count of 0 and both deletion flags false,
        // the shared list help leaves those rows out.
        displayListHelp(0, f.listPages, false, false, 2, 0);
        break;
    case NxCtx::ALARM_SUBMODE_SCHEDULE: {
        // Detection needs at least one enabled alarm as well as a stopped recording, so the shared
        // schedule help does not fit.
        const bool enabled = f.enabledAlarms > 0;
        const bool stopped = f.recordingStatus < NxCtx::RECORDING_STANDBY;
        // Nine rows are listed but five appear in every combination. With no alarm enabled and
        // recording stopped these are the crossed setup, quick start disabled, the two lists and
        // start disabled; once recording runs, suspend takes the place of start.
        if (f.displayedPage == 0)
            addRows({
                iconRow(199, QT_TRANSLATE_NOOP("QObject", "Display alarm setup"), enabled),
                iconRow(202, QT_TRANSLATE_NOOP("QObject", "Display alarm setup ( No alarm selected )"), !enabled),
                iconRow(179, QT_TRANSLATE_NOOP("QObject", "Quick start detection"), enabled && stopped),
                iconRow(180, QT_TRANSLATE_NOOP("QObject", "Quick start disabled"), !(enabled && stopped)),
                iconRow(86, QT_TRANSLATE_NOOP("QObject", "Detection list")),
                iconRow(135, QT_TRANSLATE_NOOP("QObject", "Recording schedule")),
                iconRow(162, QT_TRANSLATE_NOOP("QObject", "Suspend detection"), !stopped),
                iconRow(207, QT_TRANSLATE_NOOP("QObject", "Start detection"), stopped && enabled),
                iconRow(209, QT_TRANSLATE_NOOP("QObject", "Start disabled"), stopped && !enabled),
            });
        else if (f.displayedPage == 1)
            addRows({
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next line")),
                iconRow(75, QT_TRANSLATE_NOOP("QObject", "Select value to modify")),
            });
        break;
    }
    default:
        break;
    }
    update();
}

// Inrush sub-modes are a scoped enum, while the lookup returns an int so that it can signal
// failure; that is why the case labels are cast.
void NxDispHelp::displayHelpInrush()
{
    using NxCtx::NxInrushSubMode;
    using NxDispHelpScreen::campaignLocked;
    const NxHelpFacts& f = m_facts;
    const int page = f.displayedPage;
    switch (subModeAs<NxInrushSubMode>()) {
    case int(NxInrushSubMode::Schedule):
        scheduleHelp(QT_TRANSLATE_NOOP("QObject", "Display inrush setup"));
        break;
    case int(NxInrushSubMode::RecordList):
        // An empty list is not treated as locked, unlike in the alarm help, so it shows neither
        // the disabled row nor an offer to delete.
        displayListHelp(f.recordCount, f.listPages, f.deleteSelected,
                        f.recordCount != 0 && f.campaignSelected && campaignLocked(f), 0, 0);
        break;
    case int(NxInrushSubMode::CaptureList):
        // A page count of 0 leaves out the paging rows, kind 1 selects the capture wording, and
        // variant 1 brings in the back key.
        displayListHelp(f.captureCount, 0, f.deleteSelected, campaignLocked(f), 1, 1);
        break;
    case int(NxInrushSubMode::CaptureData):
        if (page == 0)
            addRows({
                iconRow(190, QT_TRANSLATE_NOOP("QObject", "Display RMS curves")),
                iconRow(269, QT_TRANSLATE_NOOP("QObject", "Display WAVE curves")),
            });
        else if (page == 1)
            addRows({iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu"))});
        break;
    case int(NxInrushSubMode::Curves): {
        // The frequency curve has a single minimum and maximum, while the other filters show
        // voltage and current with a pair each. Page 0 therefore has six rows for frequency and
        // eight otherwise. A selected position missing from the map is looked up as filter 0.
        const bool frequency = f.filterMap.value(static_cast<unsigned char>(f.filterSelected), Nx::FilterMode(0)) ==
                               Nx::FILTER_HZ;
        if (page == 0)
            addRows({
                iconRow(132, QT_TRANSLATE_NOOP("QObject", "Move the cursor to minimum value"), frequency),
                iconRow(128, QT_TRANSLATE_NOOP("QObject", "Move the cursor to maximum value"), frequency),
                iconRow(258, QT_TRANSLATE_NOOP("QObject", "Move the cursor to the minimum voltage value"), !frequency),
                iconRow(256, QT_TRANSLATE_NOOP("QObject", "Move the cursor to the maximum voltage value"), !frequency),
                iconRow(8, QT_TRANSLATE_NOOP("QObject", "Move the cursor to the minimum current value"), !frequency),
                iconRow(6, QT_TRANSLATE_NOOP("QObject", "Move the cursor to the maximum current value"), !frequency),
                iconRow(190, QT_TRANSLATE_NOOP("QObject", "Display RMS curves")),
                iconRow(269, QT_TRANSLATE_NOOP("QObject", "Display WAVE curves")),
                iconRow(283, QT_TRANSLATE_NOOP("QObject", "Zoom out")),
                iconRow(285, QT_TRANSLATE_NOOP("QObject", "Zoom in")),
            });
        else if (page == 1)
            addRows({
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value")),
                iconRow(14, QT_TRANSLATE_NOOP("QObject", "Move time cursor")),
                iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu")),
            });
        break;
    }
    default:
        break;
    }
    update();
}

// Record and capture lists use the shared list help; the two curve views differ in their cursor
// keys and in the tube view, so each lists its own rows.
void NxDispHelp::displayHelpTransient()
{
    using NxDispHelpScreen::campaignLocked;
    const NxHelpFacts& f = m_facts;
    const int page = f.displayedPage;
    switch (subModeAs<NxCtx::NxTransientSubMode>()) {
    case NxCtx::TRANSIENT_RECORD_LIST:
        displayListHelp(f.recordCount, f.listPages, f.deleteSelected, f.recordCount != 0 && campaignLocked(f), 0, 0);
        break;
    case NxCtx::TRANSIENT_RECORD_DATA:
        // This list can be filtered, which variant 2 expresses: it adds the filter key on page 0
        // and makes the movement text on page 1 depend on whether the filter is active.
        displayListHelp(f.recordCount, f.listPages, f.deleteSelected, campaignLocked(f), 0, 2);
        break;
    case NxCtx::TRANSIENT_RECORD_CURVE:
        // The three tube rows exclude each other, so the page has seven lines: unavailable for the
        // channel, or else disable or enable according to the present choice.
        if (page == 0)
            addRows({
                fixedRow("> t=-T <", QT_TRANSLATE_NOOP("QObject", "Move the cursor to one period before trigger")),
                fixedRow("> t=0 <", QT_TRANSLATE_NOOP("QObject", "Move the cursor to trigger")),
                iconRow(160, QT_TRANSLATE_NOOP("QObject", "Previous capture of list")),
                iconRow(158, QT_TRANSLATE_NOOP("QObject", "Next capture of list")),
                iconRow(245, QT_TRANSLATE_NOOP("QObject", "Unavailable tube view with selected channel"),
                        !f.tubeAvailable),
                iconRow(244, QT_TRANSLATE_NOOP("QObject", "Disable tube view"), f.tubeAvailable && f.tubeSelected),
                iconRow(244, QT_TRANSLATE_NOOP("QObject", "Enable tube view"), f.tubeAvailable && !f.tubeSelected),
                iconRow(283, QT_TRANSLATE_NOOP("QObject", "Zoom out")),
                iconRow(285, QT_TRANSLATE_NOOP("QObject", "Zoom in")),
            });
        else if (page == 1)
            addRows({
                iconRow(14, QT_TRANSLATE_NOOP("QObject", "Move time cursor")),
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value"), f.filterMap.size() > 1),
                iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu")),
            });
        break;
    case NxCtx::TRANSIENT_RECORD_CURVE_SURGE:
        // The surge view jumps to the maximum where the ordinary curve jumps to one period before
        // the trigger, and it has no tube view.
        if (page == 0)
            addRows({
                iconRow(128, QT_TRANSLATE_NOOP("QObject", "Move the cursor to maximum value")),
                fixedRow("> t=0 <", QT_TRANSLATE_NOOP("QObject", "Move the cursor to trigger")),
                iconRow(160, QT_TRANSLATE_NOOP("QObject", "Previous capture of list")),
                iconRow(158, QT_TRANSLATE_NOOP("QObject", "Next capture of list")),
                iconRow(283, QT_TRANSLATE_NOOP("QObject", "Zoom out")),
                iconRow(285, QT_TRANSLATE_NOOP("QObject", "Zoom in")),
            });
        else if (page == 1)
            addRows({
                iconRow(14, QT_TRANSLATE_NOOP("QObject", "Move time cursor")),
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value")),
                iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu")),
            });
        break;
    case NxCtx::TRANSIENT_SCHEDULE:
        scheduleHelp(QT_TRANSLATE_NOOP("QObject", "Display transient setup"));
        break;
    default:
        break;
    }
    update();
}

// Also serves trends opened from a monitoring campaign, since both caller types lead here.
void NxDispHelp::displayHelpTrend()
{
    using NxCtx::NxTrendSubMode;
    using NxDispHelpScreen::campaignLocked;
    const NxHelpFacts& f = m_facts;
    const int page = f.displayedPage;
    switch (subModeAs<NxTrendSubMode>()) {
    case int(NxTrendSubMode::RecordList):
        // As for alarms, an empty list is shown with deletion disabled.
        displayListHelp(f.recordCount, f.listPages, f.deleteSelected, f.recordCount == 0 || campaignLocked(f), 0, 0);
        break;
    case int(NxTrendSubMode::RecordData):
        // Paging is explained only when the record's measures span several pages; with a single
        // one, help page 0 has no rows besides possible warnings.
        if (page == 0)
            addRows({
                iconRow(160, QT_TRANSLATE_NOOP("QObject", "Previous page of list"), f.recordDataPages > 1),
                iconRow(158, QT_TRANSLATE_NOOP("QObject", "Next page of list"), f.recordDataPages > 1),
            });
        else if (page == 1)
            addRows({iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu"))});
        break;
    case int(NxTrendSubMode::RecordCurve):
        // The energy row leads the page only when the record allows that calculation; the four
        // rows after it do not depend on the record.
        if (page == 0)
            addRows({
                iconRow(210, QT_TRANSLATE_NOOP("QObject", "Enable/Disable energy calculation"), f.energyAvailable),
                iconRow(132, QT_TRANSLATE_NOOP("QObject", "Move the cursor to minimum value")),
                iconRow(128, QT_TRANSLATE_NOOP("QObject", "Move the cursor to maximum value")),
                iconRow(283, QT_TRANSLATE_NOOP("QObject", "Zoom out")),
                iconRow(285, QT_TRANSLATE_NOOP("QObject", "Zoom in")),
            });
        else if (page == 1)
            addRows({
                iconRow(14, QT_TRANSLATE_NOOP("QObject", "Move time cursor")),
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next filter value"), f.filterMap.size() > 1),
                iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu")),
            });
        break;
    case int(NxTrendSubMode::Schedule):
        scheduleHelp(QT_TRANSLATE_NOOP("QObject", "Display trend setup"));
        break;
    default:
        // The second record list has no help rows.
        break;
    }
    update();
}

// Covers the campaign's schedule, list and contents; the analysis reached from the contents has
// its own builder, chosen by a different caller type.
void NxDispHelp::displayHelpMonitoring()
{
    using NxDispHelpScreen::campaignLocked;
    const NxHelpFacts& f = m_facts;
    const int page = f.displayedPage;
    const bool stopped = f.recordingStatus < NxCtx::RECORDING_STANDBY;
    switch (subModeAs<NxCtx::NxMonitorSubMode>()) {
    case NxCtx::MONITOR_SUBMODE_SCHEDULE:
        // Kept apart from the shared schedule help because the wording is about recording instead
        // of detection and page 1 has no row for modifying a value. The pairing of start and stop
        // rows is the same.
        if (page == 0)
            addRows({
                iconRow(199, QT_TRANSLATE_NOOP("QObject", "Display monitoring setup")),
                iconRow(179, QT_TRANSLATE_NOOP("QObject", "Quick start recording"), stopped),
                iconRow(180, QT_TRANSLATE_NOOP("QObject", "Quick start disabled"), !stopped),
                iconRow(86, QT_TRANSLATE_NOOP("QObject", "Recording list")),
                iconRow(135, QT_TRANSLATE_NOOP("QObject", "Recording schedule")),
                iconRow(207, QT_TRANSLATE_NOOP("QObject", "Start recording"), stopped),
                iconRow(162, QT_TRANSLATE_NOOP("QObject", "Suspend recording"), !stopped),
            });
        else if (page == 1)
            addRows({
                iconRow(17, QT_TRANSLATE_NOOP("QObject", "Move to previous/next line")),
                iconRow(75, QT_TRANSLATE_NOOP("QObject", "Select value to modify")),
            });
        break;
    case NxCtx::MONITOR_SUBMODE_RECORD_LIST:
        // A locked campaign disables deletion only if the list has entries, as for inrush and
        // transient records.
        displayListHelp(f.recordCount, f.listPages, f.deleteSelected, f.recordCount != 0 && campaignLocked(f), 0, 0);
        break;
    case NxCtx::MONITOR_SUBMODE_RECORD_DATA:
        // A campaign's contents are fixed entries for alarms, transients, trends and the analysis,
        // so these rows have no conditions.
        if (page == 0)
            addRows({
                iconRow(4, QT_TRANSLATE_NOOP("QObject", "Select alarm recording")),
                iconRow(227, QT_TRANSLATE_NOOP("QObject", "Select transient recording")),
                iconRow(231, QT_TRANSLATE_NOOP("QObject", "Select trend recording")),
                iconRow(80, QT_TRANSLATE_NOOP("QObject", "Display monitoring analysis")),
            });
        else if (page == 1)
            addRows({iconRow(18, QT_TRANSLATE_NOOP("QObject", "Back to the previous menu"))});
        break;
    default:
        break;
    }
    update();
}

} // namespace NxDisp
} // namespace NxView
