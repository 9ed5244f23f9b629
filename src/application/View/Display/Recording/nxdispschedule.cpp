#include "View/Display/Recording/nxdispschedule.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogrec.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontextmgr.h"
#include "Context/nxcontextrecording.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "StateMachines/nxrecordingstate.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxupbutton.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace NxView {
namespace NxDisp {

namespace NxScheduleBase {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;

// The soft keys of the name keyboard and its two pages.
constexpr NxIconId ICON_UPPER_CASE = 123;
constexpr NxIconId ICON_SHORT_SYMBOLS = 214;
constexpr NxIconId ICON_LANGUAGE = 183;
constexpr NxIconId ICON_APPEND = 10;

// Widths of the fields of a date-time pop-up value: date parts and separators, the gap before
// the time, hour, separator, minutes and the 12-hour suffix.
const QVector<unsigned short> tc_c_dateTimeWidths = {40, 20, 40, 20, 40, 60, 40, 20, 40, 55};
constexpr unsigned short COUNT_DIGIT_WIDTH = 20;

QDateTime utcDateTime(Nx::NxTimeSpec const& stamp)
{
    QDateTime out;
    Nx::NxAdvancedTimeSpec(stamp).getQDateTime(out, Nx::UTC_ZONE_LABEL, false);
    return out;
}

} // namespace NxScheduleBase

NxDispSchedule::NxDispSchedule(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu,
                               NxDisplayId id, QString titleBase, Clock clock)
    : NxDispStandardFrame(manager, context, menu, id, QString(), ICON_FOLDER, nullptr),
      m_titleBase(std::move(titleBase)), m_clock(std::move(clock))
{
    title()->setProfileText(QString());
    title()->setProfilePixmap(0);
    m_timer = new QTimer(this);
    m_timer->setInterval(MEMORY_CHECK_MS);
    connect(m_timer, &QTimer::timeout, this, [this] { memoryCheck(); });
    m_timer->start();
    m_startKeyTimer = new QTimer(this);
    m_startKeyTimer->setSingleShot(true);
    connect(m_startKeyTimer, &QTimer::timeout, this, [this] { updateMenuButtons(); });
    if (context)
        connect(context, &NxCtx::NxContext::newObjectSelected, this, [this] { updateSelection(); });
    followStartKeyCauses(manager);
}

void NxDispSchedule::followStartKeyCauses(NxCtx::NxContextMgr* manager)
{
    // The start key is drawn again on every change its rule reads, queued behind the contexts'
    // own followers (made before this page), so that it reads their copies once they follow:
    // any recording's status, whether recording is allowed, the card.
    const auto redraw = [this] { updateMenuButtons(); };
    if (NxScheduleBase::Machines::isProvided()) {
        auto machines = NxScheduleBase::Machines::get();
        for (NxCtx::NxRecordingState* state : {machines->alarmState(), machines->inrushState(), machines->monitorState(),
                                               machines->transientState(), machines->trendState()})
            connect(state, &NxCtx::NxRecordingState::newStatus, this, redraw, Qt::QueuedConnection);
        connect(&*machines, &NxCtx::NxContextStateMachines::newRecordAllowed, this, redraw, Qt::QueuedConnection);
    }
    if (manager != nullptr && manager->contextDevice() != nullptr)
        connect(manager->contextDevice(), &NxCtx::NxContextDevice::setSdCardMounted, this, redraw,
                Qt::QueuedConnection);
}

NxDispSchedule::~NxDispSchedule()
{
    m_timer->stop();
    delete m_timer;
    m_timer = nullptr;
    disconnect(m_statusConnection);
    // The pop-up holds the context's connections: it goes before the rest of the screen.
    dropPopup();
}

NxCtx::NxContextRecording* NxDispSchedule::getContextRecording() const
{
    return qobject_cast<NxCtx::NxContextRecording*>(getContext());
}

QString NxDispSchedule::titleText() const
{
    return title()->titleText();
}

NxWidget::NxButton* NxDispSchedule::rowLabel(int row) const
{
    return row >= 1 && row <= m_rowLabels.size() ? m_rowLabels.at(row - 1) : nullptr;
}

NxWidget::NxLineEditor* NxDispSchedule::rowEditor(int row) const
{
    return row >= 1 && row <= m_rowEditors.size() ? m_rowEditors.at(row - 1) : nullptr;
}

QDateTime NxDispSchedule::now() const
{
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

// ---- title ----

void NxDispSchedule::setRecordingState(const NxCtx::NxRecordingState* state)
{
    if (!state)
        return;
    disconnect(m_statusConnection);
    m_statusConnection = connect(state, &NxCtx::NxRecordingState::newStatus, this,
                                 [this](NxCtx::NxRecordingStatus status) { newStatusSlot(status); });
    m_status = state->status();
    displayTitle();
}

void NxDispSchedule::resetTitleSuffix()
{
    displayTitle();
}

void NxDispSchedule::newStatusSlot(const NxCtx::NxRecordingStatus& status)
{
    m_status = status;
    displayTitle();
}

void NxDispSchedule::displayTitle()
{
    QString text;
    switch (int(m_status)) {
    case NxCtx::RECORDING_STANDBY:
        text = m_titleBase + QStringLiteral(" ON STANDBY");
        break;
    case NxCtx::RECORDING_IN_PROGRESS:
        text = m_titleBase + QStringLiteral(" IN PROGRESS");
        break;
    case NxCtx::RECORDING_NOT_READY:
    case NxCtx::RECORDING_IDLE:
    case NxCtx::RECORDING_STOPPING:
        text = m_titleBase + QStringLiteral(" SCHEDULE");
        break;
    default:
        break;
    }
    const QString shown = text.isEmpty() ? text : QObject::tr(text.toUtf8().constData());
    setTitle(shown, title()->titleIconId());
}

// ---- rows ----

NxWidget::NxLineEditor* NxDispSchedule::addRow(QString const& label, NxWidget::NxLineEditorType type,
                                               NxIconId customIcon)
{
    const int row = m_rowLabels.size();
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(15);
    auto* button = new NxWidget::NxButton(label, 360, body());
    button->setFont(font);
    button->setFixedHeight(50);
    auto* editor = new NxWidget::NxLineEditor(type, NxIconId(0), customIcon);
    m_grid->addWidget(button, row, 0, Qt::AlignRight);
    m_grid->addWidget(editor, row, 1, Qt::AlignLeft);
    m_rowLabels.append(button);
    m_rowEditors.append(editor);
    return editor;
}

void NxDispSchedule::buildRows()
{
    setTitle(title()->titleText(), ICON_MEMORY);
    m_grid = new QGridLayout();
    m_grid->setSpacing(0);
    m_grid->setHorizontalSpacing(50);
    m_grid->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addLayout(m_grid);
    layout->addStretch(1);
}

void NxDispSchedule::connectRowTouches()
{
    for (NxWidget::NxButton* label : qAsConst(m_rowLabels))
        connect(label, &NxWidget::NxButton::pressed, this, &NxDispSchedule::manageObjectPressed);
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispSchedule::manageObjectPressed);
}

void NxDispSchedule::connectEditorKeys(NxWidget::NxLineEditor* editor)
{
    auto sendKey = [this](auto* button, auto pressedSignal, auto releasedSignal, NxKeyboard::NxKey key) {
        if (!button)
            return;
        connect(button, pressedSignal, this, [this, key] { emit tsKeyPressed(key); });
        connect(button, releasedSignal, this, [this, key] { emit tsKeyReleased(key); });
    };
    if (editor->type() == NxWidget::LINE_EDITOR_ARROWS) {
        sendKey(static_cast<QAbstractButton*>(editor->leftButton()), &QAbstractButton::pressed,
                &QAbstractButton::released, NxKeyboard::KEY_LEFT);
        sendKey(static_cast<QAbstractButton*>(editor->rightButton()), &QAbstractButton::pressed,
                &QAbstractButton::released, NxKeyboard::KEY_RIGHT);
    } else if (editor->type() == NxWidget::LINE_EDITOR_ENTER) {
        sendKey(static_cast<NxWidget::NxButton*>(editor->enterButton()), &NxWidget::NxButton::pressed,
                &NxWidget::NxButton::released, NxKeyboard::KEY_ENTER);
    }
}

void NxDispSchedule::connectKeyHighlights()
{
    NxCtx::NxContext* context = getContext();
    if (!context)
        return;
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors)) {
        if (editor->type() == NxWidget::LINE_EDITOR_ARROWS) {
            connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                    [button = editor->leftButton()](bool on) { button->setHighlight(on); });
            connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                    [button = editor->rightButton()](bool on) { button->setHighlight(on); });
        } else if (editor->type() == NxWidget::LINE_EDITOR_ENTER) {
            connect(context, &NxCtx::NxContext::enterKeySelected, editor->enterButton(),
                    &NxWidget::NxButton::setHighlight);
        }
    }
}

