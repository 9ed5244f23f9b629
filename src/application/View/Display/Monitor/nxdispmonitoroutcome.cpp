/*
 * Drives the soft keys and warning icons shared by the division outcome screens. The context holds
 * the menu shift and signals its changes; m_menuShift is the local copy from which both the key
 * icons and the warning slots are worked out. A division's key is 4 plus its number minus the
 * shift, and its warning slot has the same number. A change of shift therefore has to refresh keys
 * and warnings together.
 */
#include "View/Display/Monitor/nxdispmonitoroutcome.h"

#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

namespace NxView {
namespace NxDisp {

namespace nx_dispmonitoroutcome {

constexpr NxIconId ICON_EYE = 80;
constexpr NxIconId ICON_PAGE_PREV = 160;
constexpr NxIconId ICON_PAGE_NEXT = 158;

// Soft keys 4 to 7 by page: dips, interruptions, swells, rapid changes; balance, voltage
// harmonics, flicker, Vrms; frequency, Arms, current harmonics.
constexpr NxIconId tc_c_divisionKeys[3][4] = {
    {65, 117, 212, 192},
    {20, 98, 34, 260},
    {87, 11, 98, 0},
};

// Division of each group of three warning codes from 927; -1 for the whole record.
constexpr int tc_c_warningDivision[12] = {9, 0, 6, 8, -1, 10, 5, 1, 3, 2, 4, 7};

// The range must match the table above: 962 - 927 + 1 = 36 codes, three for each of its 12
// entries.
constexpr short FIRST_WARNING = 927;
constexpr short LAST_WARNING = 962;

NxCtx::NxContext* outcomeOf(NxCtx::NxContextMgr* manager)
{
    return manager ? manager->contextMonitorOutcome() : nullptr;
}

} // namespace nx_dispmonitoroutcome

NxDispMonitorOutcome::NxDispMonitorOutcome(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                           QString title, NxIconId titleIcon, NxHead::NxHeader* header)
    : NxDispStandardFrame(manager, nx_dispmonitoroutcome::outcomeOf(manager), menu, id, std::move(title), titleIcon,
                          header)
{
    NxCtx::NxContextMonitorOutcome* context = getContext();
    if (context) {
        // Read before the calls below, which choose the page from it.
        m_menuShift = int16_t(context->getMenuShift());
        connect(context, &NxCtx::NxContextMonitorOutcome::signalShiftMenu, this,
                &NxDispMonitorOutcome::slotUpdateMenuDistribution);
    }
    setObjectName(QStringLiteral("DispMonitorOutcome"));
    // The subclass part does not exist yet, so its override cannot run here; setUpDivision lights
    // the division's key later.
    NxDispMonitorOutcome::updateMenuButtons();
    NxDispMonitorOutcome::updateWarnings();
}

NxCtx::NxContextMonitorOutcome* NxDispMonitorOutcome::getContext() const
{
    return qobject_cast<NxCtx::NxContextMonitorOutcome*>(NxDisplay::getContext());
}

void NxDispMonitorOutcome::updateMenuButtons()
{
    NxDispStandardFrame::updateMenuButtons();
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    using namespace nx_dispmonitoroutcome;
    const NxIconId common[3] = {ICON_EYE, ICON_PAGE_PREV, ICON_PAGE_NEXT};
    for (uchar i = 0; i < 3; ++i) {
        keys->setButtonIcon(i, common[i]);
        keys->setButtonDisabled(i, false);
    }
    // Any shift other than 4 or 8 shows the first page.
    const int page = m_menuShift == 4 ? 1 : m_menuShift == 8 ? 2 : 0;
    for (uchar k = 0; k < 4; ++k) {
        const NxIconId icon = tc_c_divisionKeys[page][k];
        keys->setButtonIcon(uchar(4 + k), icon);
        // Icon 0 marks an empty place, as on key 7 of the third page.
        keys->setButtonDisabled(uchar(4 + k), icon == 0);
        keys->setButtonHighlighting(uchar(4 + k), false);
    }
}

void NxDispMonitorOutcome::shiftHighlight(uchar division)
{
    // The unsigned wrap covers both ends of the page: with shift 4, division 6 gives 2 and lights
    // key 6, while division 2 gives 254 and is rejected.
    const uchar difference = uchar(division - m_menuShift);
    if (difference > 3 || !menu())
        return;
    menu()->setButtonHighlighting(uchar(4 + difference), true);
}

void NxDispMonitorOutcome::slotUpdateMenuDistribution(uint8_t shift)
{
    m_menuShift = int16_t(shift);
    // Virtual, so the subclass relights its own key after the icons change page.
    updateMenuButtons();
    updateWarnings();
}

int16_t NxDispMonitorOutcome::updateWarnings()
{
    using namespace nx_dispmonitoroutcome;
    NxWidget::NxWarningBar* bar = warningBar();
    NxCtx::NxContextMonitorOutcome* context = getContext();
    if (!bar)
        return 0;
    bar->resetAllWarnings();
    if (!context)
        return 0;
    int16_t shown = 0;
    for (short code : *context->getWarnings()) {
        if (code < FIRST_WARNING || code > LAST_WARNING)
            continue;
        NxIconId icon = 0;
        warningMessage(code, nullptr, &icon, nullptr);
        // Code 934 gives (934 - 927) / 3 = 2, which is division 6.
        const int division = tc_c_warningDivision[(code - FIRST_WARNING) / 3];
        if (division < 0) {
            // A warning for the whole record goes to slot 0 whatever the page.
            bar->setWarning(0, true, icon);
            ++shown;
            continue;
        }
        const uint16_t shift = uint16_t(m_menuShift);
        // With shift 4, division 6 lands on slot 6; division 9 is off the page and is not counted.
        if (shift <= uint16_t(division) && uint16_t(division) <= uint16_t(shift + 3)) {
            bar->setWarning(ushort(4 + division - shift), true, icon);
            ++shown;
        }
    }
    return shown;
}

} // namespace NxDisp
} // namespace NxView
