/*
 * Shows the parameters of the selected trend campaign in four display-only rows and puts its
 * measures on the soft keys. The constructor builds the widgets and runs each update once; after
 * that the context signals connected in the base class call the same updates again. The campaign
 * and its measures are looked up in the trend context at each update, and only the texts stay
 * here. The keys and their warnings both start from firstMeasureKey, so a paging key is never
 * treated as a measure.
 */
#include "View/Display/Recording/Trend/nxdisptrendrecorddata.h"

#include "Campaign/Trend/nxcampaigntrend.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Recording/Trend/nxdisptrendschedule.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxTrendRecordDataScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId ICON_FOLDER = 86;
constexpr NxIconId ICON_PAGE_NEXT = 158;
constexpr NxIconId ICON_PAGE_PREV = 160;
constexpr NxIconId ICON_WARNING = 267;

// The per-rank measures of a harmonic family are told apart by their own names.
bool isHarmonicRank(int type)
{
    // Both ends count, so the test rests on the order of the enumerators: a type inserted between
    // them is taken as a harmonic rank too.
    return type >= NxConf::GT_A_h && type <= NxConf::GT_V_ih;
}

} // namespace NxTrendRecordDataScreen

NxDispTrendRecordData::NxDispTrendRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispRecordData(manager, manager ? manager->contextTrend() : nullptr, menu, id, tr("RECORDING PARAMETERS"),
                       NxTrendRecordDataScreen::ICON_FOLDER, nullptr)
{
    setObjectName(QStringLiteral("DisplayTrendRecordData"));
    setFixedSize(800, 405);
    // The updates below use the rows and the page label without a null check, so they must exist
    // first. The base constructor could only run its own updateAppColors, hence the call here that
    // reaches the labels and editors.
    buildUI();
    updateAppColors();
    updateSubPage();
    updateComponents(false);
    updateMenuButtons();
}

NxCtx::NxContextTrend* NxDispTrendRecordData::trend() const
{
    // Null without a context or with one of another type, which the callers test for.
    return qobject_cast<NxCtx::NxContextTrend*>(getContext());
}

void NxDispTrendRecordData::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);

    // Created without a parent: buildStack hands it to the stack, and the body layout further down
    // gives the stack its own parent.
    m_field = new QFrame();
    m_field->setObjectName(QStringLiteral("CampaignField"));
    m_grid = new QGridLayout(m_field);
    m_grid->setSpacing(0);
    m_grid->setHorizontalSpacing(20);
    m_grid->setContentsMargins(0, 0, 0, 0);
    const QString labels[] = {tr("Name"), tr("Start"), tr("End"), tr("Period")};
    // The row number is also the index in m_values, so this order must match fieldValue and the
    // texts array in updateComponents.
    for (int row = 0; row < 4; ++row) {
        auto* label = new NxWidget::NxButton(labels[row], 360, m_field);
        label->setFont(font);
        label->setFixedHeight(50);
        m_grid->addWidget(label, row, 0, Qt::AlignRight);
        m_labels.append(label);
        auto* value = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
        value->setFont(font);
        value->setFixedHeight(50);
        value->showButtons(false);
        value->setHighlight(false);
        // The name comes from the card: never rich text.
        if (value->label())
            value->label()->setTextFormat(Qt::PlainText);
        m_grid->addWidget(value, row, 1, Qt::AlignLeft);
        m_values.append(value);
    }
    buildStack(m_field);

    m_pageLabel = new QLabel(QStringLiteral("-/-"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setFont(font);
    m_pageLabel->setFixedSize(m_pageLabel->sizeHint());

    m_bottomLayout = new QHBoxLayout();
    m_bottomLayout->setSpacing(0);
    m_bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_bottomLayout->addWidget(m_pageLabel);
    // The constructor fixed the width at 800 before this runs, so the gap is 600 pixels and keeps
    // the page label at the left.
    m_bottomLayout->addSpacing(width() * 3 / 4);

    m_bodyLayout = new QVBoxLayout(body());
    m_bodyLayout->setSpacing(0);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    // Equal stretches above and below keep the stack centred, whichever of its pages is shown.
    m_bodyLayout->addStretch(1);
    m_bodyLayout->addWidget(m_stack);
    m_bodyLayout->addStretch(1);
    m_bodyLayout->addLayout(m_bottomLayout);
}

NxWidget::NxLineEditor* NxDispTrendRecordData::fieldValue(int n) const
{
    return n >= 0 && n < m_values.size() ? m_values.at(n) : nullptr;
}

void NxDispTrendRecordData::updateAppColors()
{
    NxDispRecordData::updateAppColors();
    for (NxWidget::NxButton* label : qAsConst(m_labels))
        label->updateAppColors();
    for (NxWidget::NxLineEditor* value : qAsConst(m_values))
        value->updateAppColors();
}

void NxDispTrendRecordData::updateComponents(bool flag)
{
    Q_UNUSED(flag)
    NxCtx::NxContextTrend* context = trend();
    if (!context)
        return;
    // While the campaign is being read the rows are left alone and the message covers them. The
    // first update after the reading ends brings them back through showContent.
    if (context->isCampaignReading()) {
        displayMessage(tr("In progress..."));
        repaint();
        return;
    }
    // Only meant to be shown with a selection: without one, or past the page, the fields
    // keep what they show.
    const QList<int>& list = context->recordList();
    // The selection counts from 1, with 0 outside the range: selection 3 reads list entry 2. The
    // bounds test must come before at(), which does not accept a bad index.
    const int selected = context->selectedRecord();
    auto* campaign = selected >= 1 && selected <= list.size()
                         ? qobject_cast<NxCamp::NxCampaignTrend*>(context->getCampaign(list.at(selected - 1)))
                         : nullptr;
    if (campaign) {
        QString start;
        QString stop;
        {
            // The block gives the configuration lock back before the rows are written and
            // repainted. The two strings are filled by reference.
            auto configuration = NxTrendRecordDataScreen::Configuration::get();
            configuration->dateTime(false)->getStartStopDateTimeString(
                campaign->start(), campaign->stop(), campaign->timeZone(), campaign->daylightSavingTime(), false, start,
                stop);
        }
        const QString texts[] = {campaign->name(), start, stop, NxDispTrendSchedule::periodLabel(campaign->period())};
        for (int i = 0; i < 4; ++i)
            m_values.at(i)->setText(texts[i], -1);
    }
    // Runs without a campaign as well, otherwise the progress message would stay on screen once
    // the reading is over.
    showContent();
    repaint();
}

void NxDispTrendRecordData::updateSubPage()
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPageSet* pages = context ? context->recordDataPage() : nullptr;
    // The limit of two pages is the one firstMeasureKey uses, so the page label and the paging
    // keys appear and vanish together.
    if (!pages || pages->count() < 2) {
        m_pageLabel->setText(QStringLiteral("-/-"));
        m_pageLabel->setFixedSize(m_pageLabel->sizeHint());
        m_pageLabel->hide();
    } else {
        m_pageLabel->setText(pages->toString());
        // The size is fixed, so it has to be taken again after each change of text or a longer
        // page number would be cut.
        m_pageLabel->setFixedSize(m_pageLabel->sizeHint());
        m_pageLabel->show();
    }
    repaint();
}

