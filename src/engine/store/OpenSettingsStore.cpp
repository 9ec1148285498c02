/*
 * Opens the settings database in a data folder and falls back to a memory store whenever that
 * fails, so the caller gets a usable store either way. The folder comes first, then its lock, then
 * the database: the lock must be settled before a damaged file is moved, or another copy could
 * lose the file it is writing.
 */
#include "engine/store/OpenSettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/store/FolderLock.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<SettingsStore> InMemory(const std::string& why, std::vector<SettingEntry> readable = {}) {
  log::Writef(log::Level::Warning, "store", "%s; choices will be kept only until the game quits", why.c_str());
  return std::make_unique<MemorySettingsStore>(readable);
}

// settings.db.corrupt-20250131-142501, with -2, -3... when that name is taken.
fs::path AsideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path base = file;
  base += std::string(".corrupt-") + stamp;
  fs::path candidate = base;
  std::error_code ec;
  // The log's name must be free as well, because SetAside moves both files to matching names.
  for (int n = 2; fs::exists(candidate, ec) || fs::exists(fs::path(candidate) += "-wal", ec); ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

// Moves a damaged file out of the way, with its log; the shared-memory index is only a cache.
bool SetAside(const fs::path& file, const fs::path& aside, std::error_code& ec) {
  // The database goes first: if this fails, nothing has moved and the caller gets the reason in
  // ec.
  fs::rename(file, aside, ec);
  if (ec) return false;
  std::error_code ignored;
  fs::path wal = fs::path(file) += "-wal";
  // SQLite finds the log by the database's name, so one left behind would sit beside the fresh
  // file. Errors from here on do not undo the move.
  if (fs::exists(wal, ignored)) fs::rename(wal, fs::path(aside) += "-wal", ignored);
  fs::remove(fs::path(file) += "-shm", ignored);
  return true;
}

}  // namespace

fs::path DefaultDataDir(const std::string& folderName) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, since it would make the folder depend on the working
  // directory.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / folderName;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* entry = getpwuid(getuid());
    home = entry ? entry->pw_dir : nullptr;
  }
  // An empty path tells OpenSettingsStore that there is no folder to use.
  if (!home || !*home) return {};
  return fs::path(home) / ".local" / "share" / folderName;
}

std::unique_ptr<SettingsStore> OpenSettingsStore(const fs::path& dir) {
  if (dir.empty()) return InMemory("no data folder (no home folder found)");
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir))
    return InMemory("cannot create the data folder " + dir.string() + " (" +
                    (ec ? ec.message() : std::string("not a folder")) + ")");

  fs::path file = dir / kSettingsFileName;
  bool heldElsewhere = false;
  long holder = 0;
  FolderLock lock = FolderLock::Take(dir, &heldElsewhere, &holder);
  // Only a lock held by someone else ends here; a lock file that could not be made leaves this
  // false, and opening goes on without a lock.
  if (heldElsewhere)
    return InMemory("another copy of the game" + (holder > 0 ? " (process " + std::to_string(holder) + ")" : "") +
                        " is running on " + dir.string() + "; this one reads its progress",
                    SqliteSettingsStore::ReadCommitted(file));
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(file);
  if (opened.error == SqliteSettingsStore::OpenError::Damaged) {
    fs::path aside = AsideName(file);
    if (!SetAside(file, aside, ec))
      return InMemory(file.string() + " is damaged (" + opened.message + ") and cannot be moved aside (" +
                      ec.message() + ")");
    log::Writef(log::Level::Warning, "store", "%s is damaged (%s); moved it to %s and started afresh", file.c_str(),
                opened.message.c_str(), aside.filename().c_str());
    // Tried once more only; a second failure of any kind falls to the check below.
    opened = SqliteSettingsStore::Open(file);
  }
  if (opened.error != SqliteSettingsStore::OpenError::None)
    return InMemory("cannot write " + file.string() + " (" + opened.message + ")", std::move(opened.readable));
  // Handed over to the store, because the local lock would be released on return.
  opened.store->KeepLock(std::move(lock));
  return std::move(opened.store);
}

}  // namespace engine
