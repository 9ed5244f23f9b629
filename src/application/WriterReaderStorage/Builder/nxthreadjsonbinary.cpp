#include "WriterReaderStorage/Builder/nxthreadjsonbinary.h"

#include "Common/nxobjectserializer.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"

#include <QMetaType>

#include <cstdint>

namespace NxTools {

namespace {

// Types the queued connections to and from the builder carry. Registered before the thread
// runs, so that a build requested at once already finds them.
void registerJsonBinaryTypes()
{
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<QObject*>("QObject*");
    qRegisterMetaType<NxWriterReaderStorage::NxWriterJsonBinary*>("NxWriterReaderStorage::NxWriterJsonBinary*");
    qRegisterMetaType<NxWriterReaderStorage::NxWriterJsonBinary*>("NxWriterJsonBinary*");
    qRegisterMetaType<NxSerializer::NxObjectSerializer*>("NxSerializer::NxObjectSerializer*");
    qRegisterMetaType<NxSerializer::NxObjectSerializer*>("NxObjectSerializer*");
}

} // namespace

NxThreadJsonBinary::NxThreadJsonBinary(QObject* parent) : Nx::NxThread(parent)
{
    registerJsonBinaryTypes();
    start(QThread::InheritPriority);
}

NxThreadJsonBinary::~NxThreadJsonBinary()
{
    quit();
    wait();
}

void NxThreadJsonBinary::run()
{
    // Building texts is not time-critical: ordinary time sharing.
    setPriorityLinux(10);
    exec();
}

} // namespace NxTools
