#include "View/Display/Recording/nxrecordedcurvelayout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace NxView {
namespace NxDisp {

QVBoxLayout* layOutRecordedCurve(QWidget* page, QWidget* values, QWidget* plot, QWidget* cursorValues, QWidget* filter,
                                 int sideStretch, int endStretch)
{
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(values);
    layout->addStretch();
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(sideStretch);
    row->addWidget(plot);
    row->addStretch(sideStretch);
    if (filter != nullptr)
        row->addWidget(filter);
    if (endStretch > 0)
        row->addStretch(endStretch);
    layout->addLayout(row);
    layout->addStretch();
    layout->addWidget(cursorValues);
    return layout;
}

} // namespace NxDisp
} // namespace NxView
