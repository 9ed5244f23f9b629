#pragma once

#include "Common/nxtimestamp.h"

#include <QEvent>
#include <QString>
#include <cstdint>

namespace Nx {

// Source of a generic event.
enum NxMode : int32_t {
    MODE_MEASURE = 0,
    MODE_ALARM = 1,
    MODE_INRUSH = 2,
    MODE_MONITOR = 8,
    MODE_STORAGE = 10,
    MODE_TRANSIENT_SURGE = 11,
    MODE_TREND = 12,
    MODE_SENSORS = 15,
    MODE_CONTROL_PANEL = 16
};

// Step of a generic event.
enum NxSubMode : int32_t {
    SUBMODE_ERROR = -1,
    SUBMODE_STATUS = 0,
    SUBMODE_FILE_DONE = 1,
    SUBMODE_TREND_MOVED = 2
};

// Generic event between threads (type 1001). The pointer is owned by the poster.
class NxEvent : public QEvent {
public:
    static constexpr QEvent::Type TYPE = QEvent::Type(1001);

    NxEvent();
    NxEvent(QString const& name, NxMode mode, NxSubMode subMode, int first, int second, void* pointer,
            NxTimeSpec time);
    NxEvent(NxEvent const& other);
    ~NxEvent() override;

    QString const& name() const { return m_name; }
    void setName(QString const& name) { m_name = name; }
    NxMode mode() const { return m_mode; }
    void setMode(NxMode mode) { m_mode = mode; }
    NxSubMode subMode() const { return m_subMode; }
    void setSubMode(NxSubMode subMode) { m_subMode = subMode; }
    int first() const { return m_first; }
    void setFirst(int value) { m_first = value; }
    int second() const { return m_second; }
    void setSecond(int value) { m_second = value; }
    void* pointer() const { return m_pointer; }
    void setPointer(void* pointer) { m_pointer = pointer; }
    NxTimeSpec const& time() const { return m_time; }
    void setTime(NxTimeSpec const& time) { m_time = time; }

private:
    QString m_name;
    NxMode m_mode = MODE_MEASURE;
    NxSubMode m_subMode = SUBMODE_STATUS;
    int m_first = 0;
    int m_second = 0;
    void* m_pointer = nullptr;
    NxTimeSpec m_time;
};

} // namespace Nx
