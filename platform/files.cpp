#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/debug_log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Game names are in a double-byte code page (Big5, or GB2312 in Simplified
// mode): a lead byte 0x81..0xFE takes the next byte with it, and that trail
// byte may be a backslash or an ASCII letter. Trail bytes are neither
// separators nor folded, as on Windows.
bool IsLeadByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x81 && u <= 0xFE;
}

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

std::string Fold(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsLeadByte(out[i]) && i + 1 < out.size()) {
      ++i;
    } else {
      out[i] = FoldAscii(out[i]);
    }
  }
  return out;
}

std::string ToSlashes(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsLeadByte(out[i]) && i + 1 < out.size()) {
      ++i;
    } else if (out[i] == '\\') {
      out[i] = '/';
    }
  }
  return out;
}

// '*' and '?' against a name, both already folded.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

struct EntryInfo {
  std::string Name;
  std::string Folded;
  bool IsSymlink = false;
};

// Case-folded byte order, raw bytes breaking ties so the order is total.
bool FoldedLess(const EntryInfo& a, const EntryInfo& b) {
  if (a.Folded != b.Folded) return a.Folded < b.Folded;
  return a.Name < b.Name;
}

// One directory as last listed: entries in folded order, looked up by
// halving (a folder of pictures has a hundred thousand names, and an index
// of each would hold more than the names themselves).
struct Listing {
  // The directory's change time when listed, and whether it had been still
  // long enough before the listing that an unchanged time proves nothing was
  // added since (file times are coarse).
  timespec Changed{};
  bool Settled = false;
  std::vector<EntryInfo> Entries;
};

struct State {
  std::mutex Mutex;
  std::string Root;     // with a trailing '/'
  std::string RootDir;  // without it (except for "/" itself)
  std::unordered_map<std::string, std::shared_ptr<const Listing>> Cache;
  uint64_t Lookups = 0;
  uint64_t Generation = 0;  // bumped whenever the whole cache is dropped
  bool NoRootReported = false;
};

State& S() {
  static State state;
  return state;
}

std::string Join(const std::string& dir, std::string_view name) {
  std::string out = dir;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void SetRootLocked(const std::string& dir) {
  State& st = S();
  st.Cache.clear();
  ++st.Generation;
  if (dir.empty()) {
    st.Root.clear();
    st.RootDir.clear();
    st.NoRootReported = false;
    return;
  }
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(dir), ec);
  if (ec) p = fs::path(dir);
  fs::path canon = fs::weakly_canonical(p, ec);
  if (ec) canon = p.lexically_normal();
  std::string s = canon.string();
  while (s.size() > 1 && s.back() == '/')
    s.pop_back();
  if (s.empty()) s.assign(1, '/');
  st.RootDir = s;
  st.Root = s == "/" ? s : s + "/";
}

// Without an installation folder no name resolves: the program would
// otherwise read and write in whatever folder it was started from.
bool HasRootLocked() {
  return !S().Root.empty();
}

// Whether a file may be written or a folder made; without an installation
// folder the developer log says once why nothing is.
bool MayWrite(std::string_view gameName) {
  {
    std::lock_guard lock(S().Mutex);
    if (HasRootLocked()) return true;
    if (S().NoRootReported) return false;
    S().NoRootReported = true;
  }
  std::string line = "No installation folder is set: nothing is written (";
  line += gameName;
  line += " was the first)";
  DeveloperLogLine(line);
  return false;
}

// The components of a game name below the root, or false when it is refused:
// absolute outside the root, a drive letter, "..", or a NUL byte.
struct Parsed {
  std::vector<std::string> Parts;
  bool TrailingSeparator = false;
};

bool Parse(std::string_view gameName, Parsed& out) {
  if (gameName.find('\0') != std::string_view::npos) return false;
  // The root is stripped before separators are read, so double-byte pairing
  // starts where the game's own part of the name does.
  const State& st = S();
  bool relative = false;
  if (gameName.substr(0, st.Root.size()) == st.Root) {
    gameName.remove_prefix(st.Root.size());
    relative = true;
  } else if (gameName == st.RootDir) {
    gameName = {};
    relative = true;
  }
  const std::string s = ToSlashes(gameName);
  if (!relative) {
    if (!s.empty() && s[0] == '/') return false;
    const bool drive = s.size() >= 2 && s[1] == ':' &&
                       ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
    if (drive) return false;
  }
  out.TrailingSeparator = !s.empty() && s.back() == '/';
  size_t pos = 0;
  while (pos <= s.size()) {
    size_t next = s.find('/', pos);
    if (next == std::string::npos) next = s.size();
    const std::string_view part(s.data() + pos, next - pos);
    if (part == "..") return false;
    if (!part.empty() && part != ".") out.Parts.emplace_back(part);
    pos = next + 1;
  }
  return true;
}

