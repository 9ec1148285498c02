#pragma once
// SqliteSettingsStore: the settings store on disk, one SQLite 3 database file.
//
// - Every write is its own small transaction, committed before the call returns; the journal
//   is a write-ahead log, synchronised in full by default, so a write that returned survives a
//   killed process and a power cut.
// - Statements are prepared once when the file opens; keys and values only ever travel as
//   bound parameters.
// - A failed write (disk full, file made read-only, locked by another process past the busy
//   timeout) is rolled back, so the previous value stays readable; it is reported once on
//   stderr and never thrown.
// - Open() only opens: setting a damaged file aside or falling back to memory is the job of
//   OpenSettingsStore().
// - While the store holds the data folder's lock (KeepLock), this process is the file's only
//   writer, so each key is read from the file once and then answered from memory; every write
//   that reached the file updates that copy, and a failed one drops it so the next read goes
//   to the file again. Without the lock every read goes to the file.
#include <functional>
#include <map>
#include <memory>

#include "engine/store/FolderLock.h"
#include "engine/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore final : public SettingsStore {
 public:
  struct Options {
    // true: synchronous=FULL, a commit survives a power cut. false: NORMAL, it survives a
    // killed process but the last commits may be lost when the power goes.
    bool fullSync = true;
    // How long a write waits for another process holding the file before it fails.
    int busyTimeoutMs = 250;
    // Upper bound on the file's size in pages; 0 leaves SQLite's own limit.
    std::int64_t maxPageCount = 0;
  };
  static Options DefaultOptions() { return {}; }

  // Called after every write that reached the file, in every store of the run: the web build
  // copies the file into the browser's storage from there. Empty by default.
  static void SetWriteListener(std::function<void()> listener);

  enum class OpenError {
    None,
    // Not a database, a corrupt one, or one whose settings table has another shape:
    // the caller may set the file aside and start a fresh one.
    Damaged,
    // The file cannot be opened or written (folder or file read-only, disk full, locked).
    Unavailable,
  };
  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;  // null unless error == None
    OpenError error = OpenError::None;
    std::string message;                 // SQLite's reason when opening failed
    std::vector<SettingEntry> readable;  // what could still be read of an Unavailable file
  };
  // Opens the database at file, creating it (but not its folder) when absent.
  static OpenResult Open(const std::filesystem::path& file, const Options& options = DefaultOptions());
  // What the file holds as another process sees it now, its write-ahead log included; read
  // without writing anything (empty when it cannot be read).
  static std::vector<SettingEntry> ReadCommitted(const std::filesystem::path& file);

  // The data folder's lock, held until the store closes (after the file).
  void KeepLock(FolderLock held) { lock = std::move(held); }

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetString(std::string_view key, std::string_view value) override;
  std::optional<SettingValue> Find(std::string_view key) const override;
  std::vector<SettingEntry> Entries() const override;
  std::filesystem::path FilePath() const override { return file; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  SqliteSettingsStore(sqlite3* db, std::filesystem::path file);
  // Runs a bound write statement to completion; on failure rolls back and reports once.
  bool RunWrite(sqlite3_stmt* statement, std::string_view key);
  // Keeps what the file now holds under key, when reads are answered from memory.
  void Remember(std::string_view key, std::optional<SettingValue> value) const;
  void ReportReadFault() const;

  sqlite3* db;
  std::filesystem::path file;
  Statement selectValue;
  Statement upsertInt;
  Statement upsertText;
  Statement selectAll;
  FolderLock lock;
  // What the file holds under each key read or written so far, absent keys included; only
  // filled while the lock is held.
  mutable std::map<std::string, std::optional<SettingValue>, std::less<>> known;
  bool writeFaultReported = false;
  mutable bool readFaultReported = false;
};

}  // namespace engine
