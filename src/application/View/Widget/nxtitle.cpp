#include "View/Widget/nxtitle.h"

#include "View/Widget/nxmeasurelabel.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

namespace {

QPixmap nxTitleImage(NxIconId id)
{
    return QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(id, Screen));
}

} // namespace

NxTitle::NxTitle(QString title, NxIconId titleIcon, QString profile, NxIconId profileIcon)
    : QFrame(nullptr), m_titleIcon(titleIcon), m_profileIcon(profileIcon)
{
    buildUI(title, profile);
    updateAppColors();
}

NxTitle::NxTitle(const NxTitle* other)
    : NxTitle(other->titleText(), other->m_titleIcon, other->m_profileLabel->text(), other->m_profileIcon)
{
}

NxTitle::NxTitle(const NxTitle& other, const QString& suffix)
    : NxTitle(suffix.isEmpty() ? other.titleText() : other.titleText() + QStringLiteral(" \u2013 ") + suffix,
              other.m_titleIcon, QString(), 0)
{
}

void NxTitle::buildUI(const QString& title, const QString& profile)
{
    setFixedHeight(50);
    setObjectName(QStringLiteral("TitleWidget"));
    // A long campaign name before a long division name is drawn smaller, never cut: the label
    // may be narrower than its text, the stretch beside it gives way first.
    auto* titleLabel = new NxMeasureLabel(QString(), false, this);
    titleLabel->setMinimumWidth(1);
    m_titleLabel = titleLabel;
    m_titleIconLabel = new QLabel(this);
    m_profileLabel = new QLabel(this);
    m_profileIconLabel = new QLabel(this);
    m_layout = new QHBoxLayout(this);

    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(15);
    m_titleLabel->setFont(font);
    titleLabel->setText(title);
    m_profileLabel->setText(profile);
    m_profileLabel->setFont(font);

    m_titleIconLabel->setPixmap(nxTitleImage(m_titleIcon));
    m_titleIconLabel->setFixedSize(96, 32);
    m_titleIconLabel->setAlignment(Qt::AlignCenter);
    m_profileIconLabel->setPixmap(nxTitleImage(m_profileIcon));
    m_profileIconLabel->setFixedSize(64, 32);
    m_profileIconLabel->setAlignment(Qt::AlignCenter);

    setFixedSize(800, 50);
    m_layout->addWidget(m_titleIconLabel);
    m_layout->addWidget(m_titleLabel);
    m_layout->addStretch();
    m_layout->addWidget(m_profileLabel);
    m_layout->addWidget(m_profileIconLabel);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    const bool shown = !profile.isEmpty() && m_profileIcon != 0;
    m_profileLabel->setVisible(shown);
    m_profileIconLabel->setVisible(shown);
}

QString NxTitle::titleText() const
{
    return m_titleLabel->text();
}

void NxTitle::setTitleText(const QString& text)
{
    static_cast<NxMeasureLabel*>(m_titleLabel)->setText(text);
}

void NxTitle::setTitlePixmap(const NxIconId& icon)
{
    m_titleIcon = icon;
    m_titleIconLabel->setPixmap(nxTitleImage(icon));
}

void NxTitle::updateProfileVisibility()
{
    m_profileLabel->setVisible(!m_profileLabel->text().isEmpty());
    m_profileIconLabel->setVisible(m_profileIcon != 0);
}

void NxTitle::setProfileText(const QString& text)
{
    m_profileLabel->setText(text);
    updateProfileVisibility();
}

void NxTitle::setProfilePixmap(const NxIconId& icon)
{
    m_profileIcon = icon;
    m_profileIconLabel->setPixmap(nxTitleImage(icon));
    updateProfileVisibility();
}

void NxTitle::showCurrentProfile(bool show)
{
    m_profileLabel->setVisible(show);
    m_profileIconLabel->setVisible(show);
}

void NxTitle::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QFrame#TitleWidget{margin-top : 8px; margin-left : 8px; margin-right : 8px; border : 2px "
                                 "solid %1; border-radius : 8px; background-color : %2;}")
                      .arg(c.getDispText().name(), c.getDispBackground().name()));
    m_titleIconLabel->setPixmap(nxTitleImage(m_titleIcon));
    m_profileIconLabel->setPixmap(nxTitleImage(m_profileIcon));
    update();
}

} // namespace NxWidget
} // namespace NxView
