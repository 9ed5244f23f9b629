/*
 * Builds the outcome screen of one division in the body of the standard frame. The constructor
 * only connects the up and down signals and copies the campaign's name and dates; the subclass
 * then calls setUpDivision, which writes the title, has buildUI work out the verdict and content,
 * lights the soft key and applies the colours. m_status decides whether there is a table and
 * whether up and down act, m_verdict picks the label colours, and m_row is the selected row in the
 * order shown.
 */
#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

#include "Acquisition/nxacqconfig.h"
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Common/nxlocator.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/nxmonitor.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace nx_dispmonitoroutcometable {

// Beyond this many issues the table keeps the model's order: sorting them would stall the
// screen.
constexpr unsigned SORT_LIMIT = 200;

// A long table is built in the GUI thread: the FPGA watchdog is fed as it goes.
void feedWatchdog()
{
    NxAcquisition::NxAcqConfig::readRegisterFromFpga(NxAcquisition::NxAcqConfig::WATCHDOG_REGISTER, nullptr);
}

// The font is taken by value, so the weight set here does not reach the caller's copy. The label
// has no parent until a layout installed on a widget takes it.
QLabel* headerLabel(QString const& text, QFont font, bool bold, Qt::Alignment alignment)
{
    auto* label = new QLabel();
    // The campaign's start and end pass through here as strings, and plain text keeps them from
    // being read as markup.
    label->setTextFormat(Qt::PlainText);
    font.setBold(bold);
    if (!bold)
        font.setWeight(50);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setText(text);
    return label;
}

} // namespace nx_dispmonitoroutcometable

NxDispMonitorOutcomeTable::NxDispMonitorOutcomeTable(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                     NxDisplayId id, QString title, NxIconId icon)
    : NxDispMonitorOutcome(manager, menu, id, std::move(title), icon, nullptr)
{
    if (NxCtx::NxContextMonitorOutcome* context = getContext()) {
        connect(context, &NxCtx::NxContextMonitorOutcome::liftUpSelected, this, &NxDispMonitorOutcomeTable::liftUp);
        connect(context, &NxCtx::NxContextMonitorOutcome::liftDownSelected, this,
                &NxDispMonitorOutcomeTable::liftDown);
    }
    // This handle is released when the constructor returns, before the subclass calls
    // setUpDivision, which takes its own.
    auto monitor = Nx::NxLocatorMt<NxMonit::NxMonitor>::get();
    if (NxMonit::NxMonitor* model = monitor.get()) {
        // Without a campaign the three strings stay empty, and the title and dates are shown
        // without them.
        if (NxCamp::NxCampaignMonitor* campaign = model->getCampaign()) {
            m_campaignStart = model->getCampaignStart();
            m_campaignEnd = model->getCampaignEnd();
            m_campaignName = campaign->name();
        }
    }
}

NxDispMonitorOutcomeTable::~NxDispMonitorOutcomeTable()
{
    // Owned without a Qt parent until the layout takes it.
    if (m_table && !m_table->parent())
        delete m_table;
}

// Call it once, from the subclass's constructor, when the frame, title and campaign strings are
// ready.
void NxDispMonitorOutcomeTable::setUpDivision(NxMonit::NxMonitorDivisionType division, QString const& title)
{
    // A name from the card is shown as it is, never as markup.
    this->title()->titleLabel()->setTextFormat(Qt::PlainText);
    this->title()->setTitleText(m_campaignName + QStringLiteral(" \u2013 ") + title);
    auto monitor = Nx::NxLocatorMt<NxMonit::NxMonitor>::get();
    NxMonit::NxMonitor* model = monitor.get();
    // A null model is accepted and gives the untested screen.
    buildUI(model ? model->getDivisionIssuesModel(division) : nullptr);
    highlightMenu(division);
    // Comes after buildUI so that the verdict labels exist when the colours are applied.
    updateAppColors();
}

// Only the highlights change here; icons and enabled states stay as updateMenuButtons left them.
void NxDispMonitorOutcomeTable::highlightMenu(NxMonit::NxMonitorDivisionType division)
{
    if (NxMTab::NxMenu* keys = menu())
        for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i)
            keys->setButtonHighlighting(i, false);
    shiftHighlight(uchar(division));
}

