/*
 * Keeps one record for the process of the data folder, the asset folder and the data folder's
 * lock, behind one mutex, and reads, replaces and appends files. DataDir makes a temporary folder
 * only when none is set yet, so SetDataDir has to come before it, and LockDataDir after both, as
 * it locks the folder that is then current. The writers create the parent folder first; AppendLine
 * goes through AppendFile, which takes back a partial write.
 */
#include "platform/Paths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// An open file that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  ~Descriptor() {
    if (IsOpen()) close(number_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool IsOpen() const { return number_ >= 0; }
  int Number() const { return number_; }

  // The system may take only part of the bytes: that part is dropped from the front and the rest
  // goes again. An interrupted call is repeated.
  bool Write(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t written = write(number_, bytes.data(), bytes.size());
      if (written < 0 && errno != EINTR) return false;
      if (written > 0) bytes.remove_prefix(written);
    }
    return true;
  }

 private:
  int number_;
};

struct DataFolder {
  std::mutex mutex;
  fs::path path;
  fs::path temporary;
  fs::path assets;
  // The process that made `temporary`; 0, which getpid never gives, while there is none.
  pid_t temporaryOwner = 0;
  std::optional<Descriptor> lock;
};

// Never destroyed, so that kRemover's destructor can still read it at exit.
DataFolder& TheDataFolder() {
  static auto& folder = *new DataFolder;
  return folder;
}

/// Made before main, so it is destroyed after the worker threads have been joined.
const struct TemporaryFolderRemover {
  ~TemporaryFolderRemover() {
    std::error_code ignored;
    // A forked child shares the folder and must leave it.
    if (TheDataFolder().temporaryOwner == getpid()) fs::remove_all(TheDataFolder().temporary, ignored);
  }
} kRemover;

void CreateParent(const fs::path& file) {
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
}

}  // namespace

fs::path Paths::DataDir() {
  auto& folder = TheDataFolder();
  const std::lock_guard guard(folder.mutex);
  if (folder.path.empty()) {
    std::string name = fs::temp_directory_path() / "data-XXXXXX";
    if (mkdtemp(name.data())) folder.temporaryOwner = getpid();
    // `temporary` keeps the name even when SetDataDir changes `path` later, so the folder still
    // goes at exit.
    folder.path = folder.temporary = name;
  }
  return folder.path;
}

bool Paths::SetDataDir(const Path& path) {
  std::error_code error;
  // create_directories is true only when it has made a folder, so one that existed keeps its
  // permissions.
  if (fs::create_directories(path, error)) fs::permissions(path, fs::perms::owner_all, error);
  if (!fs::is_directory(path, error) || access(path.c_str(), W_OK) != 0) return false;
  auto& folder = TheDataFolder();
  const std::lock_guard guard(folder.mutex);
  folder.path = fs::absolute(path, error);
  // This lock was for the former folder; the next LockDataDir opens the file in the new one.
  folder.lock.reset();
  return true;
}

fs::path Paths::UserDataDir(std::string_view application) {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return Path(data) / application;
  const char* home = std::getenv("HOME");
  return Path(home ? home : ".") / ".local/share" / application;
}

bool Paths::LockDataDir() {
  // Ahead of the guard, for DataDir takes the same mutex, which one thread cannot lock twice.
  const Path file = DataDir() / "lock";
  auto& folder = TheDataFolder();
  const std::lock_guard guard(folder.mutex);
  if (!folder.lock) folder.lock.emplace(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
  return flock(folder.lock->Number(), LOCK_EX | LOCK_NB) == 0;
}

fs::path Paths::ProgramDir() {
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

fs::path Paths::AssetDir() {
  auto& folder = TheDataFolder();
  {
    const std::lock_guard guard(folder.mutex);
    if (!folder.assets.empty()) return folder.assets;
  }
  // A program at /opt/game/bin/game has its assets in /opt/game/assets.
  return ProgramDir().parent_path() / "assets";
}

void Paths::SetAssetDir(const Path& path) {
  auto& folder = TheDataFolder();
  const std::lock_guard guard(folder.mutex);
  folder.assets = path;
}

std::optional<fs::path> Paths::Inside(const Path& folder, std::string_view relative) {
  if (relative.empty() || relative.find('\0') != relative.npos) return std::nullopt;
  // Normalizing settles the inner steps: "a/../b" becomes "b" and passes, "a/../../b" becomes
  // "../b" and is refused. The result is not empty, so begin() can be read.
  const Path normal = Path(relative).lexically_normal();
  if (normal.is_absolute() || *normal.begin() == "..") return std::nullopt;
  return folder / normal;
}

std::optional<std::string> Paths::ReadFile(const Path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) return std::nullopt;
  const Descriptor input(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!input.IsOpen()) return std::nullopt;
  std::string bytes;
  // The size is only a hint: the loop reads to the end, even when the file has grown since.
  bytes.reserve(size);
  char block[1 << 16];
  while (const ssize_t count = read(input.Number(), block, sizeof block)) {
    if (count < 0 && errno != EINTR) return std::nullopt;
    if (count > 0) bytes.append(block, count);
  }
  return bytes;
}

bool Paths::WriteFile(const Path& file, std::string_view bytes) {
  CreateParent(file);
  std::string draft = file.string() + ".XXXXXX";
  const Descriptor output(mkostemp(draft.data(), O_CLOEXEC));
  if (!output.IsOpen()) return false;
  // The bytes reach the disk before the rename, or a power cut could leave the name on an
  // incomplete file. The draft lies in the same folder because rename cannot cross file systems.
  if (output.Write(bytes) && fdatasync(output.Number()) == 0 && rename(draft.c_str(), file.c_str()) == 0) return true;
  unlink(draft.c_str());
  return false;
}

bool Paths::AppendFile(const Path& file, std::string_view bytes) {
  CreateParent(file);
  const Descriptor output(open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
  struct stat before {};
  if (!output.IsOpen() || fstat(output.Number(), &before) != 0) return false;
  if (output.Write(bytes)) return true;
  // A full disk took only part: that part goes again, so that what follows does not run on from it.
  [[maybe_unused]] const int undone = ftruncate(output.Number(), before.st_size);
  return false;
}

bool Paths::AppendLine(const Path& file, std::string_view line) {
  std::string bytes;
  std::error_code error;
  // A line that a killed writer cut short stays on its own, and the new one begins a line of its own.
  if (const auto size = fs::file_size(file, error); !error && size > 0) {
    const Descriptor input(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    // Stays a line end when the read fails, and then no extra one is put first.
    char last = '\n';
    if (input.IsOpen() && pread(input.Number(), &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n')
      bytes += '\n';
  }
  bytes.append(line);
  if (bytes.empty() || bytes.back() != '\n') bytes += '\n';
  // One call carries both line ends, so they are undone together: after "a\nb", the line "c" goes
  // out as "\nc\n".
  return AppendFile(file, bytes);
}

std::optional<fs::path> Paths::SetAside(const Path& file) {
  std::error_code error;
  Path aside = file.string() + ".damaged";
  for (int number = 2; fs::exists(aside, error); ++number) aside = fmt::format("{}.damaged-{}", file.string(), number);
  fs::rename(file, aside, error);
  if (error) return std::nullopt;
  return aside;
}

}  // namespace platform
