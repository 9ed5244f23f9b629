/*
 * Lists the stored screenshots as a two-column grid of entries and passes touches on as row and
 * column or as key signals. The photo context owns the list, the sub-page and the selection; this
 * display redraws from it when its signals arrive. A stacked layout shows either the grid or a
 * message page, for a scan in progress or an empty list. Entries are created once and then reused,
 * hidden or shown for each sub-page.
 */
#include "View/Display/Photo/nxdispphoto.h"

#include "Campaign/Screenshot/nxcampaignscreenshot.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxcampaigneditorphoto.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

constexpr NxIconId PHOTO_FOLDER_ICON = 86;
constexpr NxIconId PHOTO_PAGE_PREVIOUS_ICON = 160;
constexpr NxIconId PHOTO_PAGE_NEXT_ICON = 158;

} // namespace

NxDispPhoto::NxDispPhoto(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager != nullptr ? static_cast<NxCtx::NxContext*>(manager->contextPhoto()) : nullptr, menu,
                id, nullptr),
      m_photo(manager != nullptr ? manager->contextPhoto() : nullptr)
{
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DisplayScreenShotFolder"));
    // Comes first: the two calls after it use the widgets and entries it creates.
    buildUI();
    updateAppColors();
    updatePageIndex();
    // Ends here without a context, so past this point manager is not null either, as m_photo was
    // obtained from it.
    if (m_photo == nullptr)
        return;
    NxCtx::NxContextHistoryItem* previous = manager->getPreviousHistoryContext();
    // Coming back from the viewer, the list is refilled by the scan that follows.
    if (previous == nullptr || previous->getContext() == nullptr ||
        previous->getContext()->type() != NxCtx::CONTEXT_PHOTO)
        updateComponents(m_photo->readingFinished());
    connect(m_photo, &NxCtx::NxContext::newRecordList, this, &NxDispPhoto::updateComponents);
    // updateAppColors also places the highlight, so a new selection goes through it.
    connect(m_photo, &NxCtx::NxContextPhoto::newFolderSelected, this, &NxDispPhoto::updateAppColors);
    connect(m_photo, &NxCtx::NxContext::newRecordListSubPage, this, &NxDispPhoto::updatePageIndex);
    for (NxWidget::NxCampaignEditorPhoto* e : qAsConst(m_entries)) {
        // The slot finds the entry through sender(), so the entry itself has to be the emitter,
        // with no lambda in between.
        connect(e, &NxWidget::NxCampaignEditorBase::pressed, this, &NxDispPhoto::manageObjectPressed);
        connect(e->enterButton(), &NxWidget::NxButton::released, this,
                [this] { emit tsKeyReleased(NxKeyboard::NxKey(20)); });
        connect(e->enterButton(), &NxWidget::NxButton::pressed, this,
                [this] { emit tsKeyPressed(NxKeyboard::NxKey(20)); });
        // Every entry's enter button is lit or unlit by the same signal, whichever entry is
        // selected.
        connect(m_photo, &NxCtx::NxContext::enterKeySelected, e->enterButton(), &NxWidget::NxButton::setHighlight);
    }
    updateMenuButtons();
}

NxDispPhoto::~NxDispPhoto() = default;

void NxDispPhoto::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(15);

    m_title = new NxWidget::NxTitle(tr("SCREENSHOT LIST"), PHOTO_FOLDER_ICON, QString(), 0);
    m_warningBar = new NxWidget::NxWarningBar();

    m_gridPage = new QFrame();
    auto* grid = new QGridLayout(m_gridPage);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    for (int k = 0; k < ENTRIES; ++k) {
        auto* e = new NxWidget::NxCampaignEditorPhoto(m_gridPage);
        m_entries.append(e);
        // Fills the left column from top to bottom, then the right one. manageObjectPressed and
        // updateAppColors rely on this order.
        if (k < ROWS)
            grid->addWidget(e, k, 0, Qt::AlignRight);
        else
            grid->addWidget(e, k - ROWS, 1, Qt::AlignLeft);
    }

    m_messagePage = new QFrame();
    auto* messageLayout = new QVBoxLayout(m_messagePage);
    m_message = new QLabel();
    m_message->setFont(font);
    m_message->setAlignment(Qt::AlignCenter);
    messageLayout->addStretch();
    messageLayout->addWidget(m_message);
    messageLayout->addStretch();

    // Only one of the two pages is visible at a time; the grid, added first, is the initial one.
    m_pages = new QStackedLayout();
    m_pages->addWidget(m_gridPage);
    m_pages->addWidget(m_messagePage);

    m_pageIndex = new QLabel(QStringLiteral("-/-"));
    m_pageIndex->setFont(font);
    m_pageIndex->setFixedWidth(200);
    m_pageIndex->setAlignment(Qt::AlignCenter);
    QSizePolicy keep = m_pageIndex->sizePolicy();
    // The label keeps its room while hidden, so the rest of the screen does not move when there is
    // a single sub-page.
    keep.setRetainSizeWhenHidden(true);
    m_pageIndex->setSizePolicy(keep);
    auto* pageRow = new QHBoxLayout();
    pageRow->addStretch(4);
    pageRow->addWidget(m_pageIndex);
    pageRow->addStretch(4);

    // Giving the layout this widget as parent makes the display the owner of what is added to it
    // below.
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addWidget(m_title);
    m_mainLayout->addStretch();
    m_mainLayout->addLayout(m_pages);
    m_mainLayout->addStretch();
    m_mainLayout->addLayout(pageRow);
    m_mainLayout->addWidget(m_warningBar);
}

