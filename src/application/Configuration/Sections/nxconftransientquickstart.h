/*
 * Declares the quick start settings for transients, where only the capture count is new and the
 * rest comes from the base class.
 */
#pragma once

#include "Configuration/Sections/nxconfquickstartbase.h"

#include <QJsonObject>

#include <cstdint>

namespace NxConf {

// Transient and surge quick start: how long, how many captures, campaign name.
class NxConfTransientQuickStart : public NxConfQuickstartBase {
    Q_OBJECT
public:
    static constexpr uint16_t MAX_COUNT = 1000;

    explicit NxConfTransientQuickStart(QObject* parent = nullptr);
    NxConfTransientQuickStart(NxConfTransientQuickStart const& other, QObject* parent);
    ~NxConfTransientQuickStart() override;

    NxConfTransientQuickStart& operator=(NxConfTransientQuickStart const& other);

    uint16_t count() const { return m_count; }
    // Takes 1..MAX_COUNT; anything else is refused with a result code and changes nothing.
    int setCount(unsigned short const& count);

    int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newCount(uint16_t count);

private:
    // Starts at MAX_COUNT. This initial value bypasses setCount, so it must itself stay within
    // range.
    uint16_t m_count = 1000;
};

} // namespace NxConf
