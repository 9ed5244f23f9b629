/*
 * Shows the profile being edited and carries out its copying or renaming through the virtual
 * keyboard. Opening the keyboard records the mode and the source path; closing it with
 * confirmation passes the typed name to applyTypedName, which checks it against the pool before
 * asking the configuration to act. The configuration lock is held in short blocks, and widgets,
 * soft keys and warnings are updated once it is released. Failures become warnings in the context,
 * which updateWarnings then places on the warning bar.
 */
#include "View/Display/Configuration/nxdispconfmonitorselection.h"

#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxmonitorconfiginfo.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfmonitorselection {

constexpr NxIconId TITLE_ICON = 137;
constexpr NxIconId PADLOCK_ICON = 150;
constexpr int MODE_COPY = 1;
constexpr int MODE_RENAME = 2;
constexpr short WARNING_INCONSISTENT = 220;
constexpr short WARNING_NOT_COPIED = 221;
constexpr short WARNING_NOT_DELETED = 223;
constexpr short WARNING_NOT_RENAMED = 224;
// Appended to the typed name before it is compared or used: "plant" is handled as "plant.mup".
const QString tc_c_profileSuffix = QStringLiteral(".mup");

// The warning bar slot of each warning the page shows, -1 for the others.
int warningSlot(short warning)
{
    // These are positions on this page's warning bar. Warning 221 goes to slot 4, while 222 falls
    // to the default and is left out by updateWarnings.
    switch (warning) {
    case WARNING_INCONSISTENT:
        return 2;
    case WARNING_NOT_COPIED:
        return 4;
    case WARNING_NOT_RENAMED:
        return 5;
    case WARNING_NOT_DELETED:
        return 6;
    default:
        return -1;
    }
}

// Asks the icon store at each call and keeps no copy, so updateAppColors can use it to renew the
// label's picture.
QPixmap padlockPixmap()
{
    return QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(PADLOCK_ICON, Screen));
}

} // namespace nx_dispconfmonitorselection

NxDispConfMonitorSelection::NxDispConfMonitorSelection(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                       NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("MONITORING MODE"), nx_dispconfmonitorselection::TITLE_ICON, nullptr)
{
    setObjectName(QStringLiteral("DispConfMonitorSelection"));
    // Creates the widgets that the calls and connections below dereference without a null check,
    // so it has to stay ahead of them.
    buildUI();
    // No keyboard is open: the profile being edited is read again from its file.
    manageEditionMode(false, false);
    updateComponents();
    updateAppColors();

    NxCtx::NxContextConfiguration* context = configurationContext();
    if (context) {
        connect(context, &NxCtx::NxContext::leftKeySelected, m_name->leftButton(),
                &NxWidget::NxDirectionButton::setHighlight);
        connect(context, &NxCtx::NxContext::rightKeySelected, m_name->rightButton(),
                &NxWidget::NxDirectionButton::setHighlight);
    }
    NxDispConfRows::forwardKey(this, m_name->leftButton(), NxKeyboard::KEY_LEFT);
    NxDispConfRows::forwardKey(this, m_name->rightButton(), NxKeyboard::KEY_RIGHT);
    if (context)
        handleDeleteRequest(context->deleteSelected());
    {
        // The pool signals under the configuration lock: the page reads it once released.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // The plain pointer only names the sender for the two connections, and it is used while
        // the wrapper still holds the configuration.
        NxConf::NxConfiguration* pool = &*conf;
        connect(pool, &NxConf::NxConfiguration::signalMonitorConfigListUpdated, this,
                &NxDispConfMonitorSelection::updateComponents, Qt::QueuedConnection);
        connect(pool, &NxConf::NxConfiguration::signalMonitorConfigListUpdated, this,
                &NxDispConfMonitorSelection::updateMenuButtons, Qt::QueuedConnection);
    }
    updateMenuButtons();
    updateWarnings();
}

NxDispConfMonitorSelection::~NxDispConfMonitorSelection() = default;

