#include "View/Widget/nxtimelabel.h"

#include "View/Widget/nxfitlabel.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace NxView {
namespace NxWidget {

NxTimeLabel::NxTimeLabel() : QFrame(nullptr)
{
    setObjectName(QStringLiteral("TimeLabel"));
    setFixedHeight(40);
    m_layout = new QHBoxLayout(this);
    m_iconLabel = new QLabel(this);
    m_timeLabel = new NxFitLabel(this);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->hide();
    m_timeLabel->hide();
    QFont font = QApplication::font();
    font.setWeight(QFont::Bold);
    font.setPointSize(15);
    m_timeLabel->setFont(font);
    m_layout->addWidget(m_iconLabel);
    m_layout->addWidget(m_timeLabel);
    updateAppColors();
}

NxTimeLabel::~NxTimeLabel() = default;

void NxTimeLabel::setTime(QString time)
{
    m_timeLabel->setText(time);
    m_timeLabel->show();
}

void NxTimeLabel::setIcon(NxIconId icon)
{
    m_icon = icon;
    m_iconLabel->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(icon, Screen)));
    m_iconLabel->show();
}

void NxTimeLabel::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1 ; border-radius : 12px ; color : %2;")
                      .arg(colors.getFocus().name(), colors.getDispText().name()));
    if (m_icon != 0)
        m_iconLabel->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(m_icon, Screen)));
}

} // namespace NxWidget
} // namespace NxView
