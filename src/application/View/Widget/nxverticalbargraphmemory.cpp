/*
 * Shows memory use as a vertical bar whose fill is split into two colours by a style sheet
 * gradient. The setters for the used, total and folder sizes store their values and then call
 * updateAppColors, which recomputes the fill and rebuilds the bar's whole style sheet, so a new
 * value and a new theme take the same path. The capacity text goes straight to the label and does
 * not affect the bar.
 */
#include "View/Widget/nxverticalbargraphmemory.h"

#include "View/Widget/nxverticallabel.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>

namespace NxView {
namespace NxWidget {

NxVerticalBarGraphMemory::NxVerticalBarGraphMemory() : QFrame(nullptr)
{
    setObjectName(QStringLiteral("BarGraphMemory"));
    buildUI();
    updateAppColors();
    update();
}

NxVerticalBarGraphMemory::NxVerticalBarGraphMemory(QWidget* parent) : NxVerticalBarGraphMemory()
{
    setParent(parent);
}

void NxVerticalBarGraphMemory::buildUI()
{
    QFont font = QApplication::font();
    font.setPointSize(13);
    font.setWeight(50);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 1000);
    m_bar->setFixedSize(20, 250);
    m_bar->setOrientation(Qt::Vertical);
    m_bar->setTextVisible(false);
    m_label = new NxVerticalLabel(QString(), 30, 250);
    m_label->setParent(this);
    m_label->setFont(font);
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch(1);
    m_layout->addWidget(m_bar, 2);
    m_layout->addSpacing(10);
    m_layout->addWidget(m_label, 1);
}

void NxVerticalBarGraphMemory::setActualAndMaxValues(long long used, long long total)
{
    m_used = used;
    m_total = total;
    updateAppColors();
}

void NxVerticalBarGraphMemory::setFolderSize(long long size)
{
    m_folderSize = size;
    updateAppColors();
}

void NxVerticalBarGraphMemory::setMemoryCapacity(QString capacity)
{
    m_label->setText(capacity);
}

void NxVerticalBarGraphMemory::updateAppColors()
{
    long long level = 0;
    // A share of the used part, not of the total, because the gradient spans only the filled
    // chunk: a folder of 1 in 4 used gives 0.25, so the colour changes between the stops 0.25 and
    // 0.26.
    double folderShare = 0.0;
    if (m_total != 0) {
        // Multiplied before dividing, since integer division would otherwise give 0 for anything
        // short of full: 3 used of 8 gives 3000 / 8 = 375 of the bar's 1000 steps.
        level = m_used * 1000 / m_total;
        // Nothing used: no share of it, rather than a division by zero.
        folderShare = m_used != 0 ? double(m_folderSize) / double(m_used) : 0.0;
    }
    m_bar->setValue(int(level));
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    // The gradient runs from the top of the filled part (y1) down (y2): Qt has no "y0", and
    // with only y1 given the folder's share would be drawn at the bottom.
    m_bar->setStyleSheet(
        QStringLiteral("QProgressBar{background-color:%4; border:2px solid %2; border-radius:1px}QProgressBar:disabled{"
                       "background-color:%3}QProgressBar::chunk{background-color: qlineargradient(y1:0, y2:1, stop:0 %1, "
                       "stop:%5 %1, stop:%6 %2, stop:1 %2 )}")
            .arg(c.getFocus().name(), c.getDispText().name(), c.getDisabled().name(), c.getDispBackground().name())
            .arg(folderShare, 0, 'g', QLocale::FloatingPointShortest)
            .arg(folderShare + 0.01, 0, 'g', QLocale::FloatingPointShortest));
}

} // namespace NxWidget
} // namespace NxView
