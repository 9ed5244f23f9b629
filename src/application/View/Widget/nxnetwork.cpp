#include "View/Widget/nxnetwork.h"

#include "View/Widget/nxbutton.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>

namespace NxView {
namespace NxWidget {

namespace {

void networkKeepPlace(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

NxIconId networkSignalIcon(int amplitude)
{
    if (amplitude <= 9)
        return 273;
    if (amplitude <= 24)
        return 274;
    if (amplitude <= 49)
        return 275;
    if (amplitude <= 79)
        return 276;
    return 277;
}

} // namespace

NxNetwork::NxNetwork(NxNetworkType type) : QFrame(nullptr), m_type(type)
{
    setObjectName(QStringLiteral("NxNetwork"));
    m_nameButton = new NxButton(QString(), 360, nullptr);
    m_nameButton->setTextFormat(Qt::PlainText);
    QFont font = QApplication::font();
    font.setPointSize(15);
    m_nameButton->setFont(font);
    m_nameButton->setFixedHeight(40);
    m_nameButton->setFixedWidth(250);
    m_nameButton->setContentsMargins(10, 0, 10, 0);
    networkKeepPlace(m_nameButton);
    m_nameButton->hide();
    m_securityLabel = new QLabel();
    m_signalLabel = new QLabel();
    for (QLabel* label : {m_securityLabel, m_signalLabel}) {
        label->setStyleSheet(QStringLiteral("background: none"));
        networkKeepPlace(label);
        label->hide();
    }
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(10, 0, 0, 0);
    m_layout->setSpacing(10);
    m_layout->addWidget(m_signalLabel, 0, Qt::AlignCenter);
    m_layout->addWidget(m_securityLabel, 0, Qt::AlignCenter);
    m_layout->addWidget(m_nameButton, 0, Qt::AlignCenter);
    setProperty("highlight", false);
    updateAppColors();
}

NxNetwork::~NxNetwork() = default;

void NxNetwork::setName(QString name)
{
    m_nameButton->setText(name);
}

void NxNetwork::setSecurity(QString security)
{
    m_security = std::move(security);
    updateIcons();
}

void NxNetwork::setSignalAmplitude(int amplitude)
{
    m_signalAmplitude = amplitude;
    updateIcons();
}

void NxNetwork::updateIcons()
{
    const NxUiIcons& icons = Nx::NxLocator<NxUiIcons>::get();
    m_securityLabel->setPixmap(QPixmap(icons.getIcon(m_security == QLatin1String("none") ? 152 : 150, Screen)));
    m_signalLabel->setPixmap(QPixmap(icons.getIcon(networkSignalIcon(m_signalAmplitude), Screen)));
}

void NxNetwork::setHighlight(bool highlight)
{
    m_highlight = highlight;
    setProperty("highlight", highlight);
    style()->unpolish(this);
    style()->polish(this);
}

void NxNetwork::setNetworkVisible(bool visible)
{
    m_nameButton->setVisible(visible);
    m_securityLabel->setVisible(visible);
    m_signalLabel->setVisible(visible);
}

void NxNetwork::updateAppColors()
{
    setStyleSheet(QStringLiteral("QFrame#NxNetwork{ border-radius : 12px; }"
                                 "QFrame#NxNetwork[highlight=true]{ background-color : %1; }"
                                 "QFrame#NxNetwork[highlight=false]{ background-color : none; }")
                      .arg(Nx::NxLocator<NxUiColors>::get().getFocus().name()));
    m_nameButton->updateAppColors();
    updateIcons();
}

} // namespace NxWidget
} // namespace NxView
