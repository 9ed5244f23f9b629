/*
 * Shows the items of a storage medium as checkbox rows with size labels, beside a bar graph of the
 * space used. The current sub-menu decides which configuration list fills the rows. Ticking an
 * item leads to computeSizeSelectedItemSlot, which has a pool thread walk the directory; the
 * result returns by signal to directorySizeSlot, which fills the label and the graph. m_jobMutex
 * guards the count of pending jobs, and the destructor waits until it is zero. Entry i of a list
 * is row i + 1 of the selection. buildUI has to run before fillMediaRows, which uses the layout
 * unchecked.
 */
#include "View/Display/Configuration/nxdispconfmemory.h"

#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxverticalbargraphmemory.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"
#include "nxhostpath.h"
#include "tools/Value/nxvalue.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfmemory {

// Sub-menu numbers that currentList maps to a list of their own; another value, such as 2, gets
// the internal memory.
constexpr uint8_t SUBMENU_SD = 0;
constexpr uint8_t SUBMENU_USB = 1;
constexpr uint8_t SUBMENU_SD_CAMPAIGNS = 3;
constexpr uint8_t SUBMENU_USB_CAMPAIGNS = 4;

constexpr NxIconId ICON_HOURGLASS = 111;
constexpr NxIconId ICON_ENTER_TRANSFER = 242;

QSizePolicy keepSpacePolicy()
{
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Hidden widgets keep their space, so hiding a size or a key does not shift its neighbours.
    policy.setRetainSizeWhenHidden(true);
    return policy;
}

QFont memoryRowFont()
{
    QFont font = NxDispConfPageKit::rowFont();
    return font;
}

// Decrements the pending jobs whichever way the job leaves.
class JobRelease {
public:
    // The pointers are borrowed from the page, which stays alive because its destructor waits for
    // the count this object lowers.
    JobRelease(QMutex* mutex, QWaitCondition* done, int32_t* pending) : m_mutex(mutex), m_done(done), m_pending(pending)
    {
    }
    ~JobRelease()
    {
        // The wake-up is sent with the mutex held, so the waiting destructor cannot go on, and
        // destroy both objects, before the call is made.
        QMutexLocker lock(m_mutex);
        --*m_pending;
        m_done->wakeAll();
    }
    // A copy would lower the count twice for one job and let the page be destroyed while another
    // still runs.
    JobRelease(JobRelease const&) = delete;
    JobRelease& operator=(JobRelease const&) = delete;

private:
    QMutex* m_mutex;
    QWaitCondition* m_done;
    int32_t* m_pending;
};

} // namespace nx_dispconfmemory

NxDispConfMemory::NxDispConfMemory(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                   e_storagedevice device, QString title, NxIconId icon)
    : NxDispConf(manager, menu, id, std::move(title), icon, nullptr), m_device(device)
{
    // The signal is emitted on a pool thread while the page lives on the GUI thread, so the
    // default connection queues it and the labels are touched on the GUI thread alone.
    connect(this, &NxDispConfMemory::directorySizeSignal, this, &NxDispConfMemory::directorySizeSlot);
    if (NxCtx::NxContextConfiguration* context = configurationContext()) {
        connect(context, &NxCtx::NxContextConfiguration::deleteModeSelected, this, &NxDispConfMemory::manageDeleteMode);
        connect(context, &NxCtx::NxContext::newObjectSelected, this, &NxDispConfMemory::updateFocusedItemSlot);
        connect(context, &NxCtx::NxContextConfiguration::updateDisplay, this, &NxDispConfMemory::updateDisplay);
        connect(context, &NxCtx::NxContextConfiguration::copyFileSignal, this, &NxDispConfMemory::showDirectoryInUse);
    }
    if (Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::isProvided()) {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        // Queued, so the slot, which can take the configuration lock and run pending events,
        // starts outside the emitter's call.
        connect(machines.get(), &NxCtx::NxContextStateMachines::newCountingOrecordingOrProfileInProgress, this,
                &NxDispConfMemory::newStatusSlot, Qt::QueuedConnection);
    }
    m_sizingPixmap = QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(nx_dispconfmemory::ICON_HOURGLASS, Header));
}

NxDispConfMemory::~NxDispConfMemory()
{
    // Jobs use this page through a bare pointer, so it must outlive them. They are waited for, not
    // cancelled. The wait gives the mutex back while it sleeps, which lets JobRelease take it and
    // lower the count.
    QMutexLocker lock(&m_jobMutex);
    while (m_pendingJobs > 0)
        m_jobDone.wait(&m_jobMutex);
}

