/*
 * Builds a popup frame with an optional title on top, an edit area in the middle and a page index
 * below. The middle is a stack of two pages, the edit field with its button column and a waiting
 * picture, and displaySandGlass and displayEdition switch between them. Pictures depend on the
 * theme, so updateAppColors loads them again, using the stored id for the icon between the
 * buttons. That icon has a single place, shared by setIconInEditionZone and
 * setWarningInEditionZone: the later call wins.
 */
#include "View/Widget/nxeditpopup.h"

#include "View/Widget/nxeditpopupwidget.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace NxView {
namespace NxWidget {

namespace {

QPixmap nxEditPopupImage(NxIconId id)
{
    return QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(id, Screen));
}

// A widget hidden later keeps its room, so the rest of the button column does not shift. The
// policy is already applied to the widget; the returned copy is for information.
QSizePolicy nxEditPopupKeepSpace(QWidget* w)
{
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
    return policy;
}

} // namespace

NxEditPopup::NxEditPopup(NxEditPopupWidget* content, NxTitle* title, QWidget* parent, NxEditPopupFlags flags,
                         int contentWidth)
    : QFrame(parent), m_title(title), m_content(content), m_flags(flags)
{
    setFixedSize(800, 373);
    setObjectName(QStringLiteral("EditPopupWidget"));
    // A width of 0 leaves the content at its own width.
    if (contentWidth != 0 && m_content != nullptr)
        m_content->setFixedWidth(contentWidth);
    buildUI();
    updateAppColors();
    update();
}

// Builds no child widgets and sets no size, so the other methods must test their pointers before
// using them.
NxEditPopup::NxEditPopup() : QFrame(nullptr) {}

void NxEditPopup::buildUI()
{
    QFont indexFont = QApplication::font();
    indexFont.setWeight(50);
    indexFont.setPointSize(15);

    m_enterButton = new NxIconButton(75, Header, this);
    nxEditPopupKeepSpace(m_enterButton);
    m_backButton = new NxIconButton(18, Header, this);
    nxEditPopupKeepSpace(m_backButton);

    m_editionZoneIcon = new QLabel(this);
    m_editionZoneIcon->setMinimumHeight(32);
    nxEditPopupKeepSpace(m_editionZoneIcon);
    // Hidden until an icon or a warning is set, but its place between the two buttons is already
    // reserved.
    m_editionZoneIcon->hide();

    auto* buttons = new QVBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_backButton);
    buttons->addSpacing(15);
    buttons->addWidget(m_editionZoneIcon, 0, Qt::AlignCenter);
    buttons->addSpacing(15);
    buttons->addWidget(m_enterButton);
    buttons->addStretch();

    auto* editRow = new QHBoxLayout();
    editRow->addStretch();
    // Without content the row holds just the button column.
    if (m_content != nullptr)
        editRow->addWidget(m_content);
    editRow->addLayout(buttons);
    editRow->addStretch();
    editRow->addSpacing(15);

    m_editField = new QFrame(this);
    m_editField->setObjectName(QStringLiteral("EditField"));
    // Setting the layout makes the content, both buttons and the icon children of the edit field.
    // They therefore disappear together when the stack shows the waiting picture.
    m_editField->setLayout(editRow);

    m_sandGlass = new QLabel(this);
    m_sandGlass->setPixmap(nxEditPopupImage(111));
    m_sandGlass->setAlignment(Qt::AlignCenter);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_editField);
    m_stack->addWidget(m_sandGlass);
    m_stack->setCurrentWidget(m_editField);

    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addStretch();
    middle->addWidget(m_stack);
    middle->addStretch();

    m_pageIndex = new QLabel(QStringLiteral("0/0"), this);
    m_pageIndex->setFont(indexFont);
    // The constructor has fixed the size before buildUI runs, so this is 800 / 4 = 200 pixels.
    m_pageIndex->setFixedWidth(width() / 4);
    m_pageIndex->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The flags are compared as a whole, not bit by bit: the index shows only when they equal this
    // one value.
    m_pageIndex->setVisible(m_flags == EDIT_POPUP_PAGE_INDEX);
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_pageIndex, 4);
    bottom->addStretch();

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    // The title is optional. When given, it becomes a child of the popup, which then deletes it.
    if (m_title != nullptr) {
        m_title->setParent(this);
        m_mainLayout->addWidget(m_title);
    }
    // This stretch and the one after the middle row share the spare height, which centres the edit
    // area between title and page index.
    m_mainLayout->addStretch();
    m_mainLayout->addLayout(middle);
    m_mainLayout->addStretch();
    m_mainLayout->addLayout(bottom);
}

void NxEditPopup::updateAppColors()
{
    if (m_title != nullptr)
        m_title->updateAppColors();
    if (m_backButton != nullptr)
        m_backButton->updateAppColors();
    if (m_enterButton != nullptr)
        m_enterButton->updateAppColors();
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    const QString background = c.getDispBackground().name();
    const QString text = c.getDispText().name();
    if (m_editField != nullptr)
        m_editField->setStyleSheet(
            QStringLiteral("QFrame#EditField{background-color : %1;border : 2px solid %2; border-radius : 8px;}")
                .arg(background, text));
    // The pictures of the theme shown.
    if (m_sandGlass != nullptr)
        m_sandGlass->setPixmap(nxEditPopupImage(111));
    // An id of 0 means that no icon is chosen, so there is nothing to load again.
    if (m_editionZoneIcon != nullptr && m_editionZoneIconId != 0)
        m_editionZoneIcon->setPixmap(nxEditPopupImage(m_editionZoneIconId));
    if (m_sandGlass != nullptr)
        m_sandGlass->setStyleSheet(
            QStringLiteral("background-color : %1;border : 2px solid %2; border-radius : 8px;").arg(background, text));
    setStyleSheet(QStringLiteral("QFrame#EditPopupWidget{background-color : %1;}").arg(background));
    update();
}

void NxEditPopup::displaySandGlass()
{
    if (m_stack != nullptr)
        m_stack->setCurrentWidget(m_sandGlass);
}

void NxEditPopup::displayEdition()
{
    if (m_stack != nullptr)
        m_stack->setCurrentWidget(m_editField);
}

// The numbers are shown as given: page 2 of 5 reads "2/5", so the caller does the counting from 1.
void NxEditPopup::setPageIndex(unsigned char page, unsigned char count)
{
    if (m_pageIndex != nullptr)
        m_pageIndex->setText(QStringLiteral("%1/%2").arg(page).arg(count));
}

// Icon 0 hides the label, and the stored 0 also keeps updateAppColors from loading a picture for
// it.
void NxEditPopup::setIconInEditionZone(NxIconId icon)
{
    if (m_editionZoneIcon == nullptr)
        return;
    m_editionZoneIconId = icon;
    m_editionZoneIcon->setPixmap(nxEditPopupImage(icon));
    m_editionZoneIcon->setVisible(icon != 0);
}

// The warning is shown when ok is false. Either way picture 267 replaces the icon set before, so
// after a call with true that icon does not return until setIconInEditionZone is called again.
void NxEditPopup::setWarningInEditionZone(bool ok)
{
    if (m_editionZoneIcon == nullptr)
        return;
    m_editionZoneIconId = 267;
    m_editionZoneIcon->setPixmap(nxEditPopupImage(267));
    m_editionZoneIcon->setVisible(!ok);
}

} // namespace NxWidget
} // namespace NxView
