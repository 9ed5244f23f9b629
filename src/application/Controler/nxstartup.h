#pragma once

#include "Common/nxappversion.h"
#include "ConfigurationEnums/nxerrorstart.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>

namespace NxControler {

inline constexpr const char* APP_VERSION = Nx::APP_VERSION;
inline constexpr int IDENTITY_TRIES = 9;
inline constexpr int FPGA_READY_POLLS = 2000;
inline constexpr unsigned short FPGA_READY_REGISTER = 263;
inline constexpr unsigned int FPGA_READY_BIT = 0x2;

using IdentityReader = std::function<bool(QMap<QString, QVariant>&)>;
using BspVersionReader = std::function<QString()>;

// True when the arguments ask only for the version ("-V" in any case, alone).
bool isVersionQuery(int argc, const char* const* argv);

// Resource path of the splash picture for the identity read in at most 9 tries.
QString chooseSplashPicture(const IdentityReader& readIdentity, const BspVersionReader& bspVersion);

// Points the identity's start-up fill at the board manager and the FPGA registers.
void installIdentitySources();

// Points the settings whose defaults come from the instrument's identity (the brand, the access
// point's name) at the identity record, read once per identity write and again while it could
// not be read: sections are made all along (a profile's save at the power-off, a remote
// document's check), and none of them waits for a board manager that no longer answers once
// the record was read.
void installSettingsIdentity();

// Points the device context's battery reports at the power-supply settings.
void installDeviceSettings();
// Points the network contexts at the remote-control transports they close.
void installRemoteSockets();

// Why the board-manager service cannot be reached on the system bus, in words; empty
// when its name has an owner there.
QString boardManagerUnreachable();

// Waits for the FPGA, initialises the instrument identity and checks the profiles.
NxErrorStart initHpsSsiProfile();

} // namespace NxControler
