/*
 * Lists the captures of a transient campaign, a fixed set of rows at a time, beside a filter
 * selector and above a page label and the delete button. The constructor builds the widgets once;
 * updateComponents then refills the same rows from the context's list of displayed captures, or
 * shows a message in their place. A press on a row leaves the screen as a signal with the row's
 * number counted from 1, the same counting the context uses for its selected capture. Highlighting
 * is shared between the list and the filter: while the filter is active no row is marked. Without
 * a transient context the methods fall back to empty or neutral output.
 */
#include "View/Display/Recording/Transient/nxdisptransientrecorddata.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxcampaigneditortransient.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxTransientCaptureListScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId ICON_DELETE = 61;
constexpr NxIconId ICON_DELETE_DISABLED = 62;
constexpr NxIconId ICON_FILTER = 83;
constexpr NxIconId ICON_FILTER_DISABLED = 84;
constexpr NxIconId ICON_FOLDER = 86;
constexpr NxIconId ICON_MEMORY = 135;
constexpr NxIconId ICON_PAGE_NEXT = 158;
constexpr NxIconId ICON_PAGE_NEXT_DISABLED = 159;
constexpr NxIconId ICON_PAGE_PREV = 160;
constexpr NxIconId ICON_PAGE_PREV_DISABLED = 161;
constexpr NxIconId ICON_TRANSIENT = 227;
constexpr NxIconId ICON_SURGE = 229;
constexpr NxIconId ICON_WARNING = 267;
constexpr ushort SLOT_DELETE = 6;
constexpr int SCREEN_WIDTH = 800;

// Works on a copy, so the application's own font stays as it is.
QFont listFont()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);
    return font;
}

} // namespace NxTransientCaptureListScreen

NxDispTransientRecordData::NxDispTransientRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                     NxDisplayId id, NxHead::NxHeader* header)
    : NxDispRecordData(manager, manager ? manager->contextTransient() : nullptr, menu, id, tr("CAPTURE LIST"),
                       NxTransientCaptureListScreen::ICON_TRANSIENT, header)
{
    setObjectName(QStringLiteral("DisplayTransientCaptureList"));
    NxCtx::NxContextTransient* context = transient();
    // Comes first: the calls below use the rows, the name label and the filter without building
    // them.
    buildUI();
    updateAppColors();
    // Without a campaign (an idle context) the name stays empty.
    NxCamp::NxCampaign* campaign = context ? context->getCampaign(-1) : nullptr;
    m_nameLabel->setText(campaign ? campaign->name() : QString());
    // While the campaign is still being read, the list shows a progress message; the
    // newCaptureList signal fills the rows later.
    const bool ready = context && context->readingFinished();
    updateComponents(ready);
    if (ready)
        updateSubPage();
    handleDeleteRequest(context && context->deleteSelected());
    // Brings the highlight and the selector to the context's present state, since newFilterStatus
    // only tells of later changes.
    manageFilterBehavior(context && context->filterActivated());

    if (context) {
        connect(context, &NxCtx::NxContextFilter::filterUpSelected, m_filter,
                &NxWidget::NxFilterWidget::showUpButtonHighlighted);
        connect(context, &NxCtx::NxContextFilter::filterDownSelected, m_filter,
                &NxWidget::NxFilterWidget::showDownButtonHighlighted);
        connect(context, &NxCtx::NxContextFilter::newFilterSelected, m_filter,
                &NxWidget::NxFilterWidget::updateFilterSelected);
        connect(context, &NxCtx::NxContextTransient::newFilterStatus, this,
                &NxDispTransientRecordData::manageFilterBehavior);
        // The signal's flag arrives as the ready argument, so the same slot shows either the
        // progress message or the rows.
        connect(context, &NxCtx::NxContextTransient::newCaptureList, this,
                &NxDispTransientRecordData::updateComponents);
    }
    // qAsConst keeps the loop from detaching the Qt container, which would copy it if it were
    // shared.
    for (NxWidget::NxCampaignEditorTransient* r : qAsConst(m_rows)) {
        // A named slot and not a lambda, because manageObjectPressed uses sender() to find the
        // row.
        connect(r->label(), &NxWidget::NxButton::pressed, this, &NxDispTransientRecordData::manageObjectPressed);
        // The row's button stands in for the Enter key: its press and release are sent on as that
        // key's, so both paths meet in the same handling.
        connect(r->enterButton(), &NxWidget::NxIconButton::released, this,
                [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); });
        connect(r->enterButton(), &NxWidget::NxIconButton::pressed, this,
                [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); });
        if (context)
            connect(context, &NxCtx::NxContext::enterKeySelected, r->enterButton(),
                    [b = r->enterButton()](bool on) { b->setHighlight(on, false); });
    }
    updateMenuButtons();
}

