#include "View/Widget/nxfitlabel.h"

#include <QEvent>

namespace NxView {
namespace NxWidget {

NxFitLabel::NxFitLabel(QWidget* parent) : NxFitLabel(QString(), parent) {}

NxFitLabel::NxFitLabel(QString const& text, QWidget* parent) : QLabel(text, parent), m_fitter(this) {}

NxFitLabel::~NxFitLabel() = default;

void NxFitLabel::setText(QString const& text)
{
    QLabel::setText(text);
    m_fitter.fit();
}

QSize NxFitLabel::sizeHint() const
{
    return m_fitter.hinted(QLabel::sizeHint());
}

QSize NxFitLabel::minimumSizeHint() const
{
    return m_fitter.hinted(QLabel::minimumSizeHint());
}

void NxFitLabel::changeEvent(QEvent* event)
{
    m_fitter.changed(event);
    QLabel::changeEvent(event);
}

void NxFitLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    m_fitter.fit();
}

void NxFitLabel::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
    // Moved within a pane of fixed width, it may stand out of it by more or less.
    m_fitter.fit();
}

} // namespace NxWidget
} // namespace NxView
