// The memory manager of the configuration context: the recording folders of the SD card and
// the USB key, the campaigns of an opened folder page by page, the user profiles; deletion,
// unmounting and the background copy of campaigns from the card to the key.

#include "Campaign/Alarm/nxcampaignreaderalarm.h"
#include "Campaign/Inrush/nxcampaignreaderinrush.h"
#include "Campaign/Monitor/nxcampaignreadermonitor.h"
#include "Campaign/Screenshot/nxcampaignreaderscreenshot.h"
#include "Campaign/Transient/nxcampaignreadertransient.h"
#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/Sections/nxconfmemoryinternal.h"
#include "Configuration/Sections/nxconfmemorymedia.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "SystemLog/nxwriterlogcond.h"
#include "nxhostpath.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>

#include <chrono>

namespace NxCtx {

namespace {

using NxKeyboard::NxKey;

// Sub-menus of the memory page.
constexpr uint8_t MEMORY_SD = 0;
constexpr uint8_t MEMORY_USB = 1;
constexpr uint8_t MEMORY_PROFILES = 2;
constexpr uint8_t MEMORY_SD_CAMPAIGNS = 3;
constexpr uint8_t MEMORY_USB_CAMPAIGNS = 4;

// Codes handed to addWarning. WARNING_OPEN_PENDING and the three WARNING_TAB codes serve as
// markers rather than as refusals: a key press adds them, and manageKeyReleasedMemory emits no
// newWarnings while one of them is in the list.
constexpr short WARNING_COPY_REFUSED = 201;
constexpr short WARNING_DELETION_RUNNING = 204;
constexpr short WARNING_DELETION_REFUSED = 205;
constexpr short WARNING_OPEN_PENDING = 207;
constexpr short WARNING_TAB_PROFILES = 208;
constexpr short WARNING_TAB_SD = 209;
constexpr short WARNING_TAB_USB = 210;
constexpr short WARNING_ALREADY_ON_KEY = 211;
constexpr short WARNING_NO_SELECTION = 213;
constexpr short WARNING_NO_USB_KEY = 214;
constexpr short WARNING_SD_UNMOUNT_REFUSED = 215;
constexpr short WARNING_USB_FULL = 216;
constexpr short WARNING_COPY_FAILED = 221;

// Longest wait, in milliseconds, of getTransferedFolder for the copy mutex.
constexpr int TRANSFERRED_FOLDER_WAIT_MS = 1000;

bool isMediaList(uint8_t subMenu)
{
    return subMenu == MEMORY_SD || subMenu == MEMORY_USB;
}

bool isCampaignList(uint8_t subMenu)
{
    return subMenu == MEMORY_SD_CAMPAIGNS || subMenu == MEMORY_USB_CAMPAIGNS;
}

// Sub-menus past the five are handled as the profile list.
uint8_t memorySubMenu(uint8_t subMenu)
{
    // Every later switch on the sub-menu relies on this folding: 0 to 4 pass unchanged, while 5 or
    // 200 becomes 2.
    return subMenu > MEMORY_USB_CAMPAIGNS ? MEMORY_PROFILES : subMenu;
}

// The copy asks this twice, when the mode is armed and again when it is confirmed, because a
// recording can start between the two key presses. Unmounting the card asks it as well.
bool recordingOrProfileBusy()
{
    return Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
}

bool mediumMounted(e_storagedevice device)
{
    // The flag is read under the record's own mutex, so the answer is a snapshot: the medium can
    // come or go as soon as the lock is released.
    auto& record = NxFileSystem::NxFileSystem::getNxFileDevice()[device];
    std::lock_guard<std::mutex> lock(record.mutex);
    return record.mounted;
}

// The copy of a card campaign on the key: "/tmp/SD/..." becomes "/tmp/USB/...".
QString usbDestinationOf(QString const& sdPath)
{
    // "/tmp/SD" has 7 characters, so mid(7) keeps the rest from its slash on: "/tmp/SD/a/b" gives
    // "/a/b", then "/tmp/USB/a/b". The prefix isn't checked, so the caller must pass a path of the
    // card.
    return QStringLiteral("/tmp/USB") + sdPath.mid(7);
}

bool instrumentDirExists(QString const& path)
{
    // Takes a path as the instrument writes it and translates it to the host before the test.
    // QFileInfo::exists is also true for a plain file of that name.
    return QFileInfo::exists(NxPlatform::hostPath(path));
}

// The caller owns the returned reader and has to delete it; the parser and the remover are passed
// on to whichever reader is built. A type without a reader gives nullptr, which openMemoryFolder
// tests before it connects anything.
NxCamp::NxCampaignReader* newReaderOfType(uint8_t type, NxCamp::NxCampaignParser* parser,
                                          NxCamp::NxCampaignRemover* remover)
{
    switch (type) {
    case NxCamp::CAMPAIGN_ALARM:
        return new NxCamp::NxCampaignReaderAlarm(parser, remover);
    case NxCamp::CAMPAIGN_INRUSH:
        return new NxCamp::NxCampaignReaderInrush(parser, remover);
    case NxCamp::CAMPAIGN_MONITORING:
        return new NxCamp::NxCampaignReaderMonitor(parser, remover);
    case NxCamp::CAMPAIGN_TRANSIENT:
        return new NxCamp::NxCampaignReaderTransient(parser, remover);
    case NxCamp::CAMPAIGN_TREND:
        return new NxCamp::NxCampaignReaderTrend(parser, remover);
    case NxCamp::CAMPAIGN_SNAPSHOTS:
        return new NxCamp::NxCampaignReaderScreenshot(parser, remover);
    default:
        return nullptr;
    }
}

// The first selectable row of a list, 0 when none.
uint8_t firstSelectableRow(NxConf::NxConfMemory const* list)
{
    // Items are indexed from 0 but rows are counted from 1, which leaves 0 free for "no row". If
    // items 0 and 1 can't be selected and item 2 can, the result is 3.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemAt(uint8_t(i)).selectable)
            return uint8_t(i + 1);
    return 0;
}

} // namespace

// The two campaign lists share one display; which medium they belong to is known from the sub-menu
// alone.
NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdMemory()
{
    switch (currentSubMenu()) {
    case MEMORY_SD:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_SDCARD;
    case MEMORY_USB:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_USB;
    case MEMORY_PROFILES:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_INTERNAL;
    case MEMORY_SD_CAMPAIGNS:
    case MEMORY_USB_CAMPAIGNS:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_INSIDE_MODE;
    default:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_SDCARD;
    }
}

// Entering the page starts with no warning: the list is emptied and returned empty.
QVector<short> NxContextConfiguration::checkWarningsMemory()
{
    m_warnings.clear();
    return m_warnings;
}

// The list belongs to the configuration, so each caller uses the pointer only while its own
// wrapper is in scope. Both campaign sub-menus get the same list object, whose content is that of
// the folder opened last.
NxConf::NxConfMemory* NxContextConfiguration::memoryList(Nx::NxLocatorMt<NxConf::NxConfiguration>::Wrapper& conf,
                                                         uint8_t subMenu) const
{
    switch (memorySubMenu(subMenu)) {
    case MEMORY_SD:
        return conf->memoryCard(false);
    case MEMORY_USB:
        return conf->usbMemory(false);
    case MEMORY_SD_CAMPAIGNS:
    case MEMORY_USB_CAMPAIGNS:
        return conf->memoryCampaign(false);
    default:
        return conf->internalMemory(false);
    }
}

// Replaces the routine that copySnapshot uses for each campaign. An empty function brings back
// NxFileSystem::copyFoldersAndFiles. The function receives the host source, the host destination
// and the address of the running flag, and returns whether the copy succeeded.
void NxContextConfiguration::setFolderCopyFunction(NxFolderCopy copy)
{
    m_folderCopy = std::move(copy);
}

// Source path of the campaign being copied. An empty string means either that nothing is being
// copied or that the mutex wasn't obtained in time, so callers can't tell the two apart.
QString NxContextConfiguration::getTransferedFolder()
{
    if (!m_copyMutex.tryLock(TRANSFERRED_FOLDER_WAIT_MS))
        return QString();
    QString folder = m_transferredFolder;
    m_copyMutex.unlock();
    return folder;
}

// Moves the cursor to the nearest selectable row in the direction of the key, wrapping at both
// ends, and calls itself to skip rows. The first call passes a negative start; later ones carry
// the first rejected row to detect a full turn. With 4 rows of which 2 and 3 can't be selected,
// Down from 1 tries 2 (start becomes 2), then 3, and stops at 4. The result, also stored in
// m_selectedObjRow, is 0 when no row qualifies.
uint8_t NxContextConfiguration::selectNextOrPreviousRow(NxConf::NxConfMemory* list, uint8_t row, NxKey key,
                                                        int8_t start)
{
    const int count = list != nullptr ? list->count() : 0;
    if (count <= 0) {
        m_selectedObjRow = 0;
        return 0;
    }
    // Done once per key, on the outer call: the flags must not change during the walk, or the
    // full-turn test below would lose its meaning.
    if (start < 0)
        list->evaluateSelectableItems();
    uint8_t candidate;
    // Up from row 1, or from no row, goes to the last row. Down from the last row, or from no row,
    // goes to row 1.
    if (key == NxKeyboard::KEY_UP)
        candidate = row <= 1 ? uint8_t(count) : uint8_t(row - 1);
    else
        candidate = row == 0 || row >= count ? 1 : uint8_t(row + 1);
    const bool selectable = list->itemAt(uint8_t(candidate - 1)).selectable;
    // Back at the first rejected row, so the whole list has been tried. This test has to come
    // before the next recursion, which would otherwise go round without end in a list with nothing
    // to select.
    if (int(candidate) == int(start)) {
        m_selectedObjRow = selectable ? candidate : 0;
        return m_selectedObjRow;
    }
    if (!selectable)
        return selectNextOrPreviousRow(list, candidate, key, start < 0 ? int8_t(candidate) : start);
    m_selectedObjRow = candidate;
    return candidate;
}

// ---- presses: highlights ----

void NxContextConfiguration::manageKeyPressedMemory(NxKey key)
{
    // A press clears the warnings left by the previous key and sets highlights; the action itself
    // follows in manageKeyReleasedMemory. Whatever warning is in the list at the end of a press
    // was therefore normally added by that press.
    if (clearWarnings())
        emit newWarnings();
    const uint8_t subMenu = memorySubMenu(currentSubMenu());
    bool anySelected = false;
    {
        // The block ends the wrapper's life before the signals below are emitted, so directly
        // connected slots don't run while it is held.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        anySelected = memoryList(conf, subMenu)->getCountOfSelectedItems() > 0;
    }
    int campaigns = 0;
    if (m_campaignReader != nullptr)
        campaigns = m_campaignReader->getCampaignCount();
    switch (key) {
    case NxKeyboard::KEY_UP:
        emit upKeySelected(true, false);
        break;
    case NxKeyboard::KEY_DOWN:
        emit downKeySelected(true, false);
        break;
    case NxKeyboard::KEY_BACK:
        // Only the look changes here. Both flags stay set, because the release reads them to
        // decide whether Back leaves a mode or leaves the list.
        if (m_transferFlipFlop) {
            highlight(7, false);
            emit transfertModeSelected(false);
        }
        if (m_deleteSelected) {
            highlight(6, false);
            emit deleteModeSelected(false);
        }
        break;
    case NxKeyboard::KEY_ENTER:
        // With a mode armed, Enter is a confirmation. Otherwise the signal carries the item index,
        // counted from 0: row 3 gives 2, and no selected row gives -1.
        if (m_deleteSelected || m_transferFlipFlop)
            emit enterKeySelected(true, false);
        else if (subMenu != MEMORY_PROFILES)
            emit enterKeyPressed(int(m_selectedObjRow) - 1);
        break;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
        // The page keys mean something only when the campaigns overflow one page; the release
        // makes the same test.
        if (isCampaignList(subMenu) && campaigns > NxConf::NxConfMemory::CAMPAIGNS_PER_PAGE)
            highlight(key == NxKeyboard::KEY_MENU_1 ? 0 : 1, true);
        break;
    case NxKeyboard::KEY_MENU_3:
        if (isMediaList(subMenu)) {
            highlight(2, true);
            // Stays in the list until updateFileManagerCurrentList gets the reader's first data,
            // which is how that method knows a folder was being opened.
            addWarning(WARNING_OPEN_PENDING);
        }
        break;
    case NxKeyboard::KEY_MENU_4:
        if (isMediaList(subMenu)) {
            // Tabs keep their highlight until another one takes over, so the tab being left is put
            // out first: 5 stands for the card, 4 for the key, 3 for the profiles.
            highlight(subMenu == MEMORY_SD ? 5 : 4, false);
            highlight(3, true);
            addWarning(WARNING_TAB_PROFILES);
        }
        break;
    case NxKeyboard::KEY_MENU_5:
        if (subMenu == MEMORY_SD || subMenu == MEMORY_PROFILES) {
            highlight(subMenu == MEMORY_SD ? 5 : 3, false);
            highlight(4, true);
            addWarning(WARNING_TAB_USB);
        }
        break;
    case NxKeyboard::KEY_MENU_6:
        if (subMenu == MEMORY_USB || subMenu == MEMORY_PROFILES) {
            highlight(subMenu == MEMORY_USB ? 4 : 3, false);
            highlight(5, true);
            addWarning(WARNING_TAB_SD);
        } else if (subMenu == MEMORY_SD_CAMPAIGNS && m_copyRunning.load()) {
            // While a copy runs, key 6 on the card's campaigns cancels it instead of changing tab.
            highlight(5, true);
        }
        break;
    case NxKeyboard::KEY_MENU_7:
        // Deletion and copy act on the same selection, so the press of one key disarms the other
        // mode before the release arms its own. Key 8 does the reverse.
        if (m_transferFlipFlop) {
            m_transferFlipFlop = false;
            highlight(7, false);
            emit transfertModeSelected(false);
        }
        if (!m_copyRunning.load() && anySelected)
            highlight(6, true);
        break;
    case NxKeyboard::KEY_MENU_8:
        if (m_deleteSelected) {
            m_deleteSelected = false;
            highlight(6, false);
            emit deleteModeSelected(false);
        }
        // Key 8 has two roles: on the card's campaigns it arms the copy, which needs a selection;
        // on a media list it unmounts, and lights up only if the medium is mounted.
        if (subMenu == MEMORY_SD_CAMPAIGNS && anySelected)
            highlight(7, true);
        else if (isMediaList(subMenu))
            highlight(7, mediumMounted(subMenu == MEMORY_SD ? STORAGE_SD : STORAGE_USB));
        break;
    default:
        break;
    }
    if (!m_warnings.isEmpty())
        emit newWarnings();
}

// ---- releases: actions ----

bool NxContextConfiguration::memoryCampaignListShown() const
{
    // These defaults count for nothing by themselves: the tests that follow are reached only once
    // currentPage has returned true.
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    uint8_t subMenu = 0;
    return currentPage(&subMode, &subMenu) && subMode == CONFIG_SUBMODE_MEMORY && isCampaignList(subMenu);
}

void NxContextConfiguration::clearMemoryDeleteMode()
{
    // Without an armed mode nothing is emitted, so callers such as memoryArrowReleased can call
    // this unconditionally.
    if (!m_deleteSelected)
        return;
    m_deleteSelected = false;
    emit deleteModeSelected(false);
    emit newMenuButtons();
}

void NxContextConfiguration::clearMemoryTransferMode()
{
    if (!m_transferFlipFlop)
        return;
    m_transferFlipFlop = false;
    emit transfertModeSelected(false);
    emit newMenuButtons();
}

void NxContextConfiguration::showMemoryTab(uint8_t subMenu)
{
    // The state is settled before showPage is called. A media tab opens without a row, while the
    // profile tab keeps the current row number.
    m_deleteSelected = false;
    if (isMediaList(subMenu))
        m_selectedObjRow = 0;
    showPage(CONFIG_SUBMODE_MEMORY, subMenu);
}

// Carries out the action of the key whose press was highlighted by manageKeyPressedMemory. The
// modes left armed or disarmed by the press decide what Back, Enter and keys 7 and 8 do here.
void NxContextConfiguration::manageKeyReleasedMemory(NxKey key)
{
    const uint8_t subMenu = memorySubMenu(currentSubMenu());
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN:
        memoryArrowReleased(subMenu, key);
        break;
    case NxKeyboard::KEY_BACK:
        // Back undoes one level at a time: an armed deletion first, then an armed copy, and only
        // with neither does it leave the campaign list for its medium.
        if (m_deleteSelected) {
            clearMemoryDeleteMode();
        } else if (m_transferFlipFlop) {
            clearMemoryTransferMode();
        } else if (isCampaignList(subMenu)) {
            if (m_contextMgr != nullptr)
                m_contextMgr->appendToHistory(this, QVariant::fromValue(CONFIG_SUBMODE_MEMORY),
                                              subMenu == MEMORY_SD_CAMPAIGNS ? MEMORY_SD : MEMORY_USB, false);
            // The row stored by openMemoryFolder is put back before the display is sent, so the
            // cursor returns to the folder that was open.
            m_selectedObjRow = m_openedFolderRow;
            if (m_contextMgr != nullptr)
                m_contextMgr->sendNewDisplay();
        }
        break;
    case NxKeyboard::KEY_ENTER:
        memoryEnterReleased(subMenu);
        break;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
        if (isCampaignList(subMenu) && m_campaignReader != nullptr &&
            m_campaignReader->getCampaignCount() > NxConf::NxConfMemory::CAMPAIGNS_PER_PAGE) {
            changeCampaignPage(key == NxKeyboard::KEY_MENU_2);
            // The former row may not exist on the new page, and an armed mode referred to the
            // former page, so both are reset before the display is told.
            m_selectedObjRow = 1;
            if (m_deleteSelected)
                clearMemoryDeleteMode();
            else
                clearMemoryTransferMode();
            emit updateDisplay(false);
            emit newMenuButtons();
            emit newObjectSelected(0, 0);
        }
        break;
    case NxKeyboard::KEY_MENU_3:
        if (isMediaList(subMenu))
            openMemoryFolder(subMenu);
        break;
    case NxKeyboard::KEY_MENU_4:
        if (isMediaList(subMenu)) {
            {
                // The profile list holds its own copy of the names. They are taken from the
                // profile section each time the tab opens, so a renamed profile shows its current
                // name.
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                NxConf::NxConfProfile* profile = conf->profile(false);
                NxConf::NxConfMemoryInternal* profiles = conf->internalMemory(false);
                for (uint8_t i = 0; i < 3; ++i)
                    profiles->renameItem(i, profile->profileName(NxConf::NxProfileId(i)));
                profiles->unselectAll();
                // The profile in use is never offered for deletion.
                profiles->evaluateSelectableItems();
            }
            showMemoryTab(MEMORY_PROFILES);
        }
        break;
    case NxKeyboard::KEY_MENU_5:
        if (subMenu == MEMORY_SD || subMenu == MEMORY_PROFILES)
            showMemoryTab(MEMORY_USB);
        break;
    case NxKeyboard::KEY_MENU_6:
        if (subMenu == MEMORY_USB || subMenu == MEMORY_PROFILES) {
            showMemoryTab(MEMORY_SD);
        } else if (subMenu == MEMORY_SD_CAMPAIGNS && m_copyRunning.load()) {
            // Cancelling just lowers the flag. copySnapshot tests it before each campaign and
            // passes its address to the copy routine; the task then does its own clean-up and ends
            // a little later.
            m_copyRunning.store(false);
            emit newMenuButtons();
        }
        break;
    case NxKeyboard::KEY_MENU_7:
        toggleMemoryDeleteMode(subMenu);
        break;
    case NxKeyboard::KEY_MENU_8:
        if (isMediaList(subMenu))
            unmountMemoryMedium(subMenu);
        else if (subMenu == MEMORY_SD_CAMPAIGNS)
            toggleTransferMode();
        break;
    default:
        break;
    }
    // Marker codes were already announced by the press, so the release stays silent for them. A
    // refusal added during the release, with no marker in the list, is announced here; the
    // toggling and unmounting methods rely on that and emit nothing themselves.
    if (!m_warnings.isEmpty()) {
        bool marker = false;
        for (short code : {WARNING_OPEN_PENDING, WARNING_TAB_PROFILES, WARNING_TAB_SD, WARNING_TAB_USB})
            marker = marker || m_warnings.contains(code);
        if (!marker)
            emit newWarnings();
    }
}

