#pragma once

#include <QFrame>

class QHBoxLayout;
class QProgressBar;

namespace NxView {
namespace NxWidget {

class NxVerticalLabel;

// The used share of a card or a key in per mille, the share of one folder drawn in the focus
// colour at its top, and the capacity written beside it.
class NxVerticalBarGraphMemory : public QFrame {
    Q_OBJECT
public:
    NxVerticalBarGraphMemory();
    explicit NxVerticalBarGraphMemory(QWidget* parent);

    void setActualAndMaxValues(long long used, long long total);
    void setFolderSize(long long size);
    void setMemoryCapacity(QString capacity);
    void updateAppColors();

private:
    void buildUI();

    QHBoxLayout* m_layout = nullptr;
    QProgressBar* m_bar = nullptr;
    NxVerticalLabel* m_label = nullptr;
    long long m_used = 0;
    long long m_total = 0;
    long long m_folderSize = 0;
};

} // namespace NxWidget
} // namespace NxView