bool DirectoryChangeTime(const std::string& dir, timespec& out) {
  struct stat sb {};
  if (::stat(dir.c_str(), &sb) != 0) return false;
  out = sb.st_mtim;
  return true;
}

std::shared_ptr<const Listing> ListDirectory(const std::string& dir) {
  auto listing = std::make_shared<Listing>();
  timespec now{};
  if (DirectoryChangeTime(dir, listing->Changed) && ::clock_gettime(CLOCK_REALTIME, &now) == 0) {
    const double still = double(now.tv_sec - listing->Changed.tv_sec) +
                         double(now.tv_nsec - listing->Changed.tv_nsec) / 1e9;
    listing->Settled = still > 0.5;
  }
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return nullptr;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return nullptr;
    std::error_code linkEc;
    std::string name = it->path().filename().string();
    std::string folded = Fold(name);
    listing->Entries.push_back({std::move(name), std::move(folded), it->is_symlink(linkEc)});
  }
  std::sort(listing->Entries.begin(), listing->Entries.end(), FoldedLess);
  return listing;
}

std::shared_ptr<const Listing> GetListing(const std::string& dir, bool fresh, bool* fromCache) {
  State& st = S();
  if (!fresh) {
    auto it = st.Cache.find(dir);
    if (it != st.Cache.end()) {
      if (fromCache) *fromCache = true;
      return it->second;
    }
  }
  if (fromCache) *fromCache = false;
  auto listing = ListDirectory(dir);
  if (listing) {
    st.Cache[dir] = listing;
  } else {
    st.Cache.erase(dir);
  }
  return listing;
}

enum class Lookup { Found, Absent, NotADirectory };

// The entry of exactly that name, else the first of its folded name.
const EntryInfo* FindIn(const Listing& listing, const std::string& name) {
  const std::string folded = Fold(name);
  const auto& entries = listing.Entries;
  // Entries of one folded name lie together, in byte order of their names.
  auto first =
      std::lower_bound(entries.begin(), entries.end(), folded,
                       [](const EntryInfo& e, const std::string& f) { return e.Folded < f; });
  if (first == entries.end() || first->Folded != folded) return nullptr;
  auto end =
      std::upper_bound(first, entries.end(), folded,
                       [](const std::string& f, const EntryInfo& e) { return f < e.Folded; });
  auto exact = std::lower_bound(
      first, end, name, [](const EntryInfo& e, const std::string& n) { return e.Name < n; });
  if (exact != end && exact->Name == name) return &*exact;
  return &*first;
}

// Whether a cached listing may be out of date: the directory changed since,
// or it was listed too soon after a change to tell.
bool MayBeStale(const std::string& dir, const Listing& listing) {
  timespec changed{};
  if (!listing.Settled || !DirectoryChangeTime(dir, changed)) return true;
  return changed.tv_sec != listing.Changed.tv_sec || changed.tv_nsec != listing.Changed.tv_nsec;
}

// Matches one component in a directory; a miss in a cached listing that may be
// out of date lists the directory again once, so files made since are found
// while a name that is simply absent costs one stat.
Lookup LookupIn(const std::string& dir, const std::string& name, EntryInfo& found) {
  bool fromCache = false;
  auto listing = GetListing(dir, false, &fromCache);
  if (!listing) return Lookup::NotADirectory;
  const EntryInfo* e = FindIn(*listing, name);
  if (!e && fromCache && MayBeStale(dir, *listing)) {
    listing = GetListing(dir, true, nullptr);
    if (!listing) return Lookup::NotADirectory;
    e = FindIn(*listing, name);
  }
  if (!e) return Lookup::Absent;
  found = *e;
  return Lookup::Found;
}

// Walks the first `count` parts from the root; false when one is missing.
bool Walk(const Parsed& parsed, size_t count, std::string& path, bool& viaSymlink) {
  path = S().RootDir;
  viaSymlink = false;
  for (size_t i = 0; i < count; ++i) {
    EntryInfo e;
    if (LookupIn(path, parsed.Parts[i], e) != Lookup::Found) return false;
    path = Join(path, e.Name);
    viaSymlink = viaSymlink || e.IsSymlink;
  }
  return true;
}

// Whether a path, with its symbolic links followed, stays inside the root.
bool Confined(const std::string& path) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(fs::path(path), ec);
  if (ec) return false;
  const std::string s = real.string();
  const State& st = S();
  return s == st.RootDir || s.compare(0, st.Root.size(), st.Root) == 0;
}

