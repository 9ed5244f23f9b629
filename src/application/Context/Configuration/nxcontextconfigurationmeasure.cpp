// The hook-up and calculation pages of the configuration context: the distribution system and
// missing channel, the nominal values, real-time display options, calculation methods, mains
// signalling and its template curve. Both are locked while energy counting, a recording or a
// profile operation runs; the calculation page only partly.

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <cmath>

namespace NxCtx {

namespace {

using NxKeyboard::NxKey;

// These numbers are compared with currentSubMenu(), index tc_c_rowCount and serve as offsets from
// KEY_MENU_1, so renumbering a tab also moves the menu key that opens it.
constexpr uint8_t TAB_NOMINAL = 0;
constexpr uint8_t TAB_REAL_TIME = 1;
constexpr uint8_t TAB_METHODS = 2;
constexpr uint8_t TAB_SIGNALLING = 3;
constexpr uint8_t TAB_TEMPLATE = 4;
constexpr uint8_t TAB_COUNT = 5;
// Rows count from 1, so the real-time tab runs from row 1 to row 6; row 0 stands for no selection.
// The row tests in reachableWhileLocked() and calculEnter() have to change together with these
// counts.
constexpr uint8_t tc_c_rowCount[TAB_COUNT] = {3, 6, 5, 5, 5};
constexpr uint8_t BUTTON_DEFAULT_CURVE = 6;
// A code placed in the warnings list, not a voltage. The limit on the next line has the same
// number but is compared with the typed value, so the two are independent.
constexpr short WARNING_HIGH_VOLTAGE = 400;
constexpr unsigned HIGH_PHASE_TO_NEUTRAL = 400;
constexpr unsigned HIGH_PHASE_TO_PHASE = 1000;
constexpr unsigned NOMINAL_MINIMUM = 50;
constexpr unsigned NOMINAL_MAXIMUM = 650000;
constexpr uint8_t DISTRIBUTION_FIRST = 1;
constexpr uint8_t DISTRIBUTION_LAST = 8;
constexpr uint8_t MISSING_FIRST = 1;
constexpr uint8_t MISSING_LAST = 4;
// Upper frequency bound of the template curve's points; calculEnter() also uses it as the lower
// bound of the last point, which pins that point there.
constexpr unsigned short CURVE_LAST_FREQUENCY = 5000;
constexpr unsigned short CURVE_MAX_LEVEL = 400;

// The flicker coefficients offered, in order; the setting is a float, so it is placed by its
// nearest choice rather than compared.
constexpr float tc_c_fkQ[] = {1.5f, 1.6f, 1.7f};
constexpr float tc_c_fkE[] = {0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.1f};

// Returns the index of the nearest choice. For 1.64 in the Q list the distances are 0.14, 0.04 and
// 0.06, so the result is 1. The strict comparison keeps the earlier choice on a tie.
template <size_t N> int choiceIndex(float const (&choices)[N], float value)
{
    int best = 0;
    for (int i = 1; i < int(N); ++i)
        if (std::fabs(choices[i] - value) < std::fabs(choices[best] - value))
            best = i;
    return best;
}

template <size_t N> float stepChoice(float const (&choices)[N], float value, bool next)
{
    const int index = choiceIndex(choices, value);
    const int count = int(N);
    return choices[next ? (index + 1) % count : (index + count - 1) % count];
}

// Two-choice and three-choice settings numbered from 1.
int cycle(int value, int count, bool next)
{
    // An out-of-range setting restarts at 1 in both directions instead of being stepped.
    if (value < 1 || value > count)
        return 1;
    // With three choices, next from 3 gives 3 % 3 + 1 = 1, and previous from 1 gives (1 + 3 - 2) %
    // 3 + 1 = 3. Adding count before subtracting keeps the remainder from going negative.
    return next ? value % count + 1 : (value + count - 2) % count + 1;
}

// A range test, so it depends on the three-phase values being consecutive. The missing channel can
// be changed by the arrows only when this holds.
bool isThreePhase(NxConf::NxDistributionSystem system)
{
    return system.value() >= NxConf::DISTRIBUTION_3P_3W && system.value() <= NxConf::DISTRIBUTION_3P_5W;
}

} // namespace

// ---- hook-up ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdHookup()
{
    return NxView::NxDisp::DISPLAY_CONF_HOOKUP;
}

// The hook-up page raises no warnings, but m_warnings is shared with the calculation page, so it
// is emptied here to keep that page's entries from showing.
QVector<short> NxContextConfiguration::checkWarningsHookup()
{
    m_warnings.clear();
    return m_warnings;
}

bool NxContextConfiguration::isEditableHookup()
{
    return !Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
}

// Same condition as isEditableHookup(), but used differently: the calculation page combines it
// with reachableWhileLocked() to decide row by row instead of refusing every key.
bool NxContextConfiguration::isAcqParameterWritable()
{
    return !Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
}

// A press only reports the key with true as first argument; the setting changes on the release,
// which reports the same key with false.
void NxContextConfiguration::manageKeyPressedHookup(NxKey key)
{
    if (!isEditableHookup())
        return;
    switch (key) {
    case NxKeyboard::KEY_UP:
        emit upKeySelected(true, false);
        break;
    case NxKeyboard::KEY_DOWN:
        emit downKeySelected(true, false);
        break;
    case NxKeyboard::KEY_LEFT:
        emit leftKeySelected(true, false);
        break;
    case NxKeyboard::KEY_RIGHT:
        emit rightKeySelected(true, false);
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageKeyReleasedHookup(NxKey key)
{
    // Handled before the lock test, so the page can still be left while its settings are locked.
    if (key == NxKeyboard::KEY_BACK) {
        leavePageOnBack(key);
        return;
    }
    // Only the four arrows get past this test, which is why the default branches of both switches
    // below can stand for KEY_DOWN.
    if (key != NxKeyboard::KEY_UP && key != NxKeyboard::KEY_DOWN && key != NxKeyboard::KEY_LEFT &&
        key != NxKeyboard::KEY_RIGHT)
        return;
    if (!isEditableHookup())
        return;
    {
        // The screens read the settings from their slots: signal once the lock is released.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Throughout this page code true is passed to a section getter when a setter is called on
        // the result, and false when it is only read.
        NxConf::NxConfHookUp* hookUp = conf->hookUp(true);
        const int system = hookUp->distributionSystem().value();
        const int missing = hookUp->missingChannel().value();
        switch (key) {
        case NxKeyboard::KEY_LEFT:
            // Wraps from 1 to 8. Unlike cycle(), an out-of-range value goes to the end the key is
            // heading for: a stored 0 becomes 8 with the left key and 1 with the right key.
            hookUp->setDistributionSystem(NxConf::DistributionSystem(
                system <= DISTRIBUTION_FIRST || system > DISTRIBUTION_LAST ? DISTRIBUTION_LAST : system - 1));
            break;
        case NxKeyboard::KEY_RIGHT:
            hookUp->setDistributionSystem(NxConf::DistributionSystem(
                system >= DISTRIBUTION_LAST || system < DISTRIBUTION_FIRST ? DISTRIBUTION_FIRST : system + 1));
            break;
        case NxKeyboard::KEY_UP:
            // For systems that are not three-phase the missing channel is left as it is, though
            // the key's release is still signalled below.
            if (isThreePhase(hookUp->distributionSystem()))
                hookUp->setMissingChannel(NxConf::MissingChannel(
                    missing <= MISSING_FIRST || missing > MISSING_LAST ? MISSING_LAST : missing - 1));
            break;
        default:
            if (isThreePhase(hookUp->distributionSystem()))
                hookUp->setMissingChannel(NxConf::MissingChannel(
                    missing >= MISSING_LAST || missing < MISSING_FIRST ? MISSING_FIRST : missing + 1));
            break;
        }
    }
    switch (key) {
    case NxKeyboard::KEY_LEFT:
        emit leftKeySelected(false, false);
        break;
    case NxKeyboard::KEY_RIGHT:
        emit rightKeySelected(false, false);
        break;
    case NxKeyboard::KEY_UP:
        emit upKeySelected(false, false);
        break;
    default:
        emit downKeySelected(false, false);
        break;
    }
}

void NxContextConfiguration::manageObjectPressedHookup(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

// ---- calculation ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdCalcul()
{
    return currentSubMenu() == TAB_REAL_TIME ? NxView::NxDisp::DISPLAY_CONF_CALC_RT_VALUES
                                             : NxView::NxDisp::DISPLAY_CONF_CALC;
}

// Judges the number being typed in the pop-up, not the stored setting, so a warning exists only in
// edition mode. Callers must therefore update m_editionMode before calling; after a store or a
// cancel the call empties the list and signals false.
QVector<short> NxContextConfiguration::checkWarningsCalcul()
{
    m_warnings.clear();
    bool high = false;
    // Row 1 of this tab is the frequency, which has no pop-up. Row 2 above 400 both lists the
    // warning and signals it, so 401 does and 400 does not; row 3 above 1000 only signals it.
    if (m_editionMode && currentSubMenu() == TAB_NOMINAL && m_selectedObjRow != 1) {
        const unsigned value = m_popUpValue->getNumber();
        if (m_selectedObjRow == 2 && value > HIGH_PHASE_TO_NEUTRAL) {
            m_warnings.append(WARNING_HIGH_VOLTAGE);
            high = true;
        } else if (m_selectedObjRow == 3 && value > HIGH_PHASE_TO_PHASE) {
            high = true;
        }
    }
    emit highVoltageWarning(high);
    return m_warnings;
}

namespace {

// Whether a row may change while counting, a recording or a profile operation runs: the
// rows the arrows still reach then.
bool reachableWhileLocked(uint8_t tab, uint8_t row)
{
    switch (tab) {
    case TAB_REAL_TIME:
        // The same rows are listed in the order array of manageKeyReleasedCalcul(); if the two
        // differ, the arrows could stop on a row that cannot be changed, or skip one that can.
        return row == 2 || row == 4 || row == 5 || row == 6;
    case TAB_SIGNALLING:
        return row == 1;
    case TAB_TEMPLATE:
        // The whole template curve stays editable under the lock, which is why the up and down
        // arrows treat this tab as if nothing were locked.
        return row >= 1 && row <= tc_c_rowCount[TAB_TEMPLATE];
    default:
        // The nominal and methods tabs have no row that may change under the lock, so they are
        // opened then with row 0 selected.
        return false;
    }
}

// Lit on the press, a key's highlight goes on its release whatever the key did (a pop-up
// value stepped, a pop-up opened or closed, nothing at all).
class NxCalculRelease {
public:
    NxCalculRelease(NxContextConfiguration& context, NxKey key) : m_context(context), m_key(key) {}
    // A copy would signal the release a second time from its own destructor, so copying is ruled
    // out.
    NxCalculRelease(NxCalculRelease const&) = delete;
    NxCalculRelease& operator=(NxCalculRelease const&) = delete;
    // Runs at every return of the release handler. An arrow that was already signalled there is
    // reported again with the same false arguments.
    ~NxCalculRelease()
    {
        switch (m_key) {
        case NxKeyboard::KEY_UP:
            emit m_context.upKeySelected(false, false);
            break;
        case NxKeyboard::KEY_DOWN:
            emit m_context.downKeySelected(false, false);
            break;
        case NxKeyboard::KEY_LEFT:
            emit m_context.leftKeySelected(false, false);
            break;
        case NxKeyboard::KEY_RIGHT:
            emit m_context.rightKeySelected(false, false);
            break;
        case NxKeyboard::KEY_ENTER:
            emit m_context.enterKeySelected(false, false);
            break;
        case NxKeyboard::KEY_BACK:
            emit m_context.backKeySelected(false, false);
            break;
        default:
            break;
        }
    }

private:
    NxContextConfiguration& m_context;
    NxKey m_key;
};

} // namespace

// Arrows, enter and back are only lit here and act on release. Menu keys do more: they prepare the
// row and highlights of the target tab, and the release then shows the page.
void NxContextConfiguration::manageKeyPressedCalcul(NxKey key)
{
    const uint8_t tab = currentSubMenu();
    switch (key) {
    case NxKeyboard::KEY_UP:
        if (!m_deleteSelected)
            emit upKeySelected(true, false);
        return;
    case NxKeyboard::KEY_DOWN:
        if (!m_deleteSelected)
            emit downKeySelected(true, false);
        return;
    case NxKeyboard::KEY_LEFT:
        if (!m_deleteSelected)
            emit leftKeySelected(true, false);
        return;
    case NxKeyboard::KEY_RIGHT:
        if (!m_deleteSelected)
            emit rightKeySelected(true, false);
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(true, false);
        return;
    case NxKeyboard::KEY_BACK:
        if (m_editionMode)
            emit backKeySelected(true, false);
        return;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_5: {
        // The distance from KEY_MENU_1 is the tab number: KEY_MENU_3 gives 2, the methods tab.
        // This needs the five key codes to be consecutive.
        const auto target = uint8_t(key - NxKeyboard::KEY_MENU_1);
        if (m_editionMode || target == tab)
            return;
        // A pending return to the default curve belongs to the template tab alone, so moving to
        // another tab drops it and its button highlight.
        if (target != TAB_TEMPLATE && m_deleteSelected) {
            m_deleteSelected = false;
            highlight(BUTTON_DEFAULT_CURVE, false);
        }
        m_selectedObjColumn = 1;
        // Row 0 keeps the left, right and enter keys inert on the two tabs that are fully locked,
        // because no row test accepts it.
        m_selectedObjRow = (target == TAB_NOMINAL || target == TAB_METHODS) && !isAcqParameterWritable() ? 0 : 1;
        highlight(target, true);
        highlight(tab, false);
        return;
    }
    // Toggles the request to restore the default curve: one press arms it, another withdraws it,
    // and enter carries it out. A curve that is already the default cannot be armed.
    case NxKeyboard::KEY_MENU_7:
        if (tab == TAB_TEMPLATE && !m_editionMode &&
            !Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->harmonic(false)->isDefaultMsvCurve()) {
            m_deleteSelected = !m_deleteSelected;
            highlight(BUTTON_DEFAULT_CURVE, m_deleteSelected);
        }
        return;
    default:
        return;
    }
}

void NxContextConfiguration::manageKeyReleasedCalcul(NxKey key)
{
    // Declared first so that it is destroyed last: the configuration locks taken in the inner
    // scopes are already released when its destructor signals the screens.
    const NxCalculRelease release(*this, key);
    const uint8_t tab = currentSubMenu();
    // The fallback to one row avoids reading past the table when the submenu number is not one of
    // the five tabs.
    const uint8_t rows = tab < TAB_COUNT ? tc_c_rowCount[tab] : 1;
    // The lock state is asked for again at each call, since counting or a recording may have
    // started after the row was selected.
    const auto mayChange = [this, tab](uint8_t row) {
        return isAcqParameterWritable() || reachableWhileLocked(tab, row);
    };
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        // With the pop-up open the arrows edit its value instead of moving between rows, and the
        // warnings are worked out again because they depend on that value.
        if (m_editionMode) {
            stepPopUpValue(up);
            checkWarningsCalcul();
            emit newWarnings();
            return;
        }
        if (m_deleteSelected)
            return;
        const uint8_t row = m_selectedObjRow;
        uint8_t next = 0;
        // Rows wrap at both ends: on a five-row tab, up from 1 gives 5 and down from 5 gives 1.
        // From row 0, up selects the last row and down the first.
        if (isAcqParameterWritable() || tab == TAB_TEMPLATE) {
            if (up)
                next = row <= 1 || row > rows ? rows : uint8_t(row - 1);
            else
                next = row >= rows ? 1 : uint8_t(row + 1);
        } else if (tab == TAB_REAL_TIME) {
            // Rows 2, 4, 5 and 6 only.
            static constexpr uint8_t order[] = {2, 4, 5, 6};
            // Searches by position because the allowed rows have gaps: up from row 2 is position
            // (0 + 3) % 4 = 3, so row 6. A row outside the list, such as 3 selected before the
            // lock began, leads to row 2.
            int at = -1;
            for (int i = 0; i < 4; ++i)
                if (order[i] == row)
                    at = i;
            if (at < 0)
                next = 2;
            else
                next = order[up ? (at + 3) % 4 : (at + 1) % 4];
        } else if (tab == TAB_SIGNALLING) {
            // Only row 1 is reachable here under the lock, so there is nothing to step to.
            m_selectedObjRow = 1;
            return;
        }
        m_selectedObjRow = next;
        // Still 0 only on the nominal and methods tabs under the lock, where no row may be
        // selected.
        if (next == 0)
            return;
        emit newObjectSelected(0, 0);
        if (up)
            emit upKeySelected(false, false);
        else
            emit downKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        const bool right = key == NxKeyboard::KEY_RIGHT;
        if (m_editionMode) {
            movePopUpCursor(right);
            emit newPopupValue();
            return;
        }
        if (m_deleteSelected || !mayChange(m_selectedObjRow))
            return;
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            const uint8_t row = m_selectedObjRow;
            if (tab == TAB_NOMINAL && row == 1) {
                NxConf::NxConfNominal* nominal = conf->nominal(true);
                nominal->setNominalFreq(NxConf::NominalFreq(cycle(nominal->nominalFreq().value(), 2, right)));
            } else if (tab == TAB_REAL_TIME) {
                // Rows 3 and 4 are on/off settings switched by enter or by touch, so the left and
                // right arrows leave them unchanged.
                NxConf::NxConfRtValues* rt = conf->rtValues(true);
                if (row == 1)
                    rt->setRealTimeValues(NxConf::RealTimeDisp(cycle(rt->realTimeValues().value(), 2, right)));
                else if (row == 2)
                    rt->setPowerFactorSymbol(
                        NxConf::PowerFactorSymbol(cycle(rt->powerFactorSymbol().value(), 3, right)));
                else if (row == 5)
                    rt->setPhasorDiagramRef(NxConf::PhasorDiagramRef(cycle(rt->phasorDiagramRef().value(), 2, right)));
                else if (row == 6)
                    rt->setPhasorDiagramDirection(
                        NxConf::PhasorDiagramDirection(cycle(rt->phasorDiagramDirection().value(), 2, right)));
            } else if (tab == TAB_METHODS) {
                // Row 2 has a single choice, so both arrows store the same method. Row 5, the
                // rated load current, is typed through the pop-up instead.
                NxConf::NxConfWaveform* waveform = conf->waveform(true);
                if (row == 1)
                    waveform->setPltCalcMethod(
                        NxConf::PltCalcMethod(cycle(waveform->pltCalcMethod().value(), 2, right)));
                else if (row == 2)
                    waveform->setDcCalcMethod(NxConf::DC_CALC_AC_DC);
                else if (row == 3)
                    waveform->setFkCoeffQ(stepChoice(tc_c_fkQ, waveform->fkCoeffQ(), right));
                else if (row == 4)
                    waveform->setFkCoeffE(stepChoice(tc_c_fkE, waveform->fkCoeffE(), right));
            } else if (tab == TAB_SIGNALLING && row == 1) {
                NxConf::NxConfHarmonic* harmonic = conf->harmonic(true);
                harmonic->setHarmRatiosRef(NxConf::HarmRatiosRef(cycle(harmonic->harmRatiosRef().value(), 2, right)));
            }
        }
        if (right)
            emit rightKeySelected(false, false);
        else
            emit leftKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_ENTER:
        // Tested before anything else, so that while the default curve is armed enter confirms it
        // and cannot open the pop-up of the selected row.
        if (m_deleteSelected) {
            if (tab == TAB_TEMPLATE) {
                Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->harmonic(true)->setDefaultMsvCurve();
                m_deleteSelected = false;
                highlight(BUTTON_DEFAULT_CURVE, false);
                emit deleteRequested(false);
            }
            return;
        }
        // Also covers the enter that would store a typed value: if a lock starts while the pop-up
        // is open on a row it covers, nothing is stored and the pop-up stays open. Back can still
        // cancel it.
        if (!mayChange(m_selectedObjRow))
            return;
        if (tab == TAB_REAL_TIME && (m_selectedObjRow == 3 || m_selectedObjRow == 4)) {
            {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                NxConf::NxConfRtValues* rt = conf->rtValues(true);
                if (m_selectedObjRow == 3)
                    rt->setTenSecFrequency(!rt->tenSecFrequency());
                else
                    rt->setFlagging(!rt->flagging());
            }
            emit enterKeySelected(false, false);
            return;
        }
        calculEnter(tab, m_selectedObjRow);
        return;
    case NxKeyboard::KEY_BACK:
        if (m_editionMode) {
            // Cancels the edit: the typed value is never written to the configuration. The flag is
            // cleared first so that checkWarningsCalcul() withdraws a warning raised by that
            // value.
            m_editionMode = false;
            emit backKeySelected(false, false);
            emit editionModeSelected(false, false);
            emit newMenuButtons();
            clearPopupSelection();
            checkWarningsCalcul();
            emit newWarnings();
        } else if (m_deleteSelected) {
            m_deleteSelected = false;
            highlight(BUTTON_DEFAULT_CURVE, false);
            emit deleteRequested(false);
        } else {
            // The manager leaves the page first when its keys are connected; this is for
            // when they are not.
            leavePageOnBack(key);
        }
        return;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_5: {
        const auto target = uint8_t(key - NxKeyboard::KEY_MENU_1);
        if (m_editionMode || target == tab)
            return;
        m_deleteSelected = false;
        // Completes the tab change begun on the press, which already chose the selected row and
        // moved the highlight.
        showPage(CONFIG_SUBMODE_CALCULATION, target);
        return;
    }
    case NxKeyboard::KEY_MENU_7:
        // Same conditions as on the press, so the signal carries the armed state which that press
        // has just set or cleared.
        if (tab == TAB_TEMPLATE && !m_editionMode &&
            !Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->harmonic(false)->isDefaultMsvCurve())
            emit deleteRequested(m_deleteSelected);
        return;
    default:
        return;
    }
}

// First enter loads the row's value into the pop-up, the second stores what was typed; the
// setters validate it again.
void NxContextConfiguration::calculEnter(uint8_t tab, uint8_t row)
{
    const bool nominalRow = tab == TAB_NOMINAL && (row == 2 || row == 3);
    const bool methodRow = tab == TAB_METHODS && row == 5;
    const bool signallingRow = tab == TAB_SIGNALLING && row >= 2 && row <= 5;
    const bool curveRow = tab == TAB_TEMPLATE && row >= 1 && row <= 5;
    // Rows changed by arrows or toggles, and row 0, have no pop-up, so enter does nothing for
    // them.
    if (!nominalRow && !methodRow && !signallingRow && !curveRow)
        return;
    if (!m_editionMode) {
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            // The pop-up holds decimals as scaled integers: a current of 12.5 A is loaded as 125,
            // and its limits 10 and 99999 mean 1.0 and 9999.9 A. Rounding matters because a
            // product just below a whole number would otherwise be truncated to the one beneath.
            if (nominalRow) {
                NxConf::NxConfNominal* nominal = conf->nominal(false);
                m_popUpValue->setNumber(row == 2 ? nominal->nominalV() : nominal->nominalU(), NOMINAL_MINIMUM,
                                        NOMINAL_MAXIMUM, QStringLiteral("V"));
            } else if (methodRow) {
                m_popUpValue->setFloat(
                    static_cast<unsigned long long>(std::lround(conf->waveform(false)->ratedLoadCurrent() * 10.0)), 1,
                    10, 99999, QStringLiteral("A"));
            } else if (signallingRow) {
                // The second frequency may be 0 while the first starts at 1. The threshold is held
                // in hundredths, so its limits 25 and 1500 mean 0.25 % and 15.00 %.
                NxConf::NxConfHarmonic* harmonic = conf->harmonic(false);
                if (row == 2)
                    m_popUpValue->setNumber(harmonic->getMsv1(), 1, 3000, QStringLiteral("Hz"));
                else if (row == 3)
                    m_popUpValue->setNumber(harmonic->getMsv2(), 0, 3000, QStringLiteral("Hz"));
                else if (row == 4)
                    m_popUpValue->setNumber(harmonic->getMsvDuration(), 1, 120, QStringLiteral("s"));
                else
                    m_popUpValue->setFloat(
                        static_cast<unsigned long long>(std::lround(harmonic->getMsvThreshold() * 100.0)), 2, 25, 1500,
                        QStringLiteral("%"));
            } else {
                NxConf::NxMsvTemplateCurve const& curve = conf->harmonic(false)->msvTemplateCurve();
                // The end points of the curve have a fixed frequency: row 1 gets the range 0 to 0
                // and row 5 gets 5000 to 5000, leaving only their level to edit. Rows 2 to 4 may
                // use 0 to 5000.
                const unsigned short low = row == 5 ? CURVE_LAST_FREQUENCY : 0;
                const unsigned short high = row == 1 ? 0 : CURVE_LAST_FREQUENCY;
                m_popUpValue->setMsv(static_cast<unsigned short>(curve.frequency[row - 1]), low, high,
                                     QStringLiteral("kHz"), static_cast<unsigned short>(curve.voltage[row - 1]), 0,
                                     CURVE_MAX_LEVEL, QStringLiteral("V"));
            }
        }
        // Set after the pop-up is loaded and before the warnings are checked, so that a stored
        // value already above the limit warns as soon as the pop-up opens.
        m_editionMode = true;
        emit editionModeSelected(true, false);
        emit newMenuButtons();
        emit newPopupValue();
        checkWarningsCalcul();
        emit newWarnings();
        return;
    }
    {
        // Taken afresh, since the configuration is not kept locked while the user types between
        // the two enters.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        if (nominalRow) {
            if (row == 2)
                conf->nominal(true)->setNominalV(m_popUpValue->getNumber());
            else
                conf->nominal(true)->setNominalU(m_popUpValue->getNumber());
        } else if (methodRow) {
            // Undoes the scaling used on loading: 125 becomes 12.5.
            conf->waveform(true)->setRatedLoadCurrent(float(double(m_popUpValue->getFloat()) / 10.0));
        } else if (signallingRow) {
            // The duration is capped at 255 before it is narrowed to an unsigned char, because 256
            // would otherwise wrap to 0. The threshold is divided by 100 to undo the scaling used
            // on loading.
            NxConf::NxConfHarmonic* harmonic = conf->harmonic(true);
            if (row == 2)
                harmonic->setMsv1(m_popUpValue->getNumber());
            else if (row == 3)
                harmonic->setMsv2(m_popUpValue->getNumber());
            else if (row == 4)
                harmonic->setMsvDuration(static_cast<unsigned char>(std::min(m_popUpValue->getNumber(), 255u)));
            else
                harmonic->setMsvThreshold(float(double(m_popUpValue->getFloat()) / 100.0));
        } else {
            NxConf::NxConfHarmonic* harmonic = conf->harmonic(true);
            // Works on a copy so that the curve goes back through its setter as a whole, with one
            // point replaced and the others as stored. Rows count from 1 and the arrays from 0,
            // hence row - 1.
            NxConf::NxMsvTemplateCurve curve = harmonic->msvTemplateCurve();
            const std::pair<unsigned short, unsigned short> point = m_popUpValue->getMsv();
            curve.frequency[row - 1] = point.first;
            curve.voltage[row - 1] = point.second;
            harmonic->setMsvTemplateCurve(curve);
        }
    }
    // Cleared before checkWarningsCalcul(), which then finds no edit in progress and removes the
    // high-voltage warning.
    m_editionMode = false;
    emit editionModeSelected(false, false);
    emit newMenuButtons();
    clearPopupSelection();
    checkWarningsCalcul();
    emit newWarnings();
}

