#pragma once

#include <QLatin1String>

// Text of the campaign-type marker file: each key directly followed by its value, in the
// order application name, generator, file format. Keys carry no line end, values do.
namespace NxWriterReaderStorage {

inline const QLatin1String KEY_APP_NAME("AppName=");
inline const QLatin1String KEY_GENERATE_BY("GeneratedBy=");
inline const QLatin1String KEY_FILE_FORMAT("FileFormat=");
inline const QLatin1String APP_NAME_DEFAULT("Zeltor3.exe\r\n");
inline const QLatin1String GENERATE_BY_DEFAULT("Lumetra2\r\n");
inline const QLatin1String FILE_VERSION_DEFAULT("Not yet implemented\r\n");

} // namespace NxWriterReaderStorage
