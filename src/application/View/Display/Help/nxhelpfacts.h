#pragma once

#include "Common/nxfiltermode.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <cstdint>

namespace NxCtx {
class NxContextMgr;
}

namespace NxView {
namespace NxDisp {

// What the help screen reads of the instrument when it builds a page: the calling screen, its
// context's state, the recording states and the settings a page depends on. Read in one go
// so that a page is built from one consistent picture and nothing is locked while drawing.
struct NxHelpFacts {
    // Context type of the calling screen; -1 when there is none.
    int callerType = -1;
    // The calling screen's sub-mode, as the help step carries it.
    QVariant subMode;
    uint8_t displayedPage = 0;
    uint8_t nbPages = 1;
    // Page count of the help context's own record-list page set.
    uint16_t listPages = 1;
    QVector<short> callerWarnings;
    QVector<short> globalWarnings;

    // Channel filter of the calling screen.
    Nx::NxFilterMap_t filterMap;
    int filterSelected = 0;

    // Live screens.
    int msvSpan = 0;
    int countingStatus = 0;
    bool resetSelected = false;
    int displayMethod = 1;
    int menuShift = 0;

    // Recording screens.
    int recordingStatus = 0;
    int enabledAlarms = 0;
    int recordCount = 0;
    int captureCount = 0;
    bool deleteSelected = false;
    // The campaign of the record selected in the list; absent when the context has none.
    bool campaignSelected = false;
    uint8_t campaignState = 0;
    bool filterActivated = false;
    bool tubeAvailable = false;
    bool tubeSelected = false;
    int recordDataPages = 1;
    bool energyAvailable = false;

    // Set-up pages: the calling step's tab, the configuration context's selection.
    uint8_t subMenu = 0;
    uint8_t configSubPage = 0;
    uint8_t selectedObjColumn = 0;
    // A counting, recording or profile operation runs (the state machines).
    bool operationInProgress = false;
    // The network interface holding the shared token (0 none).
    int interfaceInUse = 0;

    // Settings.
    bool flagging = false;
    bool neutral = true;
    bool nextAdjustmentDefined = false;
    bool ethernetEnabled = false;
    bool wapEnabled = false;
    bool wifiEnabled = false;
    bool hrxEnabled = false;
    int powerFactorSymbol = 1;
    int dcCalcMethod = 1;
    int distributionSystem = 7;
    std::array<int, 3> sensorTypes = {{0, 0, 0}};
    int energyUnit = 1;
    QString currency;

    // Reads everything from the manager, its contexts and the configuration; the calling
    // screen is the navigation step before the help step.
    static NxHelpFacts read(NxCtx::NxContextMgr* manager);
};

} // namespace NxDisp
} // namespace NxView