// Creates most widgets and layouts without a parent and assembles them from the inside out. The
// "-" texts are placeholders until updateComponents runs.
void NxDispConfMonitorSelection::buildUI()
{
    const int w = 800;
    QFont font = QApplication::font();
    font.setPointSize(15);
    font.setWeight(QFont::Bold);

    auto* header = new QLabel(QObject::tr("Manage configurations"), body());
    header->setFont(font);
    header->setAlignment(Qt::AlignCenter);

    m_name = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, NxIconId(0), NxIconId(0));
    m_name->setFixedSize(w / 2, NxDispConfPageKit::ROW_HEIGHT);
    m_name->setText(QStringLiteral("-"), -1);
    m_name->setHighlight(true);
    m_name->setValid(true);
    m_name->setDisabled(false);

    m_padlock = new QLabel();
    m_padlock->setFixedSize(w, 32);
    m_padlock->setFont(font);
    QSizePolicy keep(QSizePolicy::Fixed, QSizePolicy::Fixed);
    keep.setRetainSizeWhenHidden(true);
    m_padlock->setSizePolicy(keep);
    m_padlock->setAlignment(Qt::AlignCenter);
    m_padlock->setPixmap(nx_dispconfmonitorselection::padlockPixmap());

    auto* lastChange = new QLabel(QObject::tr("Last change"));
    lastChange->setFixedWidth(w / 2);
    lastChange->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lastChange->setFont(font);
    // Each label keeps its own copy of the font, so changing the weight here leaves the labels
    // already set in bold and affects just the date.
    font.setWeight(QFont::Normal);
    m_date = new QLabel(QStringLiteral("-"));
    m_date->setFont(font);

    m_dateFrame = new QFrame();
    m_dateFrame->setFixedSize(w, NxDispConfPageKit::ROW_HEIGHT);
    auto* dateRow = new QHBoxLayout(m_dateFrame);
    dateRow->setSpacing(20);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(lastChange);
    dateRow->addWidget(m_date);
    dateRow->addStretch(1);

    // Padlock and date share one place on the page: the stack shows one of them at a time, and
    // updateComponents picks which.
    m_stack = new QStackedLayout();
    m_stack->addWidget(m_padlock);
    m_stack->addWidget(m_dateFrame);
    m_stack->setCurrentWidget(m_padlock);

    auto* upper = new QVBoxLayout();
    upper->setContentsMargins(0, 40, 0, 0);
    upper->setSpacing(40);
    upper->addWidget(header);
    upper->addWidget(m_name, 0, Qt::AlignHCenter);
    upper->addLayout(m_stack);

    auto* lower = new QHBoxLayout();
    lower->setSpacing(0);
    lower->setContentsMargins(0, 0, 0, 0);
    // 6 * 800 / 8 gives 600 pixels, six eighths of the width, before the delete button. Soft key 6
    // of eight is the one updateMenuButtons uses for deletion.
    lower->addSpacing(6 * w / 8);
    if (NxWidget::NxResetButton* button = deleteButton()) {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A hidden button still takes its room, so the bottom row does not change size when the
        // button appears.
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        lower->addWidget(button);
    }
    lower->addStretch(1);

    // Installing this layout on the body and nesting the others in it makes the body the parent of
    // the widgets created above, which are then destroyed with it.
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(upper);
    layout->addStretch(1);
    layout->addLayout(lower);
}

void NxDispConfMonitorSelection::updateComponents()
{
    NxConf::NxMonitorConfigInfo info(QString(), false, QDateTime());
    QString date;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // A failed lookup is replaced by a blank description, so nothing partly filled is shown:
        // the name is empty and, as the blank one is not read-only, the date frame is chosen over
        // the padlock.
        if (!conf->getDescrConfigBeingEditable(info))
            info = NxConf::NxMonitorConfigInfo(QString(), false, QDateTime());
        // The date is formatted while the lock is held, because the date and time section belongs
        // to the configuration; the labels need just the resulting string.
        date = conf->dateTime(false)->getDateTimeString(info.getLastModifDate());
    }
    // Folder and suffix are dropped, as baseName stops at the first dot: "/x/plant.mup" shows as
    // "plant".
    m_name->setText(QFileInfo(info.getPathname()).baseName(), -1);
    m_stack->setCurrentWidget(info.getReadOnly() ? static_cast<QWidget*>(m_padlock) : m_dateFrame);
    m_date->setText(date);
}

