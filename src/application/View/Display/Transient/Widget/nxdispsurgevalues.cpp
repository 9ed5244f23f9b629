#include "View/Display/Transient/Widget/nxdispsurgevalues.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Context/Recording/nxcontexttransient.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordcurvebase.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfitlabel.h"
#include "View/Widget/nxtimelabel.h"
#include "View/nxuicolors.h"
#include "tools/Value/nxvalue.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace NxView {
namespace NxDisp {

NxDispSurgeValues::NxDispSurgeValues(NxDispTransientRecordCurveBase* screen) : NxDispTransientValues()
{
    m_screen = screen;
    setFixedSize(800, 45);
    createCommonWidgets();
    buildUI();
}

void NxDispSurgeValues::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Bold);
    font.setPointSize(11);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("SurgeValuesFrame"));
    m_frame->setFixedSize(280, 40);
    m_surgeTag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QStringLiteral(" "),
                                                  Nx::NxLocator<NxUiColors>::get().getDispBackground(), m_frame);
    m_surgeTag->show();
    auto caption = [this, &font](const char* text, int width) {
        auto* label =
            new NxWidget::NxFitLabel(QCoreApplication::translate("NxMeasurement", text) + QStringLiteral(":"), m_frame);
        label->setFixedWidth(width);
        label->setFont(font);
        NxWidget::keepPlaceWhenHidden(label);
        return label;
    };
    QLabel* vpk = caption("Vpk", 35);
    QLabel* t = caption("T", 30);
    QLabel* tw = caption("Tw", 30);
    auto value = [this, &font](Qt::Alignment alignment, int width) {
        auto* label = new NxWidget::NxFitLabel(QStringLiteral("---"), m_frame);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setFixedWidth(width);
        label->setFont(font);
        NxWidget::keepPlaceWhenHidden(label);
        return label;
    };
    m_peak = value(Qt::AlignRight, 80);
    // The grid has no spacing: the peak, aligned right, would end against the "T" caption.
    m_peak->setContentsMargins(0, 0, 6, 0);
    m_t = value(Qt::AlignLeft, 70);
    m_tw = value(Qt::AlignLeft, 70);
    auto* grid = new QGridLayout();
    grid->setSpacing(0);
    grid->setContentsMargins(5, 0, 5, 0);
    grid->addWidget(m_surgeTag, 0, 0, 2, 1);
    grid->addWidget(vpk, 0, 1, 2, 1);
    grid->addWidget(m_peak, 0, 2, 2, 1);
    grid->addWidget(t, 0, 3);
    grid->addWidget(m_t, 0, 4);
    grid->addWidget(tw, 1, 3);
    grid->addWidget(m_tw, 1, 4);
    m_frame->setLayout(grid);
    m_frame->hide();

    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(m_time);
    layout->addStretch(1);
    layout->addWidget(m_frame);
    layout->addStretch(1);
    for (NxWidget::NxChannelIndicator* tag : m_tags) {
        layout->addWidget(tag);
        layout->addSpacing(10);
    }
    setLayout(layout);
    updateComponents();
}

void NxDispSurgeValues::updateComponents()
{
    NxDispTransientValues::updateComponents();
    int index = -1;
    switch (m_trigger) {
    case NxContainer::V1:
        index = 0;
        break;
    case NxContainer::V2:
        index = 1;
        break;
    case NxContainer::V3:
        index = 2;
        break;
    case NxContainer::VN:
        index = 3;
        break;
    default:
        break;
    }
    if (index < 0) {
        m_surgeTag->setText(QStringLiteral("x"));
        m_frame->hide();
        return;
    }
    static const char* const texts[4] = {"1", "2", "3", "N"};
    m_surgeTag->setText(QString::fromLatin1(texts[index]));
    m_surgeTag->setSaturated(true);
    // The channel's own colour: the filters of one channel colour I1 alone, so the tag of
    // another channel may still hold the background colour and would hide the block.
    const QColor colour = NxConf::paletteColor(m_screen->color(static_cast<unsigned char>(2 * index)));
    m_surgeTag->setColor(colour);
    m_frame->setStyleSheet(
        QStringLiteral("QFrame#SurgeValuesFrame{ border: 3px solid %1; border-radius : 12px; }").arg(colour.name()));
    m_frame->show();
}

void NxDispSurgeValues::setSurgeInfos(float peak, Nx::NxTimeSpec t, Nx::NxTimeSpec tw)
{
    if (!t.isValid() || !tw.isValid()) {
        m_frame->hide();
        return;
    }
    m_peak->setText(
        NxTools::NxValue(peak, true, true, QStringLiteral("V"), NxTools::NxValue::PREFIX_NONE).toString4Digits());
    m_t->setText(NxTools::NxValue(float(t.toSecondsAndSubSeconds()), false, true, QStringLiteral("s"),
                                  NxTools::NxValue::PREFIX_MICRO)
                     .toString4Digits());
    m_tw->setText(NxTools::NxValue(float(tw.toSecondsAndSubSeconds()), false, true, QStringLiteral("s"),
                                   NxTools::NxValue::PREFIX_MICRO)
                      .toString4Digits());
    m_frame->show();
}

} // namespace NxDisp
} // namespace NxView