uint8_t NxDispConfMemory::subMenu() const
{
    return NxDispConfPageKit::currentSubMenu(contextMgr());
}

NxConf::NxConfMemory* NxDispConfMemory::currentList(Nx::NxLocatorMt<NxConf::NxConfiguration>::Wrapper& conf) const
{
    // The returned pointer is good only while the caller's wrapper holds the lock. The choice
    // follows the sub-menu, not m_device, and both campaign sub-menus share one list.
    switch (subMenu()) {
    case nx_dispconfmemory::SUBMENU_SD:
        return conf->memoryCard(false);
    case nx_dispconfmemory::SUBMENU_USB:
        return conf->usbMemory(false);
    case nx_dispconfmemory::SUBMENU_SD_CAMPAIGNS:
    case nx_dispconfmemory::SUBMENU_USB_CAMPAIGNS:
        return conf->memoryCampaign(false);
    default:
        return conf->internalMemory(false);
    }
}

void NxDispConfMemory::buildUI()
{
    using nx_dispconfmemory::keepSpacePolicy;
    const QFont font = nx_dispconfmemory::memoryRowFont();
    rowsLayout = new QVBoxLayout();
    // The number of rows is fixed; updateFocus later hides those the list does not fill.
    for (int i = 0; i < ROW_COUNT; ++i) {
        auto* row = new QHBoxLayout();
        row->addSpacing(30);
        auto* box = new NxWidget::NxCheckboxLabel(QString(), true, 32, 32);
        box->setFont(font);
        box->setFixedSize(400, 50);
        box->setSizePolicy(keepSpacePolicy());
        row->addWidget(box);
        row->addSpacing(40);
        auto* size = new QLabel(QString());
        size->setFont(font);
        size->setFixedSize(130, 50);
        size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        size->setSizePolicy(keepSpacePolicy());
        // Shown by computeSizeOfAnItem once there is a size to work out.
        size->hide();
        row->addWidget(size);
        rowsLayout->addLayout(row);
        checkboxes.append(box);
        sizeLabels.append(size);
    }

    bargraph = new NxWidget::NxVerticalBarGraphMemory();
    rowsFrame = new QFrame();
    auto* frameLayout = new QHBoxLayout(rowsFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addLayout(rowsLayout);
    frameLayout->addStretch(1);
    frameLayout->addWidget(bargraph);

    stackedLayout = new QStackedLayout();
    stackedLayout->addWidget(rowsFrame);
    QLabel* message = messageLabel();
    // The message, if there is one, covers the rows until fillMediaRows brings them to the front.
    if (message) {
        stackedLayout->addWidget(message);
        stackedLayout->setCurrentWidget(message);
    }

    // The bottom line is shared out in fractions of the width: at 800 pixels, 200 for the page
    // label, a gap of 400, then 100 for each of the two keys.
    const int pageWidth = width();
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    pageLabel = new QLabel(QStringLiteral(" "));
    pageLabel->setFont(font);
    pageLabel->setFixedWidth(pageWidth / 4);
    pageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    pageLabel->setSizePolicy(keepSpacePolicy());
    bottom->addWidget(pageLabel);
    bottom->addSpacing(pageWidth / 2);
    NxWidget::NxResetButton* deleteKey = deleteButton();
    deleteKey->setFixedWidth(pageWidth / 8);
    bottom->addWidget(deleteKey);
    transferButton = new NxWidget::NxResetButton(nullptr);
    transferButton->setPixmap(
        QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(nx_dispconfmemory::ICON_ENTER_TRANSFER, Header)));
    transferButton->setFixedWidth(pageWidth / 8);
    // The transfer key starts hidden but keeps its eighth of the line, so the delete key does not
    // move when it appears.
    transferButton->setSizePolicy(keepSpacePolicy());
    transferButton->hide();
    bottom->addWidget(transferButton);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(stackedLayout);
    layout->addStretch(1);
    layout->addLayout(bottom);
}

