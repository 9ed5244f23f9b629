#include "View/Display/Configuration/nxdispconf.h"

#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxupbutton.h"

#include <QAbstractButton>

namespace NxView {
namespace NxDisp {

NxDispConf::NxDispConf(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, QString title, NxIconId icon,
                       NxHead::NxHeader* header)
    : NxDispStandardFrame(manager, manager ? manager->contextConfiguration() : nullptr, menu, id, std::move(title),
                          icon, header),
      m_configuration(manager ? manager->contextConfiguration() : nullptr)
{
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfSystem* system = conf->system(false);
        configurationLocked = !system->getPassword().isEmpty();
        connect(system, &NxConf::NxConfSystem::passwordChangedSignal, this, &NxDispConf::passwordChangedSlot);
    }
    if (m_configuration)
        connect(m_configuration, &NxCtx::NxContext::newObjectSelected, this,
                [this](uint8_t row, uint8_t column) { updateFocus(row, column); });
}

NxDispConf::~NxDispConf()
{
    // The pop-up holds the context's connections: it goes before the rest of the page.
    dropPopupConnections();
    delete editPopup;
    editPopup = nullptr;
    keyboardWidget = nullptr;
}

void NxDispConf::updateAppColors()
{
    NxDispStandardFrame::updateAppColors();
    // Whatever the page, its rows and the pop-up it edits in follow the theme.
    NxDispConfPageKit::updateRowColors(buttons, lineEditors);
    NxDispConfPageKit::updatePopupColors(getContext(), editPopup);
}

void NxDispConf::clearConnections()
{
    if (NxCtx::NxContext* context = getContext())
        disconnect(context, nullptr, nullptr, nullptr);
}

void NxDispConf::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    // Row 0 wraps to 255 and matches no entry.
    const auto target = uint8_t((context ? context->selectedObjRow() : 0) - 1);
    for (int i = 0; i < buttons.size(); ++i) {
        NxWidget::NxButton* button = buttons.at(i);
        if (!button)
            continue;
        button->setHighlight(i == target && !configurationLocked && !button->isDisabled(), false);
    }
    for (int i = 0; i < lineEditors.size(); ++i) {
        NxWidget::NxLineEditor* editor = lineEditors.at(i);
        if (!editor)
            continue;
        const bool highlight = i == target && !configurationLocked && !editor->isDisabled();
        editor->setHighlight(highlight);
        editor->showButtons(highlight);
    }
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (context && context->editionMode() && editPopup && editPopup->insidePopupWidget() && value)
        editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
}

void NxDispConf::manageObjectPressed()
{
    const QObject* from = sender();
    uint8_t row = 0;
    uint8_t column = COLUMN_NONE;
    int found = -1;
    for (int i = 0; from && found < 0 && i < buttons.size(); ++i)
        if (static_cast<const QObject*>(buttons.at(i)) == from)
            found = i;
    if (found >= 0) {
        row = uint8_t(found + 1);
        column = COLUMN_BUTTON;
    } else {
        for (int i = 0; from && found < 0 && i < lineEditors.size(); ++i)
            if (lineEditors.at(i) && static_cast<const QObject*>(lineEditors.at(i)->label()) == from)
                found = i;
        if (found >= 0) {
            row = uint8_t(found + 1);
            column = COLUMN_LINE_EDITOR;
        } else {
            row = uint8_t(lineEditors.size() + 1);
        }
    }
    reportObjectTouch(row, column);
}

void NxDispConf::reportObjectTouch(uint8_t row, uint8_t column)
{
    NxCtx::NxContext* context = getContext();
    // An object in neither list is never the selection.
    if (context && column != COLUMN_NONE && row == context->selectedObjRow() &&
        column == context->selectedObjColumn()) {
        pressedOnSelection = true;
        return;
    }
    pressedOnSelection = false;
    emit tsObjectPressed(row, column);
}

void NxDispConf::manageObjectReleased()
{
    NxCtx::NxContext* context = getContext();
    if (pressedOnSelection && context)
        emit tsObjectPressed(context->selectedObjRow(), context->selectedObjColumn());
}

void NxDispConf::managePopupObjectPressed(uint8_t row, uint8_t column)
{
    emit tsObjectPressed(row, column);
}

void NxDispConf::updatePopupValue()
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    auto* editor =
        editPopup ? qobject_cast<NxWidget::NxMultiFieldsLineEditor*>(editPopup->insidePopupWidget()) : nullptr;
    if (value && editor)
        editor->setValueVector(value->value());
}

void NxDispConf::connectPopupKey(QAbstractButton* button, NxKeyboard::NxKey key)
{
    if (!button)
        return;
    popupConnections.append(connect(
        button, &QAbstractButton::pressed, this, [this, key] { emit tsKeyPressed(key); }, Qt::DirectConnection));
    popupConnections.append(connect(
        button, &QAbstractButton::released, this, [this, key] { emit tsKeyReleased(key); }, Qt::DirectConnection));
}

void NxDispConf::connectPopupKey(NxWidget::NxButton* button, NxKeyboard::NxKey key)
{
    if (!button)
        return;
    popupConnections.append(connect(
        button, &NxWidget::NxButton::pressed, this, [this, key] { emit tsKeyPressed(key); }, Qt::DirectConnection));
    popupConnections.append(connect(
        button, &NxWidget::NxButton::released, this, [this, key] { emit tsKeyReleased(key); }, Qt::DirectConnection));
}

void NxDispConf::dropPopupConnections()
{
    for (QMetaObject::Connection const& c : qAsConst(popupConnections))
        disconnect(c);
    popupConnections.clear();
    for (QMetaObject::Connection const& c : qAsConst(m_popupContextConnections))
        disconnect(c);
    m_popupContextConnections.clear();
}

