#pragma once

#include <QWidget>

class QMouseEvent;

namespace NxView {
namespace NxWidget {

// Base of the rows of the record and screenshot lists: a touchable row that turns the focus
// colour when it is the selected line.
class NxCampaignEditorBase : public QWidget {
    Q_OBJECT
public:
    explicit NxCampaignEditorBase(QWidget* parent);

    virtual void updateAppColors() {}
    void setHighlight(const bool& highlight);

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Rows are built hidden, at 50 px, and keep their space when hidden.
    void setRowLook();

    bool m_highlight = false;
};

} // namespace NxWidget
} // namespace NxView
