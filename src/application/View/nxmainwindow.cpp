#include "nxmainwindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace NxView {

NxMainWindow::NxMainWindow(QWidget* parent) : QWidget(parent)
{
    setFixedSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    setWindowTitle(QStringLiteral("NxApp"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Starting..."), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

} // namespace NxView