// The first touch on a row only selects it; a touch on the row already selected can switch it.
// Touch is ignored while a pop-up is open or the default curve is armed, so neither can lose its
// row.
void NxContextConfiguration::manageObjectPressedCalcul(uint8_t row, uint8_t column)
{
    if (m_deleteSelected || m_editionMode)
        return;
    const uint8_t tab = currentSubMenu();
    // The tab is tested first because it indexes the row table.
    if (tab >= TAB_COUNT || row < 1 || row > tc_c_rowCount[tab])
        return;
    if (!isAcqParameterWritable() && !reachableWhileLocked(tab, row))
        return;
    if (row != m_selectedObjRow) {
        m_selectedObjRow = row;
        m_selectedObjColumn = column;
        emit newObjectSelected(0, 0);
        return;
    }
    // Only the two on/off rows react to a second touch, and only in column 2. Under the lock row 3
    // has already been refused above, while row 4 still switches.
    if (tab == TAB_REAL_TIME && column == 2 && (row == 3 || row == 4)) {
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfRtValues* rt = conf->rtValues(true);
            if (row == 3)
                rt->setTenSecFrequency(!rt->tenSecFrequency());
            else
                rt->setFlagging(!rt->flagging());
        }
        // Sent after the inner scope has released the configuration, so the screen can read the
        // new state; the selection itself has not moved.
        emit newObjectSelected(0, 0);
    }
}

} // namespace NxCtx
