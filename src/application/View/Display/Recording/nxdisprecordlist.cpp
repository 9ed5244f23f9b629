#include "View/Display/Recording/nxdisprecordlist.h"

#include "Campaign/nxcampaign.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/nxcontext.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Context/nxcontextrecording.h"
#include "View/Widget/nxcampaigneditor.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxRecordListScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId ICON_DELETE = 61;
constexpr NxIconId ICON_DELETE_DISABLED = 62;
constexpr NxIconId ICON_PAGE_NEXT = 158;
constexpr NxIconId ICON_PAGE_NEXT_DISABLED = 159;
constexpr NxIconId ICON_PAGE_PREV = 160;
constexpr NxIconId ICON_PAGE_PREV_DISABLED = 161;

} // namespace NxRecordListScreen

NxDispRecordList::NxDispRecordList(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu,
                                   NxDisplayId id, QString title, NxIconId titleIcon, uint8_t rowsPerPage)
    : NxDispStandardFrame(manager, context, menu, id, std::move(title), titleIcon, nullptr), m_rowsPerPage(rowsPerPage)
{
    setObjectName(QStringLiteral("NxDispRecordList"));
    // The lists do not show the current user profile.
    NxWidget::NxTitle* head = NxDispStandardFrame::title();
    head->setProfileText(QString());
    head->setProfilePixmap(0);

    buildUI();
    NxDispRecordList::updateAppColors();
    handleDeleteRequest(context && context->deleteSelected());

    {
        auto configuration = NxRecordListScreen::Configuration::get();
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        // The settings signal under the configuration lock that the redraw takes: the redraw
        // runs once the setter has returned.
        auto redraw = [this] {
            QMetaObject::invokeMethod(
                this, [this] { updateComponents(true); }, Qt::QueuedConnection);
        };
        connect(dateTime, &NxConf::NxConfDateTime::newDateFormat, this, redraw, Qt::DirectConnection);
        connect(dateTime, &NxConf::NxConfDateTime::newTimeFormat, this, redraw, Qt::DirectConnection);
    }
    if (context) {
        connect(context, &NxCtx::NxContext::newRecordSelected, this, &NxDispRecordList::updateAppColors);
        connect(context, &NxCtx::NxContext::newRecordListSubPage, this, &NxDispRecordList::updateSubPage);
        connect(context, &NxCtx::NxContext::newRecordList, this, &NxDispRecordList::updateComponents);
        // The context only re-highlights the key it was pressing: the armed state is drawn here.
        connect(context, &NxCtx::NxContext::deleteRequested, this, [this] { updateMenuButtons(); });
    }
    for (NxWidget::NxCampaignEditor* line : qAsConst(m_rows)) {
        connect(line, &NxWidget::NxCampaignEditorBase::pressed, this, &NxDispRecordList::manageObjectPressed);
        NxWidget::NxIconButton* enter = line->enterButton();
        connect(enter, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); });
        connect(enter, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); });
        if (context)
            connect(context, &NxCtx::NxContext::enterKeySelected, enter, &NxWidget::NxButton::setHighlight);
    }
    NxDispRecordList::updateMenuButtons();
}

void NxDispRecordList::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);

    m_field = new QFrame();
    m_field->setObjectName(QStringLiteral("CampaignField"));
    auto* fieldLayout = new QVBoxLayout(m_field);
    fieldLayout->setSpacing(0);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    for (uint8_t i = 0; i < m_rowsPerPage; ++i) {
        auto* line = new NxWidget::NxCampaignEditor(m_field);
        line->hide();
        fieldLayout->addWidget(line);
        m_rows.append(line);
    }
    fieldLayout->addStretch(1);

    m_stack = new QStackedWidget();
    m_stack->addWidget(m_field);
    m_stack->addWidget(messageLabel());
    m_stack->setCurrentWidget(m_field);

    m_pageLabel = new QLabel();
    m_pageLabel->setFont(font);
    m_pageLabel->setFixedWidth(width() / 4);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    deleteButton()->setFixedWidth(width() / 8);

    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_pageLabel);
    bottom->addSpacing(width() / 2);
    bottom->addWidget(deleteButton());
    bottom->addStretch(1);

    auto* layout = new QVBoxLayout(body());
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(m_stack);
    layout->addStretch(1);
    layout->addLayout(bottom);
}

NxCtx::NxContextRecording* NxDispRecordList::recordingContext() const
{
    return qobject_cast<NxCtx::NxContextRecording*>(getContext());
}

NxWidget::NxCampaignEditor* NxDispRecordList::row(int n) const
{
    return n >= 1 && n <= m_rows.size() ? m_rows.at(n - 1) : nullptr;
}

bool NxDispRecordList::messageShown() const
{
    return m_stack->currentWidget() == messageLabel();
}

QString NxDispRecordList::message() const
{
    return messageLabel()->text();
}

void NxDispRecordList::displayMessage(QString text)
{
    messageLabel()->setText(text);
    m_stack->setCurrentWidget(messageLabel());
}

