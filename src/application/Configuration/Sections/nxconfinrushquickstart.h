/*
 * Adds a capture count to the quick-start base class and overrides reading and writing; the
 * campaign name is fetched from the base.
 */
#pragma once

#include "Configuration/Sections/nxconfquickstartbase.h"

#include <QJsonObject>

#include <cstdint>

namespace NxConf {

// Inrush quick start: how long, how many captures, campaign name.
class NxConfInrushQuickstart : public NxConfQuickstartBase {
    Q_OBJECT
public:
    // Upper limit of setCount; the lower one is 1, so a series without captures cannot be set.
    static constexpr uint16_t MAX_COUNT = 1000;

    explicit NxConfInrushQuickstart(QObject* parent = nullptr);
    NxConfInrushQuickstart(NxConfInrushQuickstart const& other, QObject* parent);
    ~NxConfInrushQuickstart() override;

    NxConfInrushQuickstart& operator=(NxConfInrushQuickstart const& other);

    uint16_t getCount() const { return m_count; }
    QString getName() const { return name(); }
    int setCount(unsigned short const& count);

    int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newCount(uint16_t count);

private:
    // Starts at the smallest count setCount accepts.
    uint16_t m_count = 1;
};

} // namespace NxConf