// The label keeps its last text while the grid is shown, so the current page is checked before the
// text is returned.
QString NxDispPhoto::shownMessage() const
{
    return m_pages->currentWidget() == m_messagePage ? m_message->text() : QString();
}

// Redraws the current sub-page. Until reading has finished, or without a context, it shows only
// the progress message and leaves the entries as they were.
void NxDispPhoto::updateComponents(bool readingFinished)
{
    if (!readingFinished || m_photo == nullptr) {
        m_message->setVisible(true);
        m_message->setText(tr("In progress..."));
        m_pages->setCurrentWidget(m_messagePage);
        update();
        return;
    }
    // Hides leftovers first: when the last sub-page has fewer sets, the unused entries must not
    // show old ones.
    for (NxWidget::NxCampaignEditorPhoto* e : qAsConst(m_entries))
        e->hide();
    const QList<int> list = m_photo->displayedRecordList();
    // Counts filled entries, not list positions, so a set that cannot be fetched leaves no gap in
    // the grid.
    int used = 0;
    // Full indices: a card may hold more than 256 sets.
    for (int index : list) {
        if (used >= ENTRIES)
            break;
        NxCamp::NxCampaignScreenshot* set = m_photo->getCampaign(index);
        if (set == nullptr)
            continue;
        // The stored time is converted from UTC with the set's own zone and daylight saving
        // setting, not the current configuration's.
        const NxTools::NxDateTimeZone zone(set->timeZone(), set->daylightSavingTime());
        const QDateTime local = zone.utcToLocal(set->campaignDateTime());
        QString date;
        QString time;
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            date = configuration->dateTime(false)->getDateString(local.date());
            time = configuration->dateTime(false)->getTimeString(local.time());
        }
        NxWidget::NxCampaignEditorPhoto* e = m_entries.at(used);
        // The record type is text; it is turned into a display id, and that id gives the icon.
        e->setIconId(dispIdToIconId(fromString(set->campaignRecordType())));
        e->setDateTime(date, time);
        e->show();
        ++used;
    }
    m_message->setVisible(false);
    // The grid is the default, and an empty list switches back to the message page just below.
    m_pages->setCurrentWidget(m_gridPage);
    if (list.isEmpty()) {
        m_message->setVisible(true);
        m_message->setText(tr("No campaign to display"));
        m_pages->setCurrentWidget(m_messagePage);
    }
    update();
}

void NxDispPhoto::updatePageIndex()
{
    // A single sub-page needs no index. With three, the second reads "2/3".
    if (m_photo != nullptr && m_photo->numberSubPages() > 1) {
        m_pageIndex->setText(QStringLiteral("%1/%2").arg(m_photo->currentSubPage()).arg(m_photo->numberSubPages()));
        m_pageIndex->setVisible(true);
    } else {
        m_pageIndex->setVisible(false);
    }
    update();
}

// Turns the pressed entry into a row and column, both counted from 1. Entry 0 gives row 1, column
// 1; entry ROWS gives row 1, column 2.
void NxDispPhoto::manageObjectPressed()
{
    for (int k = 0; k < m_entries.size(); ++k) {
        if (m_entries.at(k) != sender())
            continue;
        if (k < ROWS)
            emit tsObjectPressed(static_cast<uint8_t>(k + 1), 1);
        else
            emit tsObjectPressed(static_cast<uint8_t>(k - ROWS + 1), 2);
        return;
    }
}

void NxDispPhoto::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("color: %1; background-color: %2").arg(c.getDispText().name(), c.getDispBackground().name()));
    m_title->updateAppColors();
    m_warningBar->updateAppColors();
    // The reverse of manageObjectPressed: row 1, column 2 gives (2 - 1) * ROWS + 0 = ROWS. Without
    // a context, -1 matches no entry and none is highlighted.
    const int selected =
        m_photo != nullptr ? (m_photo->selectedObjColumn() - 1) * ROWS + (m_photo->selectedObjRow() - 1) : -1;
    for (int k = 0; k < m_entries.size(); ++k)
        m_entries.at(k)->setHighlight(k == selected);
    update();
}

void NxDispPhoto::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (bar == nullptr)
        return;
    // Every key is blanked and disabled first, so nothing remains from the display shown before.
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        bar->setButtonIcon(i, 0);
        bar->setButtonDisabled(i, true);
        bar->setButtonHighlighting(i, false);
    }
    // The page keys appear only when there is another sub-page to go to.
    if (m_photo != nullptr && m_photo->numberSubPages() >= 2) {
        bar->setButtonIcon(0, PHOTO_PAGE_PREVIOUS_ICON);
        bar->setButtonDisabled(0, false);
        bar->setButtonIcon(1, PHOTO_PAGE_NEXT_ICON);
        bar->setButtonDisabled(1, false);
    }
}

} // namespace NxDisp
} // namespace NxView
