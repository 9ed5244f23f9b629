/*
 * Lays out a fixed 800 x 405 screen with a title on top, a centred body and a warning bar at the
 * bottom, and restyles them when the application colours change. The constructor builds the
 * widgets first, because the colour pass after it uses the title and warning bar without null
 * checks. A signal of the context then drives handleDeleteRequest(), which makes the delete button
 * a source of enter key signals. Placing that button is left to the subclass.
 */
#include "View/Display/nxdispstandardframe.h"

#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontext.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

NxDispStandardFrame::NxDispStandardFrame(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu,
                                         NxDisplayId id, QString title, NxIconId titleIcon, NxHead::NxHeader* header)
    : NxDisplay(manager, context, menu, id, header), m_titleText(std::move(title)), m_titleIcon(titleIcon)
{
    setFixedSize(800, 405);
    buildUI();
    // During construction a subclass's overrides cannot run yet, so the qualified names state
    // which versions are called; a subclass applies its own styling afterwards.
    NxDispStandardFrame::updateAppColors();
    NxDispStandardFrame::updateWarnings();
    if (context)
        connect(context, &NxCtx::NxContext::deleteRequested, this, &NxDispStandardFrame::handleDeleteRequest);
    NxDispStandardFrame::updateMenuButtons();
}

NxDispStandardFrame::~NxDispStandardFrame()
{
    // A subclass that never placed the button left it without owner.
    if (m_deleteButton && !m_deleteButton->parent())
        delete m_deleteButton;
}

void NxDispStandardFrame::buildUI()
{
    QString profileName;
    NxIconId profileIcon = 0;
    {
        // The inner block ends the use of the configuration before the widgets are built; the name
        // and icon are kept in locals.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfProfile* profile = conf->profile(false);
        profileName = profile->currentProfileName();
        const int number = int(profile->currentProfile());
        // Profiles 0 to 2 map to icons 174 to 176, so profile 1 gives 175; other numbers keep icon
        // 0.
        if (number >= 0 && number <= 2)
            profileIcon = 174 + number;
    }
    m_title = new NxWidget::NxTitle(m_titleText, m_titleIcon, profileName, profileIcon);
    m_body = new QFrame();
    m_body->setObjectName(QStringLiteral("UserWidget"));
    m_body->setFixedSize(BODY_WIDTH, BODY_HEIGHT);
    m_warningBar = new NxWidget::NxWarningBar();

    // Built without a parent and not added to the layout below, so ownership passes only when a
    // subclass places it.
    m_deleteButton = new NxWidget::NxResetButton(nullptr);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The hidden button keeps its space in a layout, so showing it does not shift its neighbours.
    policy.setRetainSizeWhenHidden(true);
    m_deleteButton->setSizePolicy(policy);
    // Relies on the fixed size set earlier in the constructor: 800 / 8 = 100 pixels.
    m_deleteButton->setFixedWidth(width() / 8);
    m_deleteButton->hide();

    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_title);
    m_layout->addStretch(1);
    m_layout->addWidget(m_body, 0, Qt::AlignCenter);
    m_layout->addStretch(1);
    m_layout->addWidget(m_warningBar);
}

void NxDispStandardFrame::setTitle(QString title, NxIconId icon)
{
    m_titleText = std::move(title);
    m_titleIcon = icon;
    m_title->setTitleText(m_titleText);
    m_title->setTitlePixmap(m_titleIcon);
    m_title->updateAppColors();
}

void NxDispStandardFrame::updateTitleAppColors()
{
    m_title->updateAppColors();
    m_warningBar->updateAppColors();
}

void NxDispStandardFrame::updateAppColors()
{
    NxDisplay::updateAppColors();
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // The sheet has no selector, so it also reaches the child widgets; the title and warning bar
    // are restyled after it.
    setStyleSheet(QStringLiteral("color: %1; background-color: %2")
                      .arg(colors.getDispText().name(), colors.getDispBackground().name()));
    updateTitleAppColors();
}

void NxDispStandardFrame::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    // Resets keys 0 to 7 to blank, disabled and unlit; a screen with working keys overrides this.
    for (uchar i = 0; i < 8; ++i) {
        keys->setButtonIcon(i, 0);
        keys->setButtonDisabled(i, true);
        keys->setButtonHighlighting(i, false);
    }
}

int16_t NxDispStandardFrame::updateWarnings()
{
    // The count comes from the context of the manager's current history item, which need not be
    // this screen's own; without one it is 0.
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextHistoryItem* item = manager ? manager->getCurrentHistoryItem() : nullptr;
    NxCtx::NxContext* active = item ? item->getContext() : nullptr;
    if (!active)
        return 0;
    return int16_t(active->checkWarnings(NxKeyboard::NxKey(32), true).size());
}

// The button's connections are lambdas, which cannot be named in a disconnect, so the null
// receiver removes every connection of each signal, including ones a subclass added.
void NxDispStandardFrame::handleDeleteRequest(bool on)
{
    NxCtx::NxContext* context = getContext();
    // A repeated request must not wire the button twice.
    disconnect(m_deleteButton, &NxWidget::NxButton::pressed, nullptr, nullptr);
    disconnect(m_deleteButton, &NxWidget::NxButton::released, nullptr, nullptr);
    if (context)
        disconnect(context, &NxCtx::NxContext::enterKeySelected, m_deleteButton, &NxWidget::NxButton::setHighlight);
    if (on) {
        m_deleteButton->show();
        connect(
            m_deleteButton, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); },
            Qt::DirectConnection);
        connect(
            m_deleteButton, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); },
            Qt::DirectConnection);
        // Without a context the button still emits the enter key signals and only the highlight
        // link is left out.
        if (context)
            connect(context, &NxCtx::NxContext::enterKeySelected, m_deleteButton, &NxWidget::NxButton::setHighlight);
    } else {
        m_deleteButton->hide();
        m_deleteButton->setHighlight(false, false);
    }
}

} // namespace NxDisp
} // namespace NxView
