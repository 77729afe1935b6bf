// The store on disk: the file format other tools rely on, refusing files that are not ours
// without touching them, and surviving a killed process.
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/dev_log.h"
#include "platform/temp_dir.h"

namespace engine {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;

// Inside single quotes a shell expands nothing, so only a quote in the text itself needs care: it
// closes the quoted run, adds an escaped quote and opens a new run. The text it's becomes
// 'it'\''s'.
std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs SQL through the sqlite3 command-line tool: an independent reader of the file.
std::string Sql(const std::string& db, const std::string& sql) {
  // The 2>&1 puts the tool's error messages into the returned text, so a query that fails shows
  // its reason in the caller's comparison.
  const std::string command = "sqlite3 -batch " + ShellQuote(db) + " " + ShellQuote(sql) + " 2>&1";
  // Newlines at the end are trimmed before returning, while those between rows stay: two rows 1
  // and two come back as "1\ntwo".
  std::string out;
  // If the tool cannot be started the result is an empty string, the same as for a query that
  // gives no rows.
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The directory is fresh for each test, so save.db does not exist until the test opens it or
// writes it with Sql().
class SqliteStoreTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp also keeps the test body from running, so a machine without the tool
  // reports skipped tests and not wrong query results.
  void SetUp() override {
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "the sqlite3 tool is missing";
  }
  // A fatal ASSERT cannot be used in a function that returns a value. EXPECT records the store's
  // message and goes on, so the caller may receive null and has to assert before using the store.
  std::unique_ptr<SqliteStore> Open() {
    std::string error;
    auto store = SqliteStore::Open(db_, error);
    EXPECT_TRUE(store) << error;
    return store;
  }

  TempDir dir_;
  // Built from dir_, which must stay declared above it: members are initialised in the order of
  // their declaration.
  std::string db_ = dir_.File("save.db");
};

TEST_F(SqliteStoreTest, CreatesTheTableAndStoresEachKindWithItsStorageClass) {
  {
    // The inner block ends the store's life before the tool looks at the file, so the checks below
    // see what a closed store leaves behind.
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("LocalData_Diamond", 15);
    store->SetFloat("LocalData_OldPosX", -12.5f);
    store->SetString("LocalData_OldScore", "0,0,7");
  }
  // sqlite_master keeps the text of the CREATE statement, so this comparison pins the order of the
  // columns and even the spacing.
  EXPECT_EQ(Sql(db_, "SELECT sql FROM sqlite_master WHERE name = 'kv'"),
            "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  // The value column has no declared type, so each row keeps the storage class it was written
  // with, and typeof shows it. -12.5 is exact in binary and prints without rounding.
  EXPECT_EQ(Sql(db_, "SELECT key || '=' || typeof(value) || '=' || value FROM kv ORDER BY key"),
            "LocalData_Diamond=integer=15\nLocalData_OldPosX=real=-12.5\nLocalData_OldScore=text=0,0,7");
  // WAL mode is recorded in the file itself, which is why a separate connection can report what
  // the store chose.
  EXPECT_EQ(Sql(db_, "PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, ReopeningKeepsEveryValue) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("i", INT32_MIN);
    // 0.1f has no exact binary form, but a float widened to SQLite's 8-byte real and narrowed
    // again is the same float, so the exact comparison below is right.
    store->SetFloat("f", 0.1f);
    store->SetString("s", "钻石");
  }
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("i", 0), INT32_MIN);
  EXPECT_EQ(store->GetFloat("f", 0), 0.1f);
  EXPECT_EQ(store->GetString("s", ""), "钻石");
}

TEST_F(SqliteStoreTest, ReadsValuesWrittenByOtherToolsByTheirStorageClass) {
  // The tool creates the file before the store sees it, so opening must accept a table that is
  // already there and leave its rows alone.
  Sql(db_,
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
      "INSERT INTO kv VALUES ('i', 5), ('f', 2.5), ('s', 'x'), ('wide', 4294967296), ('blob', x'01');");
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("i", -1), 5);
  EXPECT_EQ(store->GetFloat("f", -1), 2.5f);
  EXPECT_EQ(store->GetString("s", ""), "x");
  EXPECT_EQ(store->GetFloat("i", -1), -1);
  // Cut to its low 32 bits, 4294967296 would be 0, so a read that truncates gives 0 here and not
  // the default.
  EXPECT_EQ(store->GetInt("wide", -1), -1);  // not a 32-bit integer
  // A blob is none of the three kinds, so the getter falls back to its default, yet the row exists
  // and HasKey must say so.
  EXPECT_EQ(store->GetString("blob", "d"), "d");
  EXPECT_TRUE(store->HasKey("blob"));
}

TEST_F(SqliteStoreTest, FilesThatAreNoDatabaseFailAndStayUntouched) {
  std::string garbage;
  // A fixed pattern, so a failure repeats: the first bytes are 13 and 252. 7919 is odd, so each
  // run of 256 bytes holds every byte value once, zero included.
  for (int i = 0; i < 8192; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  // The explicit length 16 in the last case keeps the zero byte that ends the header. The file
  // then starts exactly like a real database, and the refusal has to come from what follows.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"garbage", garbage},
      {"text", "LocalData_Diamond=15\nthis is a text file, not a database\n"},
      {"database header then garbage", std::string("SQLite format 3\0", 16) + garbage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir_.Write(std::string(c.name) + ".db", c.bytes);
    std::string error;
    EXPECT_FALSE(SqliteStore::Open(file, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(file), c.bytes);
    // SQLite keeps its write-ahead log in a second file with this suffix, so leaving the file
    // untouched includes leaving none beside it.
    EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
  }
}

TEST_F(SqliteStoreTest, AKvTableOfAnotherShapeFailsAndStaysUntouched) {
  // Each shape departs from the accepted one in one way: no WITHOUT ROWID, a typed value, a value
  // that may be null, an integer key, a renamed key, an extra column, swapped columns, and a view
  // with the right column names that is not a table.
  const char* shapes[] = {
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID",
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
      "CREATE TABLE kv(key INTEGER PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
      "CREATE TABLE kv(name TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL, extra) WITHOUT ROWID",
      "CREATE TABLE kv(value NOT NULL, key TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID",
      "CREATE TABLE t(x); CREATE VIEW kv AS SELECT x AS key, x AS value FROM t",
  };
  int n = 0;
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    // Each shape needs a file of its own because they all use the name kv.
    const std::string file = dir_.File("shape" + std::to_string(n++) + ".db");
    Sql(file, shape);
    const std::string before = ReadBytes(file);
    // ReadBytes gives an empty string for a file that does not exist. Without this check, a tool
    // that created nothing would make the comparison below pass with nothing tested.
    ASSERT_FALSE(before.empty());
    std::string error;
    EXPECT_FALSE(SqliteStore::Open(file, error));
    EXPECT_NE(error.find("kv"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(file), before);
  }
}

TEST_F(SqliteStoreTest, OurShapeIsRecognisedWhateverTheLetterCase) {
  // SQLite ignores letter case in table and column names, so KV, Key and Value are the store's own
  // table. The second table checks that unrelated ones in the file do no harm.
  Sql(db_,
      "CREATE TABLE other(x); CREATE TABLE KV(Key text PRIMARY KEY NOT NULL, Value NOT NULL) WITHOUT ROWID");
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetInt("a", 1);
  EXPECT_EQ(Sql(db_, "SELECT value FROM kv WHERE key = 'a'"), "1");
}

TEST_F(SqliteStoreTest, PlacesThatCannotHoldADatabaseFail) {
  std::string error;
  // SQLite can create a missing file but not the folders above it.
  EXPECT_FALSE(SqliteStore::Open(dir_.File("no/such/folder/save.db"), error));
  EXPECT_FALSE(error.empty());
  // Emptied so that the second check cannot pass on the message of the first.
  error.clear();
  EXPECT_FALSE(SqliteStore::Open(dir_.path(), error));
  EXPECT_FALSE(error.empty());
}

TEST_F(SqliteStoreTest, AReadOnlyFileFails) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files anyway";
  // Creates a valid database and closes it first, so the refusal below can only be about the
  // permission and not about a missing file or table.
  Open().reset();
  ::chmod(db_.c_str(), 0444);
  std::string error;
  EXPECT_FALSE(SqliteStore::Open(db_, error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
}

TEST_F(SqliteStoreTest, AFullDiskIsLoggedNotFatal) {
  // The file is created and the store closed before the fork, because a SQLite connection must not
  // be carried over into a child process.
  Open().reset();
  // The file size limit stands in for a full disk; it is set in a child so this process keeps
  // its own limits. Exit status 0: writes failed, were logged, and the store kept working.
  const pid_t pid = ::fork();
  // A failed gtest check in the child would not reach the parent, so each step has its own exit
  // status, 3 to 6. _exit also skips destructors; a normal exit path through the fixture would
  // remove the directory the parent still needs.
  if (pid == 0) {
    std::string error;
    auto store = SqliteStore::Open(db_, error);
    if (!store) ::_exit(3);
    store->SetString("before", "kept");
    ::signal(SIGXFSZ, SIG_IGN);
    // Growing a file past this limit raises SIGXFSZ, which ends a process by default. With the
    // signal ignored, the write returns an error that the store can handle.
    const rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(4);
    DevLog::ClearRecent();
    // 64 values of 16 KiB make 1 MiB, sixteen times the 64 KiB limit, so writes start to fail long
    // before the loop ends.
    for (int i = 0; i < 64; ++i) store->SetString("big" + std::to_string(i), std::string(16 * 1024, 'b'));
    bool logged = false;
    // rfind with position 0 can match only at the start of the line, so this is a test for the
    // prefix.
    for (const std::string& line : DevLog::Recent())
      logged = logged || line.rfind("store: cannot write", 0) == 0;
    if (!logged) ::_exit(5);
    if (store->GetString("before", "") != "kept") ::_exit(6);
    ::_exit(0);
  }
  int status = -1;
  ::waitpid(pid, &status, 0);
  // False when a signal ended the child; the exit status below has a meaning only after a normal
  // exit.
  ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Sql(db_, "PRAGMA integrity_check"), "ok");
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("before", ""), "kept");
}

// A frame whose commit fails (the file may not grow) keeps its writes: the game goes on reading
// them, the file keeps the last frame that did commit, and the next frames try again until the
// space is back.
TEST_F(SqliteStoreTest, AFrameThatCannotBeSavedIsKeptAndRetriedUntilSpaceReturns) {
  auto store = Open();
  ASSERT_TRUE(store);
  {
    FrameWrites frame(store.get());
    store->SetString("LocalData_OldScore", "220,0,0");
    store->SetInt("LocalData_Diamond", 5);
  }
  int notices = 0;
  store->SetSaveFailedHandler([&notices] { ++notices; });
  store->SetPageLimit(1);  // no page more than the file has now
  DevLog::ClearRecent();
  {
    FrameWrites frame(store.get());
    store->SetString("LocalData_OldScore", "400,0,0");
    store->SetInt("LocalData_Diamond", 9);
    // Eight values of 600 bytes make 4800 bytes that need new pages. The two overwrites above
    // might fit into pages the file already has, and the frame would then commit.
    for (int i = 0; i < 8; ++i)
      store->SetString("LocalData_Task_" + std::to_string(i), std::string(600, 'x'));
  }
  // The whole previous frame: even the small overwrites of the failed frame must be absent, since
  // a frame reaches the file complete or not at all.
  const std::string onDisk = "LocalData_Diamond=5\nLocalData_OldScore=220,0,0";
  EXPECT_EQ(Sql(db_, "SELECT key || '=' || value FROM kv ORDER BY key"), onDisk);
  EXPECT_EQ(store->GetString("LocalData_OldScore", ""), "400,0,0");
  EXPECT_EQ(store->GetInt("LocalData_Diamond", 0), 9);
  EXPECT_TRUE(store->HasKey("LocalData_Task_3"));
  EXPECT_TRUE(store->HasUnsavedWrites());
  EXPECT_NE(store->saveError().find("full"), std::string::npos) << store->saveError();

  // Three more failing frames write 10, 11 and 12, so 12 is the value that has to arrive once
  // there is space again.
  for (int frame = 0; frame < 3; ++frame) {
    FrameWrites later(store.get());  // still full: tried again, still the old frame on disk
    store->SetInt("LocalData_Diamond", 10 + frame);
  }
  EXPECT_EQ(Sql(db_, "SELECT key || '=' || value FROM kv ORDER BY key"), onDisk);
  EXPECT_EQ(Sql(db_, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(notices, 1) << "one notice per run of failures, not one a frame";
  int failureLines = 0;
  // The comparison adds 0 or 1 for each line. Four frames have failed by now, and together they
  // may log one line.
  for (const std::string& line : DevLog::Recent()) failureLines += line.rfind("store: cannot write", 0) == 0;
  EXPECT_EQ(failureLines, 1);

  // The empty frame that follows writes nothing of its own, so what reaches the file must be the
  // writes kept from the four failed frames.
  store->SetPageLimit(1 << 20);
  { FrameWrites nothingNew(store.get()); }
  EXPECT_FALSE(store->HasUnsavedWrites());
  EXPECT_TRUE(store->saveError().empty());
  EXPECT_EQ(Sql(db_, "SELECT value FROM kv WHERE key = 'LocalData_OldScore'"), "400,0,0");
  EXPECT_EQ(Sql(db_, "SELECT value FROM kv WHERE key = 'LocalData_Diamond'"), "12");
  EXPECT_EQ(Sql(db_, "SELECT count(*) FROM kv WHERE key LIKE 'LocalData_Task_%'"), "8");
}

// One frame's writes share a transaction: nobody else sees them before the frame ends, and a
// process that dies in the middle of a frame loses that frame only, never an earlier one.
TEST_F(SqliteStoreTest, FrameWritesBecomeVisibleTogetherWhenTheFrameEnds) {
  auto store = Open();
  ASSERT_TRUE(store);
  {
    FrameWrites frame(store.get());
    store->SetInt("a", 1);
    store->SetString("b", "two");
    EXPECT_EQ(store->GetString("b", ""), "two") << "the frame reads its own writes";
    // The tool is a second connection and sees committed data only. That it can read while a write
    // transaction is open is a property of WAL mode.
    EXPECT_EQ(Sql(db_, "SELECT count(*) FROM kv"), "0");
  }
  EXPECT_EQ(Sql(db_, "SELECT value FROM kv ORDER BY key"), "1\ntwo");
  store->SetInt("c", 3);  // outside a frame: committed at once
  EXPECT_EQ(Sql(db_, "SELECT value FROM kv WHERE key = 'c'"), "3");
}

TEST_F(SqliteStoreTest, DyingInsideAFrameKeepsEveryEarlierFrame) {
  // Forked before this process has opened the store; the child makes its own connection.
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::string error;
    auto store = SqliteStore::Open(db_, error);
    if (!store) ::_exit(3);
    // 50 frames of 20 keys make the 1000 rows counted below.
    for (int f = 0; f < 50; ++f) {
      FrameWrites frame(store.get());
      for (int i = 0; i < 20; ++i) store->SetInt("f" + std::to_string(f) + "_" + std::to_string(i), f);
    }
    // Both calls belong to the frame left open. Had they been committed, the count below would not
    // be 1000.
    store->BeginFrameWrites();
    store->SetInt("lost", 1);
    store->DeleteAll();
    ::_exit(0);  // mid-frame, the store never closed
  }
  int status = -1;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Sql(db_, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Sql(db_, "SELECT count(*) FROM kv"), "1000");
  EXPECT_EQ(Sql(db_, "SELECT count(*) FROM kv WHERE key = 'lost'"), "0");
}

TEST_F(SqliteStoreTest, ClosingInsideAFrameCommitsIt) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    // No call ends this frame, so the commit has to come from the store's destructor at the end of
    // the block.
    store->BeginFrameWrites();
    store->SetInt("kept", 7);
  }
  EXPECT_EQ(Sql(db_, "SELECT value FROM kv WHERE key = 'kept'"), "7");
}

// A child process writes keys one after another and reports each write that returned; the
// parent kills it (or it ends without closing the store), then checks the file.
class CrashTest : public SqliteStoreTest {
 protected:
  // Returns the index of the last write that returned, or -1.
  int RunChild(const std::string& prefix, int killAfter, int writeLimit) {
    int fds[2];
    // -2 keeps a missing pipe apart from -1, which means that no write was reported.
    if (::pipe(fds) != 0) return -2;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      std::string error;
      auto store = SqliteStore::Open(db_, error);
      if (!store) ::_exit(3);
      for (int i = 0; i < writeLimit; ++i) {
        store->SetInt(prefix + std::to_string(i), i);
        // The string lengths run from 0 to 299 and start again, so rows of many sizes are in
        // flight when the child dies.
        store->SetString(prefix + "s" + std::to_string(i), std::string(static_cast<size_t>(i % 300), 'x'));
        // Sent only after both writes of this index have returned, so a report promises two keys.
        // A few bytes go through a pipe in one piece, so the parent does not see half a number.
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
      }
      ::_exit(0);  // no destructor: the store is never closed
    }
    ::close(fds[1]);
    int last = -1, value = 0;
    bool killed = false;
    // The loop ends when the last write end of the pipe is closed. That is why the parent closed
    // its own copy above; with it open, this read would wait for ever after the child is gone.
    while (::read(fds[0], &value, sizeof value) == sizeof value) {
      last = value;
      // A negative killAfter means the child is left to reach its write limit.
      if (!killed && killAfter >= 0 && value >= killAfter) {
        ::kill(pid, SIGKILL);
        killed = true;  // keep reading: reports already in the pipe still count
      }
    }
    ::close(fds[0]);
    // Waiting here also makes sure that the child is gone before the caller opens the file.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return last;
  }