// In a campaign list the cursor runs on from one page to the next; in the other lists it wraps
// within the single list and skips rows that can't be selected. Any move disarms both modes.
void NxContextConfiguration::memoryArrowReleased(uint8_t subMenu, NxKey key)
{
    const bool up = key == NxKeyboard::KEY_UP;
    const uint8_t before = m_selectedObjRow;
    bool wrapped = false;
    if (isCampaignList(subMenu)) {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = conf->memoryCampaign(false);
        const int count = list->count();
        if (up && m_selectedObjRow > 1) {
            --m_selectedObjRow;
        } else if (up) {
            // Pages are numbered from 0 and form a ring. With m_lastPage at 2, Up on row 1 of page
            // 0 shows page 2 with the cursor on its last row. The row is set after the fill, since
            // the last page may hold fewer items than the others.
            m_currentPage = m_currentPage <= 0 ? m_lastPage : int16_t(m_currentPage - 1);
            list->fillPageFromReader(m_campaignReader, m_currentPage);
            m_selectedObjRow = uint8_t(list->count());
            wrapped = true;
        } else if (m_selectedObjRow < count) {
            ++m_selectedObjRow;
        } else {
            // The same ring forwards: Down on the last row of page 2, if that is the last, shows
            // page 0. The row is 1, or 0 if the page came back empty.
            m_currentPage = m_currentPage >= m_lastPage ? 0 : int16_t(m_currentPage + 1);
            list->fillPageFromReader(m_campaignReader, m_currentPage);
            m_selectedObjRow = list->count() > 0 ? 1 : 0;
            wrapped = true;
        }
    } else {
        uint8_t row = 0;
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            row = selectNextOrPreviousRow(memoryList(conf, subMenu), m_selectedObjRow, key, -1);
        }
        // A wrap shows as a move against the key: Up from row 1 to row 4 gives 4 > 1, Down from 4
        // to 1 gives 1 < 4. No row at all doesn't count as one.
        wrapped = row != 0 && (up ? row > before : row < before);
    }
    emit newObjectSelected(0, 0);
    if (wrapped)
        emit updateDisplay(false);
    clearMemoryDeleteMode();
    clearMemoryTransferMode();
}