// On leaving, `confirmed` tells whether the typed name was validated; if not, the keyboard closes
// and the name is dropped. Leaving with no keyboard open reads the profile again from its file
// instead, which is how the constructor uses it.
void NxDispConfMonitorSelection::manageEditionMode(bool editionMode, bool confirmed)
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (editionMode) {
        // A second request while the keyboard is open is ignored, so the mode and path recorded
        // for the first one stay in force.
        if (keyboardWidget)
            return;
        m_mode = confirmed ? nx_dispconfmonitorselection::MODE_COPY : nx_dispconfmonitorselection::MODE_RENAME;
        const QString suffix = confirmed ? QObject::tr("Copy configuration to ") : QObject::tr("Rename configuration");
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            // The source path is fixed when the keyboard opens, so the later copy or renaming
            // applies to the profile chosen then. An empty path makes applyTypedName refuse the
            // operation.
            if (!conf->getPathConfigBeingEditable(m_currentPath))
                m_currentPath.clear();
        }
        openVirtualKeyboard(*title(), suffix, QFileInfo(m_currentPath).baseName(),
                            NxWidget::KEYBOARD_INPUT_SELECTION_NAME);
        keyboardWidget->setPage(NxWidget::KEYBOARD_UPPERCASE);
        // Comes after setPage, since the soft keys are drawn from the page the keyboard is
        // showing.
        updateMenuButtons();
        updateWarnings();
        return;
    }

    if (keyboardWidget) {
        // Acceptability is asked before closing, while the keyboard is still there to answer.
        const bool acceptable = keyboardWidget->inputAcceptable();
        const QString name = closeVirtualKeyboard();
        if (confirmed)
            applyTypedName(name, acceptable);
    } else {
        bool read = true;
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            QString path;
            // An empty pool has no file to be inconsistent.
            if (conf->getPathConfigBeingEditable(path))
                read = conf->readEditableConfigMonitor();
        }
        // Warning 220 also changes soft key 2 in updateMenuButtons, besides appearing on the
        // warning bar.
        if (!read && context)
            context->addWarning(nx_dispconfmonitorselection::WARNING_INCONSISTENT);
    }
    updateWarnings();
}

// Depends on m_mode and m_currentPath as left by manageEditionMode when the keyboard opened. The
// name check and the file operation share one hold of the lock, so the list cannot change between
// them through another holder.
void NxDispConfMonitorSelection::applyTypedName(QString const& name, bool acceptable)
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    const bool copy = m_mode == nx_dispconfmonitorselection::MODE_COPY;
    const QString fileName = name + nx_dispconfmonitorselection::tc_c_profileSuffix;
    bool done = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        bool taken = false;
        // Whole file names are compared, and the edited profile is not exempt: renaming it to the
        // name it already has counts as taken.
        for (NxConf::NxMonitorConfigInfo const& info : conf->configList())
            taken = taken || QFileInfo(info.getPathname()).fileName() == fileName;
        // Only a name the keyboard accepts becomes a file name, and only of the profile
        // folder: it can hold no separator.
        const bool plainName = acceptable && QFileInfo(fileName).fileName() == fileName;
        // For a typed "a/b", fileName is "a/b.mup" but its last part is "b.mup", so plainName is
        // false and no file operation is tried.
        if (!taken && plainName && !m_currentPath.isEmpty())
            done = copy ? conf->copyMonitorConfigFile(m_currentPath, fileName)
                        : conf->renameMonitorConfigFile(m_currentPath, fileName);
    }
    // A refused name, a missing source path and a failed file operation all end here with the same
    // warning: 221 for a copy, 224 for a renaming. The caller refreshes the warning bar
    // afterwards.
    if (!done && context)
        context->addWarning(copy ? nx_dispconfmonitorselection::WARNING_NOT_COPIED
                                 : nx_dispconfmonitorselection::WARNING_NOT_RENAMED);
}

