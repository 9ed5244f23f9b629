/*
 * Draws one page of inrush captures as up to six text rows, beside the campaign name, a page label
 * and a delete button. The constructor builds the widgets, fills them once from the context and
 * then follows the context's signals. A page change runs updateSubPage, which drops the marks in
 * m_final and rewrites the page label. A list change runs updateComponents, which writes the rows
 * without a mark and sets it once the start is known. Keys, warnings and highlights are worked out
 * from the context on each call, and a touched row is only reported by signal.
 */
#include "View/Display/Recording/Inrush/nxdispinrushrecorddata.h"

#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Common/nxlocator.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxcurrentfilter.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/nxcontextmgr.h"
#include "View/Header/nxheader.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxInrushCaptureListScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId ICON_FOLDER = 86;
constexpr NxIconId ICON_MEMORY = 135;
constexpr NxIconId ICON_DELETE = 61;
constexpr NxIconId ICON_DELETE_DISABLED = 62;
constexpr NxIconId ICON_WARNING = 267;
// The height of a row, and of the name and page labels beside the rows.
constexpr int ROW_HEIGHT = 50;

// Both fields have to match the marker: a time that shares only its seconds or only its
// nanoseconds with it counts as a real start.
bool isErrorTime(Nx::NxTimeSpec const& t)
{
    return t.seconds == Nx::ERROR_TIME.seconds && t.nanoseconds == Nx::ERROR_TIME.nanoseconds;
}

} // namespace NxInrushCaptureListScreen

// A null manager leads to a null context, which is why the code below tests the context before it
// connects or reads anything. The first fill comes after buildUI because it writes into the row
// editors and the page label created there.
NxDispInrushRecordData::NxDispInrushRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                               NxHead::NxHeader* header)
    : NxDispRecordData(manager, manager ? manager->contextInrush() : nullptr, menu, id,
                       tr("CAPTURE CHARACTERISTICS"), NxInrushCaptureListScreen::ICON_FOLDER, header)
{
    setObjectName(QStringLiteral("DisplayInrushCaptureList"));
    buildUI();
    updateAppColors();
    NxCtx::NxContextInrush* context = inrush();
    // The inrush context tells the end of its reading by its list being ready.
    const bool ready = context && context->listReady() && !context->isCampaignReading();
    // The page first: it clears the written rows, which the first fill then keeps.
    if (ready)
        updateSubPage();
    // With ready false this shows the progress message, and without a context it does nothing.
    updateComponents(ready);
    handleDeleteRequest(context && context->deleteSelected());
    if (context) {
        // The page signal by itself changes only the page label and the final marks. The row texts
        // follow with the next newCaptureList.
        connect(context, &NxCtx::NxContext::newRecordListSubPage, this, &NxDispInrushRecordData::updateSubPage);
        connect(context, &NxCtx::NxContextInrush::newCaptureList, this, &NxDispInrushRecordData::updateComponents);
    }
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rows)) {
        // Connected straight to the slot, without a lambda, because manageObjectPressed finds its
        // row by comparing sender() with the labels.
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispInrushRecordData::manageObjectPressed);
        if (NxWidget::NxIconButton* enter = editor->enterButton()) {
            // Press and release are both passed on, so a touch on the row's button goes through
            // the same two key signals as a complete stroke of the Enter key.
            connect(enter, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); });
            connect(enter, &NxWidget::NxButton::released, this,
                    [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); });
            if (context)
                connect(context, &NxCtx::NxContext::enterKeySelected, enter, &NxWidget::NxButton::setHighlight);
        }
    }
    // updateMenuButtons sets keys 4, 5 and 6 only. All eight are blanked first, so that keys 0 to
    // 3 and 7 do not keep what they showed before this screen.
    if (NxMTab::NxMenu* keys = this->menu()) {
        for (uchar i = 0; i < 8; ++i) {
            keys->setButtonIcon(i, 0);
            keys->setButtonDisabled(i, true);
            keys->setButtonHighlighting(i, false);
        }
    }
    updateMenuButtons();
}