void NxDispSchedule::readProgrammedDates(NxConf::NxConfProgRec* programme, unsigned long long periodMs)
{
    NxCtx::NxContextRecording* context = getContextRecording();
    // A kind that waits for the card after a power-off keeps its programme as it was until its
    // restart decides: only an idle one is corrected here.
    if (context && context->getRecordingStatus() == NxCtx::RECORDING_IDLE && !context->restartPending()) {
        NxCtx::NxContextRecording::checkDateTimeValidity(programme, &m_start, &m_end, periodMs, now());
    } else {
        m_start = NxScheduleBase::utcDateTime(programme->getStart());
        m_end = NxScheduleBase::utcDateTime(programme->getStopProgrammed());
    }
}

void NxDispSchedule::adjustStartStopTime(QDateTime& start, QDateTime& end, NxConf::NxConfDateTime* dateTime)
{
    if (!dateTime)
        return;
    dateTime->getStartStopDateTimeString(start, end, dateTime->timeZone(), dateTime->daylightSavingTime(), false,
                                         m_startText, m_endText);
}

void NxDispSchedule::showStartStop(NxConf::NxConfDateTime* dateTime, int startRow, int endRow)
{
    adjustStartStopTime(m_start, m_end, dateTime);
    if (NxWidget::NxLineEditor* editor = rowEditor(startRow))
        editor->setText(m_startText, -1);
    if (NxWidget::NxLineEditor* editor = rowEditor(endRow))
        editor->setText(m_endText, -1);
}