void NxDispConfMemory::setUpMediaPage()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    QVector<QString> names;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = currentList(conf);
        // Row 0 means that nothing is selected yet: old ticks are dropped and the selection steps
        // down from 0 into the list.
        if (context && context->selectedObjRow() == 0) {
            list->unselectAll();
            context->selectNextOrPreviousRow(list, 0, NxKeyboard::KEY_DOWN, -1);
        }
        // The list signals under the configuration lock.
        connect(list, &NxConf::NxConfMemory::setSelectedSignal, this, &NxDispConfMemory::computeSizeSelectedItemSlot,
                Qt::QueuedConnection);
        for (int i = 0; i < list->count(); ++i)
            names.append(list->itemAt(uint8_t(i)).name);
    }
    buildUI();
    // Names are set here only if the list fills the rows exactly; otherwise the texts stay empty
    // until updateFocus writes them.
    if (names.size() == checkboxes.size())
        for (int i = 0; i < names.size(); ++i)
            checkboxes.at(i)->setText(names.at(i));
    setMessage(QObject::tr("In progress..."));
    if (QLabel* message = messageLabel())
        stackedLayout->setCurrentWidget(message);
    updateAppColors();
    updateDisplay(true);
    for (NxWidget::NxCheckboxLabel* box : qAsConst(checkboxes)) {
        connect(box, &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfMemory::manageObjectPressed);
        connect(box, &NxWidget::NxCheckboxLabel::released, this, &NxDispConfMemory::manageObjectReleased);
    }
    updateWarnings();
    // A page opened while delete mode is already on has missed the signal, so the state is read
    // from the context.
    manageDeleteMode(context && context->deleteSelected());
}

void NxDispConfMemory::fillMediaRows()
{
    if (bargraph)
        bargraph->setFolderSize(0);
    hideSizeItems();
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Runs inside the scope because the list may be used only while the lock is held.
        updateFocus(currentList(conf));
    }
    stackedLayout->setCurrentWidget(rowsFrame);
}

void NxDispConfMemory::updateFocus(NxConf::NxConfMemory* list)
{
    NxCtx::NxContext* context = getContext();
    // Selected rows count from 1, so box 0 is highlighted for row 1, and 0 highlights none.
    const int selected = context ? int(context->selectedObjRow()) : 0;
    const int count = list ? int(list->count()) : 0;
    for (int i = 0; i < checkboxes.size(); ++i) {
        NxWidget::NxCheckboxLabel* box = checkboxes.at(i);
        // Boxes past the end of the list are hidden; a null list counts as empty and hides them
        // all.
        if (i < count) {
            const NxConf::NxMemoryItem item = list->itemAt(uint8_t(i));
            // The name serves as the translation key; one without a translation is shown
            // unchanged.
            box->setText(QObject::tr(item.name.toUtf8().constData()));
            box->setEnabled(item.selectable);
            box->setHighlight(selected == i + 1);
            box->show();
            box->setChecked(item.selected);
        } else {
            box->hide();
        }
    }
    if (bargraph)
        bargraph->setFolderSize(0);
}

void NxDispConfMemory::hideSizeItems()
{
    for (QLabel* label : qAsConst(sizeLabels))
        label->hide();
}

void NxDispConfMemory::computeSizeSelectedItemSlot(signed char rowIndex, bool checked)
{
    if (rowIndex < 0 || rowIndex >= checkboxes.size())
        return;
    checkboxes.at(rowIndex)->setChecked(checked);
    // Unticking starts no walk and leaves the size label as it is.
    if (!checked)
        return;
    QString path;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = currentList(conf);
        // The signal was queued, so the list or the sub-menu may have changed since; the row is
        // checked again against the list as it is now.
        if (rowIndex >= list->count())
            return;
        path = list->itemAt(uint8_t(rowIndex)).path;
    }
    computeSizeOfAnItem(path, rowIndex);
}

void NxDispConfMemory::computeSizeOfAnItem(QString path, signed char rowIndex)
{
    if (rowIndex < 0 || rowIndex >= sizeLabels.size())
        return;
    QLabel* label = sizeLabels.at(rowIndex);
    const bool busy = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::isProvided() &&
                      Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
    // No directory walk is started during a count, a recording or a profile; the size is hidden
    // instead.
    if (busy) {
        label->hide();
        if (bargraph)
            bargraph->setFolderSize(0);
        return;
    }
    label->setPixmap(m_sizingPixmap);
    label->show();
    {
        // Raised before the job is handed over, not inside it: a job still waiting in the pool
        // would otherwise escape the destructor's wait.
        QMutexLocker lock(&m_jobMutex);
        ++m_pendingJobs;
    }
    QtConcurrent::run(QThreadPool::globalInstance(),
                      [this, path, rowIndex] { computeDirectorySize(path, rowIndex); });
}

void NxDispConfMemory::computeDirectorySize(QString const& path, signed char rowIndex)
{
    // Declared first and so destroyed last: the count drops only after the emit, which is the
    // job's last use of the page.
    nx_dispconfmemory::JobRelease release(&m_jobMutex, &m_jobDone, &m_pendingJobs);
    // A medium removed meanwhile gives 0: the walk finds nothing.
    const qint64 size = qint64(NxFileSystem::NxFileSystem::directorySize(NxPlatform::hostPath(path), 0));
    emit directorySizeSignal(path, size, rowIndex);
}