void NxDispRecordList::updateComponents(bool readingFinished)
{
    if (!readingFinished) {
        displayMessage(tr("In progress..."));
        return;
    }
    NxCtx::NxContextRecording* context = recordingContext();
    const QList<int> list = context ? context->recordList() : QList<int>();
    {
        auto configuration = NxRecordListScreen::Configuration::get();
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        for (int i = 0; i < m_rows.size(); ++i) {
            NxWidget::NxCampaignEditor* line = m_rows.at(i);
            if (i >= list.size()) {
                line->hide();
                continue;
            }
            NxCamp::NxCampaign* campaign = context->getCampaign(list.at(i));
            if (!campaign)
                continue;
            QString start;
            QString stop;
            dateTime->getStartStopDateTimeString(campaign->start(), campaign->stop(), campaign->timeZone(),
                                                 campaign->daylightSavingTime(), false, start, stop);
            // Names come from the card: the row shows them as plain text.
            line->setName(campaign->name());
            line->setStart(start);
            line->setStop(stop);
            line->setState(campaign->state() != 0);
            line->setAbort(campaign->abort());
            line->setStartTimeSyncPixmap(campaign->startTimeType(), campaign->startTimeSync());
            line->show();
        }
    }
    if (list.isEmpty()) {
        displayMessage(tr("No campaign to display"));
    } else {
        m_stack->setCurrentWidget(m_field);
    }
    repaint();
}

void NxDispRecordList::updateSubPage()
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPageSet* pages = context ? context->recordListPage() : nullptr;
    if (!pages || pages->count() < 2) {
        m_pageLabel->setText(QStringLiteral("1/1"));
        m_pageLabel->hide();
    } else {
        m_pageLabel->setText(pages->toString());
        m_pageLabel->show();
    }
    repaint();
}

void NxDispRecordList::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    updateTitleAppColors();
    NxCtx::NxContext* context = getContext();
    const int selected = context ? context->selectedRecord() : 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows.at(i)->setHighlight(i + 1 == selected);
        m_rows.at(i)->updateAppColors();
    }
}

void NxDispRecordList::manageObjectPressed()
{
    const int index = m_rows.indexOf(qobject_cast<NxWidget::NxCampaignEditor*>(sender()));
    if (index < 0)
        return;
    emit tsObjectPressed(uint8_t(index + 1), 1);
}

void NxDispRecordList::updateMenuButtons()
{
    NxDispStandardFrame::updateMenuButtons();
    NxMTab::NxMenu* keys = menu();
    NxCtx::NxContextRecording* context = recordingContext();
    if (!keys || !context)
        return;
    using namespace NxRecordListScreen;
    NxCtx::NxPageSet* pages = context->recordListPage();
    const bool paging = pages && pages->count() >= 2;
    keys->setButtonIcon(0, paging ? ICON_PAGE_PREV : ICON_PAGE_PREV_DISABLED);
    keys->setButtonDisabled(0, !paging);
    keys->setButtonIcon(1, paging ? ICON_PAGE_NEXT : ICON_PAGE_NEXT_DISABLED);
    keys->setButtonDisabled(1, !paging);
    keys->setButtonIcon(4, ICON_FOLDER);
    keys->setButtonDisabled(4, false);
    keys->setButtonHighlighting(4, true);
    if (!context->recordList().isEmpty() && context->selectedRecord() != 0) {
        NxCamp::NxCampaign* campaign = context->getCampaign(-1);
        const bool deletable = campaign && !context->isThisFileBeingWritten(campaign->directory());
        keys->setButtonIcon(6, deletable ? ICON_DELETE : ICON_DELETE_DISABLED);
        keys->setButtonDisabled(6, false);
        keys->setButtonHighlighting(6, context->deleteSelected());
    } else {
        keys->setButtonIcon(6, ICON_DELETE_DISABLED);
        keys->setButtonDisabled(6, true);
        keys->setButtonHighlighting(6, false);
    }
}

void NxDispRecordList::setScheduleKey(bool available)
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    keys->setButtonIcon(5, available ? ICON_MEMORY : ICON_MEMORY_DISABLED);
    keys->setButtonDisabled(5, false);
    keys->setButtonHighlighting(5, false);
}

int16_t NxDispRecordList::updateWarnings()
{
    warningBar()->resetAllWarnings();
    return 0;
}

void NxDispRecordList::showWarnings(QVector<short> const& deleteGroup, QVector<short> const& scheduleGroup)
{
    warningBar()->resetAllWarnings();
    NxCtx::NxContext* context = getContext();
    if (!context)
        return;
    const QVector<short> codes = *context->getWarnings();
    for (short code : codes) {
        if (deleteGroup.contains(code))
            warningBar()->setWarning(SLOT_DELETE, true, ICON_WARNING);
        else if (scheduleGroup.contains(code))
            warningBar()->setWarning(SLOT_SCHEDULE, true, ICON_WARNING);
    }
}

void NxDispRecordList::fillUnlessBackFrom(int ownType)
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextHistoryItem* previous = manager ? manager->getPreviousHistoryContext() : nullptr;
    NxCtx::NxContext* previousContext = previous ? previous->getContext() : nullptr;
    if (context && !(previousContext && int(previousContext->type()) == ownType)) {
        updateComponents(context->readingFinished());
        updateSubPage();
    }
}

} // namespace NxDisp
} // namespace NxView