void NxDispSchedule::adjustStartFrom(Nx::NxTimeSpec const& stamp, int startRow, int endRow)
{
    m_start = NxScheduleBase::utcDateTime(stamp);
    // Queued from the programme: the lock is free here, and it is the one configuration.
    {
        auto configuration = NxScheduleBase::Configuration::get();
        showStartStop(configuration->dateTime(false), startRow, endRow);
    }
    // New times may make a start possible or refuse it.
    updateMenuButtons();
}

void NxDispSchedule::adjustStopFrom(Nx::NxTimeSpec const& stamp, int startRow, int endRow)
{
    m_end = NxScheduleBase::utcDateTime(stamp);
    {
        auto configuration = NxScheduleBase::Configuration::get();
        showStartStop(configuration->dateTime(false), startRow, endRow);
    }
    updateMenuButtons();
}

void NxDispSchedule::updateTime(QDateTime dateTime, uchar row)
{
    QString text;
    {
        auto configuration = NxScheduleBase::Configuration::get();
        text = configuration->dateTime(false)->getDateTimeString(dateTime);
    }
    if (row < m_rowEditors.size())
        m_rowEditors.at(row)->setText(text, -1);
}

void NxDispSchedule::disableEditor(bool busy)
{
    for (NxWidget::NxButton* label : qAsConst(m_rowLabels))
        label->setDisabled(busy);
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        editor->setDisabled(busy);
}

// ---- selection and touches ----

void NxDispSchedule::updateSelection()
{
    NxCtx::NxContext* context = getContext();
    if (!context)
        return;
    const int selected = context->selectedObjRow();
    if (context->editionMode()) {
        NxCtx::NxPopUpValue* value = context->popUpValue();
        if (m_editPopup && m_editPopup->insidePopupWidget() && value)
            m_editPopup->insidePopupWidget()->setFieldHighlighted(uchar(value->selectedColumn()));
        return;
    }
    for (int i = 0; i < m_rowLabels.size(); ++i)
        m_rowLabels.at(i)->setHighlight(i + 1 == selected, false);
    for (int j = 0; j < m_rowEditors.size(); ++j) {
        m_rowEditors.at(j)->setHighlight(j + 1 == selected);
        m_rowEditors.at(j)->showButtons(j + 1 == selected);
    }
}

void NxDispSchedule::manageObjectPressed()
{
    const QObject* from = sender();
    if (!from)
        return;
    for (int i = 0; i < m_rowLabels.size(); ++i)
        if (m_rowLabels.at(i) == from) {
            emit tsObjectPressed(uint8_t(i + 1), 1);
            return;
        }
    for (int i = 0; i < m_rowEditors.size(); ++i)
        if (m_rowEditors.at(i)->label() == from) {
            emit tsObjectPressed(uint8_t(i + 1), 2);
            return;
        }
}

// ---- warnings ----

