#include "engine/store/SqliteSettingsStore.h"
#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// One row per key; the kind says which value column is live, so an int never reads as a text.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";
constexpr const char* kSelectValue = "SELECT kind, int_value, text_value FROM settings WHERE key = ?1";
constexpr const char* kUpsertInt =
    "INSERT INTO settings(key, kind, int_value, text_value) VALUES (?1, 'int', ?2, NULL)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
    " text_value = excluded.text_value";
constexpr const char* kUpsertText =
    "INSERT INTO settings(key, kind, int_value, text_value) VALUES (?1, 'text', NULL, ?2)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
    " text_value = excluded.text_value";
// Find binds its key as text, so a key stored under another type (only a damaged or foreign
// file holds one) could never be read by name; listing it would promise a value nobody can get.
constexpr const char* kSelectAll =
    "SELECT kind, int_value, text_value, key FROM settings WHERE typeof(key) = 'text' ORDER BY key";

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A null data pointer would bind SQL NULL, so an empty text is bound as "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text, sqlite3_destructor_type lifetime) {
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), lifetime, SQLITE_UTF8);
}

// Resets a statement when the operation using it ends, whichever way it ends.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() { sqlite3_reset(statement); }
};

// A text column as UTF-8 whatever the file's own text encoding (a file made elsewhere may be
// UTF-16), with its length taken from SQLite so that embedded NULs are kept.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

// Decodes the current row of a statement whose first three columns are kind, int_value,
// text_value. A row this code would not have written reads as absent.
std::optional<SettingValue> DecodeRow(sqlite3_stmt* statement) {
  const unsigned char* kind = sqlite3_column_text(statement, 0);
  if (!kind) return std::nullopt;
  if (std::strcmp(reinterpret_cast<const char*>(kind), "int") == 0) {
    if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 value = sqlite3_column_int64(statement, 1);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return SettingValue(static_cast<std::int32_t>(value));
  }
  if (std::strcmp(reinterpret_cast<const char*>(kind), "text") == 0) {
    if (sqlite3_column_type(statement, 2) == SQLITE_NULL) return std::nullopt;
    return SettingValue(ColumnText(statement, 2));
  }
  return std::nullopt;
}

// Reads every row of a prepared kSelectAll; returns false on a read error.
bool ReadAll(sqlite3_stmt* statement, std::vector<SettingEntry>& entries) {
  ResetOnExit reset{statement};
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::optional<SettingValue> value = DecodeRow(statement);
    if (!value) continue;
    entries.push_back({ColumnText(statement, 3), std::move(*value)});
  }
  return rc == SQLITE_DONE;
}

// SQLite's integrity report runs over several lines; our reports are one line each.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* statement = nullptr;
  *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return statement;
}

// Every value a connection can read, or nothing when the reading fails part-way.
std::vector<SettingEntry> ReadEverything(sqlite3* db) {
  std::vector<SettingEntry> entries;
  int rc;
  if (sqlite3_stmt* all = Prepare(db, kSelectAll, &rc)) {
    if (!ReadAll(all, entries)) entries.clear();
    sqlite3_finalize(all);
  }
  return entries;
}

std::function<void()>& WriteListener() {
  static std::function<void()> listener;
  return listener;
}

// Steps a one-off statement to its end; the first column of its first row lands in firstText.
int RunOnce(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  int rc;
  sqlite3_stmt* statement = Prepare(db, sql, &rc);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (first && firstText) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      *firstText = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What a file that cannot be opened for writing still holds. In a read-only folder SQLite
// cannot make the shared-memory file a logged database needs even for reading, so the file
// is read as it stands on disk (immutable): what the last run committed and checkpointed.
std::vector<SettingEntry> ReadImmutable(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  std::vector<SettingEntry> entries;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) ==
      SQLITE_OK) {
    entries = ReadEverything(db);
  }
  sqlite3_close_v2(db);
  return entries;
}

}  // namespace