NxCtx::NxContextInrush* NxDispInrushRecordData::inrush() const
{
    // The cast gives null both without a context and for a context of another kind, so one null
    // test in the callers covers the two cases.
    return qobject_cast<NxCtx::NxContextInrush*>(getContext());
}

// Milliseconds are cut off, not rounded, and minutes do not wrap into hours. For 83456789012 ns,
// ms is 83456, which gives 1 minute, 83 % 60 = 23 seconds and 456 ms, hence "01:23.456" after the
// padding. An hour and two minutes reads "62:00.000".
QString NxDispInrushRecordData::DurationToString(unsigned long long ns)
{
    // 999999 ns is the last value below a millisecond; 1000000 ns already prints as "00:00.001".
    if (ns <= 999999ULL)
        return QStringLiteral("< 00:00.001");
    const unsigned long long ms = ns / 1000000ULL;
    return QStringLiteral("   %1:%2.%3")
        .arg(ns / 60000000000ULL, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000ULL) % 60ULL, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000ULL, 3, 10, QLatin1Char('0'));
}

void NxDispInrushRecordData::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(15);

    m_name = new QLabel();
    m_name->setObjectName(QStringLiteral("InrushCampaignName"));
    m_name->setFixedSize(130, NxInrushCaptureListScreen::ROW_HEIGHT);
    m_name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name->setFont(font);
    // The name comes from the card: never rich text.
    m_name->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    // Six rows of 50 px take 300 of the 323 px between the title and the warning bar: 4 px
    // between them, and the page row beside them rather than under them.
    grid->setVerticalSpacing(4);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_name, 0, 0);
    for (int i = 0; i < ROWS; ++i) {
        auto* editor = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, NxIconId(0), NxIconId(0));
        editor->setFixedWidth(570);
        editor->showButtons(true);
        editor->releaseLeftAndRightButtonSpacing();
        editor->setFont(font);
        if (editor->label())
            editor->label()->setFont(font);
        grid->addWidget(editor, i, 1);
        m_rows.append(editor);
    }

    NxCtx::NxContextInrush* context = inrush();
    // Without a context the filter gets an empty map and selection 0. It starts disabled and
    // hidden, and enableFilterStatus later changes the disabled state but not the visibility.
    m_filter = new NxWidget::NxFilterWidget(contextMgr() ? contextMgr()->keyboard() : nullptr,
                                            context ? context->filterMap() : Nx::NxFilterMap_t(),
                                            context ? static_cast<unsigned char>(context->filterSelected()) : 0, nullptr);
    m_filter->setDisabled(true);
    m_filter->hide();

    m_content = new QFrame();
    m_content->setObjectName(QStringLiteral("InrushCapturePage"));
    auto* contentLayout = new QHBoxLayout(m_content);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // The name and the editors were created without a parent. Adding the grid to a layout
    // installed on m_content makes them children of m_content, which then owns them.
    contentLayout->addLayout(grid);
    contentLayout->addStretch();
    contentLayout->addWidget(m_filter);
    buildStack(m_content);

    // The page row in the name's column, level with the last rows: the page beside the last
    // row, the touch delete button beside the one above it.
    m_pageLabel = new QLabel();
    m_pageLabel->setFont(font);
    // Takes the width of the name label, 130 px, so both labels span the same column width and the
    // rows beside them stay in place.
    m_pageLabel->setFixedSize(m_name->width(), NxInrushCaptureListScreen::ROW_HEIGHT);
    m_pageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    deleteButton()->setFixedWidth(100);
    grid->addWidget(deleteButton(), ROWS - 2, 0, Qt::AlignCenter);
    grid->addWidget(m_pageLabel, ROWS - 1, 0);

    m_body = new QVBoxLayout(body());
    // The inherited m_bodyLayout and m_body point to the same layout, so whatever is added through
    // one shows up in the other.
    m_bodyLayout = m_body;
    m_body->setSpacing(0);
    m_body->setContentsMargins(0, 0, 0, 0);
    // Equal stretches above and below keep the stack vertically centred.
    m_body->addStretch();
    m_body->addWidget(m_stack);
    m_body->addStretch();
}

