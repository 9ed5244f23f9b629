#include "View/Widget/nxradiobutton.h"

#include "View/nxuicolors.h"

#include <QApplication>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

namespace {

constexpr NxIconId tc_c_radioButtonChecked = 184;
constexpr NxIconId tc_c_radioButtonUnchecked = 185;

} // namespace

NxRadioButton::NxRadioButton(QString text) : QFrame(nullptr)
{
    m_check = new QLabel(this);
    m_content = new QLabel(text, this);
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);
    m_content->setFont(font);
    buildUI();
}

NxRadioButton::NxRadioButton(NxIconId icon) : QFrame(nullptr), m_iconId(icon)
{
    m_check = new QLabel(this);
    m_content = new QLabel(this);
    m_content->setFixedSize(64, 32);
    buildUI();
}

void NxRadioButton::buildUI()
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_check->setFixedSize(32, 32);
    m_layout->addWidget(m_check);
    m_layout->addWidget(m_content);
    updateAppColors();
}

void NxRadioButton::setChecked(bool checked)
{
    m_checked = checked;
    showCheck();
}

void NxRadioButton::setFocus(bool focus)
{
    m_focus = focus;
    updateAppColors();
}

void NxRadioButton::setIcon(const NxIconId& icon)
{
    m_iconId = icon;
    m_content->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(icon, Screen)));
}

void NxRadioButton::setText(QString const& text)
{
    m_content->setText(text);
}

void NxRadioButton::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    if (m_focus)
        setStyleSheet(QStringLiteral("color : %1; background-color : %2; border-radius : 12px")
                          .arg(colors.getDispText().name(), colors.getFocus().name()));
    else
        setStyleSheet(QStringLiteral("background-color : none"));
    if (m_content->text().isEmpty())
        m_content->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(m_iconId, Screen)));
    showCheck();
}

void NxRadioButton::showCheck()
{
    m_check->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(
        m_checked ? tc_c_radioButtonChecked : tc_c_radioButtonUnchecked, Screen)));
}

void NxRadioButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void NxRadioButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

} // namespace NxWidget
} // namespace NxView
