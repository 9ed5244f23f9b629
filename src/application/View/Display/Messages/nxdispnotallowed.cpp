/*
 * A full-screen display holding one italic message that says the function does not exist on this
 * model. All set-up happens in the longer constructor; the short one delegates to it.
 */
#include "View/Display/Messages/nxdispnotallowed.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

// Passes no context and no header, so this variant stands alone with its default object name.
NxDispNotAllowed::NxDispNotAllowed(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispNotAllowed"))
{
}

NxDispNotAllowed::NxDispNotAllowed(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu,
                                   NxDisplayId id, NxHead::NxHeader* header, QString const& objectName)
    : NxDisplay(manager, context, menu, id, header)
{
    setFixedSize(800, 405);
    setObjectName(objectName);
    setMessage(QObject::tr("Function not available on this model"));
    buildUI();
    // The qualified name makes plain that this class's version runs, since a derived override is
    // not reached during construction.
    NxDispNotAllowed::updateAppColors();
}

void NxDispNotAllowed::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setItalic(true);
    font.setPointSize(15);
    messageLabel()->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretches above and below share the spare height and keep the label vertically centred.
    layout->addStretch(0);
    layout->addWidget(messageLabel());
    layout->addStretch(0);
}

void NxDispNotAllowed::updateAppColors()
{
    NxDisplay::updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
