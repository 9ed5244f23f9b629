#pragma once

#include <string>

namespace NxControlPanel {

// The SD card's mount point: every remote file path lies below it.
inline constexpr char MMEM_CARD_ROOT[] = "/tmp/SD";
// Longest path a remote client may name (card-relative, after joining the current directory).
inline constexpr size_t MMEM_PATH_MAX = 1024;

// How a path's last component is used: read or listed through it (a link there must stay on the
// card), or examined and opened without following it (the caller opens it with O_NOFOLLOW or
// removes the link itself).
enum class NxMmemLast { Follow, NoFollow };

// Card-relative directory ("/" or "/a/b/") for a remote name: absolute names from the card's
// root, others from the current directory; ".." components climbing above the root, an empty
// component list beyond MMEM_PATH_MAX, or a NUL give false.
bool mmemCardPath(const char* name, std::string const& currentDirectory, std::string* cardPath);

// The host path of what a remote name resolves to, or 32 (file name error) when it would leave
// the card: the lexical check of mmemCardPath, then the real path of the deepest existing
// ancestor (and of the path itself for NxMmemLast::Follow) must lie inside the real path of the
// card's root; the path given back has those links resolved, below the card's root.
int mmemHostPath(const char* name, std::string const& currentDirectory, NxMmemLast last, std::string* hostPath);

// A host path below the card's root with the links on its way resolved (the last component's
// too when followLast), below the card's root as spelled; empty when it leaves the card.
std::string mmemResolvedPath(std::string const& hostPath, bool followLast);

// True when the host path really lies inside the card (its real path, or that of its deepest
// existing ancestor, is the card's real root or below it).
bool mmemInsideCard(std::string const& hostPath, bool followLast);

} // namespace NxControlPanel