void NxDispConfMemory::directorySizeSlot(QString path, qint64 size, signed char rowIndex)
{
    Q_UNUSED(path)
    // Matched by row only; a row the page no longer has is dropped.
    if (rowIndex < 0 || rowIndex >= sizeLabels.size())
        return;
    // Setting the text also removes the hourglass pixmap, as a QLabel shows one or the other.
    sizeLabels.at(rowIndex)->setText(NxTools::NxValue::formatSize(size));
    updateBargraph(size);
}

void NxDispConfMemory::updateBargraph(qint64 folderSize)
{
    if (!bargraph)
        return;
    NxFileSystem::NxFileSystem files;
    devinfo info{};
    qint64 freeSpace = 0;
    qint64 total = 0;
    // A medium that is not mounted or gives no information leaves both values at 0, and the graph
    // is drawn empty.
    if (files.isMounted(m_device) && files.getDeviceInfo(m_device, &info) == 0) {
        freeSpace = std::max<qint64>(0, files.getFreeSpace(m_device));
        total = qint64(info.capacity);
    }
    bargraph->setMemoryCapacity(NxTools::NxValue::formatSize(total));
    // Used space is capacity less free space: 1000 with 400 free shows 600 of 1000. If free space
    // exceeds the capacity, the result is held at 0.
    bargraph->setActualAndMaxValues(std::max<qint64>(0, total - freeSpace), total);
    bargraph->setFolderSize(folderSize);
}

void NxDispConfMemory::updateDisplay(bool refresh)
{
    QPointer<NxDispConfMemory> self(this);
    updateComponents();
    // If updateComponents led to the deletion of this page, no member may be touched any more.
    if (!self)
        return;
    updateMenuButtons();
    if (refresh)
        updateBargraph(0);
}

void NxDispConfMemory::newStatusSlot()
{
    // A status change names no path. An empty one begins with no item's folder, so the marks then
    // come from the files being written and the recording states.
    showDirectoryInUse(QString());
}

void NxDispConfMemory::showDirectoryInUse(QString path)
{
    // The result can be ignored because nothing uses the page after this call.
    refreshInUseMarks(path);
}

bool NxDispConfMemory::refreshInUseMarks(QString const& path)
{
    const uint8_t menu = subMenu();
    // Marks apply to the two SD lists; for another sub-menu the page is untouched and true is
    // returned.
    if (menu != nx_dispconfmemory::SUBMENU_SD && menu != nx_dispconfmemory::SUBMENU_SD_CAMPAIGNS)
        return true;
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    const QString normal = QStringLiteral("QLabel{ color: %1;}").arg(colors.getDispText().name());
    const QString inUse = QStringLiteral("QLabel{ color: %1;}").arg(colors.getError().name());
    QVector<NxConf::NxMemoryItem> items;
    {
        // Items are copied so that the lock is free again before the manager is asked and events
        // are run.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = currentList(conf);
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemAt(uint8_t(i)));
    }
    NxCtx::NxContextMgr* manager = contextMgr();
    for (int i = 0; i < items.size() && i < checkboxes.size(); ++i) {
        NxConf::NxMemoryItem const& item = items.at(i);
        // An item without folder is no prefix of anything.
        bool used = !item.path.isEmpty() && path.startsWith(item.path);
        if (!used && manager && !item.path.isEmpty())
            used = manager->isThisFileBeingWritten(item.path);
        if (!used && manager)
            used = manager->getRecordingStatus(item.campaignType) > NxCtx::RECORDING_IDLE;
        checkboxes.at(i)->setWarning(used);
        if (i < sizeLabels.size())
            sizeLabels.at(i)->setStyleSheet(used ? inUse : normal);
    }
    // The marks show while a long copy keeps the GUI thread busy. What runs here may replace
    // the screen and delete this page.
    QPointer<NxDispConfMemory> self(this);
    // User input is left waiting in the queue, so no touch or key acts in the middle of a refresh.
    // A false result tells the caller that the page is gone.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !self.isNull();
}