// Works out verdict and count first, then lays out the header grid, then adds either the table or
// a centred message. Qt keeps the first layout set on a widget and refuses another, so this is
// meant to run once for each screen.
void NxDispMonitorOutcomeTable::buildUI(NxMonit::NxMonitoringIssuesModel* model)
{
    using namespace nx_dispmonitoroutcometable;
    QFont font = QApplication::font();
    font.setPointSize(10);

    m_verdict = Verdict::Untested;
    QString verdict = tr("No tested");
    // Both labels carry the untested text unless the block below replaces it, which needs a model
    // with a known status.
    QString count = verdict;
    m_status = model ? model->getStatus() : NxMonit::NxMonitorDivisionStatus::UNKNOWN;
    QString message;
    if (model && m_status != NxMonit::NxMonitorDivisionStatus::UNKNOWN) {
        // Evaluated ahead of the status test, though the count is not used when the status is
        // NOT_AVAILABLE.
        const unsigned n = model->evaluateIssues();
        if (m_status == NxMonit::NxMonitorDivisionStatus::NOT_AVAILABLE) {
            // No value of a condition's period: not passed, with nothing to list or count.
            m_verdict = Verdict::Failed;
            verdict = tr("Test failed");
            count = QStringLiteral("0 ") + tr("issue");
            message = tr("not available");
        } else if (n > 0) {
            m_verdict = Verdict::Failed;
            verdict = tr("Test failed");
            // One issue reads "1 issue", three read "3 issues".
            count = QString::number(n) + QLatin1Char(' ') + (n < 2 ? tr("issue") : tr("issues"));
        } else {
            m_verdict = Verdict::Passed;
            verdict = tr("Test passed");
            count = QStringLiteral("0 ") + tr("issue");
        }
    }

    QLabel* from = headerLabel(tr("From:"), font, true, Qt::AlignLeft);
    QLabel* to = headerLabel(tr("To:"), font, true, Qt::AlignLeft);
    from->setFixedWidth(80);
    to->setFixedWidth(80);
    QLabel* start = headerLabel(m_campaignStart, font, false, Qt::AlignLeft);
    QLabel* end = headerLabel(m_campaignEnd, font, false, Qt::AlignLeft);
    QLabel* verdictLabel = headerLabel(verdict, font, true, Qt::AlignRight);
    QLabel* countLabel = headerLabel(count, font, false, Qt::AlignRight);
    m_verdictLabel = verdictLabel;
    m_countLabel = countLabel;
    // Needs both label pointers and m_verdict, all set by now.
    styleVerdict();
    verdictLabel->setObjectName(QStringLiteral("MonitorOutcomeVerdict"));
    countLabel->setObjectName(QStringLiteral("MonitorOutcomeCount"));

    auto* grid = new QGridLayout();
    grid->setContentsMargins(20, 0, 20, 0);
    grid->setSpacing(0);
    grid->addWidget(from, 0, 0);
    grid->addWidget(start, 0, 1);
    grid->addWidget(verdictLabel, 0, 2);
    grid->addWidget(to, 1, 0);
    grid->addWidget(end, 1, 1);
    grid->addWidget(countLabel, 1, 2);

    auto* layout = new QVBoxLayout();
    layout->setSpacing(4);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addLayout(grid);
    // Installing the layout gives the labels in the grid their parent, so the body owns them from
    // here on.
    body()->setLayout(layout);

    // The status, not the count, decides on the table; any other status gets the centred text.
    if (model && m_status == NxMonit::NxMonitorDivisionStatus::ISSUES) {
        // Refreshed before the table is made, because _createTable hides the columns that have no
        // valid header.
        model->updateHeaders();
        _createTable(model, model->columnCount());
        // The layout is already installed, so this hands the table to the body and the destructor
        // no longer deletes it.
        layout->addWidget(m_table);
        m_row = 0;
        selectRow();
    } else {
        QFont big = font;
        big.setPointSize(15);
        big.setWeight(50);
        // NOT_AVAILABLE shows its own message here; the other cases repeat the verdict in larger
        // type.
        QLabel* centred = headerLabel(message.isEmpty() ? verdict : message, big, false, Qt::AlignHCenter);
        centred->setObjectName(QStringLiteral("MonitorOutcomeMessage"));
        layout->addStretch();
        layout->addWidget(centred);
        layout->addStretch();
    }
}