// Steps through the same ring of pages and refills the list. The cursor and the signals are left
// to the caller.
void NxContextConfiguration::changeCampaignPage(bool next)
{
    if (next)
        m_currentPage = m_currentPage >= m_lastPage ? 0 : int16_t(m_currentPage + 1);
    else
        m_currentPage = m_currentPage <= 0 ? m_lastPage : int16_t(m_currentPage - 1);
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    conf->memoryCampaign(false)->fillPageFromReader(m_campaignReader, m_currentPage);
}

// Enter has three meanings, tested in this order: confirm the deletion, confirm the copy, or
// toggle the selection of the current row. The confirmed action runs before its flag is lowered,
// and the selection it needs is still in the list at that point.
void NxContextConfiguration::memoryEnterReleased(uint8_t subMenu)
{
    if (m_deleteSelected) {
        deleteMemoryItems(subMenu);
        m_deleteSelected = false;
        emit deleteModeSelected(false);
        // A reset profile changes its name in place, so the page is redrawn at once. Deleted
        // folders are redrawn later, through memoryDirectoryRemoved.
        if (subMenu == MEMORY_PROFILES)
            emit updateDisplay(false);
    } else if (m_transferFlipFlop) {
        startCopyTask();
        m_transferFlipFlop = false;
        emit transfertModeSelected(false);
    } else if (m_selectedObjRow > 0) {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = memoryList(conf, subMenu);
        // The cursor may point past a list that has become shorter, hence the range test before
        // the item is read.
        const uint8_t index = uint8_t(m_selectedObjRow - 1);
        if (index < list->count() && list->itemAt(index).selectable)
            list->setSelected(index, !list->isSelected(index));
    }
    emit newMenuButtons();
}

