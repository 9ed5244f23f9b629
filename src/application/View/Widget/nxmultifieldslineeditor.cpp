#include "View/Widget/nxmultifieldslineeditor.h"

#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxupbutton.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace NxView {
namespace NxWidget {

NxMultiFieldsLineEditor::NxMultiFieldsLineEditor(QVector<QString> values, QVector<bool> editable,
                                                 QVector<unsigned short> widths)
    : NxEditPopupWidget(nullptr)
{
    setObjectName(QStringLiteral("MultiFieldsLineEditor"));
    int sum = 0;
    for (unsigned short w : widths)
        sum += w + 4;
    const bool narrow = sum > MAX_ROW_WIDTH;
    const int margin = narrow ? 1 : 4;
    QFont font = QApplication::font();
    font.setPointSize(narrow ? 11 : 15);

    const int count = std::min({values.size(), editable.size(), widths.size()});
    m_editable = editable.mid(0, count);

    m_fieldsLayout = new QHBoxLayout();
    m_fieldsLayout->addStretch();
    m_fieldsLayout->setContentsMargins(0, 0, 0, 0);
    m_fieldsLayout->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        auto* field = new QLabel(values.at(i), this);
        field->setFont(font);
        field->setFixedWidth(narrow ? widths.at(i) / 2 : widths.at(i));
        field->setObjectName(QStringLiteral("Field%1").arg(i));
        field->setFixedHeight(36);
        field->setAlignment(Qt::AlignCenter);
        field->setMargin(margin);
        m_fieldsLayout->addWidget(field);
        m_fields.append(field);
    }
    buildGrid();
}

NxMultiFieldsLineEditor::NxMultiFieldsLineEditor(QVector<QString> values, NxIconId icon, QVector<bool> editable)
    : NxEditPopupWidget(nullptr), m_editable(editable)
{
    setObjectName(QStringLiteral("MultiFieldsLineEditor"));
    QFont font = QApplication::font();
    font.setPointSize(15);

    m_fieldsLayout = new QHBoxLayout();
    m_fieldsLayout->addStretch();
    m_fieldsLayout->setContentsMargins(10, 10, 10, 10);
    m_fieldsLayout->setSpacing(0);
    for (int i = 0; i < values.size(); ++i) {
        auto* field = new QLabel(this);
        if (i == 1) {
            m_icon = icon;
            m_hasIcon = true;
            field->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(icon, Screen)));
            field->setFixedSize(64, 32);
            field->setAlignment(Qt::AlignCenter);
        } else {
            field->setText(values.at(i));
            field->setObjectName(QStringLiteral("Field%1").arg(i));
            field->setFont(font);
            field->setFixedHeight(36);
            field->setAlignment(Qt::AlignCenter);
            field->setMargin(4);
        }
        m_fieldsLayout->addWidget(field);
        m_fields.append(field);
    }
    buildGrid();
}

void NxMultiFieldsLineEditor::buildGrid()
{
    m_leftButton = new NxLeftButton(this);
    m_rightButton = new NxRightButton(this);
    m_upButton = new NxUpButton(this);
    m_downButton = new NxDownButton(this);
    m_grid = new QGridLayout(this);
    m_grid->addWidget(m_leftButton, 1, 0, Qt::AlignCenter);
    m_grid->addWidget(m_upButton, 0, 1, Qt::AlignCenter);
    m_grid->addLayout(m_fieldsLayout, 1, 1, Qt::AlignCenter);
    m_grid->addWidget(m_downButton, 2, 1, Qt::AlignCenter);
    m_grid->addWidget(m_rightButton, 1, 2, Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QFrame#MultiFieldsLineEditor{background-color : none;}"));
    setFieldHighlighted(0);
    updateAppColors();
    update();
}

NxMultiFieldsLineEditor::~NxMultiFieldsLineEditor()
{
    delete m_grid;
    qDeleteAll(m_fields);
    delete m_leftButton;
    delete m_rightButton;
    delete m_upButton;
    delete m_downButton;
}

void NxMultiFieldsLineEditor::setValueVector(QVector<QString> values)
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(i < values.size() ? values.at(i) : QString());
}

void NxMultiFieldsLineEditor::setEditableVector(QVector<bool> editable)
{
    m_editable.resize(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        m_editable[i] = i < editable.size() && editable.at(i);
    updateAppColors();
}

void NxMultiFieldsLineEditor::setFieldHighlighted(unsigned char field)
{
    m_highlighted = field;
    updateAppColors();
}

void NxMultiFieldsLineEditor::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    for (int i = 0; i < m_fields.size(); ++i) {
        QLabel* field = m_fields.at(i);
        if (i == 1 && m_hasIcon) {
            field->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(m_icon, Screen)));
            continue;
        }
        const bool editable = i < m_editable.size() && m_editable.at(i);
        const QString text = editable ? c.getDispText().name() : c.getDisabled().name();
        const QString background = i + 1 == m_highlighted ? c.getFocus().name() : QStringLiteral("none");
        field->setStyleSheet(QStringLiteral("QLabel#%1{ background-color : %2; border-radius : 8px; color : %3;}")
                                 .arg(field->objectName(), background, text));
    }
}

} // namespace NxWidget
} // namespace NxView
