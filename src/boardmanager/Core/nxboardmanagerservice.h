#pragma once

// Every interface of the board manager is this name, a point and a suffix;
// every error name is this name followed by ".Error.".
#define NX_BOARDMANAGER_SERVICE "com.tervane.Lumetra2.BoardManager"
#define NX_BOARDMANAGER_INTERFACE(suffix) NX_BOARDMANAGER_SERVICE "." suffix

namespace NxBoardManagerService {
inline constexpr const char* M_configPath = "/NxConfigMgr";
inline constexpr const char* M_devicePath = "/NxDeviceMgr";
inline constexpr const char* M_comPath = "/NxComMgr";
} // namespace NxBoardManagerService