// A first touch moves the cursor to the row, a second touch on the same row toggles its selection.
// Rows count from 1; row 0, a row past the end or one that can't be selected is ignored once the
// modes and warnings are cleared.
void NxContextConfiguration::manageObjectPressedMemory(uint8_t row, uint8_t column)
{
    Q_UNUSED(column)
    if (m_deleteSelected) {
        m_deleteSelected = false;
        emit deleteModeSelected(false);
        highlight(6, false);
    } else if (m_transferFlipFlop) {
        m_transferFlipFlop = false;
        emit transfertModeSelected(false);
        highlight(7, false);
    }
    if (clearWarnings())
        emit newWarnings();
    const uint8_t subMenu = memorySubMenu(currentSubMenu());
    bool selectable = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = memoryList(conf, subMenu);
        selectable = row >= 1 && row <= list->count() && list->itemAt(uint8_t(row - 1)).selectable;
    }
    if (!selectable)
        return;
    if (row == m_selectedObjRow) {
        // Both modes were disarmed above, so this call can only reach the toggling branch: a touch
        // doesn't confirm a deletion or a copy.
        memoryEnterReleased(subMenu);
        return;
    }
    m_selectedObjRow = row;
    emit newObjectSelected(0, 0);
}

// ---- folders ----

void NxContextConfiguration::openMemoryFolder(uint8_t subMenu)
{
    // Opening is asynchronous. This method replaces the reader, records the new page in the
    // history and starts the parsing; updateFileManagerCurrentList fills the list and sends the
    // display when the reader reports.
    const uint8_t row = m_selectedObjRow;
    NxConf::NxMemoryItem item;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = memoryList(conf, subMenu);
        // The item is copied so that its path and type remain usable after the wrapper is gone and
        // the list has changed.
        if (row > 0)
            item = list->itemAt(uint8_t(row - 1));
        list->unselectAll();
    }
    if (row == 0 || !item.selectable) {
        // The marker must go, or the release would take the opening as still in progress and keep
        // the refusal to itself.
        removeWarning(WARNING_OPEN_PENDING);
        addWarning(WARNING_NO_SELECTION);
        highlight(2, false);
        return;
    }
    m_openedFolderPath = item.path;
    m_openedFolderType = uint8_t(item.campaignType);
    if (m_campaignReader != nullptr) {
        // Stopped and disconnected before it is deleted: a late signal about the previous folder
        // would otherwise fill the list of the new one. The parser outlives the reader and is
        // handed to the next.
        m_campaignReader->stopParsing();
        disconnect(m_campaignReader, nullptr, nullptr, nullptr);
        delete m_campaignReader;
    }
    m_campaignReader = newReaderOfType(m_openedFolderType, m_campaignParser, m_campaignRemover);
    m_deleteSelected = false;
    if (m_campaignReader == nullptr)
        return;
    connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this,
            &NxContextConfiguration::updateFileManagerCurrentList);
    if (m_contextMgr != nullptr)
        m_contextMgr->appendToHistory(this, QVariant::fromValue(CONFIG_SUBMODE_MEMORY),
                                      subMenu == MEMORY_SD ? MEMORY_SD_CAMPAIGNS : MEMORY_USB_CAMPAIGNS, false);
    m_currentPage = 1;
    // Kept for Back, which restores the cursor on this folder.
    m_openedFolderRow = row;
    m_campaignReader->startParsing(m_openedFolderPath, 2, true, true, false);
}

