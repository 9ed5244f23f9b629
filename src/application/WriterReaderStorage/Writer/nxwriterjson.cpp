#include "WriterReaderStorage/Writer/nxwriterjson.h"

#include "Common/nxlog.h"
#include "Common/nxobjectserializer.h"

namespace NxWriterReaderStorage {

NxWriterJson::NxWriterJson(int priority, bool localStorage, bool selfDeleting, QObject* parent)
    : NxWriter(priority, localStorage, selfDeleting, parent), m_logger(NX_LOGGER("NxWriterJson"))
{
}

NxWriterJson::~NxWriterJson() = default;

int NxWriterJson::buildSerializer(NxSerializer::NxObjectSerializer const* serializer)
{
    QJsonObject json;
    if (serializer)
        serializer->write(json);
    return writeDataInContainer(json);
}

int NxWriterJson::writeDataInContainer(QJsonObject& json)
{
    m_buffer.copyToQJsonObject(json);
    return int(m_buffer.getSize());
}

void NxWriterJson::open(QString const& name, bool allocate, bool /*truncate*/, bool checkSpace, QObject* requester)
{
    NxWriter::open(name, m_buffer.getSize(), allocate, true, checkSpace, requester);
}

void NxWriterJson::write(QString const& name, QObject* requester)
{
    NxWriter::write(name, &m_buffer, requester);
}

void NxWriterJson::writeDocument(QString const& name, bool durable, QObject* requester)
{
    if (durable) {
        // A trend document's room is in its campaign's reservation, which the check would
        // count against it.
        writeWhole(name, {&m_buffer}, !m_buffer.getTrend(), requester);
        return;
    }
    // Open, write and close reach the storage thread as one run.
    const RequestBatch batch(this);
    open(name, false, true, true, requester);
    write(name, requester);
    close(name, requester, 0);
}

} // namespace NxWriterReaderStorage
