#include "View/Widget/nxphotopopup.h"

#include "View/Header/nxheaderimage.h"
#include "View/Header/nxheadermenu.h"
#include "View/Widget/nxresetbutton.h"
#include "View/nxphotopopupmenu.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace NxView {
namespace NxWidget {

namespace {

constexpr NxIconId PHOTO_POPUP_BLINK_ICON = 169;
constexpr NxIconId PHOTO_POPUP_NEXT_ICON = 158;
constexpr NxIconId PHOTO_POPUP_DELETE_ICON = 61;
constexpr int PHOTO_POPUP_WIDTH = 800;
constexpr int PHOTO_POPUP_HEIGHT = 480;

} // namespace

NxPhotoPopup::NxPhotoPopup(QWidget* parent, NxCtx::NxContextMgr* manager) : QFrame(parent), m_manager(manager)
{
    setGeometry(0, 0, PHOTO_POPUP_WIDTH, PHOTO_POPUP_HEIGHT);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("EditPopupWidget"));
    buildUI();
    updateMenuButton();
    update();
}

NxPhotoPopup::~NxPhotoPopup() = default;

void NxPhotoPopup::buildUI()
{
    auto* top = new QHBoxLayout();
    top->addStretch(2);
    m_photoIcon = new NxHead::NxHeaderMenu();
    m_photoIcon->setFixedSize(64, 34);
    m_photoIcon->setPixmap(NxHead::headerImage(PHOTO_POPUP_BLINK_ICON));
    QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Blinking must not move the picture's bar.
    fixed.setRetainSizeWhenHidden(true);
    m_photoIcon->setSizePolicy(fixed);
    top->addWidget(m_photoIcon);
    top->addStretch(21);

    auto* enterRow = new QHBoxLayout();
    enterRow->setContentsMargins(0, 0, 0, 32);
    enterRow->setSpacing(0);
    enterRow->addStretch(1);
    m_enterButton = new NxResetButton(nullptr);
    m_enterButton->setPhotoViewerMode(true);
    m_enterButton->setFixedWidth(PHOTO_POPUP_WIDTH / 8);
    m_enterButton->hide();
    enterRow->addWidget(m_enterButton, 0, Qt::AlignCenter);

    m_menu = new NxMTab::NxPhotoPopupMenu(m_manager);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(enterRow);
    layout->addWidget(m_menu);
}

void NxPhotoPopup::updateMenuButton()
{
    m_menu->setButtonVisible(6, true);
    m_menu->setButtonIcon(6, PHOTO_POPUP_NEXT_ICON);
    m_menu->setButtonDisabled(6, false);
    m_menu->setButtonHighlighting(6, false);
    m_menu->setButtonVisible(7, true);
    m_menu->setButtonIcon(7, PHOTO_POPUP_DELETE_ICON);
    m_menu->setButtonDisabled(7, false);
    m_menu->setButtonHighlighting(7, false);
    m_menu->setPhotoViewerMode(6);
    m_menu->setPhotoViewerMode(7);
}

void NxPhotoPopup::updateAppColors()
{
    m_photoIcon->setPixmap(NxHead::headerImage(PHOTO_POPUP_BLINK_ICON));
    m_enterButton->updateAppColors();
    m_menu->updateAppColors();
    update();
}

void NxPhotoPopup::changeBackgroundImage(QString const& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    m_menu->setFileName(slash < 0 ? path : path.mid(slash + 1));
    QPalette palette;
    const QPixmap picture(path);
    if (picture.isNull()) {
        emit errorLoadFile(path);
    } else {
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(picture));
    }
    setAutoFillBackground(true);
    setPalette(palette);
    update();
}

void NxPhotoPopup::setIconPhotoVisible(bool visible)
{
    m_photoIcon->setVisible(visible);
}

void NxPhotoPopup::setEnterButtonVisible(bool visible)
{
    m_enterButton->setVisible(visible);
}

void NxPhotoPopup::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseClickedSignal(true);
}

void NxPhotoPopup::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseClickedSignal(false);
}

} // namespace NxWidget
} // namespace NxView