NxCtx::NxContextTransient* NxDispTransientRecordData::transient() const
{
    // Gives null for a missing context and for one of another type; the methods here test the
    // result before they use it.
    return qobject_cast<NxCtx::NxContextTransient*>(getContext());
}

NxWidget::NxCampaignEditorTransient* NxDispTransientRecordData::row(int n) const
{
    // Counts from 0, unlike the selected capture, which counts from 1; a number outside the rows
    // gives null.
    return n >= 0 && n < m_rows.size() ? m_rows.at(n) : nullptr;
}

void NxDispTransientRecordData::buildUI()
{
    using namespace NxTransientCaptureListScreen;
    const QFont font = listFont();
    NxCtx::NxContextTransient* context = transient();

    // Made without a parent, like several widgets below; Qt gives them one once their layout
    // belongs to a widget.
    m_content = new QFrame();
    m_nameLabel = new NxWidget::NxFitLabel(nullptr);
    m_nameLabel->setFixedSize(150, 50);
    m_nameLabel->setFont(font);
    // The name comes from the card: never rich text.
    m_nameLabel->setTextFormat(Qt::PlainText);
    auto* rows = new QVBoxLayout();
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    // The rows are made once and kept: paging and filtering change their text and visibility,
    // never their number. m_rows follows the order on screen, which the numbering of presses
    // depends on.
    for (int i = 0; i < ROWS; ++i) {
        auto* r = new NxWidget::NxCampaignEditorTransient(m_content);
        // At most 570 wide: the filter column beside it keeps the room of its widest entry.
        r->setMaximumWidth(570);
        r->setFont(font);
        r->enterButton()->hide();
        rows->addWidget(r);
        m_rows.append(r);
    }
    auto* contentLayout = new QHBoxLayout(m_content);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addSpacing(20);
    contentLayout->addWidget(m_nameLabel, 0, Qt::AlignLeft | Qt::AlignTop);
    contentLayout->addLayout(rows);
    buildStack(m_content);

    // Without a context the selector gets an empty map and index 0, so the screen can still be
    // built.
    m_filter = new NxWidget::NxFilterWidget(contextMgr() ? contextMgr()->keyboard() : nullptr,
                                            context ? context->filterMap() : Nx::NxFilterMap_t(),
                                            context ? static_cast<unsigned char>(context->filterSelected()) : 0,
                                            nullptr);
    // Stays disabled until manageFilterBehavior finds the filter active.
    m_filter->setEnabled(false);

    auto* upper = new QHBoxLayout();
    upper->setSpacing(0);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(m_stack);
    upper->addSpacing(10);
    upper->addStretch(1);
    upper->addWidget(m_filter);

    m_pageLabel = new QLabel(QStringLiteral("-/-"));
    m_pageLabel->setFont(font);
    // The bottom line shares out the 800 pixels: 200 for the page label, a gap of 400 and 100 for
    // the delete button, which leaves 100 to the stretch.
    m_pageLabel->setFixedWidth(SCREEN_WIDTH / 4);
    m_pageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Hidden until updateSubPage finds at least two pages; a hidden label gives up its place in
    // the layout.
    m_pageLabel->hide();
    if (deleteButton())
        deleteButton()->setFixedWidth(SCREEN_WIDTH / 8);

    m_bottomLayout = new QHBoxLayout();
    m_bottomLayout->setSpacing(0);
    m_bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_bottomLayout->addWidget(m_pageLabel);
    m_bottomLayout->addSpacing(SCREEN_WIDTH / 2);
    if (deleteButton())
        m_bottomLayout->addWidget(deleteButton());
    m_bottomLayout->addStretch(1);

    // This layout sits on body(), so adding the two lines to it gives the stack, the filter and
    // the page label their parent.
    m_bodyLayout = new QVBoxLayout(body());
    m_bodyLayout->setSpacing(0);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->addLayout(upper);
    m_bodyLayout->addStretch(1);
    m_bodyLayout->addLayout(m_bottomLayout);
}

