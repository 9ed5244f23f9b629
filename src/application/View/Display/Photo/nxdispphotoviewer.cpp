/*
 * Lists the file names of one screenshot set, up to five, and opens the selected one in a popup
 * window with a blinking icon. The constructor builds the lines before it fills or highlights
 * them, because both steps index all five. The selection is read from the photo context, whose
 * signals move the highlight and change the picture, while touches leave this class as object and
 * key signals. manageEditionMode() opens and closes the popup, and the connections kept in
 * m_viewConnections exist only while the picture is open.
 */
#include "View/Display/Photo/nxdispphotoviewer.h"

#include "Campaign/Screenshot/nxcampaignscreenshot.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxphotopopup.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

#include <QTimer>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

constexpr NxIconId PHOTO_VIEWER_TITLE_ICON = 86;
constexpr NxKeyboard::NxKey PHOTO_VIEWER_ENTER = NxKeyboard::NxKey(20);
constexpr NxKeyboard::NxKey PHOTO_VIEWER_BACK = NxKeyboard::NxKey(19);

// Keeps what follows the last slash: in "a/b/c.png" that slash is at index 3, so mid(4) gives
// "c.png". A path without a slash comes back whole, and one that ends with a slash gives an empty
// name.
QString photoViewerFileName(QString const& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

NxDispPhotoViewer::NxDispPhotoViewer(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                     NxHead::NxHeader* header)
    : NxDispStandardFrame(manager,
                          manager != nullptr ? static_cast<NxCtx::NxContext*>(manager->contextPhoto()) : nullptr, menu,
                          id, tr("SCREENSHOT LIST - VIEWER"), PHOTO_VIEWER_TITLE_ICON, header),
      m_photo(manager != nullptr ? manager->contextPhoto() : nullptr)
{
    setObjectName(QStringLiteral("DisplayScreenShotViewer"));
    m_blinkTimer = new QTimer(this);
    m_popup = new NxWidget::NxPhotoPopup(nullptr, manager);
    buildUI();
    updateAppColors();
    updateComponents(true);
    updateSelection();
    if (m_photo != nullptr) {
        connect(m_photo, &NxCtx::NxContextPhoto::newFileSelected, this, &NxDispPhotoViewer::updateSelection);
        connect(m_popup, &NxWidget::NxPhotoPopup::errorLoadFile, m_photo,
                &NxCtx::NxContextPhoto::fromViewErrorLoadFile);
    }
    connect(m_popup, &NxWidget::NxPhotoPopup::mouseClickedSignal, this, &NxDispPhotoViewer::mouseClickedSlot);
    for (NxWidget::NxLineEditor* l : qAsConst(m_lines)) {
        connect(l->label(), &NxWidget::NxButton::pressed, this, &NxDispPhotoViewer::manageObjectPressed);
        // The press and the release are passed on separately, so a button held on the screen is
        // reported as a held key.
        connect(l->enterButton(), &NxWidget::NxButton::pressed, this,
                [this] { emit tsKeyPressed(PHOTO_VIEWER_ENTER); });
        connect(l->enterButton(), &NxWidget::NxButton::released, this,
                [this] { emit tsKeyReleased(PHOTO_VIEWER_ENTER); });
        if (m_photo != nullptr)
            connect(m_photo, &NxCtx::NxContext::enterKeySelected, l->enterButton(), &NxWidget::NxButton::setHighlight);
    }
    updateMenuButtons();
    if (NxMTab::NxMenu* keys = this->menu()) {
        // The menu buttons stay in view on this screen but are all disabled, with no highlight
        // left on them.
        for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
            keys->setButtonIcon(i, 0);
            keys->setButtonDisabled(i, true);
            keys->setButtonHighlighting(i, false);
            keys->setButtonVisible(i, true);
        }
    }
    // Back from help with the picture open: it opens again.
    if (m_photo != nullptr && m_photo->getHelpView()) {
        // The help flag is cleared so that the next viewer does not open the picture again by
        // itself. The photo flag has to be set here because the destructor of a viewer resets it.
        manageEditionMode(true, false);
        m_photo->setHelpView(false);
        m_photo->setPhotoView(true);
    }
}

NxDispPhotoViewer::~NxDispPhotoViewer()
{
    if (m_photo != nullptr)
        m_photo->setPhotoView(false);
    m_blinkTimer->stop();
    m_popup->hide();
    // The popup is a window of its own and needs this explicit delete. The timer does not, as it
    // is a child of this object.
    delete m_popup;
}

void NxDispPhotoViewer::buildUI()
{
    m_listLayout = new QVBoxLayout();
    m_listLayout->addSpacing(10);
    for (int k = 0; k < LINES; ++k) {
        auto* l = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
        l->showButtons(false);
        // A hidden line keeps its place, so a set with few files leaves the remaining lines where
        // they were.
        QSizePolicy keep = l->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        l->setSizePolicy(keep);
        m_lines.append(l);
        m_listLayout->addWidget(l, 0, Qt::AlignLeft);
        m_listLayout->addSpacing(100);
    }
    m_bodyLayout = new QVBoxLayout(body());
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    m_bodyLayout->addLayout(m_listLayout);
    m_bodyLayout->addStretch();
}

void NxDispPhotoViewer::updateComponents(bool readingFinished)
{
    if (!readingFinished)
        return;
    NxCamp::NxCampaignScreenshot* set = m_photo != nullptr ? m_photo->getCampaign(-1) : nullptr;
    const int shown = set != nullptr ? std::min(set->count(), LINES) : 0;
    for (int k = 0; k < LINES; ++k) {
        if (k < shown) {
            m_lines.at(k)->setText(photoViewerFileName((*set)[k]), 0);
            m_lines.at(k)->show();
        } else {
            m_lines.at(k)->hide();
        }
    }
    update();
}

