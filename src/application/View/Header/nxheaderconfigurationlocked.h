#pragma once

#include <QLabel>

namespace NxView {
namespace NxHead {

// Padlock shown while a configuration-lock password is set; hidden, it keeps its place.
class NxHeaderConfigurationLocked : public QLabel {
    Q_OBJECT
public:
    NxHeaderConfigurationLocked();
    void updateAppColors();

public slots:
    // Only whether a lock is set is kept; blanks alone count as none.
    void passwordChangedSlot(QString const& password);

private:
    bool m_locked = false;
};

} // namespace NxHead
} // namespace NxView