void NxDispTransientRecordData::updateComponents(bool ready)
{
    NxCtx::NxContextTransient* context = transient();
    if (!context)
        return;
    // A list still being read is not touched, since its entries may not be complete.
    if (!ready) {
        displayMessage(tr("In progress..."));
        repaint();
        return;
    }
    const QList<int> shown = context->displayedCaptureList();
    // Only for a campaign with no capture at all. Captures that exist but are all filtered out
    // pass this test and are dealt with in the loop, at row 0.
    if (shown.isEmpty() && context->captureCount() == 0) {
        displayMessage(tr("No capture to display"));
        repaint();
        return;
    }
    {
        // The braces end the life of the configuration handle before the repaint; dateTime comes
        // from it and must not be used beyond them.
        auto configuration = NxTransientCaptureListScreen::Configuration::get();
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        // Null when the campaign is missing or of another kind. The capture vector is then empty
        // and each index fails its check, so the later uses of campaign are reached only when it
        // exists.
        auto* campaign = qobject_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1));
        const QVector<NxCamp::NxTransientCaptureParamsStruct*> captures =
            campaign ? campaign->getTransientCampaignParams().captures
                     : QVector<NxCamp::NxTransientCaptureParamsStruct*>();
        for (int j = 0; j < ROWS; ++j) {
            NxWidget::NxCampaignEditorTransient* r = m_rows.at(j);
            if (j >= shown.size()) {
                // Row 0 without an entry means that the displayed list is empty: the message takes
                // the place of the whole content. Later rows without an entry are simply hidden on
                // a short last page.
                if (j == 0)
                    displayMessage(tr("No capture to display"));
                else
                    r->hide();
                continue;
            }
            // An index the campaign does not hold, or an empty entry, is never read.
            const int index = shown.at(j);
            // With 12 captures, index 11 is the last one read; 12 or -1 gives null and the row is
            // hidden.
            const NxCamp::NxTransientCaptureParamsStruct* capture =
                index >= 0 && index < captures.size() ? captures.at(index) : nullptr;
            if (!capture || !capture->characteristics.triggerTime.isValid()) {
                // The row is hidden and the next entries do not move up: row j has to stay with
                // entry j, because a press reports only the row's number.
                r->hide();
                continue;
            }
            // At least four digits: capture 7 reads 0007, while 12345 keeps all its five.
            const QString number = QStringLiteral("%1").arg(capture->number, 4, 10, QLatin1Char('0'));
            // A capture file not read (cut short on the card, or not yet) gives no date: the
            // dashes, not the clock's zero.
            const bool known = capture->characteristics.triggerKnown();
            // Stays an invalid date when the trigger is not known. The nanoseconds are passed
            // separately below because QDateTime resolves no finer than milliseconds.
            QDateTime trigger;
            const Nx::NxAdvancedTimeSpec stamp(capture->characteristics.triggerTime);
            if (known)
                stamp.getQDateTime(trigger, campaign->timeZone(), campaign->daylightSavingTime());
            const QString when = dateTime->getDateTimeString_us(trigger, int(stamp.nanoseconds));
            // A channel in range is named even when the time is unknown. Out of range, a known
            // trigger leaves the text empty and an unknown one gives dashes.
            const QString channel =
                capture->triggerChannel < NxContainer::CHANNEL_COUNT
                    ? NxContainer::NxChannelIndex(NxContainer::ChannelIndex(capture->triggerChannel)).toText()
                    : known ? QString() : QStringLiteral("----");
            const QString two = QStringLiteral("  ");
            const QString text = two + number + two + when + two + channel;
            // Any detection type other than surge takes the transient icon.
            const NxIconId icon = capture->detectionType.value() == NxConf::DETECTION_SURGE
                                      ? NxTransientCaptureListScreen::ICON_SURGE
                                      : NxTransientCaptureListScreen::ICON_TRANSIENT;
            r->setIconText(text, icon);
            r->show();
            r->setEnabled(true);
            // Brings the rows back after a message; this happens only once a row has really been
            // filled.
            showContent();
        }
    }
    repaint();
}

void NxDispTransientRecordData::updateSubPage()
{
    NxCtx::NxContextTransient* context = transient();
    NxCtx::NxPageSet* pages = context ? context->captureListPage() : nullptr;
    // No page set, no page and a single page all end here: the text is still set, but the label is
    // hidden.
    if (!pages || pages->count() < 2) {
        m_pageLabel->setText(QStringLiteral("1/1"));
        m_pageLabel->hide();
    } else {
        m_pageLabel->setText(pages->toString());
        m_pageLabel->show();
    }
    repaint();
}

void NxDispTransientRecordData::manageObjectPressed()
{
    // Valid only while a signal is calling this slot; called directly, sender() is null, no row
    // matches and nothing is sent.
    const QObject* from = sender();
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i)->label() == from) {
            // Row 0 is reported as 1, in line with the context's selected capture, where 0 matches
            // no row.
            emit tsObjectPressed(uint8_t(i + 1), 1);
            return;
        }
}

