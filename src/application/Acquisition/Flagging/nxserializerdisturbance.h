#pragma once

#include "Acquisition/Flagging/nxdisturbance.h"
#include "Common/nxobjectserializer.h"

#include <QTextStream>

#include <log4cplus/logger.h>

namespace NxAcquisition {

// The two variable texts of the class-A event log: the description document that heads a
// file, and the body of one event, laid out by hand so that members keep their order.
class NxSerializerDisturbance : public NxSerializer::NxObjectSerializer {
public:
    NxSerializerDisturbance();
    ~NxSerializerDisturbance() override;

    // Logs are never read back through this class: always 1.
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    virtual void writeValue(QTextStream& stream);

    void writeDescription(QJsonObject& json) const;
    void setDisturbance(NxDisturbance const& disturbance) { m_disturbance = disturbance; }
    NxDisturbance disturbance() const { return m_disturbance; }

private:
    NxDisturbance m_disturbance;
    log4cplus::Logger m_logger;
};

} // namespace NxAcquisition
