#include "View/Display/Energy/nxenergystate.h"

#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

NxEnergyState::NxEnergyState(QWidget* parent)
    : QFrame(parent), m_startIcon(new QLabel(this)), m_startTime(new QLabel(this)), m_pauseIcon(new QLabel(this)),
      m_pauseTime(new QLabel(this))
{
    setObjectName(QStringLiteral("EnergyState"));
    setFixedHeight(40);
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(15);
    m_startTime->setFont(font);
    m_pauseTime->setFont(font);
    auto* layout = new QHBoxLayout(this);
    for (QLabel* label : {m_startIcon, m_startTime, m_pauseIcon, m_pauseTime}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        label->hide();
    }
    updateAppColors();
}

NxEnergyState::~NxEnergyState() = default;

void NxEnergyState::updateAppColors()
{
    const NxUiIcons& icons = Nx::NxLocator<NxUiIcons>::get();
    m_startIcon->setPixmap(QPixmap(icons.getIcon(208, Screen)));
    m_pauseIcon->setPixmap(QPixmap(icons.getIcon(163, Screen)));
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1 ; border-radius : 12px ; color : %2;")
                      .arg(colors.getFocus().name(), colors.getDispText().name()));
}

} // namespace NxWidget
} // namespace NxView
