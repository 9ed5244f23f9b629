#pragma once

#include "View/nxuicolors.h"

#include <QHBoxLayout>
#include <QString>
#include <QWidget>

namespace NxView {
namespace NxWidget {

// The row of the brightness and colour editors: left arrow, value, right arrow (stretches
// 1, 2, 2), 10 px apart.
inline QHBoxLayout* nxSmallEditorLayout(QWidget* editor, QWidget* left, QWidget* value, QWidget* right)
{
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(left, 1);
    layout->addWidget(value, 2);
    layout->addWidget(right, 2);
    return layout;
}

// Highlighting colours the value only, with rounded corners.
inline QString nxSmallEditorHighlight(bool highlight)
{
    if (!highlight)
        return QStringLiteral("background-color : none;");
    return QStringLiteral("background-color : %1; border-radius : 12px")
        .arg(Nx::NxLocator<NxUiColors>::get().getFocus().name());
}

} // namespace NxWidget
} // namespace NxView