std::vector<SettingEntry> SqliteSettingsStore::ReadCommitted(const std::filesystem::path& file) {
  std::vector<SettingEntry> entries;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, DefaultOptions().busyTimeoutMs);
    entries = ReadEverything(db);
  }
  sqlite3_close_v2(db);
  return entries.empty() ? ReadImmutable(file) : entries;
}

void SqliteSettingsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::filesystem::path file) : db(db), file(std::move(file)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  selectValue.reset();
  upsertInt.reset();
  upsertText.reset();
  selectAll.reset();
  sqlite3_close_v2(db);  // the last connection to close folds the log back into the file
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::filesystem::path& file, const Options& options) {
  OpenResult result;
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto fail = [&](OpenError error, int code, std::string message = {}) {
    result.error = error;
    result.message = !message.empty() ? std::move(message) : db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    if (error == OpenError::Unavailable && result.readable.empty()) result.readable = ReadImmutable(file);
    return std::move(result);
  };
  if (rc != SQLITE_OK) return fail(IsDamage(rc) ? OpenError::Damaged : OpenError::Unavailable, rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, options.busyTimeoutMs);

  // The full check reads every page once: cheap for a file of a few kilobytes, and it catches a
  // damaged file at start-up rather than at the first unlucky read. The quick check is not
  // enough: it passes rows out of key order, which a lookup by key then misses.
  std::string verdict;
  rc = RunOnce(db, "PRAGMA integrity_check(1)", &verdict);
  if (rc != SQLITE_OK) return fail(IsDamage(rc) ? OpenError::Damaged : OpenError::Unavailable, rc);
  if (verdict != "ok") return fail(OpenError::Damaged, SQLITE_CORRUPT, "integrity check: " + OneLine(verdict));

  // A settings table of another shape is not ours to use or to mend; find out before the
  // journal switch below writes to the file.
  std::string table;
  rc = RunOnce(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", &table);
  if (rc != SQLITE_OK) return fail(IsDamage(rc) ? OpenError::Damaged : OpenError::Unavailable, rc);
  if (!table.empty()) {
    for (const char* sql : {kSelectValue, kUpsertInt, kUpsertText, kSelectAll}) {
      sqlite3_finalize(Prepare(db, sql, &rc));
      if (rc != SQLITE_OK)
        return fail(OpenError::Damaged, rc, std::string("settings table of another shape: ") + sqlite3_errmsg(db));
    }
  }

#ifdef __EMSCRIPTEN__
  // The browser's file system has no shared memory for a write-ahead log; a rollback journal
  // keeps each write whole there. Its files live in memory until the page copies them into
  // IndexedDB, so a sync has nothing to make durable (and would hand control back to the
  // browser in the middle of a write).
  rc = RunOnce(db, "PRAGMA journal_mode=DELETE");
  if (rc == SQLITE_OK) rc = RunOnce(db, "PRAGMA synchronous=OFF");
#else
  rc = RunOnce(db, "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = RunOnce(db, options.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
#endif
  if (rc == SQLITE_OK && options.maxPageCount > 0)
    rc = RunOnce(db, ("PRAGMA max_page_count=" + std::to_string(options.maxPageCount)).c_str());
  if (rc != SQLITE_OK) return fail(IsDamage(rc) ? OpenError::Damaged : OpenError::Unavailable, rc);

  // Taking the write lock up front proves the file and its folder can be written now, not at
  // the first choice the player makes.
  rc = RunOnce(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) rc = RunOnce(db, kCreateTable);
  if (rc == SQLITE_OK) rc = RunOnce(db, "COMMIT");
  if (rc != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) RunOnce(db, "ROLLBACK");
    if (IsDamage(rc)) return fail(OpenError::Damaged, rc, message);
    result.readable = ReadEverything(db);
    return fail(OpenError::Unavailable, rc, message);
  }

  // SQLite opens a file it may not write read-only rather than failing, and a file whose
  // header names a newer format it only reads; either way no choice would be kept.
  if (sqlite3_db_readonly(db, "main") == 1) {
    result.readable = ReadEverything(db);
    return fail(OpenError::Unavailable, SQLITE_READONLY, "the file can only be read");
  }

  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db, file));
  store->selectValue.reset(Prepare(db, kSelectValue, &rc));
  if (rc == SQLITE_OK) store->upsertInt.reset(Prepare(db, kUpsertInt, &rc));
  if (rc == SQLITE_OK) store->upsertText.reset(Prepare(db, kUpsertText, &rc));
  if (rc == SQLITE_OK) store->selectAll.reset(Prepare(db, kSelectAll, &rc));
  if (rc != SQLITE_OK) {
    result.error = OpenError::Unavailable;
    result.message = sqlite3_errmsg(db);
    return result;  // the store's destructor closes the connection
  }
  result.store = std::move(store);
  return result;
}

