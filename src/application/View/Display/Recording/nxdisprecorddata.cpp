/*
 * Gives the recording data screens their common wiring and a stack that shows either the content
 * or a message. A derived screen builds its content, passes it to buildStack, then switches with
 * showContent and displayMessage. Signals of the context and of the date settings call virtual
 * slots, so the derived overrides do the drawing.
 */
#include "View/Display/Recording/nxdisprecorddata.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontext.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxuicolors.h"

#include <QLabel>
#include <QStackedWidget>

namespace NxView {
namespace NxDisp {

NxDispRecordData::NxDispRecordData(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu,
                                   NxDisplayId id, QString title, NxIconId titleIcon, NxHead::NxHeader* header)
    : NxDispStandardFrame(manager, context, menu, id, std::move(title), titleIcon, header)
{
    setObjectName(QStringLiteral("DisplayRecordData"));
    // Derived members do not exist yet, so only this class's version can run; a derived
    // constructor has to call its own updates.
    NxDispRecordData::updateAppColors();
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        // The settings signal under the configuration lock that the redraw takes: the redraw
        // runs once the setter has returned. The connections end with this screen; those of
        // other receivers (the header clock) stay.
        auto redraw = [this] {
            // By the time the queued call runs, the virtual call reaches the derived override.
            QMetaObject::invokeMethod(
                this, [this] { updateComponents(true); }, Qt::QueuedConnection);
        };
        connect(dateTime, &NxConf::NxConfDateTime::newDateFormat, this, redraw, Qt::DirectConnection);
        connect(dateTime, &NxConf::NxConfDateTime::newTimeFormat, this, redraw, Qt::DirectConnection);
    }
    if (context) {
        connect(context, &NxCtx::NxContext::newRecordDataSubPage, this, &NxDispRecordData::updateSubPage);
        connect(context, &NxCtx::NxContext::newRecordListSubPage, this, &NxDispRecordData::updateSubPage);
        connect(context, &NxCtx::NxContext::newRecordSelected, this, &NxDispRecordData::updateAppColors);
        connect(context, &NxCtx::NxContext::newRecordData, this, &NxDispRecordData::updateComponents);
    }
    NxDispStandardFrame::updateMenuButtons();
}

void NxDispRecordData::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    updateTitleAppColors();
    repaint();
}

int16_t NxDispRecordData::updateWarnings()
{
    // Clears the marks of every key, so an override calls this first and adds its own afterwards.
    warningBar()->resetAllWarnings();
    NxCtx::NxContext* context = getContext();
    if (context)
        context->checkWarnings(NxKeyboard::NxKey(32), true);
    return 0;
}

void NxDispRecordData::updateComponents(bool flag)
{
    Q_UNUSED(flag)
}

void NxDispRecordData::buildStack(QWidget* content)
{
    m_stack = new QStackedWidget();
    // Content is page 0 and the message page 1; showContent relies on that order. The stack owns
    // both pages but has no parent until the derived screen puts it in a layout.
    m_stack->addWidget(content);
    m_stack->addWidget(messageLabel());
    m_stack->setCurrentWidget(content);
}

void NxDispRecordData::showContent()
{
    if (m_stack)
        m_stack->setCurrentIndex(0);
}

bool NxDispRecordData::messageShown() const
{
    // False before buildStack, even if a message text has been set.
    return m_stack && m_stack->currentWidget() == messageLabel();
}

QString NxDispRecordData::message() const
{
    return messageLabel()->text();
}

void NxDispRecordData::displayMessage(QString text)
{
    // The text is stored even without a stack, so message() returns it although nothing is
    // switched.
    messageLabel()->setText(text);
    if (m_stack)
        m_stack->setCurrentWidget(messageLabel());
}

} // namespace NxDisp
} // namespace NxView
