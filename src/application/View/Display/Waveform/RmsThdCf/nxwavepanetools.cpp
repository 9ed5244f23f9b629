#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "View/nxuicolors.h"
#include "tools/Value/nxvalue.h"

#include "View/Widget/nxfitlabel.h"

#include <QLabel>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <array>

namespace NxView {
namespace NxWidget {

void keepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

void showColoredValue(NxFitLabel* label, NxTools::NxValue const& value)
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    const QColor colour = value.isValid() ? colors.getDispText() : colors.getError();
    label->setText(value.isValid() ? value.toString4Digits() : QStringLiteral("----"));
    label->setStyleSheet(QStringLiteral("QLabel{color: ") + colour.name() + QStringLiteral("}"));
}

void followChannelColors(NxConf::NxConfColors* colors, QObject* receiver, std::function<void(unsigned char*)> apply)
{
    QObject::connect(
        colors, &NxConf::NxConfColors::newChannelColors, receiver,
        [receiver, apply](unsigned char* values) {
            std::array<unsigned char, NxConf::COLOR_COUNT> copy{};
            std::copy(values, values + copy.size(), copy.begin());
            QMetaObject::invokeMethod(
                receiver, [apply, copy]() mutable { apply(copy.data()); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

} // namespace NxWidget
} // namespace NxView