// The order matters: firstSelectableRow reads the flags that evaluateSelectableItems has just
// renewed. The old selection is dropped because it was made on the former content.
void NxContextConfiguration::refreshMediaList(NxConf::NxConfMemory* list)
{
    list->evaluateSelectableItems();
    list->unselectAll();
    m_selectedObjRow = firstSelectableRow(list);
}

// Runs when the reader has data and after a directory was removed. A false status, or another page
// being shown by then, makes it return without touching anything, so a pending opening also keeps
// its marker.
void NxContextConfiguration::updateFileManagerCurrentList(bool status)
{
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    uint8_t subMenu = 0;
    if (!status || !currentPage(&subMode, &subMenu) || subMode != CONFIG_SUBMODE_MEMORY)
        return;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        if (isCampaignList(subMenu)) {
            if (m_campaignReader != nullptr) {
                const int campaigns = m_campaignReader->getCampaignCount();
                const int perPage = NxConf::NxConfMemory::CAMPAIGNS_PER_PAGE;
                // The last page is a rounded-up division minus one, since pages start at 0. With 5
                // campaigns per page, say, 11 campaigns give (11 + 4) / 5 - 1 = 2, hence pages 0
                // to 2, and 10 give 14 / 5 - 1 = 1.
                m_currentPage = 0;
                // An empty folder still has its page 0.
                m_lastPage = int16_t(campaigns > 0 ? (campaigns + perPage - 1) / perPage - 1 : 0);
                NxConf::NxConfMemory* list = conf->memoryCampaign(false);
                list->fillPageFromReader(m_campaignReader, 0);
                list->unselectAll();
                m_selectedObjRow = list->count() > 0 ? 1 : 0;
            }
        } else if (subMenu < MEMORY_SD_CAMPAIGNS) {
            refreshMediaList(subMenu == MEMORY_SD ? conf->memoryCard(false) : conf->usbMemory(false));
            m_memoryRefresh = true;
        }
    }
    // The marker tells an opening from a refresh: an opening still has to switch to the campaign
    // display, a refresh just updates the one shown.
    if (m_warnings.contains(WARNING_OPEN_PENDING)) {
        removeWarning(WARNING_OPEN_PENDING);
        if (m_contextMgr != nullptr)
            m_contextMgr->sendNewDisplay();
    } else {
        emit updateDisplay(m_memoryRefresh);
    }
    m_memoryRefresh = false;
}