void NxDispPhotoViewer::updateSelection()
{
    // The selected file counts from 1 and 0 means none, hence k + 1: a selection of 3 highlights
    // the line at index 2, and 0 matches no line.
    const int selected = m_photo != nullptr ? m_photo->selectedFile() : 0;
    for (int k = 0; k < LINES; ++k) {
        const bool on = k + 1 == selected;
        m_lines.at(k)->setHighlight(on);
        m_lines.at(k)->showButtons(on);
    }
}

void NxDispPhotoViewer::updatePopupPhoto()
{
    // Nothing selected would give index -1 below, so the popup keeps the picture it has.
    if (m_photo == nullptr || m_photo->selectedFile() == 0)
        return;
    NxCamp::NxCampaignScreenshot* set = m_photo->getCampaign(-1);
    if (set == nullptr)
        return;
    m_popup->changeBackgroundImage((*set)[m_photo->selectedFile() - 1]);
}

// All line labels share this slot, so the line is found by comparing its label with sender(). It
// must therefore run from the signal, not as a plain call. The third line has k = 2 and is
// reported as object 3, the numbering selectedFile() uses.
void NxDispPhotoViewer::manageObjectPressed()
{
    for (int k = 0; k < m_lines.size(); ++k) {
        if (m_lines.at(k)->label() == sender()) {
            emit tsObjectPressed(static_cast<uint8_t>(k + 1), 1);
            return;
        }
    }
}

// A click reported by the popup stands for the back key.
void NxDispPhotoViewer::mouseClickedSlot(bool pressed)
{
    if (pressed)
        emit tsKeyPressed(PHOTO_VIEWER_BACK);
    else
        emit tsKeyReleased(PHOTO_VIEWER_BACK);
}

void NxDispPhotoViewer::manageDeleteButton(bool visible)
{
    m_popup->setEnterButtonVisible(visible);
}

// Runs once per BLINK_MS, so a full cycle takes two seconds. m_blink starts false: the first tick
// hides the icon and the second shows it again.
void NxDispPhotoViewer::blinkPhoto()
{
    m_popup->setIconPhotoVisible(m_blink);
    m_blink = !m_blink;
}

void NxDispPhotoViewer::updateMenuButtons()
{
    const bool damaged = m_photo != nullptr && m_photo->isWarningPresent(NxCtx::NxContextPhoto::WARNING_DATA_LOST);
    enableHeaderWarning(damaged);
}

void NxDispPhotoViewer::updateAppColors()
{
    NxDispStandardFrame::updateAppColors();
    if (title() != nullptr)
        title()->updateAppColors();
    if (warningBar() != nullptr)
        warningBar()->updateAppColors();
    for (NxWidget::NxLineEditor* l : qAsConst(m_lines))
        l->updateAppColors();
    // The full-screen picture is a window of its own, open or not.
    if (m_popup != nullptr)
        m_popup->updateAppColors();
    // The selected file keeps its highlight through the restyling.
    if (!m_lines.isEmpty())
        updateSelection();
}

void NxDispPhotoViewer::manageEditionMode(bool on, bool flag)
{
    Q_UNUSED(flag)
    if (on) {
        // A filled list means the picture is already open. Going on would connect everything
        // twice, and each tick would then toggle the icon twice.
        if (!m_viewConnections.isEmpty())
            return;
        m_viewConnections << connect(m_blinkTimer, &QTimer::timeout, this, &NxDispPhotoViewer::blinkPhoto);
        m_blinkTimer->start(BLINK_MS);
        m_popup->show();
        updatePopupPhoto();
        if (m_photo != nullptr) {
            m_viewConnections << connect(m_photo, &NxCtx::NxContext::newRecordList, this,
                                         &NxDispPhotoViewer::updateComponents);
            m_viewConnections << connect(m_photo, &NxCtx::NxContextPhoto::newPhotoSelected, this,
                                         &NxDispPhotoViewer::updatePopupPhoto);
        }
        NxWidget::NxResetButton* enter = m_popup->enterButton();
        // The handles are stored because a connection to a lambda cannot be named again when it
        // has to be removed.
        m_viewConnections << connect(enter, &NxWidget::NxButton::pressed, this,
                                     [this] { emit tsKeyPressed(PHOTO_VIEWER_ENTER); });
        m_viewConnections << connect(enter, &NxWidget::NxButton::released, this,
                                     [this] { emit tsKeyReleased(PHOTO_VIEWER_ENTER); });
        if (m_photo != nullptr) {
            m_viewConnections << connect(m_photo, &NxCtx::NxContextPhoto::deleteMode, this,
                                         &NxDispPhotoViewer::manageDeleteButton);
            m_viewConnections << connect(m_photo, &NxCtx::NxContext::enterKeySelected, enter,
                                         &NxWidget::NxButton::setHighlight);
        }
        return;
    }
    for (QMetaObject::Connection const& c : qAsConst(m_viewConnections))
        disconnect(c);
    m_viewConnections.clear();
    m_popup->enterButton()->disconnect(this);
    m_popup->hide();
    m_blinkTimer->stop();
    // The list no longer follows newRecordList once the picture is closed, so it is filled a last
    // time here, and the highlight is set again to match.
    updateComponents(true);
    updateSelection();
}

} // namespace NxDisp
} // namespace NxView