std::int32_t SqliteSettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  std::optional<SettingValue> value = Find(key);
  const std::int32_t* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return number ? *number : defaultValue;
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<SettingValue> value = Find(key);
  std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? std::move(*text) : std::string(defaultValue);
}

std::optional<SettingValue> SqliteSettingsStore::Find(std::string_view key) const {
  if (lock.held())
    if (auto it = known.find(key); it != known.end()) return it->second;
  sqlite3_stmt* statement = selectValue.get();
  ResetOnExit reset{statement};
  BindText(statement, 1, key, SQLITE_STATIC);  // the key outlives the step; reset drops it
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    std::optional<SettingValue> value = DecodeRow(statement);
    Remember(key, value);
    return value;
  }
  if (rc == SQLITE_DONE) {
    Remember(key, std::nullopt);
  } else {
    ReportReadFault();  // nothing kept: the next read tries the file again
  }
  return std::nullopt;
}

void SqliteSettingsStore::Remember(std::string_view key, std::optional<SettingValue> value) const {
  if (!lock.held()) return;
  if (auto it = known.find(key); it != known.end())
    it->second = std::move(value);
  else
    known.emplace(std::string(key), std::move(value));
}

std::vector<SettingEntry> SqliteSettingsStore::Entries() const {
  std::vector<SettingEntry> entries;
  if (!ReadAll(selectAll.get(), entries)) ReportReadFault();
  return entries;
}

void SqliteSettingsStore::SetWriteListener(std::function<void()> listener) { WriteListener() = std::move(listener); }

void SqliteSettingsStore::SetInt(std::string_view key, std::int32_t value) {
  sqlite3_stmt* statement = upsertInt.get();
  BindText(statement, 1, key, SQLITE_STATIC);
  sqlite3_bind_int64(statement, 2, value);
  if (RunWrite(statement, key)) Remember(key, SettingValue(value));
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* statement = upsertText.get();
  BindText(statement, 1, key, SQLITE_STATIC);
  BindText(statement, 2, value, SQLITE_STATIC);
  if (RunWrite(statement, key)) Remember(key, SettingValue(std::string(value)));
}

bool SqliteSettingsStore::RunWrite(sqlite3_stmt* statement, std::string_view key) {
  // In autocommit mode the single statement is the transaction: committed (and synced) when
  // the step returns SQLITE_DONE, rolled back by SQLite when it fails.
  int rc = sqlite3_step(statement);
  std::string reason = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);  // the bound texts were the caller's, borrowed
  if (rc == SQLITE_DONE) {
    if (WriteListener()) WriteListener()();
    return true;
  }
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  // Rolled back: the file keeps its old value, which the next read fetches afresh.
  if (auto it = known.find(key); it != known.end()) known.erase(it);
  if (writeFaultReported) return false;
  writeFaultReported = true;
  log::Writef(log::Level::Warning, "store", "could not save \"%.*s\" to %s (%s); the previous value is kept",
              static_cast<int>(key.size()), key.data(), file.c_str(), reason.c_str());
  return false;
}

void SqliteSettingsStore::ReportReadFault() const {
  if (readFaultReported) return;
  readFaultReported = true;
  log::Writef(log::Level::Warning, "store", "could not read %s (%s); using defaults where a value is missing",
              file.c_str(), sqlite3_errmsg(db));
}

}  // namespace engine