int NxDispTrendRecordData::firstMeasureKey() const
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPageSet* pages = context ? context->recordDataPage() : nullptr;
    // With one page the result is 0 and keys 0 to 7 can carry measures; with two pages it is 2 and
    // keys 2 to 7 remain.
    return pages && pages->count() >= 2 ? 2 : 0;
}

void NxDispTrendRecordData::updateMenuButtons()
{
    NxDispStandardFrame::updateMenuButtons();
    NxMTab::NxMenu* keys = menu();
    NxCtx::NxContextTrend* context = trend();
    if (!keys || !context)
        return;
    using namespace NxTrendRecordDataScreen;
    const int first = firstMeasureKey();
    if (first == 2) {
        keys->setButtonIcon(0, ICON_PAGE_PREV);
        keys->setButtonDisabled(0, false);
        keys->setButtonIcon(1, ICON_PAGE_NEXT);
        keys->setButtonDisabled(1, false);
    }
    NxConf::NxPowerFactorSymbol symbol;
    {
        // Read once for all the keys, in a block that ends the lock before the menu is touched.
        auto configuration = Configuration::get();
        symbol = configuration->rtValues(false)->powerFactorSymbol();
    }
    // Lost data or a reading in progress disables the measure keys only; the paging keys set above
    // stay enabled.
    const bool blocked = context->isWarningPresent(WARNING_DATA_LOST) || context->isCampaignReading();
    for (int i = first; i < 8; ++i) {
        // A key without a measure is skipped and keeps what the base call left on it.
        NxCamp::NxMeasureStruct* measure = context->getMeasureFromButton(static_cast<signed char>(i));
        if (!measure)
            continue;
        QString text;
        // This measure is labelled by the configured symbol rather than by its type, with PF1 for
        // whatever is neither cos phi nor DPF.
        if (measure->type == NxConf::GT_PF1) {
            if (symbol == NxConf::POWER_FACTOR_SYMBOL_COS_PHI)
                text = tr("cos phi");
            else if (symbol == NxConf::POWER_FACTOR_SYMBOL_DPF)
                text = tr("DPF");
            else
                text = tr("PF1");
        } else {
            text = measure->type.toEnhancedText();
            // The measure's own name replaces the type text only for a harmonic rank with a
            // positive ratio reference. With a reference of 0 the type text stays, and an empty
            // type text stays empty.
            if (!text.isEmpty() && measure->harmRatiosRef.value() > 0 && isHarmonicRank(measure->type.value()))
                text = measure->name;
        }
        keys->setButtonText(uchar(i), text);
        keys->setButtonDisabled(uchar(i), blocked);
        keys->setButtonHighlighting(uchar(i), false);
    }
    updateWarnings();
}

int16_t NxDispTrendRecordData::updateWarnings()
{
    // The base call wipes the whole bar, so the marks below have to be set after it.
    NxDispRecordData::updateWarnings();
    NxCtx::NxContextTrend* context = trend();
    if (!context || !context->isWarningPresent(WARNING_DATA_LOST))
        return 0;
    // The mark goes on measure keys alone: with two pages, keys 0 and 1 get none, nor does a key
    // without a measure. The result is 1 when data was lost, else 0.
    for (int i = firstMeasureKey(); i < 8; ++i)
        if (context->getMeasureFromButton(static_cast<signed char>(i)))
            warningBar()->setWarning(ushort(i), true, NxTrendRecordDataScreen::ICON_WARNING);
    return 1;
}

} // namespace NxDisp
} // namespace NxView