void NxDispSchedule::memoryCheck()
{
    // The card's room judged as a start judges it: filled by other files, it is full; with
    // room again, its warning goes. No lock is held here.
    if (NxCtx::NxContextMgr* manager = contextMgr())
        manager->cardHoldsStart();
    checkWarnings();
}

void NxDispSchedule::checkWarnings()
{
    updateWarnings();
    // The programme's times age: the start key follows the clock too.
    updateMenuButtons();
}

int16_t NxDispSchedule::updateWarnings()
{
    return 0;
}

int16_t NxDispSchedule::showWarnings(QVector<short> const& startGroup, QVector<short> const& quickStartGroup)
{
    NxCtx::NxContext* context = getContext();
    const QVector<short> codes = context ? *context->getWarnings() : QVector<short>();
    warningBar()->resetAllWarnings();
    for (short code : codes) {
        const bool start = startGroup.contains(code);
        if (!start && !quickStartGroup.contains(code))
            continue;
        NxIconId icon = 0;
        if (!warningMessage(code, nullptr, &icon, nullptr) || icon == 0)
            icon = ICON_WARNING;
        warningBar()->setWarning(start ? SLOT_START : SLOT_QUICK_START, true, icon);
    }
    return int16_t(codes.size());
}

// ---- pop-ups ----

void NxDispSchedule::dropPopupConnections()
{
    for (QMetaObject::Connection const& c : qAsConst(m_popupConnections))
        disconnect(c);
    m_popupConnections.clear();
}

void NxDispSchedule::dropKeyConnections()
{
    for (QMetaObject::Connection& c : m_keyConnections) {
        disconnect(c);
        c = QMetaObject::Connection();
    }
}

void NxDispSchedule::dropPopup()
{
    dropKeyConnections();
    dropPopupConnections();
    if (!m_editPopup)
        return;
    NxWidget::NxEditPopup* popup = m_editPopup;
    m_editPopup = nullptr;
    m_keyboard = nullptr;
    popup->hide();
    delete popup->insidePopupWidget();
    delete popup;
}

bool NxDispSchedule::openEditor(QString text, bool stopTimer)
{
    NxCtx::NxContext* context = getContext();
    if (!context)
        return false;
    // One pop-up at a time: an old one goes with its connections.
    dropPopup();
    const int row = context->selectedObjRow();
    const QString label = row >= 1 && row <= m_rowLabels.size() ? m_rowLabels.at(row - 1)->text() : QString();

    if (context->isSchedNameSelected()) {
        openVirtualKeyboard(*title(), label, text);
        m_keyboard->setInputType(NxWidget::KEYBOARD_INPUT_CAMPAIGN_NAME);
        m_keyboard->setPage(NxWidget::KEYBOARD_UPPERCASE);
        updateMenuButtons();
        return true;
    }
    if (stopTimer)
        stopTimerToCheckMemState();
    NxCtx::NxPopUpValue* value = context->popUpValue();
    const QVector<QString> fields = value ? value->value() : QVector<QString>();
    const QVector<bool> editable = value ? value->editableValue() : QVector<bool>();
    QVector<unsigned short> widths;
    if (context->isSchedStartTimeSelected() || context->isSchedStopTimeSelected())
        widths = NxScheduleBase::tc_c_dateTimeWidths;
    else if (context->isSchedMaxCountSelected())
        // The last field is the unit, not shown.
        widths = QVector<unsigned short>(std::max(0, int(fields.size()) - 1), NxScheduleBase::COUNT_DIGIT_WIDTH);
    auto* editor = new NxWidget::NxMultiFieldsLineEditor(fields, editable, widths);
    auto* popupTitle = new NxWidget::NxTitle(*title(), label);
    m_editPopup = new NxWidget::NxEditPopup(editor, popupTitle, this, NxWidget::EDIT_POPUP_PLAIN, 0);
    m_editPopup->hide();
    if (value)
        editor->setFieldHighlighted(uchar(value->selectedColumn()));

    NxWidget::NxButton* enter = m_editPopup->enterButton();
    NxWidget::NxButton* back = m_editPopup->backButton();
    m_popupConnections << connect(context, &NxCtx::NxContext::enterKeySelected, enter,
                                  &NxWidget::NxButton::setHighlight)
                       << connect(context, &NxCtx::NxContext::backKeySelected, back, &NxWidget::NxButton::setHighlight)
                       << connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                                  [b = editor->leftButton()](bool on) { b->setHighlight(on); })
                       << connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                                  [b = editor->rightButton()](bool on) { b->setHighlight(on); })
                       << connect(context, &NxCtx::NxContext::upKeySelected, editor->upButton(),
                                  [b = editor->upButton()](bool on) { b->setHighlight(on); })
                       << connect(context, &NxCtx::NxContext::downKeySelected, editor->downButton(),
                                  [b = editor->downButton()](bool on) { b->setHighlight(on); })
                       << connect(context, &NxCtx::NxContext::newPopupValue, this, &NxDispSchedule::updatePopupValue);
    return false;
}

