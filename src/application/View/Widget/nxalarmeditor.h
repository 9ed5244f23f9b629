#pragma once

#include <QFrame>
#include <QString>

class QHBoxLayout;

namespace NxView {
namespace NxWidget {

class NxAlarmLabel;
class NxIconButton;

// The definition column of an alarm row: the seven-cell label and an enter button shown only
// while the row has the focus (its place is kept while hidden).
class NxAlarmEditor : public QFrame {
    Q_OBJECT
public:
    explicit NxAlarmEditor(QWidget* parent = nullptr);
    ~NxAlarmEditor() override;

    NxAlarmLabel* label() const { return m_label; }
    NxIconButton* enterButton() const { return m_enterButton; }

    void setType(QString const& text);
    // The type text followed by the order on three digits: "V-h" and 5 give "V-h005".
    void setHarmonicType(QString const& text, uchar order);
    void setPeriod(QString const& text);
    void setTarget(QString const& text);
    void setInequality(QString const& text);
    void setThreshold(QString const& text);
    void setDuration(QString const& text);
    void setHysteresis(QString const& text);

    void setHighlight(bool const& highlight);
    void setEnable(bool const& enable);
    void setInvalid(bool const& invalid);
    // "-" in every cell; the flags stay.
    void displayEmptyConfiguration();
    void updateAppColors();

private:
    bool m_highlight = false;
    bool m_enabled = true;
    NxAlarmLabel* m_label = nullptr;
    NxIconButton* m_enterButton = nullptr;
    QHBoxLayout* m_layout = nullptr;
};

} // namespace NxWidget
} // namespace NxView