void NxDispConf::openEditPopup(NxWidget::NxEditPopupWidget* content, NxWidget::NxTitle* title)
{
    editPopup = new NxWidget::NxEditPopup(content, title, this, NxWidget::EDIT_POPUP_PLAIN, 0);
    editPopup->show();
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (content && value)
        content->setFieldHighlighted(uint8_t(value->selectedColumn()));

    auto* editor = qobject_cast<NxWidget::NxMultiFieldsLineEditor*>(content);
    NxWidget::NxButton* back = editPopup->backButton();
    NxWidget::NxButton* enter = editPopup->enterButton();
    if (context) {
        m_popupContextConnections.append(
            connect(context, &NxCtx::NxContext::newPopupValue, this, [this] { updatePopupValue(); }));
        if (editor) {
            m_popupContextConnections.append(connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                                                     &NxWidget::NxDirectionButton::setHighlight));
            m_popupContextConnections.append(connect(context, &NxCtx::NxContext::rightKeySelected,
                                                     editor->rightButton(),
                                                     &NxWidget::NxDirectionButton::setHighlight));
            m_popupContextConnections.append(connect(context, &NxCtx::NxContext::upKeySelected, editor->upButton(),
                                                     &NxWidget::NxDirectionButton::setHighlight));
            m_popupContextConnections.append(connect(context, &NxCtx::NxContext::downKeySelected, editor->downButton(),
                                                     &NxWidget::NxDirectionButton::setHighlight));
        }
        m_popupContextConnections.append(
            connect(context, &NxCtx::NxContext::enterKeySelected, enter, &NxWidget::NxButton::setHighlight));
        m_popupContextConnections.append(
            connect(context, &NxCtx::NxContext::backKeySelected, back, &NxWidget::NxButton::setHighlight));
    }
    if (editor) {
        connectPopupKey(editor->leftButton(), NxKeyboard::KEY_LEFT);
        connectPopupKey(editor->rightButton(), NxKeyboard::KEY_RIGHT);
        connectPopupKey(editor->upButton(), NxKeyboard::KEY_UP);
        connectPopupKey(editor->downButton(), NxKeyboard::KEY_DOWN);
    }
    connectPopupKey(back, NxKeyboard::KEY_BACK);
    connectPopupKey(enter, NxKeyboard::KEY_ENTER);
}

void NxDispConf::closeEditPopup()
{
    if (!editPopup)
        return;
    dropPopupConnections();
    // A page may have wired the value refresh itself: no refresh may reach a deleted editor.
    if (NxCtx::NxContext* context = getContext())
        disconnect(context, &NxCtx::NxContext::newPopupValue, this, &NxDispConf::updatePopupValue);
    delete editPopup->insidePopupWidget();
    delete editPopup;
    editPopup = nullptr;
    updateFocus(0, 0);
}

void NxDispConf::openVirtualKeyboard(NxWidget::NxTitle const& title, QString const& suffix, QString const& text,
                                     NxWidget::NxKeyboardInputType type)
{
    NxCtx::NxContext* context = getContext();
    keyboardWidget = new NxWidget::NxKeyboardWidget(context, this);
    // The type first: a password masks and empties the edit line before any text reaches it.
    keyboardWidget->setInputType(type);
    keyboardWidget->setText(text);
    const bool secret = type == NxWidget::KEYBOARD_INPUT_PASSWORD;
    auto* popupTitle = new NxWidget::NxTitle(title, secret ? QString() : suffix);
    editPopup = new NxWidget::NxEditPopup(keyboardWidget, popupTitle, this, NxWidget::EDIT_POPUP_PLAIN, 0);
    editPopup->show();

    NxWidget::NxButton* back = editPopup->backButton();
    NxWidget::NxButton* enter = editPopup->enterButton();
    if (context) {
        m_popupContextConnections.append(
            connect(context, &NxCtx::NxContext::enterKeySelected, enter, &NxWidget::NxButton::setHighlight));
        m_popupContextConnections.append(
            connect(context, &NxCtx::NxContext::backKeySelected, back, &NxWidget::NxButton::setHighlight));
    }
    connectPopupKey(back, NxKeyboard::KEY_BACK);
    connectPopupKey(enter, NxKeyboard::KEY_ENTER);
}

QString NxDispConf::closeVirtualKeyboard()
{
    return takeKeyboardText(nullptr);
}

bool NxDispConf::closeVirtualKeyboard(bool confirmed, QString* text)
{
    bool acceptable = false;
    const QString typed = takeKeyboardText(&acceptable);
    const bool store = confirmed && acceptable;
    if (text)
        *text = store ? typed : QString();
    return store;
}

bool NxDispConf::keepRefusedKeyboardText(bool confirmed, QString const& why)
{
    if (!confirmed || !keyboardWidget || !keyboardWidget->edited() || keyboardWidget->inputAcceptable())
        return false;
    keyboardWidget->setAuxText(why);
    // The context has left the edition already: it takes it up again once this call is over.
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        QMetaObject::invokeMethod(
            context, [context] { context->setEditionMode(true); }, Qt::QueuedConnection);
    return true;
}

QString NxDispConf::takeKeyboardText(bool* acceptable)
{
    QString typed;
    if (keyboardWidget) {
        typed = keyboardWidget->getText();
        if (acceptable)
            *acceptable = keyboardWidget->inputAcceptable();
    }
    dropPopupConnections();
    delete keyboardWidget;
    keyboardWidget = nullptr;
    delete editPopup;
    editPopup = nullptr;
    updateFocus(0, 0);
    return typed;
}

void NxDispConf::passwordChangedSlot(QString const& password)
{
    configurationLocked = !password.isEmpty();
    updateFocus(0, 0);
}

} // namespace NxDisp
} // namespace NxView