void NxDispSchedule::openVirtualKeyboard(const NxWidget::NxTitle& popupTitle, const QString& label, const QString& text)
{
    NxCtx::NxContext* context = getContext();
    dropPopup();
    m_keyboard = new NxWidget::NxKeyboardWidget(context, this);
    m_keyboard->setText(text);
    auto* titleCopy = new NxWidget::NxTitle(popupTitle, label);
    m_editPopup = new NxWidget::NxEditPopup(m_keyboard, titleCopy, this, NxWidget::EDIT_POPUP_PLAIN, 0);
    m_editPopup->show();
    m_editPopup->raise();
    NxWidget::NxButton* enter = m_editPopup->enterButton();
    NxWidget::NxButton* back = m_editPopup->backButton();
    if (context)
        m_popupConnections << connect(context, &NxCtx::NxContext::enterKeySelected, enter,
                                      &NxWidget::NxButton::setHighlight)
                           << connect(context, &NxCtx::NxContext::backKeySelected, back,
                                      &NxWidget::NxButton::setHighlight);
    m_popupConnections
        << connect(back, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_BACK); })
        << connect(back, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_BACK); })
        << connect(enter, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); })
        << connect(enter, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); });
}

QString NxDispSchedule::closeVirtualKeyboard()
{
    const QString text = m_keyboard ? m_keyboard->getText() : QString();
    dropPopup();
    return text;
}

void NxDispSchedule::closeEditor(bool restartTimer)
{
    if (restartTimer)
        startTimerToCheckMemState();
    dropPopup();
}

void NxDispSchedule::updatePopupValue()
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    // With the name keyboard open there is no field editor to refresh.
    auto* editor =
        m_editPopup ? qobject_cast<NxWidget::NxMultiFieldsLineEditor*>(m_editPopup->insidePopupWidget()) : nullptr;
    if (value && editor)
        editor->setValueVector(value->value());
}

void NxDispSchedule::startTimerToCheckMemState()
{
    m_timer->start(MEMORY_CHECK_MS);
}

void NxDispSchedule::stopTimerToCheckMemState()
{
    m_timer->stop();
}

void NxDispSchedule::manageEditionMode(bool enter, bool validate)
{
    Q_UNUSED(validate)
    if (m_editPopup && enter && m_editPopup->insidePopupWidget()) {
        m_editPopup->show();
        m_editPopup->raise();
        // Made once per shown pop-up: a repeated entry must not send a key twice.
        dropKeyConnections();
        auto key = [this](NxKeyboard::NxKey k, bool press) {
            return [this, k, press] {
                if (press)
                    emit tsKeyPressed(k);
                else
                    emit tsKeyReleased(k);
            };
        };
        NxWidget::NxButton* enterButton = m_editPopup->enterButton();
        NxWidget::NxButton* backButton = m_editPopup->backButton();
        m_keyConnections[0] =
            connect(enterButton, &NxWidget::NxButton::pressed, this, key(NxKeyboard::KEY_ENTER, true));
        m_keyConnections[1] =
            connect(enterButton, &NxWidget::NxButton::released, this, key(NxKeyboard::KEY_ENTER, false));
        m_keyConnections[2] = connect(backButton, &NxWidget::NxButton::pressed, this, key(NxKeyboard::KEY_BACK, true));
        m_keyConnections[3] =
            connect(backButton, &NxWidget::NxButton::released, this, key(NxKeyboard::KEY_BACK, false));
        auto* editor = qobject_cast<NxWidget::NxMultiFieldsLineEditor*>(m_editPopup->insidePopupWidget());
        if (editor) {
            const std::array<std::pair<QAbstractButton*, NxKeyboard::NxKey>, 4> arrows = {
                {{editor->leftButton(), NxKeyboard::KEY_LEFT},
                 {editor->rightButton(), NxKeyboard::KEY_RIGHT},
                 {editor->upButton(), NxKeyboard::KEY_UP},
                 {editor->downButton(), NxKeyboard::KEY_DOWN}}};
            for (size_t i = 0; i < arrows.size(); ++i) {
                m_keyConnections[4 + 2 * i] =
                    connect(arrows[i].first, &QAbstractButton::pressed, this, key(arrows[i].second, true));
                m_keyConnections[5 + 2 * i] =
                    connect(arrows[i].first, &QAbstractButton::released, this, key(arrows[i].second, false));
            }
        }
        return;
    }
    dropPopup();
    updateSelection();
}