void NxDispConfMonitorSelection::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    NxDispConfPageKit::clearSoftKeys(bar);
    NxCtx::NxContextConfiguration* context = configurationContext();
    // While a name is being typed, the first three keys reflect the keyboard page. With no
    // keyboard yet, the page falls back to one that matches none of the three. The profile keys
    // below are then skipped.
    if (context && context->editionMode()) {
        const NxWidget::NxKeyboardPage page = keyboardWidget ? keyboardWidget->page() : NxWidget::KEYBOARD_USER_SYMBOLS;
        NxDispConfPageKit::setSoftKey(bar, 0, 124, page == NxWidget::KEYBOARD_LOWERCASE);
        NxDispConfPageKit::setSoftKey(bar, 1, 123, page == NxWidget::KEYBOARD_UPPERCASE);
        NxDispConfPageKit::setSoftKey(bar, 2, 213, page == NxWidget::KEYBOARD_SYMBOLS);
        NxDispConfPageKit::setSoftKey(bar, 3, 122, false);
        NxDispConfPageKit::setSoftKey(bar, 4, 10, false);
        return;
    }
    bool readOnly = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxMonitorConfigInfo info(QString(), false, QDateTime());
        if (conf->getDescrConfigBeingEditable(info))
            readOnly = info.getReadOnly();
    }
    const bool inconsistent = context && context->isWarningPresent(nx_dispconfmonitorselection::WARNING_INCONSISTENT);
    NxDispConfPageKit::setSoftKey(bar, 0, 126, true, false);
    NxDispConfPageKit::setSoftKey(bar, 1, 181, false);
    // Key 2 combines two states. A writable profile gives icon 56, or 57 if its file is
    // inconsistent; a read-only one gives 80 or 81.
    if (inconsistent)
        NxDispConfPageKit::setSoftKey(bar, 2, readOnly ? 81 : 57, false, false);
    else
        NxDispConfPageKit::setSoftKey(bar, 2, readOnly ? 80 : 56, false);
    NxDispConfPageKit::setSoftKey(bar, 4, 67, false);
    if (readOnly)
        NxDispConfPageKit::setSoftKey(bar, 5, 188, false, false);
    else
        NxDispConfPageKit::setSoftKey(bar, 5, 187, false);
    // Key 6 needs a writable profile and no monitoring recording, whereas key 5 depends on the
    // read-only flag alone.
    const bool monitoring = context && context->getMonitorRecordingStatus();
    if (!readOnly && !monitoring)
        NxDispConfPageKit::setSoftKey(bar, 6, 61, context && context->deleteSelected());
    else
        NxDispConfPageKit::setSoftKey(bar, 6, 62, false, false);
}

int16_t NxDispConfMonitorSelection::updateWarnings()
{
    NxWidget::NxWarningBar* bar = warningBar();
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (!bar || !context)
        return 0;
    // The bar is emptied first, so a warning that has left the context's list goes off the page
    // too.
    bar->resetAllWarnings();
    int16_t shown = 0;
    for (short warning : qAsConst(*context->getWarnings())) {
        const int slot = nx_dispconfmonitorselection::warningSlot(warning);
        QString text;
        NxIconId icon = 0;
        short stop = 0;
        // The slot is tested first, so messages are looked up just for warnings this page has a
        // place for. The icon is used; the text and stop values are not needed here.
        if (slot < 0 || !warningMessage(warning, &text, &icon, &stop))
            continue;
        bar->setWarning(ushort(slot), true, icon);
        ++shown;
    }
    // Counts the warnings put on the bar, not those in the context: with 220 and 222 present, at
    // most 1 is returned.
    return shown;
}

void NxDispConfMonitorSelection::updateAppColors()
{
    m_name->updateAppColors();
    NxDispConf::updateAppColors();
    // The label holds the pixmap it was given, so a new one has to be set for a change to show.
    m_padlock->setPixmap(nx_dispconfmonitorselection::padlockPixmap());
}

} // namespace NxDisp
} // namespace NxView
