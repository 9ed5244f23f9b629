#include "View/Widget/nxnetlist.h"

#include "View/Widget/nxbutton.h"

#include <QVBoxLayout>

namespace NxView {
namespace NxWidget {

NxNetList::NxNetList(NxNetworkType type) : NxEditPopupWidget(nullptr)
{
    setObjectName(QStringLiteral("NxNetList"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    for (int i = 0; i < ROWS; ++i) {
        auto* row = new NxNetwork(type);
        m_layout->addWidget(row);
        m_rows.append(row);
        connect(row->button(), &NxButton::pressed, this, &NxNetList::manageObjectPressed);
    }
    setStyleSheet(QStringLiteral("QFrame#NxNetList{background-color : none;}"));
}

NxNetList::~NxNetList() = default;

void NxNetList::updateRowContent(int row, QString name, QString security, QString signal)
{
    if (row < 0 || row >= m_rows.size())
        return;
    NxNetwork* network = m_rows[row];
    network->setName(std::move(name));
    network->setSecurity(std::move(security));
    bool number = false;
    const int amplitude = signal.toInt(&number, 10);
    network->setSignalAmplitude(number ? amplitude : 0);
    network->setNetworkVisible(true);
}

void NxNetList::deleteRowContent(int row)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row]->setNetworkVisible(false);
}

void NxNetList::updateRowSelected(int row)
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setHighlight(i == row);
}

void NxNetList::updateAppColors()
{
    for (NxNetwork* row : qAsConst(m_rows))
        row->updateAppColors();
}

void NxNetList::manageObjectPressed()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->button() == sender()) {
            emit tsObjectPressed(uint8_t(i + 1), 1);
            return;
        }
    }
}

} // namespace NxWidget
} // namespace NxView
