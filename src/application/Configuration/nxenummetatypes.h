#pragma once

namespace NxConf {

// Registers the enumeration wrappers that travel in queued signals and QVariants.
void registerEnumMetatypes();

} // namespace NxConf
