/*
 * Declares the alarm quick start settings, which extend the shared base with a bounded count and a
 * signal for it.
 */
#pragma once

#include "Configuration/Sections/nxconfquickstartbase.h"

#include <QJsonObject>

#include <cstdint>

namespace NxConf {

// Alarm quick start: how long, how many alarms at most, campaign name.
class NxConfAlarmQuickstart : public NxConfQuickstartBase {
    Q_OBJECT
public:
    // The highest count accepted, well inside the 65535 a uint16_t holds; it is also passed to the
    // JSON reader and writer.
    static constexpr uint16_t MAX_COUNT = 20000;

    explicit NxConfAlarmQuickstart(QObject* parent = nullptr);
    ~NxConfAlarmQuickstart() override;

    NxConfAlarmQuickstart& operator=(NxConfAlarmQuickstart const& other);

    uint16_t maxCount() const { return m_count; }
    int setMaxCount(unsigned short const& count);

    int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newMaxCount(uint16_t count);

private:
    uint16_t m_count = 100;
};

} // namespace NxConf