// ---- deletion ----

void NxContextConfiguration::memoryDirectoryRemoved(QString path)
{
    // Which directory went doesn't matter, as the list shown is rebuilt as a whole.
    Q_UNUSED(path)
    updateFileManagerCurrentList(true);
}

// Arms or disarms the deletion; nothing is deleted until Enter confirms. With no selection, or
// during a copy, the key does nothing. The selected items are copied out first, so the checks run
// without the configuration wrapper.
void NxContextConfiguration::toggleMemoryDeleteMode(uint8_t subMenu)
{
    QVector<NxConf::NxMemoryItem> selected;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = memoryList(conf, subMenu);
        for (int i = 0; i < list->count(); ++i)
            if (list->isSelected(uint8_t(i)))
                selected.append(list->itemAt(uint8_t(i)));
    }
    if (m_copyRunning.load() || selected.isEmpty())
        return;
    m_deleteSelected = !m_deleteSelected;
    if (m_deleteSelected && m_contextMgr != nullptr) {
        // A campaign item carries no kind: the opened folder's.
        for (NxConf::NxMemoryItem const& item : selected) {
            const auto type = subMenu == MEMORY_PROFILES ? NxCamp::CAMPAIGN_NONE
                              : isCampaignList(subMenu)  ? NxCamp::NxCampaignType(m_openedFolderType)
                                                         : item.campaignType;
            // One refused item is enough to refuse the whole selection.
            if (deletionRefused(item.path, type)) {
                addWarning(WARNING_DELETION_REFUSED);
                break;
            }
        }
    }
    // The press emptied the warning list, so a warning found here means a refusal. The signal and
    // the highlight are sent even then, to put the key out again.
    if (!m_warnings.isEmpty())
        m_deleteSelected = false;
    emit deleteModeSelected(m_deleteSelected);
    highlight(6, m_deleteSelected);
}

// Three things forbid a deletion: a log in use at or below the path, a recording of that type that
// isn't idle, or a file being written there. Without a context manager only the first is tested.
bool NxContextConfiguration::deletionRefused(QString const& path, NxCamp::NxCampaignType type) const
{
    if (recordingLogAtOrBelow(path))
        return true;
    return m_contextMgr != nullptr &&
           (m_contextMgr->getRecordingStatus(type) > RECORDING_IDLE || m_contextMgr->isThisFileBeingWritten(path));
}

// Works out the campaign type from the path alone, by finding the card folder that is or contains
// it; outside those folders the type stays CAMPAIGN_NONE.
bool NxContextConfiguration::cardDeletionRefused(QString const& path) const
{
    NxCamp::NxCampaignType type = NxCamp::CAMPAIGN_NONE;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory const* card = conf->memoryCard(false);
        for (int i = 0; i < card->count(); ++i) {
            const NxConf::NxMemoryItem item = card->itemAt(uint8_t(i));
            // The added slash limits the match to whole folder names: "/tmp/SD/A/x" lies in
            // "/tmp/SD/A", but "/tmp/SD/AB" doesn't.
            if (path == item.path || path.startsWith(item.path + QLatin1Char('/')))
                type = item.campaignType;
        }
    }
    return deletionRefused(path, type);
}