void NxDispInrushRecordData::updateComponents(bool ready)
{
    using namespace NxInrushCaptureListScreen;
    NxCtx::NxContextInrush* context = inrush();
    if (!context)
        return;
    if (!ready) {
        displayMessage(tr("In progress..."));
        repaint();
        return;
    }
    auto* campaign = qobject_cast<NxCamp::NxCampaignInrush*>(context->getCampaign(-1));
    const QVector<uint16_t> list = context->captureList();
    const int n = list.size();
    // An empty list counts as nothing to display only while the filter status is not 1. With
    // status 1 the content page stays up with its six rows hidden, instead of giving way to the
    // message.
    if ((n == 0 && context->captureFilterStatus() != 1) || !campaign) {
        displayMessage(tr("No capture to display"));
        repaint();
        return;
    }
    const NxTools::NxDateTimeZone zone(campaign->timeZone(), campaign->daylightSavingTime());
    {
        // The configuration stays locked for the whole row loop, because dateTime belongs to it.
        // The block ends before the content is shown and repainted.
        auto configuration = Configuration::get();
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        for (int i = 0; i < ROWS; ++i) {
            NxWidget::NxLineEditor* editor = m_rows.at(i);
            // With four captures in the list, rows 4 and 5 are hidden and rows 0 to 3 are filled.
            if (i >= n) {
                editor->hide();
                continue;
            }
            // A final row keeps its text; the others are written again, so a capture read
            // after its successor still gets its row.
            if (m_final[size_t(i)])
                continue;
            const uint16_t number = list.at(i);
            // The list holds capture numbers, which is what the user sees. The campaign's other
            // calls take the index that captureId returns, so the two must not be exchanged.
            const short index = campaign->captureId(short(number));
            const Nx::NxTimeSpec start = campaign->captureStartTime(index, NxCamp::INRUSH_DATA_RMS);
            const uint16_t status = campaign->captureStatus(index);
            const NxCamp::NxCaptureReading reading = campaign->captureReading(index, NxCamp::INRUSH_DATA_RMS);
            QString date;
            QString time;
            QString duration;
            const bool known = !isErrorTime(start) && !reading.failed();
            if (!known) {
                // A missing start alone is no error, since the capture may still be waiting to be
                // read, and gets dashes only. The warning needs a Reset or NoStart status, or a
                // failed reading.
                if ((status & (NxCamp::NxCaptureStatus::Reset | NxCamp::NxCaptureStatus::NoStart)) || reading.failed())
                    context->addWarning(WARNING_CAPTURE_CORRUPTED);
                date = QStringLiteral("     ----  ");
                time = QStringLiteral("           ----    ");
                duration = QStringLiteral("             ----     ");
            } else {
                // The seconds are widened to 64 bits before the multiplication, which could
                // overflow 32 bits for a present-day time. 10 s and 250999999 ns give 10250 ms,
                // the rest being dropped.
                const long long ms = (static_cast<long long>(start.seconds) * 1000LL) + start.nanoseconds / 1000000LL;
                const QDateTime local = zone.utcToLocal(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
                date = dateTime->getDateString(local.date());
                time = dateTime->getFullTimeString(local.time());
                duration = DurationToString(
                    campaign->captureDuration(index, NxCamp::INRUSH_DATA_RMS).duration.getValue());
            }
            m_name->setText(campaign->name());
            // A channel no header gave is no value.
            const QString channel = known || campaign->captureChannelRead(index)
                                        ? campaign->captureChannel(index).toText()
                                        : QStringLiteral("----");
            // Capture 7 starts the row as "0007" between two pairs of spaces. The other parts are
            // appended, not passed through arg, so a percent sign in them is never read as a place
            // marker.
            const QString text = QStringLiteral("  %1  ").arg(uint(number), 4, 10, QLatin1Char('0')) + date +
                                 QStringLiteral("  ") + time + QStringLiteral("  ") + duration +
                                 QStringLiteral("  ") + channel;
            editor->setText(text, -1);
            editor->show();
            // A row of dashes stays open, even after a failed reading, so the next update tries it
            // again.
            m_final[size_t(i)] = known;
        }
    }
    showContent();
    repaint();
}

void NxDispInrushRecordData::updateSubPage()
{
    NxCtx::NxContextInrush* context = inrush();
    NxCtx::NxPageSet* pages = context ? context->captureListPage() : nullptr;
    if (!pages || pages->count() < 2) {
        m_pageLabel->setText(QStringLiteral("1/1"));
        m_pageLabel->hide();
    } else {
        m_pageLabel->setText(pages->toString());
        m_pageLabel->show();
    }
    // The rows now stand for other captures, so no old text may be kept. The texts themselves
    // remain until updateComponents runs.
    m_final.fill(false);
    repaint();
}

void NxDispInrushRecordData::updateMenuButtons()
{
    using namespace NxInrushCaptureListScreen;
    NxCtx::NxContextInrush* context = inrush();
    NxMTab::NxMenu* keys = menu();
    if (!context || !keys)
        return;
    if (header())
        header()->enableHeaderWarning(context->isWarningPresent(WARNING_DATA_LOST));
    keys->setButtonIcon(4, ICON_FOLDER);
    keys->setButtonDisabled(4, false);
    keys->setButtonHighlighting(4, true);
    keys->setButtonIcon(5, ICON_MEMORY);
    keys->setButtonDisabled(5, false);
    keys->setButtonHighlighting(5, false);
    auto* campaign = context->getCampaign(-1);
    const bool empty = context->captureList().isEmpty();
    const bool recorded = campaign && campaign->state() != NxCamp::CampaignStopped;
    // Icon and key state follow different conditions. A campaign that is not stopped but has
    // captures shows the disabled icon while the key still responds; an empty list disables the
    // key itself.
    keys->setButtonIcon(6, campaign && (empty || recorded) ? ICON_DELETE_DISABLED : ICON_DELETE);
    keys->setButtonDisabled(6, empty);
    keys->setButtonHighlighting(6, false);
}

int16_t NxDispInrushRecordData::updateWarnings()
{
    NxCtx::NxContextInrush* context = inrush();
    // Cleared before the context is tested, so a warning that has gone, or a missing context,
    // leaves the bar empty.
    warningBar()->resetAllWarnings();
    if (!context)
        return 0;
    if (context->isWarningPresent(WARNING_RECORDING))
        warningBar()->setWarning(6, true, NxInrushCaptureListScreen::ICON_WARNING);
    // This counts all the warnings the context holds, not just the one this method can show.
    return int16_t(context->getWarnings()->size());
}

void NxDispInrushRecordData::updateAppColors()
{
    NxDispRecordData::updateAppColors();
    NxCtx::NxContextInrush* context = inrush();
    // The selection is one-based and 0 selects no row: capture 3 highlights row index 2. While the
    // filter status is 1 no row is highlighted and no row shows its buttons.
    const int selected = context ? context->selectedCapture() : 0;
    const bool filtering = context && context->captureFilterStatus() == 1;
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool on = i + 1 == selected && !filtering;
        m_rows.at(i)->setHighlight(on);
        m_rows.at(i)->showButtons(on);
        m_rows.at(i)->updateAppColors();
    }
    if (m_filter)
        m_filter->updateAppColors();
    repaint();
}

void NxDispInrushRecordData::manageObjectPressed()
{
    const QObject* from = sender();
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i)->label() == from) {
            // Reported one-based, the same numbering as selectedCapture. A sender that is not a
            // row label emits nothing.
            emit tsObjectPressed(uint8_t(i + 1), 1);
            return;
        }
}

void NxDispInrushRecordData::enableFilterStatus(bool active)
{
    // The highlight moves between the filter and the selected row: activating one takes it off the
    // other. The remaining rows are left alone, and a selection outside 1 to 6 changes no row.
    m_filter->setDisabled(!active);
    NxCtx::NxContextInrush* context = inrush();
    const int selected = context ? context->selectedCapture() : 0;
    if (selected >= 1 && selected <= m_rows.size()) {
        NxWidget::NxLineEditor* editor = m_rows.at(selected - 1);
        editor->setHighlight(!active);
        editor->showButtons(!active);
        editor->updateAppColors();
    }
}

} // namespace NxDisp
} // namespace NxView
