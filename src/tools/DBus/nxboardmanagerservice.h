#pragma once

// The board manager's names on the system bus, for the service and for its clients in NxApp
// (the two programs share this header only; neither links the other).
// Every interface of the board manager is this name, a point and a suffix;
// every error name is this name followed by ".Error.".
#define NX_BOARDMANAGER_SERVICE "com.tervane.Lumetra2.BoardManager"
#define NX_BOARDMANAGER_INTERFACE(suffix) NX_BOARDMANAGER_SERVICE "." suffix
#define NX_BOARDMANAGER_ERROR_PREFIX NX_BOARDMANAGER_SERVICE ".Error."

namespace NxBoardManagerService {
inline constexpr const char* M_configPath = "/NxConfigMgr";
inline constexpr const char* M_devicePath = "/NxDeviceMgr";
inline constexpr const char* M_comPath = "/NxComMgr";
inline constexpr const char* M_agentPath = "/NxComMgr/Agent";
} // namespace NxBoardManagerService