namespace {

// Where a host path really leads, links on its way and its own resolved; for what does not exist
// yet (a log being opened), its existing folder's real path and its name.
QString realPathOf(QString const& host)
{
    const QFileInfo info(host);
    // Qt returns an empty canonical path for something that doesn't exist, which leads to the
    // second attempt on the folder.
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    // If "/a/link" leads to "/b", then "/a/link/new.log" gives "/b/new.log" even before the file
    // exists. The result is empty when the folder is missing too.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

// Both sides are resolved to real paths before they are compared, so a log reached through a link
// is still recognised. The path comes from the instrument and is translated; the files in use are
// taken as host paths.
bool NxContextConfiguration::recordingLogAtOrBelow(QString const& path)
{
    // A running recording's logs: their lines would go nowhere.
    const QString target = realPathOf(NxPlatform::hostPath(path));
    if (target.isEmpty())
        return false;
    for (QString const& file : NxSystemLog::NxWriterLogCond::filesInUse()) {
        const QString log = realPathOf(file);
        if (log.isEmpty())
            continue;
        // Equality covers the log itself, the prefix with its slash covers a folder above it:
        // "/m/T" holds "/m/T/x.log" but not "/m/T2/x.log".
        if (log == target || log.startsWith(target + QLatin1Char('/')))
            return true;
    }
    return false;
}

// Acts on the selection in one of three ways: profiles are reset, folders of a medium go straight
// to the remover, campaigns go through the open reader. Only the last two leave the
// running-deletion warning, which removeCompleted takes away.
void NxContextConfiguration::deleteMemoryItems(uint8_t subMenu)
{
    QVector<NxConf::NxMemoryItem> selected;
    QVector<uint8_t> indices;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = memoryList(conf, subMenu);
        for (int i = 0; i < list->count(); ++i)
            if (list->isSelected(uint8_t(i))) {
                selected.append(list->itemAt(uint8_t(i)));
                indices.append(uint8_t(i));
            }
    }
    if (subMenu == MEMORY_PROFILES) {
        NxContextProfile* profiles = m_contextMgr != nullptr ? m_contextMgr->contextProfile() : nullptr;
        for (uint8_t index : qAsConst(indices)) {
            // The reset is called before this round takes its wrapper. Zero means success; on
            // failure the name is kept, yet the row is still unselected.
            const bool reset = profiles != nullptr && profiles->resetUserProfile(NxConf::NxProfileId(index)) == 0;
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            if (reset) {
                conf->profile(true)->resetProfileName(NxConf::NxProfileId(index));
                conf->internalMemory(false)->renameItem(index,
                                                         conf->profile(false)->profileName(NxConf::NxProfileId(index)));
            }
            conf->internalMemory(false)->setSelected(index, false);
        }
        return;
    }
    if (selected.isEmpty())
        return;
    if (isMediaList(subMenu)) {
        // Each deletion passes here again. Without the unique connection the slot would be
        // connected once more every time, and one removal would then refresh the list several
        // times.
        connect(m_campaignRemover, &NxCamp::NxCampaignRemover::directoryRemovedSignal, this,
                &NxContextConfiguration::memoryDirectoryRemoved, Qt::UniqueConnection);
        for (NxConf::NxMemoryItem const& item : qAsConst(selected)) {
            m_campaignRemover->removeFileOrDir(item.path);
            if (m_contextMgr != nullptr)
                m_contextMgr->manageRecordDataFlushing(item.path);
        }
        if (m_campaignReader != nullptr)
            m_campaignReader->startRemoving(QString());
    } else if (m_campaignReader != nullptr) {
        // The paths are collected first and the removal is started once for the whole batch.
        for (NxConf::NxMemoryItem const& item : qAsConst(selected)) {
            m_campaignReader->addItemToRemove(item.path);
            if (m_contextMgr != nullptr)
                m_contextMgr->manageRecordDataFlushing(item.path);
        }
        m_campaignReader->startRemoving(QString());
    }
    addWarning(WARNING_DELETION_RUNNING);
}

void NxContextConfiguration::removeCompleted()
{
    // Ignored while the remover still has work, so the warning lasts until the whole batch is
    // done. newWarnings is emitted only if there was a warning to remove.
    if (m_campaignRemover->state() != NxCamp::RemoverIdle)
        return;
    if (removeWarning(WARNING_DELETION_RUNNING))
        emit newWarnings();
}

// ---- media ----

void NxContextConfiguration::unmountMemoryMedium(uint8_t subMenu)
{
    // Refused before anything is touched, as a recording may be writing to the card. The warning
    // is announced by manageKeyReleasedMemory.
    if (subMenu == MEMORY_SD && recordingOrProfileBusy()) {
        addWarning(WARNING_SD_UNMOUNT_REFUSED);
        return;
    }
    // The unmount comes first, so that the selectable flags are worked out afterwards instead of
    // dating from the mounted state.
    NxContextDevice::Umount(subMenu == MEMORY_SD ? STORAGE_SD : STORAGE_USB);
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfMemory* list = memoryList(conf, subMenu);
    list->unselectAll();
    list->evaluateSelectableItems();
}

// Insertion and removal are handled alike, because the list is evaluated again from the present
// state. Nothing is done unless the card's own tab is shown.
void NxContextConfiguration::manageSdCardStatus(bool mounted)
{
    Q_UNUSED(mounted)
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    uint8_t subMenu = 0;
    // A campaign list shown keeps its content: it goes with the next opening.
    if (!currentPage(&subMode, &subMenu) || subMode != CONFIG_SUBMODE_MEMORY || subMenu != MEMORY_SD)
        return;
    // The refresh below drops the selection, so a deletion armed on it can't stay armed.
    if (m_deleteSelected) {
        m_deleteSelected = false;
        emit deleteModeSelected(false);
    }
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        refreshMediaList(conf->memoryCard(false));
    }
    emit updateDisplay(true);
}

// The counterpart for the key's tab, which also withdraws the missing-key warning if it is listed.
void NxContextConfiguration::manageUsbKeyStatus(bool mounted)
{
    Q_UNUSED(mounted)
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    uint8_t subMenu = 0;
    if (!currentPage(&subMode, &subMenu) || subMode != CONFIG_SUBMODE_MEMORY || subMenu != MEMORY_USB)
        return;
    if (m_deleteSelected) {
        m_deleteSelected = false;
        emit deleteModeSelected(false);
    }
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        refreshMediaList(conf->usbMemory(false));
    }
    if (removeWarning(WARNING_NO_USB_KEY))
        emit newWarnings();
    emit updateDisplay(true);
}

// ---- copy to the USB key ----