void NxDispConfMemory::wireEnterButton(NxWidget::NxResetButton* button, bool on, bool show)
{
    if (!button)
        return;
    NxCtx::NxContext* context = getContext();
    // Old connections go first. This method runs again and again for the same button, and without
    // this a press after three calls would emit the enter key three times.
    disconnect(button, &NxWidget::NxButton::pressed, this, nullptr);
    disconnect(button, &NxWidget::NxButton::released, this, nullptr);
    if (context)
        disconnect(context, &NxCtx::NxContext::enterKeySelected, button, &NxWidget::NxButton::setHighlight);
    button->setHighlight(false, false);
    button->setVisible(show);
    // With a warning pending the button keeps the visibility asked for but is not connected, so
    // pressing it sends no key.
    const bool warned = context && !context->getWarnings()->isEmpty();
    if (!on || warned)
        return;
    // The button acts as the enter key, press and release sent separately, and lights up when the
    // context reports that key.
    connect(
        button, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); },
        Qt::DirectConnection);
    connect(
        button, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); },
        Qt::DirectConnection);
    if (context)
        connect(context, &NxCtx::NxContext::enterKeySelected, button, &NxWidget::NxButton::setHighlight);
}

int16_t NxDispConfMemory::placeWarnings(std::initializer_list<WarningPlace> places)
{
    NxCtx::NxContext* context = getContext();
    const QVector<short> codes = context ? *context->getWarnings() : QVector<short>();
    NxWidget::NxWarningBar* bar = warningBar();
    // Cleared first, so that a warning no longer in the list disappears from the bar.
    bar->resetAllWarnings();
    for (short code : codes)
        for (WarningPlace const& place : places)
            if (place.code == code) {
                NxIconId icon = place.icon;
                // A place with icon 0 leaves the choice to warningMessage, which writes into the
                // local copy.
                if (icon == 0)
                    warningMessage(code, nullptr, &icon, nullptr);
                bar->setWarning(place.slot, true, icon);
            }
    // A refused key keeps the highlight of its press otherwise.
    updateMenuButtons();
    // Counts all pending codes, also those without a place: three codes of which one is placed
    // return 3.
    return int16_t(codes.size());
}

void NxDispConfMemory::manageDeleteMode(bool on)
{
    // The same flag connects and shows the key, so it is hidden outside delete mode.
    wireEnterButton(deleteButton(), on, on);
}

void NxDispConfMemory::manageObjectPressed()
{
    const QObject* from = sender();
    // The same constant marks an unknown row; a sender that is no checkbox is still reported, with
    // both values unset. The first box reports row 1.
    uint8_t row = COLUMN_NONE;
    uint8_t column = COLUMN_NONE;
    for (int i = 0; from && i < checkboxes.size(); ++i)
        if (static_cast<const QObject*>(checkboxes.at(i)) == from) {
            row = uint8_t(i + 1);
            column = COLUMN_BUTTON;
            break;
        }
    reportObjectTouch(row, column);
}

void NxDispConfMemory::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    NxCtx::NxContextConfiguration* context = configurationContext();
    uint8_t selected = 0;
    {
        // The count is copied under the lock, which is released before the keys are drawn.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        selected = currentList(conf)->getCountOfSelectedItems();
    }
    const bool copying = context && context->getCopyRunning();
    NxDispConfPageKit::clearSoftKeys(keys);
    NxDispConfPageKit::setSoftKey(keys, 2, 115, false);
    NxDispConfPageKit::setSoftKey(keys, 3, 116, false);
    NxDispConfPageKit::setSoftKey(keys, 4, 250, m_device == STORAGE_USB);
    NxDispConfPageKit::setSoftKey(keys, 5, 131, m_device == STORAGE_SD);
    // The delete key is live only with at least one item ticked and no copy running.
    if (selected > 0 && !copying)
        NxDispConfPageKit::setSoftKey(keys, 6, 61, context && context->deleteSelected());
    else
        NxDispConfPageKit::setSoftKey(keys, 6, 62, false, false);
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextDevice* device = manager ? manager->contextDevice() : nullptr;
    bool mounted = false;
    // A device other than STORAGE_SD is treated as the USB key. Without a manager or device,
    // mounted stays false.
    if (device)
        mounted = m_device != STORAGE_SD ? device->usbKeyMounted() : device->sdcardIsMounted();
    NxDispConfPageKit::setSoftKey(keys, 7, mounted ? 68 : 69, false, mounted);
}

void NxDispConfMemory::updateAppColors()
{
    NxDispConf::updateAppColors();
    updateTitleAppColors();
    warningBar()->updateAppColors();
    if (bargraph)
        bargraph->updateAppColors();
    for (NxWidget::NxCheckboxLabel* box : qAsConst(checkboxes))
        box->updateAppColors();
    // The style sheet holds the colour as text, so it is written again on each colour change.
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    if (pageLabel)
        pageLabel->setStyleSheet(QStringLiteral("QLabel{ color: %1;}").arg(colors.getDispText().name()));
    update();
}

} // namespace NxDisp
} // namespace NxView