  // Checks the keys up to the last report only: a later write may or may not have reached the file
  // before the kill. The defaults -1 and "?" match no written value, so a lost key is noticed.
  void ExpectEveryWrite(const std::string& prefix, int last) {
    auto store = Open();
    ASSERT_TRUE(store);
    for (int i = 0; i <= last; ++i) {
      ASSERT_EQ(store->GetInt(prefix + std::to_string(i), -1), i) << prefix << i;
      ASSERT_EQ(store->GetString(prefix + "s" + std::to_string(i), "?"),
                std::string(static_cast<size_t>(i % 300), 'x'));
    }
  }
};

TEST_F(CrashTest, EndingWithoutClosingKeepsEveryWrite) {
  const int last = RunChild("a", -1, 200);
  ASSERT_EQ(last, 199);
  EXPECT_EQ(Sql(db_, "PRAGMA integrity_check"), "ok");
  ExpectEveryWrite("a", last);
}

TEST_F(CrashTest, KilledMidWritesKeepsEveryWriteThatReturned) {
  const struct {
    const char* prefix;
    int killAfter;
  } rounds[] = {{"r0_", 0}, {"r1_", 37}, {"r2_", 500}, {"r3_", 3000}};
  std::vector<int> lasts;
  for (const auto& r : rounds) {
    // The write limit is far above the largest killAfter, so the kill is meant to end the run. The
    // child goes on writing until the signal lands, so last may be larger than killAfter.
    const int last = RunChild(r.prefix, r.killAfter, 1'000'000);
    ASSERT_GE(last, r.killAfter) << r.prefix;
    lasts.push_back(last);
    ASSERT_EQ(Sql(db_, "PRAGMA integrity_check"), "ok") << r.prefix;
  }
  // All rounds share one file and differ by prefix. Checking them again at the end shows whether a
  // later crash harmed what an earlier round had saved.
  for (size_t i = 0; i < lasts.size(); ++i) ExpectEveryWrite(rounds[i].prefix, lasts[i]);
}

}  // namespace
}  // namespace engine