std::optional<std::string> ResolveLocked(std::string_view gameName) {
  ++S().Lookups;
  if (!HasRootLocked()) return std::nullopt;
  Parsed parsed;
  if (!Parse(gameName, parsed)) return std::nullopt;
  std::string path;
  bool viaSymlink = false;
  if (!Walk(parsed, parsed.Parts.size(), path, viaSymlink)) return std::nullopt;
  if (viaSymlink && !Confined(path)) return std::nullopt;
  return path;
}

std::optional<std::string> ResolveForWriteLocked(std::string_view gameName) {
  ++S().Lookups;
  if (!HasRootLocked()) return std::nullopt;
  Parsed parsed;
  if (!Parse(gameName, parsed) || parsed.Parts.empty() || parsed.TrailingSeparator) {
    return std::nullopt;
  }
  std::string path;
  bool viaSymlink = false;
  if (!Walk(parsed, parsed.Parts.size() - 1, path, viaSymlink)) return std::nullopt;
  const std::string& last = parsed.Parts.back();
  EntryInfo e;
  switch (LookupIn(path, last, e)) {
    case Lookup::NotADirectory:
      return std::nullopt;
    case Lookup::Found:
      path = Join(path, e.Name);
      viaSymlink = viaSymlink || e.IsSymlink;
      break;
    case Lookup::Absent:
      path = Join(path, last);
      break;
  }
  if (viaSymlink && !Confined(path)) return std::nullopt;
  return path;
}

bool IsKind(std::string_view gameName, mode_t kind) {
  std::optional<std::string> path;
  {
    std::lock_guard lock(S().Mutex);
    path = ResolveLocked(gameName);
  }
  struct stat sb {};
  return path && ::stat(path->c_str(), &sb) == 0 && (sb.st_mode & S_IFMT) == kind;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace

void SetInstallRoot(const std::string& dir) {
  std::lock_guard lock(S().Mutex);
  SetRootLocked(dir);
}

const std::string& InstallRoot() {
  std::lock_guard lock(S().Mutex);
  return S().Root;
}

std::optional<std::string> ResolvePath(std::string_view gameName) {
  std::lock_guard lock(S().Mutex);
  return ResolveLocked(gameName);
}

std::optional<std::string> ResolveForWrite(std::string_view gameName) {
  if (!MayWrite(gameName)) return std::nullopt;
  std::lock_guard lock(S().Mutex);
  return ResolveForWriteLocked(gameName);
}

bool FileExists(std::string_view gameName) {
  return IsKind(gameName, S_IFREG);
}

bool DirExists(std::string_view gameName) {
  return IsKind(gameName, S_IFDIR);
}

bool CreateDir(std::string_view gameName) {
  if (!MayWrite(gameName)) return false;
  std::lock_guard lock(S().Mutex);
  if (!HasRootLocked()) return false;
  Parsed parsed;
  if (!Parse(gameName, parsed)) return false;
  std::string path = S().RootDir;
  bool viaSymlink = false;
  size_t i = 0;
  for (; i < parsed.Parts.size(); ++i) {
    EntryInfo e;
    const Lookup found = LookupIn(path, parsed.Parts[i], e);
    if (found == Lookup::NotADirectory) return false;
    if (found == Lookup::Absent) break;
    path = Join(path, e.Name);
    viaSymlink = viaSymlink || e.IsSymlink;
  }
  if (viaSymlink && !Confined(path)) return false;
  for (; i < parsed.Parts.size(); ++i) {
    const std::string child = Join(path, parsed.Parts[i]);
    if (::mkdir(child.c_str(), 0755) != 0 && errno != EEXIST) return false;
    S().Cache.erase(path);
    path = child;
  }
  struct stat sb {};
  return ::stat(path.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode);
}

bool RemoveEmptyDir(std::string_view gameName) {
  std::lock_guard lock(S().Mutex);
  // Without an installation folder nothing resolves: nothing to remove.
  const std::optional<std::string> path = ResolveLocked(gameName);
  if (!path || *path == S().RootDir) return false;
  struct stat sb {};
  // lstat: a link to a folder is left alone (rmdir would refuse it anyway).
  if (::lstat(path->c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) return false;
  if (::rmdir(path->c_str()) != 0) return false;
  // Listings below it can only be stale ones of folders removed behind our
  // back; the parent's still names it.
  const std::string below = *path + '/';
  auto& cache = S().Cache;
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->first == *path || it->first.compare(0, below.size(), below) == 0)
      it = cache.erase(it);
    else
      ++it;
  }
  cache.erase(ParentOf(*path));
  return true;
}

