#pragma once

#include "Common/nxkey.h"

#include <QEvent>
#include <cstdint>

namespace Nx {

// A key, a touch or an activity notice for the core controller (type 1006).
class NxEventCore : public QEvent {
public:
    static constexpr QEvent::Type TYPE = QEvent::Type(1006);

    enum Kind : int { KIND_QT_KEY = 0, KIND_FRONT_KEY = 1, KIND_TOUCH = 2, KIND_ACTIVITY = 3 };

    // Values of the fields a kind does not set.
    static constexpr int DEFAULT_QT_KEY = 48;
    static constexpr NxKeyboard::NxKey DEFAULT_KEY = NxKeyboard::KEY_ABOUT;

    NxEventCore();
    NxEventCore(Qt::Key key, bool released);
    NxEventCore(NxKeyboard::NxKey key, bool released);
    NxEventCore(int row, int column, bool released);
    ~NxEventCore() override;

    int kind() const { return m_kind; }
    int qtKey() const { return m_qtKey; }
    NxKeyboard::NxKey key() const { return m_key; }
    uint8_t row() const { return m_row; }
    uint8_t column() const { return m_column; }
    bool released() const { return m_released; }

private:
    int m_kind = KIND_ACTIVITY;
    int m_qtKey = DEFAULT_QT_KEY;
    NxKeyboard::NxKey m_key = DEFAULT_KEY;
    uint8_t m_row = 0;
    uint8_t m_column = 0;
    bool m_released = true;
};

} // namespace Nx
