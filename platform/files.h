#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files of the installation, named the game's way ("Data\Item.Dat", "pic\",
// mixed case). Every name that comes from the server or from a data file goes
// through here: backslashes become slashes, each component is matched without
// regard to case (exact spelling first), and a name that is absolute outside
// the installation folder or climbs out of it ("..") is refused. Names are
// double-byte code-page strings: the trail byte of a two-byte character is
// never a separator and never folded, as on Windows.
namespace platform {

// The installation folder. InstallRoot() answers it absolute, with symbolic
// links resolved and a trailing '/', which is what the game's ExeDir holds, so
// "ExeDir + pic\x" resolves like "pic\x". Until it is set it is the working
// folder. Set it once at start: the reference is not guarded against a later
// change.
void SetInstallRoot(const std::string& dir);
const std::string& InstallRoot();

// The real path of an existing file or folder, or nothing. A name starting
// with InstallRoot() is taken relative to it; any other absolute name, a
// drive letter, a ".." component or a NUL byte is refused ("." is dropped).
// Folder listings are cached; a name missing from a cached listing lists that
// folder again once. A symbolic link inside the installation that leads out
// of it is refused. The empty name is the installation folder itself.
std::optional<std::string> ResolvePath(std::string_view gameName);

// The real path to create or replace a file at: existing folders and an
// existing file are matched without regard to case; a new last component keeps
// the spelling given. Nothing when the name is refused or a folder is missing.
std::optional<std::string> ResolveForWrite(std::string_view gameName);

bool FileExists(std::string_view gameName);
bool DirExists(std::string_view gameName);
// Makes the missing folders of a path (new ones spelt as given); true when
// the folder exists afterwards.
bool CreateDir(std::string_view gameName);

// Reads a whole file; false (and out empty) when it is missing or unreadable.
bool ReadWholeFile(std::string_view gameName, std::vector<uint8_t>& out);

// Names (not paths) of the files in a folder that match a wildcard pattern,
// given together the Windows way ("pic\*.tga"); '*' and '?' match without
// regard to case, "*.*" matches every name. Only files are named (no
// folders). Sorted by name, ASCII case folded. Always lists afresh.
std::vector<std::string> ListFiles(std::string_view folderAndPattern);

// Writes through a temporary file renamed into place, so a crash never leaves
// half a file. The folders must exist.
bool WriteFileAtomic(std::string_view gameName, const void* data, size_t size);

// Names resolved and folders listed so far, for checks that a path touches
// no file.
uint64_t LookupCount();

// Drops the cached directory listings (after files were added behind our back).
void ForgetDirectoryCache();
// Changes whenever the cached listings are dropped as a whole (a new root or
// ForgetDirectoryCache), so a caller that found a file missing knows when
// looking again can tell it something new.
uint64_t DirectoryCacheGeneration();

}  // namespace platform