const char* ReadFailureText(ReadFailure why) {
  switch (why) {
    case ReadFailure::None:
      return "read";
    case ReadFailure::Missing:
      return "missing";
    case ReadFailure::NotARegularFile:
      return "not a regular file";
    case ReadFailure::TooLarge:
      return "too large";
    case ReadFailure::Unreadable:
      return "cannot be read";
  }
  return "cannot be read";
}

int OpenRegularFile(const std::string& realPath, uint64_t maxBytes, ReadFailure* why,
                    uint64_t* size) {
  {
    std::lock_guard lock(S().Mutex);
    ++S().Lookups;
  }
  ReadFailure failure = ReadFailure::None;
  ReadFailure& reason = why ? *why : failure;
  reason = ReadFailure::None;
  // Non-blocking, so a FIFO without a writer answers at once instead of
  // holding the start for good.
  const int fd = ::open(realPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    reason = (errno == ENOENT || errno == ENOTDIR) ? ReadFailure::Missing : ReadFailure::Unreadable;
    return -1;
  }
  struct stat sb {};
  if (::fstat(fd, &sb) != 0) {
    reason = ReadFailure::Unreadable;
  } else if (!S_ISREG(sb.st_mode)) {
    reason = ReadFailure::NotARegularFile;
  } else if (sb.st_size < 0 || uint64_t(sb.st_size) > maxBytes) {
    reason = ReadFailure::TooLarge;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
      reason = ReadFailure::Unreadable;
  }
  if (reason != ReadFailure::None) {
    ::close(fd);
    return -1;
  }
  if (size) *size = uint64_t(sb.st_size);
  return fd;
}

std::FILE* OpenRegularStream(const std::string& realPath, uint64_t maxBytes, ReadFailure* why) {
  const int fd = OpenRegularFile(realPath, maxBytes, why);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    if (why) *why = ReadFailure::Unreadable;
  }
  return f;
}

namespace {

// Reads an open regular file measured at `size`, never more than maxBytes.
ReadFailure ReadOpenFile(int fd, uint64_t size, uint64_t maxBytes, std::vector<uint8_t>& data) {
  ReadFailure failure = ReadFailure::None;
  data.resize(size_t(size));
  size_t got = 0;
  uint8_t chunk[65536];
  for (;;) {
    const bool measured = got < data.size();
    const ssize_t n = measured ? ::read(fd, data.data() + got, data.size() - got)
                               : ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure = ReadFailure::Unreadable;
      break;
    }
    if (n == 0) break;
    if (!measured) {
      // The file grew after it was measured: the rest still keeps to the limit.
      if (uint64_t(got) + uint64_t(n) > maxBytes) {
        failure = ReadFailure::TooLarge;
        break;
      }
      data.insert(data.end(), chunk, chunk + n);
    }
    got += size_t(n);
  }
  data.resize(got);
  return failure;
}

}  // namespace

bool ReadRealFile(const std::string& realPath, std::vector<uint8_t>& out, uint64_t maxBytes,
                  ReadFailure* why) {
  out.clear();
  ReadFailure failure = ReadFailure::None;
  uint64_t size = 0;
  const int fd = OpenRegularFile(realPath, maxBytes, &failure, &size);
  std::vector<uint8_t> data;
  if (fd >= 0) {
    failure = ReadOpenFile(fd, size, maxBytes, data);
    ::close(fd);
  }
  if (why) *why = failure;
  if (failure != ReadFailure::None) return false;
  out = std::move(data);
  return true;
}

