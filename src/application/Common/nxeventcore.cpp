#include "Common/nxeventcore.h"

namespace Nx {

NxEventCore::NxEventCore() : QEvent(TYPE) {}

NxEventCore::NxEventCore(Qt::Key key, bool released)
    : QEvent(TYPE), m_kind(KIND_QT_KEY), m_qtKey(int(key)), m_released(released)
{
}

NxEventCore::NxEventCore(NxKeyboard::NxKey key, bool released)
    : QEvent(TYPE), m_kind(KIND_FRONT_KEY), m_key(key), m_released(released)
{
}

NxEventCore::NxEventCore(int row, int column, bool released)
    : QEvent(TYPE), m_kind(KIND_TOUCH), m_row(uint8_t(row)), m_column(uint8_t(column)), m_released(released)
{
}

NxEventCore::~NxEventCore() = default;

} // namespace Nx