// Puts a sorting proxy between the model and the view, so sorting leaves the model's own order
// alone. The new table has no parent; the caller must add it to a layout.
void NxDispMonitorOutcomeTable::_createTable(NxMonit::NxMonitoringIssuesModel* model, int columns)
{
    using namespace nx_dispmonitoroutcometable;
    delete m_table;
    m_table = new QTableView();
    m_table->setObjectName(QStringLiteral("MonitorOutcomeTable"));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setFixedHeight(32);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setMinimumWidth(0);

    // The proxy belongs to the table and goes with it. The source model is not owned by either.
    auto* proxy = new QSortFilterProxyModel(m_table);
    proxy->setSourceModel(model);
    // The limit itself is excluded: 199 issues are sorted, 200 are not.
    const bool sorting = model->evaluateIssues() < SORT_LIMIT;
    // Kept off while the model is attached, so that no sort starts before the limit has been
    // applied.
    m_table->setSortingEnabled(false);
    feedWatchdog();
    m_table->setModel(proxy);
    if (sorting) {
        m_table->setSortingEnabled(true);
        // Enabling sorting already sorts by the header's current indicator; this call fixes the
        // order to column 1, ascending.
        m_table->sortByColumn(1, Qt::AscendingOrder);
    }
    for (int i = 0; i < columns; ++i) {
        feedWatchdog();
        // The proxy only reorders rows, so column i is the same in the model and in the view.
        if (!model->headerData(i, Qt::Horizontal, Qt::DisplayRole).isValid())
            m_table->hideColumn(i);
    }
    for (int i = 0; i < columns; ++i) {
        feedWatchdog();
        // A resize mode can be set only on an existing section, hence after setModel.
        m_table->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
    }
    m_table->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 30px; }"));
}

void NxDispMonitorOutcomeTable::selectRow()
{
    if (!m_table || !m_table->model())
        return;
    // The index comes from the view's model, the proxy, so m_row counts rows as sorted on screen
    // and not as stored in the source model.
    const QModelIndex index = m_table->model()->index(m_row, 0);
    m_table->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void NxDispMonitorOutcomeTable::liftUp()
{
    if (m_status != NxMonit::NxMonitorDivisionStatus::ISSUES || !m_table)
        return;
    // Stops at the first row without wrapping round.
    m_row = m_row - 1 < 0 ? int16_t(0) : int16_t(m_row - 1);
    selectRow();
}

void NxDispMonitorOutcomeTable::liftDown()
{
    if (m_status != NxMonit::NxMonitorDivisionStatus::ISSUES || !m_table || !m_table->model())
        return;
    const int rows = m_table->model()->rowCount();
    // Stops at the last row: with 5 rows, row 4 stays at 4. With no rows the result is 0 and not
    // -1.
    m_row = m_row + 1 >= rows ? int16_t(std::max(rows - 1, 0)) : int16_t(m_row + 1);
    selectRow();
}

void NxDispMonitorOutcomeTable::styleVerdict()
{
    // The colours can be refreshed before buildUI has made the labels.
    if (!m_verdictLabel || !m_countLabel)
        return;
    auto const& colors = Nx::NxLocator<NxUiColors>::get();
    const QColor colour = m_verdict == Verdict::Failed   ? colors.getError()
                          : m_verdict == Verdict::Passed ? colors.getSuccess()
                                                         : colors.getDispText();
    const QString style = QStringLiteral("Color : ") + colour.name();
    // A label's own sheet takes precedence over the QLabel rule that updateAppColors sets on the
    // frame, so the verdict colour survives it.
    m_verdictLabel->setStyleSheet(style);
    m_countLabel->setStyleSheet(style);
}

void NxDispMonitorOutcomeTable::updateAppColors()
{
    NxDispMonitorOutcome::updateAppColors();
    // The sheet's places are filled in this order: %1 focus, %2 text, %3 background, %4 alternate
    // rows and header, %5 grid lines.
    auto const& c = Nx::NxLocator<NxUiColors>::get();
    // The frame's own colours first: this sheet replaces the standard frame's.
    setStyleSheet(QStringLiteral("QFrame{ color:%2; background-color:%3;}QLabel{ color:%2; background-color:%3;}QHeaderView::section:horizontal{ color:%2;"
                                 "font-weight:bold; background-color: %4; font-size:11pt; border:none;}QTableView{ "
                                 "background-color:%3; color:%2; border:none; font-size:11pt; "
                                 "alternate-background-color:%4; gridline-color:%5}QTableView::item:selected{ "
                                 "color:%2; background-color:%1; border:none}")
                      .arg(c.getFocus().name(), c.getDispText().name(), c.getDispBackground().name(),
                           c.getAlternatedGridBkgd().name(), c.getGridLine().name()));
    // Repeated here because the error and success colours depend on the theme too.
    styleVerdict();
}

} // namespace NxDisp
} // namespace NxView
