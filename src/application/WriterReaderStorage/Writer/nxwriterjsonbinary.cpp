/*
 * Turns record layouts into the JSON text that the inherited writer later puts in a file. A public
 * build step picks the header and footer, and one shared builder assembles the sections and fills
 * the container, so a derived writer only has to supply another header.
 */
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"

#include "Common/nxlog.h"
#include "Common/nxobjectserializer.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

namespace NxWriterReaderStorage {

namespace {
QJsonObject descriptorPart(NxSerializer::NxObjectSerializer const* fields, qint64 size)
{
    // Null fields still give a complete section: its "Struct" is then an empty object beside the
    // given "Size".
    QJsonObject entries;
    if (fields)
        fields->write(entries);
    return QJsonObject{{QStringLiteral("Size"), size}, {QStringLiteral("Struct"), entries}};
}
} // namespace

NxWriterJsonBinary::NxWriterJsonBinary(int priority, bool localStorage, bool selfDeleting, QObject* parent)
    : NxWriterJson(priority, localStorage, selfDeleting, parent), m_logger(NX_LOGGER("NxWriterJson"))
{
}

NxWriterJsonBinary::~NxWriterJsonBinary() = default;

int NxWriterJsonBinary::buildSerializer(NxSerializer::NxObjectSerializer const* payload, unsigned int payloadSize)
{
    // Both objects can be locals: their fields are copied into JSON values before the call
    // returns, and no pointer to them is kept.
    const NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
    const NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
    return buildDescriptor(header, header.GetSize(), payload, payloadSize, &footer, footer.GetSize());
}

int NxWriterJsonBinary::buildDescriptor(NxSerializer::NxObjectSerializer const& header, int headerSize,
                                        NxSerializer::NxObjectSerializer const* payload, unsigned int payloadSize,
                                        NxSerializer::NxObjectSerializer const* footer, int footerSize)
{
    // The storage thread may be writing the previous text from the container.
    if (container()->getUsed()) {
        NX_ERROR(m_logger, "descriptor not rebuilt: the previous one is still being written");
        // The old text stays in place and its size is returned, so the result alone does not tell
        // that the build was refused.
        return int(getSizeContainer());
    }
    QJsonObject json;
    json.insert(QStringLiteral("Header"), descriptorPart(&header, headerSize));
    json.insert(QStringLiteral("Payload"), descriptorPart(payload, payloadSize));
    // A null footer leaves the key out altogether, rather than giving an empty section, and its
    // size is then ignored.
    if (footer)
        json.insert(QStringLiteral("Footer"), descriptorPart(footer, footerSize));
    return writeDataInContainer(json);
}

} // namespace NxWriterReaderStorage
