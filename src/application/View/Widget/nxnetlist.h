#pragma once

#include "View/Widget/nxeditpopupwidget.h"
#include "View/Widget/nxnetwork.h"

#include <QVector>

#include <cstdint>

class QVBoxLayout;

namespace NxView {
namespace NxWidget {

// Pop-up content listing one page of six scanned networks; a touch on a name is reported as
// the pop-up object (row from 1, column 1).
class NxNetList : public NxEditPopupWidget {
    Q_OBJECT
public:
    static constexpr int ROWS = 6;

    explicit NxNetList(NxNetworkType type);
    ~NxNetList() override;

    void updateRowContent(int row, QString name, QString security, QString signal);
    void deleteRowContent(int row);
    void updateRowSelected(int row);
    void updateAppColors() override;

signals:
    void tsObjectPressed(uint8_t row, uint8_t column);

private slots:
    void manageObjectPressed();

private:
    QVector<NxNetwork*> m_rows;
    QVBoxLayout* m_layout = nullptr;
};

} // namespace NxWidget
} // namespace NxView