void NxContextConfiguration::toggleTransferMode()
{
    // Paths of the selected campaigns, copied out so that the slow size and existence checks run
    // without the wrapper.
    QStringList sources;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = conf->memoryCampaign(false);
        for (int i = 0; i < list->count(); ++i)
            if (list->isSelected(uint8_t(i)))
                sources.append(list->itemAt(uint8_t(i)).path);
    }
    if (sources.isEmpty() || m_copyRunning.load())
        return;
    m_transferFlipFlop = !m_transferFlipFlop;
    if (m_transferFlipFlop) {
        // Arming runs the checks: no recording, no campaign already on the key, a key mounted and
        // enough room. Any warning leaves the mode off, and Enter would then copy nothing.
        if (recordingOrProfileBusy()) {
            addWarning(WARNING_COPY_REFUSED);
        } else {
            double total = 0;
            // Sizes are summed over the selection. The loop may stop early with an incomplete
            // total, which does no harm: the warning just added already refuses the copy.
            for (QString const& source : qAsConst(sources)) {
                total += double(NxFileSystem::NxFileSystem::directorySize(NxPlatform::hostPath(source), 0));
                if (instrumentDirExists(usbDestinationOf(source))) {
                    addWarning(WARNING_ALREADY_ON_KEY);
                    break;
                }
            }
            NxContextDevice* device = m_contextMgr != nullptr ? m_contextMgr->contextDevice() : nullptr;
            if (device != nullptr && device->usbKeyMounted()) {
                NxFileSystem::NxFileSystem files;
                // Only a total above the free space is refused: 6 GB for 5 GB free is, an exact
                // fit isn't.
                if (total > double(files.getFreeSpace(STORAGE_USB)))
                    addWarning(WARNING_USB_FULL);
            } else {
                addWarning(WARNING_NO_USB_KEY);
            }
        }
        if (!m_warnings.isEmpty())
            m_transferFlipFlop = false;
    }
    emit transfertModeSelected(m_transferFlipFlop);
    highlight(7, m_transferFlipFlop || m_copyRunning.load());
}

// Starts the confirmed copy on the global thread pool and returns at once. The busy state is
// tested again because it may have changed since the mode was armed.
void NxContextConfiguration::startCopyTask()
{
    if (recordingOrProfileBusy()) {
        addWarning(WARNING_COPY_REFUSED);
        return;
    }
    // A cancelled task has its flag lowered but may still be finishing. Raising the flag again at
    // that moment would revive it, so the future is asked, not the flag.
    if (m_copyTask.isRunning())
        return;
    // The task works on the paths selected now, not on the list the page keeps changing.
    QStringList sources;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = conf->memoryCampaign(false);
        for (int i = 0; i < list->count(); ++i)
            if (list->isSelected(uint8_t(i)))
                sources.append(list->itemAt(uint8_t(i)).path);
    }
    // Raised before the task starts, since copySnapshot leaves its loop at the first campaign if
    // the flag is down. The task captures this object, which must therefore outlive it.
    m_copyRunning.store(true);
    m_copyTask = QtConcurrent::run(QThreadPool::globalInstance(), [this, sources] { copySnapshot(sources); });
}

// Runs the copy in the calling thread and returns when it has ended. A null list gives no sources;
// the closing signals are still emitted.
void NxContextConfiguration::copyDirectoriesFromSdcardToUsbKey(NxConf::NxConfMemory* list)
{
    QStringList sources;
    if (list != nullptr)
        for (int i = 0; i < list->count(); ++i)
            if (list->isSelected(uint8_t(i)))
                sources.append(list->itemAt(uint8_t(i)).path);
    // Called directly, the call is the whole copy: it runs until done unless cancelled.
    m_copyRunning.store(true);
    copySnapshot(sources);
}

void NxContextConfiguration::copySnapshot(QStringList const& sources)
{
    // Warnings and signals go to the GUI thread, which owns the warning list.
    auto warn = [this](short code) {
        // The queued call runs once the event loop of this object's thread gets to it, so the
        // warning appears after the copy code has moved on, even when copySnapshot was called from
        // that same thread.
        QMetaObject::invokeMethod(
            this,
            [this, code] {
                addWarning(code);
                emit newWarnings();
            },
            Qt::QueuedConnection);
    };
    NxFolderCopy copy = m_folderCopy ? m_folderCopy : NxFolderCopy(&NxFileSystem::NxFileSystem::copyFoldersAndFiles);
    for (QString const& source : sources) {
        // A cancellation between two campaigns ends the run here; those already copied stay on the
        // key.
        if (!m_copyRunning.load())
            break;
        const QString destination = usbDestinationOf(source);
        // Tested again although toggleTransferMode did so, as the key may have changed since. A
        // campaign already there ends the whole run, not just its own turn.
        if (instrumentDirExists(destination)) {
            warn(WARNING_ALREADY_ON_KEY);
            break;
        }
        {
            // The mutex covers the assignment and not the copy, so getTransferedFolder gets the
            // path without waiting for a long transfer.
            QMutexLocker lock(&m_copyMutex);
            m_transferredFolder = source;
        }
        emit copyFileSignal(source);
        const bool copied = copy(NxPlatform::hostPath(source), NxPlatform::hostPath(destination), &m_copyRunning);
        // Read right after the copy, to tell a copy stopped by the user from one that failed: both
        // return false, but only the failure is announced.
        const bool cancelled = !m_copyRunning.load();
        {
            QMutexLocker lock(&m_copyMutex);
            m_transferredFolder.clear();
        }
        emit copyFileSignal(QString());
        if (!copied) {
            // A partial campaign on the key would be refused later as already present.
            QDir(NxPlatform::hostPath(destination)).removeRecursively();
            if (!cancelled)
                warn(WARNING_COPY_FAILED);
            break;
        }
    }
    // Lowered however the loop ended, and before newMenuButtons, so that the buttons are worked
    // out with the copy over.
    m_copyRunning.store(false);
    emit newMenuButtons();
    emit newWarnings();
}

} // namespace NxCtx
