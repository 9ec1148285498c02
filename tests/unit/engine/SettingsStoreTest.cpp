/*
 * Checks that settings written through a SettingsStore read back correctly, survive closing and
 * killed processes, and fall back sensibly when the file or its folder cannot be used. One set of
 * typed tests runs the same expectations over a memory store, a bare SQLite store and a store
 * opened with the folder's lock. The disk tests then spoil, lock or fill the file, often through a
 * second raw SQLite connection or a forked child, and read stderr to count the messages. A store
 * that ends up in memory is recognised by its empty FilePath. Opening a folder's store takes a
 * lock, so a test has to let go of one store before it expects another on the same folder to use
 * the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/store/FolderLock.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/OpenSettingsStore.h"
#include "engine/store/Settings.h"
#include "engine/store/SqliteSettingsStore.h"

using namespace engine;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  // mkdtemp replaces the six X's inside the buffer it is given, so the pattern has to be a
  // writable string and not a literal.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "parking-store-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// Overwrites bytes in place from offset on and leaves the rest of the file as it was; opening with
// out alone would empty the file first. The in and out mode fails on a missing file, so the second
// open creates it. For example, one byte at offset 18 changes that byte and nothing else.
void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff offset = 0) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(file, std::ios::binary | std::ios::out);
  out.seekp(offset);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Stream buffer iterators copy the bytes raw, without skipping whitespace. A file that cannot be
// opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Counts newline characters, so a result of 1 means one finished line; text without a final
// newline would count one fewer.
int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A second connection to the same file, as another process would hold it.
class OtherConnection {
 public:
  // Opening creates a missing file once something is written, but not a missing folder. No busy
  // timeout is set, so a lock held elsewhere fails a statement at once instead of waiting.
  explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
  ~OtherConnection() { sqlite3_close(db); }
  int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
  // Gives the first column of the first row, or an empty string when there is no row. SQLite
  // converts numbers to text here, which is why an integer column is compared with "9". The text
  // belongs to the statement, so it is copied before the statement is finalized.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    std::string result;
    if (sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return result;
  }
  sqlite3* db = nullptr;
};

// ---- The contract every store keeps ----

struct MemoryStoreMaker {
  std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};
struct SqliteStoreMaker {
  // The maker owns the folder, so the folder lives as long as the fixture that holds the maker.
  TempDir dir;
  std::unique_ptr<SettingsStore> Make() { return SqliteSettingsStore::Open(dir.path / "settings.db").store; }
};

// The store as the game opens it: holding the folder's lock, so reads come from memory.
struct LockedSqliteStoreMaker {
  TempDir dir;
  std::unique_ptr<SettingsStore> Make() { return OpenSettingsStore(dir.path); }
};

template <class Maker>
class SettingsStoreContract : public testing::Test {
 protected:
  // A fatal failure in SetUp makes the test body be skipped, so the tests may dereference store
  // without checking it.
  void SetUp() override { ASSERT_NE(store, nullptr); }
  // Declared before store for two reasons: store is initialised by calling Make on it, and members
  // are destroyed in reverse, so the store closes its file before the maker's TempDir deletes the
  // folder.
  Maker maker;
  std::unique_ptr<SettingsStore> store = maker.Make();
};
using StoreMakers = testing::Types<MemoryStoreMaker, SqliteStoreMaker, LockedSqliteStoreMaker>;
// Each TYPED_TEST below runs once per maker, so an expectation added there has to hold for memory
// and disk alike.
TYPED_TEST_SUITE(SettingsStoreContract, StoreMakers);

TYPED_TEST(SettingsStoreContract, AnAbsentKeyReadsAsTheCallersDefault) {
  // The fixture is a template, so its member is reached through this; a plain store would not be
  // looked up in the dependent base.
  SettingsStore& store = *this->store;
  EXPECT_EQ(store.GetInt("LEVEL_SELECTED", 7), 7);
  EXPECT_EQ(store.GetString("MUSIC", "ON"), "ON");
  EXPECT_FALSE(store.HasKey("LEVEL_SELECTED"));
  EXPECT_EQ(store.Find("MUSIC"), std::nullopt);
  EXPECT_TRUE(store.Entries().empty());
}

TYPED_TEST(SettingsStoreContract, EveryValueReadsBackExactlyUnderItsOwnKey) {
  SettingsStore& store = *this->store;
  // The s suffix matters for the embedded NUL: "a\0b"s holds three characters, where a plain
  // literal converted to a string would stop after "a". The keys and texts made of SQL would break
  // a statement they were pasted into.
  const std::vector<std::pair<std::string, SettingValue>> cases = {
      {"ZERO", 0},
      {"MINUS_ONE", -1},
      {"LOWEST", INT32_MIN},
      {"HIGHEST", INT32_MAX},
      {"", 5},  // the empty key is a key like any other
      {"EMPTY_TEXT", ""s},
      {"UNICODE", "caf\xc3\xa9 \xe2\x9c\x93"s},
      {"EMBEDDED_NUL", "a\0b"s},
      {"QUOTES", "'; DROP TABLE settings; --"s},
      {"'); DELETE FROM settings; --", "key is SQL"s},
      {"LONG", std::string(100000, 'x')},
  };
  for (const auto& [key, value] : cases) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
      store.SetInt(key, *number);
    else
      store.SetString(key, std::get<std::string>(value));
  }
  // Reading starts only after the last write, so a write that landed on another key's row would
  // show up here.
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.Find(key), value);
    // The default differs from the stored numbers, so a lookup that missed cannot pass as a hit.
    if (const auto* number = std::get_if<std::int32_t>(&value))
      EXPECT_EQ(store.GetInt(key, 12345), *number);
    else
      EXPECT_EQ(store.GetString(key, "default"), std::get<std::string>(value));
  }
  EXPECT_EQ(store.Entries().size(), cases.size());
}

TYPED_TEST(SettingsStoreContract, AKeyReadsOnlyAsTheKindOfItsLastWrite) {
  SettingsStore& store = *this->store;
  store.SetInt("KEY", 5);
  // The key exists but holds a number, so asking for text gives the caller's default and not "5".
  EXPECT_EQ(store.GetString("KEY", "default"), "default");
  EXPECT_EQ(store.GetInt("KEY", 9), 5);
  store.SetString("KEY", "5");
  EXPECT_EQ(store.GetInt("KEY", 9), 9);
  EXPECT_EQ(store.GetString("KEY", "default"), "5");
  // One entry is left: the second write replaced the kind along with the value and did not add a
  // row beside the first.
  EXPECT_EQ(store.Keys(), (std::vector<SettingKey>{{"KEY", SettingKind::Text}}));
}

// The writes arrive as b, a, c, b and come back as a, b, c, with b listed once and holding 4, its
// later value.
TYPED_TEST(SettingsStoreContract, EntriesAndKeysListEveryPairInKeyOrder) {
  SettingsStore& store = *this->store;
  store.SetInt("b", 2);
  store.SetString("a", "x");
  store.SetInt("c", 3);
  store.SetInt("b", 4);
  EXPECT_EQ(store.Entries(), (std::vector<SettingEntry>{{"a", "x"s}, {"b", 4}, {"c", 3}}));
  EXPECT_EQ(store.Keys(),
            (std::vector<SettingKey>{{"a", SettingKind::Text}, {"b", SettingKind::Int}, {"c", SettingKind::Int}}));
}

// ---- The store on disk ----

class SqliteStoreTest : public testing::Test {
 protected:
  // The order of these three members matters, as each path is built from the one before. The data
  // folder itself is not created here: a test either leaves that to OpenSettingsStore or makes it
  // first.
  TempDir temp;
  fs::path dir = temp.path / "data";
  fs::path file = dir / "settings.db";

  // Lists the files that were set aside, matching the whole name: the settings file's name, eight
  // digits, six digits and an optional number, as in settings.db.corrupt-12345678-123456-2. The
  // folder must exist, since the iterator throws otherwise.
  std::vector<fs::path> AsideFiles() const {
    static const std::regex aside(R"(settings\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
      if (std::regex_match(entry.path().filename().string(), aside)) found.push_back(entry.path());
    return found;
  }
};

TEST_F(SqliteStoreTest, ValuesSurviveClosingAndReopeningInAFolderItCreated) {
  fs::path nested = dir / "deeper" / "still";
  {
    // The inner scope closes this store and gives up its lock; with it still open, the second call
    // would get a memory store.
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(nested);
    EXPECT_EQ(store->FilePath(), nested / "settings.db");
    store->SetInt("LEVEL_SELECTED", 42);
    store->SetString("MUSIC", "OFF");
    store->SetInt("MUSIC_WAS_TEXT", 1);
  }
  std::unique_ptr<SettingsStore> store = OpenSettingsStore(nested);
  EXPECT_EQ(store->Entries(),
            (std::vector<SettingEntry>{{"LEVEL_SELECTED", 42}, {"MUSIC", "OFF"s}, {"MUSIC_WAS_TEXT", 1}}));
}

TEST_F(SqliteStoreTest, AWriteThatReturnedSurvivesAKilledProcess) {
  // The child makes no gtest assertions; the parent judges it by how it ended and by what it left
  // on disk.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(dir);
    store->SetInt("LEVEL_SELECTED", 17);
    store->SetString("SFX", "OFF");
    kill(getpid(), SIGKILL);  // no destructor, no close, no checkpoint
    _exit(0);
  }
  int status = 0;
  // Waiting for the child to be gone also means its lock on the folder is released before the
  // parent opens the store.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The commits are still only in the write-ahead log: the log itself must be what kept them.
  EXPECT_TRUE(fs::exists(fs::path(file) += "-wal"));
  // This has to come after the check for the log, because the last connection to close folds the
  // log into the file and removes it.
  EXPECT_EQ(OtherConnection(file).Text("PRAGMA journal_mode"), "wal");

  std::unique_ptr<SettingsStore> store = OpenSettingsStore(dir);
  EXPECT_EQ(store->GetInt("LEVEL_SELECTED", 1), 17);
  EXPECT_EQ(store->GetString("SFX", "ON"), "OFF");
}

// Another copy of the game on the folder: a child process holds the store with its last write
// still in the write-ahead log, as a running game would.
TEST_F(SqliteStoreTest, ASecondCopyOnTheFolderReadsTheFirstsProgressAndWritesNothing) {
  // The pipe tells the parent when the child has written both settings, so no sleep is needed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(dir);
    store->SetInt("BEGINNER_LEVELS_UNLOCKED", 9);
    store->SetString("MUSIC", "OFF");
    char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    pause();  // until the test kills it: no close, no checkpoint
    _exit(0);
  }
  // With the parent's write end closed, a child that dies early makes the read below return 0 and
  // fail the test instead of blocking forever.
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);

  testing::internal::CaptureStderr();
  std::unique_ptr<SettingsStore> second = OpenSettingsStore(dir);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(said), 1) << said;
  EXPECT_NE(said.find("another copy of the game (process " + std::to_string(child) + ")"), std::string::npos) << said;
  EXPECT_NE(said.find(dir.string()), std::string::npos) << said;
  ASSERT_NE(second, nullptr);
  // The second copy runs from memory, filled with what it could read of the first copy's file,
  // including the write still in the log.
  EXPECT_TRUE(second->FilePath().empty());
  EXPECT_EQ(second->GetInt("BEGINNER_LEVELS_UNLOCKED", 1), 9);
  EXPECT_EQ(second->GetString("MUSIC", "ON"), "OFF");
  second->SetInt("BEGINNER_LEVELS_UNLOCKED", 2);  // its own run only
  EXPECT_EQ(second->GetInt("BEGINNER_LEVELS_UNLOCKED", 1), 2);
  // Asks the file itself through a separate connection: the 2 written above stayed in the second
  // copy, and the row still holds 9.
  EXPECT_EQ(OtherConnection(file).Text("SELECT int_value FROM settings WHERE key = 'BEGINNER_LEVELS_UNLOCKED'"), "9");

  // The first copy ending, even killed, frees the folder for the next start.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  second.reset();
  testing::internal::CaptureStderr();
  std::unique_ptr<SettingsStore> next = OpenSettingsStore(dir);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(next->FilePath(), file);
  EXPECT_EQ(next->GetInt("BEGINNER_LEVELS_UNLOCKED", 1), 9);

  // And in one process, a store still open keeps the folder to itself.
  testing::internal::CaptureStderr();
  // next is still open here, so the same process gets a memory store too; the temporary store is
  // gone at the end of the statement.
  EXPECT_TRUE(OpenSettingsStore(dir)->FilePath().empty());
  testing::internal::GetCapturedStderr();
  next.reset();
  EXPECT_EQ(OpenSettingsStore(dir)->FilePath(), file);
}

// One way to damage the file. The function is a plain pointer, which the lambdas below convert to
// because they capture nothing, and PrintTo makes gtest show the name instead of raw bytes.
struct DamagedFileCase {
  const char* name;
  void (*damage)(const fs::path& file);
  friend void PrintTo(const DamagedFileCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFileTest : public SqliteStoreTest, public testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFileTest, IsSetAsideAndAFreshFileStarted) {
  fs::create_directories(dir);
  // The second round damages the fresh file the first one left, so each damage function has to
  // cope with a missing file and with an existing one. Both rounds can fall within the same
  // second, and the two files set aside still need different names.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    GetParam().damage(file);
    // Taken before the store opens, since afterwards the path holds the fresh file.
    std::string damagedBytes = ReadBytes(file);

    testing::internal::CaptureStderr();
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(dir);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(said), 1) << said;
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
    EXPECT_NE(said.find("settings.db.corrupt-"), std::string::npos) << said;

    // Each damaged file is kept, byte for byte, under its own name.
    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), static_cast<std::size_t>(attempt));
    bool kept = false;
    // The folder is listed in no particular order, so a match with any of the files counts.
    for (const fs::path& path : aside) kept = kept || ReadBytes(path) == damagedBytes;
    EXPECT_TRUE(kept);

    ASSERT_EQ(store->FilePath(), file);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("LEVEL_SELECTED", attempt);
    // Releases the folder's lock, without which the reopened store would not use the file.
    store.reset();
    EXPECT_EQ(OpenSettingsStore(dir)->GetInt("LEVEL_SELECTED", 0), attempt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedFileTest,
    testing::Values(DamagedFileCase{"GarbageBytes",
                                    [](const fs::path& file) {
                                      std::string garbage;
                                      // A fixed pattern, so each run writes the same bytes: 11 for
                                      // i = 0, 48 for i = 1, and 270 % 251 = 19 for i = 7.
                                      for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 37 + 11) % 251);
                                      // WriteBytes keeps whatever lies past the bytes it writes,
                                      // so the old file goes first, or its tail could follow the
                                      // garbage.
                                      fs::remove(file);
                                      WriteBytes(file, garbage);
                                    }},
                    DamagedFileCase{"DatabaseWithADamagedPage",
                                    [](const fs::path& file) {
                                      {
                                        std::unique_ptr<SettingsStore> store = SqliteSettingsStore::Open(file).store;
                                        for (int i = 0; i < 200; ++i) store->SetInt("KEY_" + std::to_string(i), i);
                                      }  // closing folds the log into the file, so the damage hits real pages
                                      // Overwrites bytes 4096 to 8191. With pages of 4096 bytes
                                      // that is the whole second page, while the first, with the
                                      // file header, stays intact.
                                      WriteBytes(file, std::string(4096, '\xa5'), 4096);
                                    }},
                    DamagedFileCase{"RowsOutOfKeyOrder",  // every page sound, so only the full check sees it
                                    [](const fs::path& file) {
                                      {
                                        std::unique_ptr<SettingsStore> store = SqliteSettingsStore::Open(file).store;
                                        for (const char* key : {"AAAA_KEY", "BBBB_KEY", "CCCC_KEY"})
                                          store->SetInt(key, 1);
                                      }
                                      // The replacement is as long as the key it overwrites, so
                                      // the page layout still fits; only the order is wrong, with
                                      // ZZZZ_KEY standing before BBBB_KEY.
                                      std::size_t at = ReadBytes(file).find("AAAA_KEY");
                                      ASSERT_NE(at, std::string::npos);
                                      WriteBytes(file, "ZZZZ_KEY", static_cast<std::streamoff>(at));
                                    }},
                    DamagedFileCase{"SettingsTableOfAnotherShape",
                                    [](const fs::path& file) {
                                      // On the second round a settings table already exists and
                                      // CREATE TABLE would fail, so the file is removed first.
                                      fs::remove(file);
                                      OtherConnection(file).Exec("CREATE TABLE settings(name TEXT, payload BLOB)");
                                    }}),
    [](const testing::TestParamInfo<DamagedFileCase>& info) { return std::string(info.param.name); });

struct UnusableFolderCase {
  const char* name;
  // Makes the folder at dir impossible to use and returns it; even root cannot get past these.
  fs::path (*spoil)(const fs::path& dir);
  // Part of the message expected on stderr, which tells apart the reasons for falling back.
  const char* said;
  friend void PrintTo(const UnusableFolderCase& c, std::ostream* os) { *os << c.name; }
};

class UnusableFolderTest : public SqliteStoreTest, public testing::WithParamInterface<UnusableFolderCase> {};

TEST_P(UnusableFolderTest, FallsBackToMemoryAndSaysSoOnce) {
  fs::path spoilt = GetParam().spoil(dir);
  testing::internal::CaptureStderr();
  std::unique_ptr<SettingsStore> store = OpenSettingsStore(spoilt);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(said), 1) << said;
  EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
  EXPECT_NE(said.find(spoilt.string()), std::string::npos) << said;

  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->FilePath().empty());
  // A second capture shows that using the fallback store adds no further message after the one
  // printed on opening.
  testing::internal::CaptureStderr();
  store->SetString("MUSIC", "OFF");
  EXPECT_EQ(store->GetString("MUSIC", "ON"), "OFF");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Settings, UnusableFolderTest,
                         testing::Values(UnusableFolderCase{"FolderUnderARegularFile",
                                                            [](const fs::path& dir) {
                                                              // A regular file stands where a parent folder is
                                                              // needed, so creating sub beneath it fails whatever
                                                              // the user's rights.
                                                              fs::create_directories(dir);
                                                              WriteBytes(dir / "file", "x");
                                                              return dir / "file" / "sub";
                                                            },
                                                            "cannot create the data folder"},
                                         UnusableFolderCase{"SettingsFileIsAFolder",
                                                            [](const fs::path& dir) {
                                                              fs::create_directories(dir / "settings.db");
                                                              return dir;
                                                            },
                                                            "cannot write"}),
                         [](const testing::TestParamInfo<UnusableFolderCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SqliteStoreTest, AFileLockedByAnotherProcessFallsBackToMemoryWithWhatItHolds) {
  // The temporary store closes at the end of this statement, which releases the folder and leaves
  // the value in the file.
  OpenSettingsStore(dir)->SetInt("BEGINNER_LEVELS_UNLOCKED", 9);
  OtherConnection other(file);
  // Takes SQLite's write lock but lets others go on reading, which is why the store can still pick
  // up the 9 although it cannot write.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

  testing::internal::CaptureStderr();
  std::unique_ptr<SettingsStore> store = OpenSettingsStore(dir);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(said), 1) << said;
  EXPECT_TRUE(store->FilePath().empty());
  EXPECT_EQ(store->GetInt("BEGINNER_LEVELS_UNLOCKED", 1), 9);
  EXPECT_TRUE(AsideFiles().empty());  // a busy file is not a damaged one
}

TEST_F(SqliteStoreTest, AFileWhoseHeaderOnlyAllowsReadingFallsBackToMemoryWithWhatItHolds) {
  OpenSettingsStore(dir)->SetInt("BEGINNER_LEVELS_UNLOCKED", 9);
  // Only the byte for writers changes; the next one, the version a reader must know, stays as it
  // was, so the values can still be read.
  WriteBytes(file, "\x03", 18);  // the format version a writer must know: newer than ours
  std::string before = ReadBytes(file);

  testing::internal::CaptureStderr();
  std::unique_ptr<SettingsStore> store = OpenSettingsStore(dir);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(said), 1) << said;
  EXPECT_NE(said.find("can only be read"), std::string::npos) << said;
  EXPECT_TRUE(store->FilePath().empty());
  EXPECT_EQ(store->GetInt("BEGINNER_LEVELS_UNLOCKED", 1), 9);
  store->SetInt("BEGINNER_LEVELS_UNLOCKED", 10);  // kept for this run, in memory
  EXPECT_EQ(store->GetInt("BEGINNER_LEVELS_UNLOCKED", 1), 10);
  store.reset();
  // Neither opening, the write of 10 nor closing may change a byte of the file.
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqliteStoreTest, AFileInAnotherTextEncodingReadsAndWritesTheSameTexts) {
  fs::create_directories(dir);
  {
    OtherConnection other(file);
    // The encoding can be chosen only before the database has content, so this comes ahead of
    // CREATE TABLE.
    ASSERT_EQ(other.Exec("PRAGMA encoding = 'UTF-16le'"), SQLITE_OK);
    ASSERT_EQ(other.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
                         "('int', 'text')), int_value INTEGER, text_value TEXT) WITHOUT ROWID"),
              SQLITE_OK);
    ASSERT_EQ(other.Exec("INSERT INTO settings VALUES ('MUSIC', 'text', NULL, 'OFF'), ('LEVEL_SELECTED', 'int', 4, "
                         "NULL), (X'', 'int', 1, NULL)"),  // a key only a foreign file holds: not text
              SQLITE_OK);
  }
  {
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(dir);
    ASSERT_EQ(store->FilePath(), file);
    // The row whose key is an empty blob is left out of the entries, and its presence does not
    // make the file count as damaged.
    EXPECT_EQ(store->Entries(), (std::vector<SettingEntry>{{"LEVEL_SELECTED", 4}, {"MUSIC", "OFF"s}}));
    // Six bytes in UTF-8, with a two-byte letter and a NUL inside. The text is converted on its
    // way into the UTF-16 file and back, so a length counted in the wrong encoding or a stop at
    // the NUL would show.
    store->SetString("PLAYER_NAME", "Zo\xc3\xab\0!"s);
  }
  EXPECT_EQ(OpenSettingsStore(dir)->GetString("PLAYER_NAME", ""), "Zo\xc3\xab\0!"s);
}

TEST_F(SqliteStoreTest, AWriteThatCannotFitKeepsTheOldValueAndSaysSoOnce) {
  fs::create_directories(dir);
  SqliteSettingsStore::Options options;
  options.maxPageCount = 2;  // the schema and one page of rows: a disk that is full
  std::unique_ptr<SettingsStore> store = SqliteSettingsStore::Open(file, options).store;
  ASSERT_NE(store, nullptr);
  store->SetString("MUSIC", "OFF");

  testing::internal::CaptureStderr();
  // 20000 bytes cannot fit in two pages of 4096, so the write is refused and the row keeps "OFF".
  store->SetString("MUSIC", std::string(20000, 'x'));
  store->SetString("SFX", std::string(20000, 'y'));
  std::string said = testing::internal::GetCapturedStderr();
  // Two writes failed but one line is printed, and it names the first key, MUSIC.
  EXPECT_EQ(CountLines(said), 1) << said;
  EXPECT_NE(said.find("\"MUSIC\""), std::string::npos) << said;
  EXPECT_EQ(store->GetString("MUSIC", "ON"), "OFF");
  EXPECT_FALSE(store->HasKey("SFX"));

  // The connection is still sound: small writes go on being kept.
  store->SetInt("LEVEL_SELECTED", 3);
  store.reset();
  // Reading through a newly opened store shows that the old text and the small write are in the
  // file and not just in the first store's memory.
  store = OpenSettingsStore(dir);
  EXPECT_EQ(store->Entries(), (std::vector<SettingEntry>{{"LEVEL_SELECTED", 3}, {"MUSIC", "OFF"s}}));
}

// Holding the lock, reads are answered from what was read and written before; a refused write
// must not leave its value there, and a store without the lock keeps reading the file.
TEST_F(SqliteStoreTest, ReadsKeptInMemoryFollowOnlyTheWritesThatReachedTheFile) {
  fs::create_directories(dir);
  SqliteSettingsStore::Options options;
  options.maxPageCount = 2;
  std::unique_ptr<SqliteSettingsStore> store = SqliteSettingsStore::Open(file, options).store;
  ASSERT_NE(store, nullptr);
  FolderLock lock = FolderLock::Take(dir);
  ASSERT_TRUE(lock.held());
  // From here the store owns the lock and may answer reads from memory, as no other copy should be
  // changing the file.
  store->KeepLock(std::move(lock));
  EXPECT_EQ(store->GetString("MUSIC", "ON"), "ON");  // absent, and known to be
  store->SetString("MUSIC", "OFF");
  EXPECT_EQ(store->GetString("MUSIC", "ON"), "OFF");

  testing::internal::CaptureStderr();
  store->SetString("MUSIC", std::string(20000, 'x'));
  store->SetString("SFX", std::string(20000, 'y'));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(store->GetString("MUSIC", "ON"), "OFF");
  // SFX was refused and never stored before, so it has to read as absent, not as the text that
  // failed to be written.
  EXPECT_EQ(store->Find("SFX"), std::nullopt);
  store->SetInt("MUSIC", 4);  // another kind: the old text must not answer
  EXPECT_EQ(store->GetString("MUSIC", "ON"), "ON");
  EXPECT_EQ(store->GetInt("MUSIC", 0), 4);
  EXPECT_EQ(store->Entries(), (std::vector<SettingEntry>{{"MUSIC", 4}}));
  store.reset();

  // Without the lock (here another connection writes) every read goes to the file.
  std::unique_ptr<SettingsStore> unlocked = SqliteSettingsStore::Open(file).store;
  ASSERT_NE(unlocked, nullptr);
  EXPECT_EQ(unlocked->GetInt("MUSIC", 0), 4);
  // A change made behind the store's back: a store that remembered the 4 it just read would miss
  // the 5.
  ASSERT_EQ(OtherConnection(file).Exec("UPDATE settings SET int_value = 5 WHERE key = 'MUSIC'"), SQLITE_OK);
  EXPECT_EQ(unlocked->GetInt("MUSIC", 0), 5);
}

TEST_F(SqliteStoreTest, AWriteBlockedByAnotherProcessKeepsTheOldValue) {
  fs::create_directories(dir);
  SqliteSettingsStore::Options options;
  // Keeps the wait for the other connection's lock short, so the blocked write below gives up
  // quickly.
  options.busyTimeoutMs = 20;
  std::unique_ptr<SettingsStore> store = SqliteSettingsStore::Open(file, options).store;
  ASSERT_NE(store, nullptr);
  store->SetInt("LEVEL_SELECTED", 3);

  OtherConnection other(file);
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  testing::internal::CaptureStderr();
  store->SetInt("LEVEL_SELECTED", 4);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(said), 1) << said;
  EXPECT_EQ(store->GetInt("LEVEL_SELECTED", 1), 3);

  // Ends the other connection's transaction and frees the write lock, so the next write goes
  // through on the same store.
  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
  store->SetInt("LEVEL_SELECTED", 5);
  EXPECT_EQ(store->GetInt("LEVEL_SELECTED", 1), 5);
}

// ---- Where the data folder is ----

class EnvironmentVariable {
 public:
  // Sets the variable, or unsets it when value is null, until the object is destroyed. The old
  // value is copied before the change, because the pointer from getenv may not outlive it. The
  // name is kept as a pointer, so it has to outlive the object.
  EnvironmentVariable(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) saved = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvironmentVariable() {
    if (saved)
      setenv(name, saved->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  const char* name;
  // Empty when the variable was not set at all, which is different from set to an empty string;
  // the destructor restores either state.
  std::optional<std::string> saved;
};

// Only an absolute XDG_DATA_HOME is used. Unset, empty or relative, it gives way to .local/share
// under HOME, so "relative/data" with /home/player leads to /home/player/.local/share/tyres.
TEST(DefaultDataDir, FollowsXdgDataHomeWhenAbsoluteAndElseTheHomeFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/player", "/xdg/data/tyres"},
      {nullptr, "/home/player", "/home/player/.local/share/tyres"},
      {"", "/home/player", "/home/player/.local/share/tyres"},
      {"relative/data", "/home/player", "/home/player/.local/share/tyres"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    // Both variables last for one round of the loop and are put back before the next case sets its
    // own.
    EnvironmentVariable xdg("XDG_DATA_HOME", c.xdg);
    EnvironmentVariable home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir("tyres"), c.expected);
  }
}

// ---- The current store ----

TEST(CurrentSettings, StartsAsMemoryAndResetsToAFreshStore) {
  // The current store is shared by the whole process, so this drops whatever an earlier test may
  // have left in it.
  SetSettings(nullptr);
  Settings().SetInt("LEVEL_SELECTED", 8);
  EXPECT_EQ(Settings().GetInt("LEVEL_SELECTED", 1), 8);

  auto replacement = std::make_unique<MemorySettingsStore>(std::vector<SettingEntry>{{"MUSIC", "OFF"s}});
  // The address is noted before the move empties replacement, to check that the very same object
  // becomes current.
  SettingsStore* expected = replacement.get();
  SetSettings(std::move(replacement));
  EXPECT_EQ(&Settings(), expected);
  EXPECT_EQ(Settings().GetString("MUSIC", "ON"), "OFF");

  // Passing null brings back an empty memory store: neither the 8 written first nor the
  // replacement's MUSIC is seen afterwards.
  SetSettings(nullptr);
  EXPECT_TRUE(Settings().Entries().empty());
}

}  // namespace