std::optional<std::vector<uint8_t>> ReadFileRange(const std::string& realPath, uint64_t offset,
                                                  uint64_t count) {
  uint64_t size = 0;
  const int fd = OpenRegularFile(realPath, UINT64_MAX, nullptr, &size);
  if (fd < 0) return std::nullopt;
  if (offset > size) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(size_t(std::min(count, size - offset)));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, off_t(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

bool IsRegularFile(const std::string& realPath, uint64_t maxBytes, ReadFailure* why) {
  const int fd = OpenRegularFile(realPath, maxBytes, why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool ReadWholeFile(std::string_view gameName, std::vector<uint8_t>& out, uint64_t maxBytes,
                   ReadFailure* why) {
  out.clear();
  ReadFailure failure = ReadFailure::Missing;
  const std::optional<std::string> path = ResolvePath(gameName);
  if (path) ReadRealFile(*path, out, maxBytes, &failure);
  if (why) *why = failure;
  if (failure == ReadFailure::None) return true;
  if (failure != ReadFailure::Missing) ReportBadFile(gameName, ReadFailureText(failure));
  return false;
}

namespace {
struct Reported {
  std::mutex Mutex;
  std::unordered_set<std::string> Names;
};
Reported& R() {
  static Reported r;
  return r;
}
// Names beyond this are no longer remembered (nor logged): a server naming
// endless missing files cannot grow the set.
constexpr size_t kMaxReportedFiles = 4096;
}  // namespace

void ReportBadFile(std::string_view name, std::string_view reason) {
  {
    std::lock_guard lock(R().Mutex);
    if (R().Names.size() >= kMaxReportedFiles) return;
    if (!R().Names.emplace(name).second) return;
  }
  std::string line = "Cannot load ";
  line += name;
  line += ": ";
  line += reason;
  DeveloperLogLine(line);
}

void ForgetReportedFiles() {
  std::lock_guard lock(R().Mutex);
  R().Names.clear();
}

std::vector<std::string> ListFiles(std::string_view folderAndPattern) {
  // Separators keep their byte positions, so the raw folder part goes on.
  const std::string s = ToSlashes(folderAndPattern);
  const size_t slash = s.rfind('/');
  const std::string_view folder =
      slash == std::string::npos ? std::string_view() : folderAndPattern.substr(0, slash + 1);
  std::string pattern = Fold(slash == std::string::npos ? s : s.substr(slash + 1));
  // "*.*" names every file, dotted or not, as it does on Windows.
  if (pattern == "*.*") pattern.assign(1, '*');
  std::vector<std::string> names;
  if (pattern.empty()) return names;

  std::lock_guard lock(S().Mutex);
  ++S().Lookups;
  const std::optional<std::string> dir = ResolveLocked(folder);
  if (!dir) return names;
  // Always a fresh listing: callers list folders to find what is there now.
  const auto listing = GetListing(*dir, true, nullptr);
  if (!listing) return names;
  for (const EntryInfo& e : listing->Entries) {
    if (!WildcardMatch(pattern, e.Folded)) continue;
    const std::string path = Join(*dir, e.Name);
    struct stat sb {};
    if (::stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) continue;
    if (e.IsSymlink && !Confined(path)) continue;
    names.push_back(e.Name);
  }
  return names;
}

bool WriteFileAtomic(std::string_view gameName, const void* data, size_t size, unsigned mode) {
  if (!MayWrite(gameName)) return false;
  std::lock_guard lock(S().Mutex);
  const std::optional<std::string> path = ResolveForWriteLocked(gameName);
  if (!path) return false;
  const std::string dir = ParentOf(*path);
  std::string tempName(1, '.');
  tempName += path->substr(path->rfind('/') + 1);
  tempName += ".XXXXXX";
  std::string temp = Join(dir, tempName);
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), data ? size : 0);
  ok = ok && ::fchmod(fd, mode_t(mode)) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), path->c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  S().Cache.erase(dir);
  return ok;
}

bool AppendFile(std::string_view gameName, std::string_view data, std::string_view lead,
                unsigned mode) {
  std::lock_guard lock(S().Mutex);
  const std::optional<std::string> path = ResolveForWriteLocked(gameName);
  if (!path) return false;
  // Non-blocking, so a FIFO without a reader fails at once and one with a
  // reader is seen for what it is before a byte is written.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  bool existed = true;
  int fd = ::open(path->c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    existed = false;
    fd = ::open(path->c_str(), kFlags | O_CREAT | O_EXCL, mode_t(mode));
  }
  if (fd < 0) return false;
  struct stat sb {};
  bool ok = ::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode);
  if (ok) {
    const int flags = ::fcntl(fd, F_GETFL);
    ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
  }
  if (ok && existed) ok = WriteAll(fd, reinterpret_cast<const uint8_t*>(lead.data()), lead.size());
  ok = ok && WriteAll(fd, reinterpret_cast<const uint8_t*>(data.data()), data.size());
  ok = (::close(fd) == 0) && ok;
  if (!existed) S().Cache.erase(ParentOf(*path));
  return ok;
}

uint64_t LookupCount() {
  std::lock_guard lock(S().Mutex);
  return S().Lookups;
}

void ForgetDirectoryCache() {
  std::lock_guard lock(S().Mutex);
  S().Cache.clear();
  ++S().Generation;
}

uint64_t DirectoryCacheGeneration() {
  std::lock_guard lock(S().Mutex);
  return S().Generation;
}

}  // namespace platform