void NxDispSchedule::manageKindEditionMode(bool enter, bool validate, bool stopTimer)
{
    resetTitleSuffix();
    if (enter) {
        QString name;
        {
            auto configuration = NxScheduleBase::Configuration::get();
            name = programmeOf(*configuration)->getName();
        }
        if (openEditor(name, stopTimer))
            return;
    } else if (m_keyboard) {
        const bool acceptable = m_keyboard->inputAcceptable();
        const QString typed = closeVirtualKeyboard();
        if (validate && acceptable) {
            auto configuration = NxScheduleBase::Configuration::get();
            programmeOf(*configuration)->setName(typed);
        }
    } else {
        closeEditor(true);
    }
    NxDispSchedule::manageEditionMode(enter, false);
}

bool NxDispSchedule::updateEditionMenuButtons()
{
    NxDispStandardFrame::updateMenuButtons();
    NxCtx::NxContext* context = getContext();
    if (!context || !context->editionMode())
        return false;
    NxMTab::NxMenu* keys = menu();
    if (keys && context->isSchedNameSelected()) {
        const NxWidget::NxKeyboardPage page = m_keyboard ? m_keyboard->page() : NxWidget::KEYBOARD_UPPERCASE;
        const NxIconId icons[] = {NxScheduleBase::ICON_UPPER_CASE, NxScheduleBase::ICON_SHORT_SYMBOLS,
                                  NxScheduleBase::ICON_LANGUAGE, NxScheduleBase::ICON_APPEND};
        for (uchar i = 0; i < 4; ++i) {
            keys->setButtonIcon(uchar(i + 1), icons[i]);
            keys->setButtonDisabled(uchar(i + 1), false);
        }
        keys->setButtonHighlighting(1, page == NxWidget::KEYBOARD_UPPERCASE);
        keys->setButtonHighlighting(2, page == NxWidget::KEYBOARD_FEW_SYMBOLS);
    }
    return true;
}

void NxDispSchedule::showScheduleKeys(NxIconId setup, NxIconId quickStart, bool startOffered)
{
    NxMTab::NxMenu* keys = menu();
    NxCtx::NxContextRecording* context = getContextRecording();
    if (!keys || !context)
        return;
    using Key = NxCtx::NxContextRecording;
    const Key::NxStartKey action = context->startKey();
    m_startKeyTimer->stop();
    NxIconId start = ICON_START_DISABLED;
    if (action == Key::START_KEY_START && startOffered) {
        start = ICON_START;
        // Drawn again the moment the clock alone refuses it.
        const qint64 left = now().msecsTo(context->startKeyLapses());
        if (left >= 0 && left < std::numeric_limits<int>::max())
            m_startKeyTimer->start(int(left));
    }
    else if (action == Key::START_KEY_STOP)
        start = ICON_PAUSE;
    const std::pair<uchar, NxIconId> shown[] = {
        {0, setup}, {1, quickStart}, {4, ICON_FOLDER}, {5, ICON_MEMORY}, {7, start},
    };
    for (auto const& key : shown) {
        keys->setButtonIcon(key.first, key.second);
        keys->setButtonDisabled(key.first, false);
    }
    keys->setButtonHighlighting(5, true);
}

void NxDispSchedule::keepEndRowHighlighted(int endRow)
{
    NxCtx::NxContext* context = getContext();
    if (context && context->selectedObjRow() == endRow && rowLabel(endRow) && rowEditor(endRow)) {
        rowLabel(endRow)->setHighlight(true, false);
        rowEditor(endRow)->setHighlight(true);
    }
}

// ---- colours ----

void NxDispSchedule::updateAppColors()
{
    NxDispStandardFrame::updateAppColors();
    for (NxWidget::NxButton* label : qAsConst(m_rowLabels))
        label->updateAppColors();
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        editor->updateAppColors();
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode() && m_editPopup) {
        m_editPopup->updateAppColors();
        if (m_editPopup->insidePopupWidget())
            m_editPopup->insidePopupWidget()->updateAppColors();
    }
    update();
}

} // namespace NxDisp
} // namespace NxView