void NxDispTransientRecordData::manageFilterBehavior(bool filterActive)
{
    NxCtx::NxContextTransient* context = transient();
    const int selected = context ? context->selectedCapture() : 0;
    // A selection of 0, or one past the rows, touches no row; the filter part below runs either
    // way.
    if (selected >= 1 && selected <= m_rows.size()) {
        NxWidget::NxCampaignEditorTransient* r = m_rows.at(selected - 1);
        // The mark passes between list and selector: an active filter takes it off the selected
        // row, an inactive one gives it back.
        r->setHighlight(!filterActive);
        r->updateAppColors();
    }
    m_filter->showButtons(filterActive);
    m_filter->setEnabled(filterActive);
}

void NxDispTransientRecordData::updateAppColors()
{
    NxDispRecordData::updateAppColors();
    NxCtx::NxContextTransient* context = transient();
    const int selected = context ? context->selectedCapture() : 0;
    const bool filterOn = context && context->filterActivated();
    for (int i = 0; i < m_rows.size(); ++i) {
        // Counts from 1 on the context's side: selected = 2 marks the row at i = 1, and 0 marks
        // none. The colours are renewed afterwards, so they match the new highlight.
        m_rows.at(i)->setHighlight(i + 1 == selected && !filterOn);
        m_rows.at(i)->updateAppColors();
    }
    if (m_filter)
        m_filter->updateAppColors();
    repaint();
}

void NxDispTransientRecordData::showHeaderWarning()
{
    // On while the opened campaign reads with errors, and off again once it reads cleanly.
    NxCtx::NxContextTransient* context = transient();
    enableHeaderWarning(context && context->isWarningPresent(WARNING_DATA_LOST));
}

void NxDispTransientRecordData::updateMenuButtons()
{
    using namespace NxTransientCaptureListScreen;
    // The base sets its keys first; the lines below then overwrite those this screen uses.
    NxDispStandardFrame::updateMenuButtons();
    NxCtx::NxContextTransient* context = transient();
    NxMTab::NxMenu* keys = menu();
    if (!context || !keys)
        return;
    showHeaderWarning();
    NxCtx::NxPageSet* pages = context->captureListPage();
    // Both paging keys go together: with two pages or more neither is disabled, not even on the
    // first or the last page.
    const bool paged = pages && pages->count() >= 2;
    keys->setButtonIcon(0, paged ? ICON_PAGE_PREV : ICON_PAGE_PREV_DISABLED);
    keys->setButtonDisabled(0, !paged);
    keys->setButtonIcon(1, paged ? ICON_PAGE_NEXT : ICON_PAGE_NEXT_DISABLED);
    keys->setButtonDisabled(1, !paged);
    keys->setButtonIcon(4, ICON_FOLDER);
    keys->setButtonDisabled(4, false);
    keys->setButtonHighlighting(4, true);
    // Otherwise key 5 stays as the base method left it.
    if (context->scheduleDisplayStatus()) {
        keys->setButtonIcon(5, ICON_MEMORY);
        keys->setButtonDisabled(5, false);
    }
    const bool filterOn = context->filterActivated();
    // Delete needs a selected row that is also the marked one, so an active filter disables the
    // key.
    if (context->selectedCapture() >= 1 && !filterOn) {
        NxCamp::NxCampaign* campaign = context->getCampaign(-1);
        // A missing campaign counts as being written. In that state the key shows its disabled
        // icon but still takes a press.
        const bool writing = !campaign || context->isThisFileBeingWritten(campaign->directory());
        keys->setButtonIcon(6, writing ? ICON_DELETE_DISABLED : ICON_DELETE);
        keys->setButtonDisabled(6, false);
        keys->setButtonHighlighting(6, context->deleteSelected());
    } else {
        keys->setButtonIcon(6, ICON_DELETE_DISABLED);
        keys->setButtonDisabled(6, true);
    }
    // Tests the number of captures and not the rows displayed: a filter that hides them all must
    // still be open to change.
    if (context->captureCount() != 0) {
        keys->setButtonIcon(7, ICON_FILTER);
        keys->setButtonDisabled(7, false);
        keys->setButtonHighlighting(7, filterOn);
    } else {
        keys->setButtonIcon(7, ICON_FILTER_DISABLED);
        keys->setButtonDisabled(7, true);
    }
}

int16_t NxDispTransientRecordData::updateWarnings()
{
    NxCtx::NxContextTransient* context = transient();
    showHeaderWarning();
    // Cleared first, so that a warning that no longer holds does not stay in the bar.
    warningBar()->resetAllWarnings();
    if (!context)
        return 0;
    if (context->isWarningPresent(WARNING_RECORDING))
        warningBar()->setWarning(NxTransientCaptureListScreen::SLOT_DELETE, true,
                                 NxTransientCaptureListScreen::ICON_WARNING);
    // The size of the context's whole warning list, which may be more than the one warning placed
    // in the bar here.
    return int16_t(context->getWarnings()->size());
}

} // namespace NxDisp
} // namespace NxView
