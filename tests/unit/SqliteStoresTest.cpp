// The SQLite save file and preference store, on real files in a temporary folder.

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "services/SqlitePreferenceStore.h"
#include "services/SqliteSaveFile.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

using namespace hexaletra;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in one go, with the buffer sized from file_size, which throws if the file
// is missing. Binary mode keeps the bytes exact for comparison.
std::string readBytes(const fs::path& path)
{
    std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Replaces whatever the file held. An empty string leaves a file of zero length, which one test
// below relies on.
void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in the folder whose name starts with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix)
{
    // Looks only at the folder itself, not below it, and returns the paths in no particular order.
    // rfind with position 0 can match only at the start of the name.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// Runs SQL on a file straight through SQLite, as another program would.
void rawSql(const fs::path& path, const std::string& sql)
{
    // A failed ASSERT returns from this helper only, so the calling test would run on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // Freeing null does nothing, so this also suits the case without an error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The stores keep working with &log, so the log must outlive them; stores that are locals of a
// test are destroyed before the fixture's members. Each open() makes a new store on the same
// folder, which is how the tests read back what really reached the disk.
struct SqliteStoreTest : ::testing::Test {
    test::TempFolder folder;
    test::CapturingLog log;
    fs::path file() const { return folder / SqliteSaveFile::kFileName; }
    std::unique_ptr<SqliteSaveFile> open() { return std::make_unique<SqliteSaveFile>(folder.str(), &log); }
};

}  // namespace

TEST_F(SqliteStoreTest, EveryTypeSurvivesReopening)
{
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, even
    // with a minus sign in front.
    const IntArray many = {0, 1, -1, 2147483647, -2147483647 - 1, 42, 0, 1};
    {
        // The inner scope closes this store, so the reads below come from the file and not from
        // anything it held in memory.
        auto save = open();
        save->saveBool("on", true);
        save->saveBool("off", false);
        save->saveInt("max", 2147483647);
        save->saveInt("min", -2147483647 - 1);
        save->saveInt("zero", 0);
        save->saveString("date", u"20240315");
        // The last character lies outside the 16-bit range and takes two char16_t units, so the
        // pair has to survive as well.
        save->saveString("accents", u"ÑANDÚ, ¿qué? \U0001F600");
        save->saveString("empty", u"");
        save->saveIntArray("flags", many);
        save->saveIntArray("none", {});
    }
    auto save = open();
    // Each default differs from the stored value, so a lost row cannot pass for a good read.
    EXPECT_TRUE(save->loadBool("on", false));
    EXPECT_FALSE(save->loadBool("off", true));
    EXPECT_EQ(save->loadInt("max", 0), 2147483647);
    EXPECT_EQ(save->loadInt("min", 0), -2147483647 - 1);
    EXPECT_EQ(save->loadInt("zero", 9), 0);
    EXPECT_EQ(save->loadString("date", u"x"), u"20240315");
    EXPECT_EQ(save->loadString("accents", u"x"), u"ÑANDÚ, ¿qué? \U0001F600");
    EXPECT_EQ(save->loadString("empty", u"x"), u"");
    EXPECT_EQ(save->loadIntArray("flags", {}), many);
    EXPECT_TRUE(save->exists("none"));
    // An empty array is a stored value of its own: the default {7} must not take its place.
    EXPECT_EQ(save->loadIntArray("none", {7}), IntArray{});
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SqliteStoreTest, MissingKeysGiveTheirDefaultsQuietly)
{
    auto save = open();
    EXPECT_FALSE(save->exists("nothing"));
    EXPECT_TRUE(save->loadBool("nothing", true));
    // Without a default argument a missing bool reads as false, and a missing int as 0 below.
    EXPECT_FALSE(save->loadBool("nothing"));
    EXPECT_EQ(save->loadInt("nothing", 5), 5);
    EXPECT_EQ(save->loadInt("nothing"), 0);
    EXPECT_EQ(save->loadString("nothing", u"d"), u"d");
    EXPECT_EQ(save->loadIntArray("nothing", {1, 2}), (IntArray{1, 2}));
    save->deleteKey("nothing");  // deleting what is not there is no error
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SqliteStoreTest, SavingAgainReplacesValueAndTypeAndDeleteRemoves)
{
    auto save = open();
    save->saveInt("k", 1);
    save->saveInt("k", 2);
    EXPECT_EQ(save->loadInt("k", 0), 2);
    // The type is replaced together with the value, so the key now reads as text without a type
    // error.
    save->saveString("k", u"texto");
    EXPECT_EQ(save->loadString("k", u""), u"texto");
    save->deleteKey("k");
    EXPECT_FALSE(save->exists("k"));
    // Closed first, so that the next check sees the deletion in the file.
    save.reset();
    EXPECT_FALSE(open()->exists("k"));
    EXPECT_EQ(log.errors(), 0);
}

// Keys are bound as parameters, never spliced into the SQL.
TEST_F(SqliteStoreTest, KeysWithQuotesAndSqlAreJustKeys)
{
    auto save = open();
    // Spliced into a statement, the quote would end the literal and the rest would drop the table,
    // taking "other" with it.
    const std::string nasty = "x'); DROP TABLE entries; --";
    save->saveInt(nasty, 7);
    save->saveInt("other", 8);
    EXPECT_EQ(save->loadInt(nasty, 0), 7);
    EXPECT_EQ(save->loadInt("other", 0), 8);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SqliteStoreTest, LoadOfAnotherTypeGivesTheDefaultAndOneErrorLine)
{
    auto save = open();
    save->saveBool("b", true);
    save->saveInt("i", 12);
    save->saveString("s", u"20240315");
    save->saveIntArray("a", {1, 0, 1});

    // The function loads the key as a type it does not have and returns true if the default came
    // back.
    struct Case {
        const char* key;
        std::function<bool(SaveFile&)> loadOfAnotherTypeGivesDefault;
    };
    // Here the defaults matter too: "b" holds true, so a silent conversion to int would give 1 and
    // not -3.
    const std::vector<Case> cases = {
        {"i", [](SaveFile& f) { return f.loadBool("i", false) == false; }},
        {"s", [](SaveFile& f) { return f.loadBool("s", true) == true; }},
        {"b", [](SaveFile& f) { return f.loadInt("b", -3) == -3; }},
        {"a", [](SaveFile& f) { return f.loadInt("a", 0) == 0; }},
        {"i", [](SaveFile& f) { return f.loadString("i", u"def") == u"def"; }},
        {"a", [](SaveFile& f) { return f.loadString("a", u"") == u""; }},
        {"s", [](SaveFile& f) { return f.loadIntArray("s", {9}) == IntArray{9}; }},
        {"b", [](SaveFile& f) { return f.loadIntArray("b", {}).empty(); }},
    };
    for (const auto& c : cases) {
        // Cleared per case, so the count below belongs to this one load.
        log.clear();
        EXPECT_TRUE(c.loadOfAnotherTypeGivesDefault(*save)) << c.key;
        EXPECT_EQ(log.errors(), 1) << c.key;
        // The error line has to name the key in quotes, so that a bad value can be traced.
        EXPECT_EQ(log.countContaining(std::string("\"") + c.key + "\""), 1) << c.key;
    }
    // The value itself is untouched and still reads as what it is.
    log.clear();
    EXPECT_TRUE(save->loadBool("b", false));
    EXPECT_EQ(save->loadInt("i", 0), 12);
    EXPECT_EQ(save->loadString("s", u""), u"20240315");
    EXPECT_EQ(save->loadIntArray("a", {}), (IntArray{1, 0, 1}));
    EXPECT_EQ(log.errors(), 0);
}

// Rows written behind the game's back: right tag, wrong bytes.
TEST_F(SqliteStoreTest, MalformedRowsGiveTheDefaultAndOneErrorLine)
{
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // rawSql opens it.
    open()->saveInt("seed", 1);  // creates the file and its table
    // The columns are key, type tag and value. 4294967296 is 2^32, whose low 32 bits are all zero:
    // cut down to an int it would read as 0 instead of the default -1. Three bytes are no whole
    // number of 32-bit ints, and 'float' is a tag that none of the loads below asks for.
    rawSql(file(),
           "INSERT INTO entries VALUES('b', 'bool', 7);"
           "INSERT INTO entries VALUES('i', 'int', 4294967296);"
           "INSERT INTO entries VALUES('i2', 'int', 'doce');"
           "INSERT INTO entries VALUES('s', 'text', x'0102');"
           "INSERT INTO entries VALUES('a', 'int[]', x'010203');"
           "INSERT INTO entries VALUES('n', 'int[]', NULL);"
           "INSERT INTO entries VALUES('w', 'float', 1.5);");
    auto save = open();
    // Opening the file does not complain about bad values; they are reported when they are loaded.
    EXPECT_EQ(log.errors(), 0);
    EXPECT_TRUE(save->loadBool("b", true));
    EXPECT_EQ(save->loadInt("i", -1), -1);
    EXPECT_EQ(save->loadInt("i2", -1), -1);
    EXPECT_EQ(save->loadString("s", u"d"), u"d");
    EXPECT_EQ(save->loadIntArray("a", {5}), IntArray{5});
    // A NULL value under the array tag counts as malformed and not as an empty array, so the
    // default comes back.
    EXPECT_EQ(save->loadIntArray("n", {6}), IntArray{6});
    EXPECT_EQ(save->loadInt("w", 3), 3);
    // Seven bad loads, one line each. For "b" this count is the real check, since its default true
    // is also what a lax reading of 7 would give.
    EXPECT_EQ(log.errors(), 7);
    EXPECT_EQ(save->loadInt("seed", 0), 1);
}

TEST_F(SqliteStoreTest, FolderIsCreatedAndFileIsInWalMode)
{
    // Neither level exists yet, so the store has to create both.
    const fs::path nested = folder / "a" / "b";
    { SqliteSaveFile save(nested.string(), &log); save.saveInt("k", 1); }
    ASSERT_TRUE(fs::exists(nested / SqliteSaveFile::kFileName));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((nested / SqliteSaveFile::kFileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // WAL mode is recorded in the database file itself, so this separate connection sees what the
    // store chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SqliteStoreTest, TransactionCommitsTogetherAndNests)
{
    auto save = open();
    save->transaction([&] {
        save->saveInt("a", 1);
        // SQLite refuses a BEGIN inside an open transaction, so the inner call has to join the
        // outer one or nest some other way, and must not commit early.
        save->transaction([&] { save->saveInt("b", 2); });
        EXPECT_EQ(save->loadInt("a", 0), 1);  // visible inside
        // Written and deleted within the same transaction, so only "b" is left once it commits.
        save->deleteKey("a");
    });
    // Needed before the assignment: save = open() alone would build the new store while the old
    // one still had the file open.
    save.reset();
    save = open();
    EXPECT_FALSE(save->exists("a"));
    EXPECT_EQ(save->loadInt("b", 0), 2);
    EXPECT_EQ(log.errors(), 0);
}

// A process that dies inside a transaction leaves none of its writes.
TEST_F(SqliteStoreTest, KilledInsideATransactionLeavesEveryKeyAsBefore)
{
    {
        // Closed before the fork below, because an SQLite connection must not be carried into a
        // child process.
        auto save = open();
        save->saveInt("score", 10);
        save->saveIntArray("flags", {1, 0, 0});
    }
    // Four rounds with the death one write later each time: 0 dies after the first write, 3 after
    // the fourth and last, just before the commit.
    for (int writesBeforeDeath = 0; writesBeforeDeath <= 3; ++writesBeforeDeath) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The child opens a connection of its own. It gets no log, as lines written to its
            // copy of the memory would never reach the parent.
            SqliteSaveFile save(folder.str(), nullptr);
            save.transaction([&] {
                int done = 0;
                auto maybeDie = [&] {
                    // _exit runs no destructors and no exit handlers, so nothing can roll back,
                    // commit or close the database: the transaction is cut off in the middle.
                    if (done++ == writesBeforeDeath) _exit(0);
                };
                save.saveInt("score", 99);
                maybeDie();
                save.saveIntArray("flags", {1, 1, 1});
                maybeDie();
                save.deleteKey("score");
                maybeDie();
                save.saveString("newDay", u"20240316");
                maybeDie();
            });
            _exit(1);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Status 0 comes only from maybeDie, so this rules out a child that got through the whole
        // transaction or crashed.
        ASSERT_EQ(WEXITSTATUS(status), 0);
        // Opened after the child is gone, and closed again at the end of the round, before the
        // next fork.
        auto save = open();
        EXPECT_EQ(save->loadInt("score", 0), 10) << writesBeforeDeath;
        EXPECT_EQ(save->loadIntArray("flags", {}), (IntArray{1, 0, 0})) << writesBeforeDeath;
        EXPECT_FALSE(save->exists("newDay")) << writesBeforeDeath;
    }
    EXPECT_EQ(log.errors(), 0);
}

// Unreadable files --------------------------------------------------------------------------

namespace {

// One way of ruining a save file, with a name that SCOPED_TRACE puts into failure messages.
struct BadFile {
    const char* name;
    // Turns the good file (already closed) into a bad one.
    std::function<void(const fs::path&)> spoil;
};

// The standard fixes the sequence of mt19937 for a given seed, so the same bytes come out on every
// run and a failure can be repeated.
std::string randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

}  // namespace

TEST_F(SqliteStoreTest, UnreadableFilesAreMovedAsideAndPlayGoesOn)
{
    // The first four cases damage the bytes. The last two are sound SQLite databases with the
    // wrong tables, so being able to open the file is not enough to accept it.
    const std::vector<BadFile> cases = {
        {"random bytes", [](const fs::path& p) { writeBytes(p, randomBytes(8192, 7)); }},
        {"random bytes after a real header",
         [](const fs::path& p) { writeBytes(p, readBytes(p).substr(0, 100) + randomBytes(8092, 8)); }},
        {"truncated inside the header", [](const fs::path& p) { fs::resize_file(p, 50); }},
        {"truncated to one page", [](const fs::path& p) { fs::resize_file(p, 4096); }},
        {"another program's tables", [](const fs::path& p) {
             // Removed first, or the new table would simply join the good ones in the existing
             // database.
             fs::remove(p);
             rawSql(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ana', 3);");
         }},
        {"a table of another layout", [](const fs::path& p) {
             // The good file already has a table called entries, so CREATE TABLE would fail
             // without this. The new one matches in name only, which makes the columns count too.
             fs::remove(p);
             rawSql(p, "CREATE TABLE entries(k TEXT, v BLOB); INSERT INTO entries VALUES('sound', 1);");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case, so that files moved aside by an earlier case do not count here.
        test::TempFolder here;
        const fs::path path = here / SqliteSaveFile::kFileName;
        {
            SqliteSaveFile save(here.str(), &log);
            // Each array repeats its own key number, so a value that comes back under the wrong
            // key is noticed. 200 arrays of 100 ints also spread over many pages of 4096 bytes.
            for (int i = 0; i < 200; ++i) save.saveIntArray("k" + std::to_string(i), IntArray(100, i));
        }
        c.spoil(path);
        // Taken after the damage and before the store opens the file, as the reference for what is
        // moved aside.
        const std::string badBytes = readBytes(path);
        log.clear();

        auto save = std::make_unique<SqliteSaveFile>(here.str(), &log);
        std::vector<fs::path> aside;
        // SQLite's -wal and -shm companions may sit next to the moved file under the same prefix;
        // only the database itself is counted.
        for (const auto& p : filesStartingWith(here.path(), std::string(SqliteSaveFile::kFileName) + ".corrupt-"))
            if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) aside.push_back(p);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(save->database().movedAside(), aside[0].string());
        EXPECT_TRUE(readBytes(aside[0]) == badBytes) << "kept aside byte for byte";
        EXPECT_GE(log.errors(), 1);
        EXPECT_EQ(log.countContaining("moved aside to " + aside[0].string()), 1);
        // The replacement is a real file again, not the in-memory fallback.
        EXPECT_TRUE(save->database().persistent());

        // Whatever came back is exactly what was saved.
        for (int i = 0; i < 200; ++i) {
            const std::string key = "k" + std::to_string(i);
            if (save->exists(key)) {
                EXPECT_EQ(save->loadIntArray(key, {}), IntArray(100, i)) << key;
            }
        }
        // The fresh file works and opens cleanly next time.
        save->saveBool("sound", false);
        // Closed before reopening, so that the next store reads the file as a later run would. No
        // error there means the fresh file is not itself taken for a bad one.
        save.reset();
        log.clear();
        save = std::make_unique<SqliteSaveFile>(here.str(), &log);
        EXPECT_FALSE(save->loadBool("sound", true));
        EXPECT_EQ(log.errors(), 0);
    }
}

TEST_F(SqliteStoreTest, ReadableRowsOfATruncatedFileAreCopiedIntoTheFreshOne)
{
    {
        auto save = open();
        for (int i = 0; i < 200; ++i) save->saveIntArray("k" + std::to_string(i), IntArray(100, i));
    }
    // The store above is already closed, so the cut hits a finished file. Half of the pages
    // remain, some of them with whole rows.
    fs::resize_file(file(), fs::file_size(file()) / 2);
    auto save = open();
    ASSERT_FALSE(save->database().movedAside().empty());
    int recovered = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string key = "k" + std::to_string(i);
        if (!save->exists(key)) continue;
        ++recovered;
        EXPECT_EQ(save->loadIntArray(key, {}), IntArray(100, i)) << key;
    }
    // Strictly between the two: some rows outlive the cut, but not all can, since half of the data
    // is gone.
    EXPECT_GT(recovered, 0);
    EXPECT_LT(recovered, 200);
    // The log has to report the same number that the loop found.
    EXPECT_EQ(log.countContaining(std::to_string(recovered) + " readable values copied"), 1);
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshDatabase)
{
    // SQLite itself treats a file of zero length as a new database, so this must not count as
    // damage.
    writeBytes(file(), "");
    auto save = open();
    save->saveInt("k", 3);
    EXPECT_EQ(save->loadInt("k", 0), 3);
    EXPECT_TRUE(save->database().movedAside().empty());
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SqliteStoreTest, WithoutAUsableFolderValuesLiveInMemoryForTheRun)
{
    // A plain file stands where the folder should be, so no database can be created below it.
    writeBytes(folder / "notafolder", "x");
    SqliteSaveFile save((folder / "notafolder").string(), &log);
    EXPECT_FALSE(save.database().persistent());
    // One line for the fallback to memory, which is not silent even though play goes on.
    EXPECT_EQ(log.errors(), 1);
    save.saveIntArray("aciertos", {0, 1});
    EXPECT_EQ(save.loadIntArray("aciertos", {}), (IntArray{0, 1}));
    // The file in the way must keep its content.
    EXPECT_TRUE(readBytes(folder / "notafolder") == "x");
}

// Preference store ----------------------------------------------------------------------------

TEST_F(SqliteStoreTest, PreferenceStoreKeepsTextsAndIntsAndReadsMissingAsEmpty)
{
    {
        // Closed at the end of the block, so the second store reads from the disk.
        SqlitePreferenceStore prefs(folder.str(), &log);
        // These getters take no default here: a missing int reads as 0 and a missing text as
        // empty, and hasKey tells missing from stored.
        EXPECT_EQ(prefs.getInt("muted"), 0);
        EXPECT_EQ(prefs.getInt("lang_enabled"), 0);
        EXPECT_EQ(prefs.getString("icoURL"), u"");
        EXPECT_FALSE(prefs.hasKey("icoURL"));
        prefs.setString("icoURL", u"https://a/1.png,https://a/2.png");
        prefs.setString("langINFO", u"ES,EN");
        prefs.setInt("lang_enabled", 5);
    }
    SqlitePreferenceStore prefs(folder.str(), &log);
    EXPECT_TRUE(prefs.hasKey("icoURL"));
    EXPECT_EQ(prefs.getString("icoURL"), u"https://a/1.png,https://a/2.png");
    EXPECT_EQ(prefs.getString("langINFO"), u"ES,EN");
    EXPECT_EQ(prefs.getInt("lang_enabled"), 5);
    EXPECT_EQ(log.errors(), 0);
    EXPECT_TRUE(fs::exists(folder / SqlitePreferenceStore::kFileName));
    EXPECT_FALSE(fs::exists(file())) << "the preference store has a file of its own";

    // A read of the other type is empty, with one error line.
    EXPECT_EQ(prefs.getInt("langINFO"), 0);
    EXPECT_EQ(prefs.getString("lang_enabled"), u"");
    // One line for each of the two mismatched reads, on top of the zero checked before.
    EXPECT_EQ(log.errors(), 2);
}

TEST_F(SqliteStoreTest, PreferenceStoreMovesAnUnreadableFileAside)
{
    // The preference store has to recover as the save file does: move the bad file aside, start
    // empty and accept new values.
    writeBytes(folder / SqlitePreferenceStore::kFileName, randomBytes(5000, 3));
    SqlitePreferenceStore prefs(folder.str(), &log);
    EXPECT_EQ(filesStartingWith(folder.path(), "prefs.db.corrupt-").size(), 1u);
    EXPECT_EQ(prefs.getInt("muted"), 0);
    prefs.setInt("muted", 1);
    EXPECT_EQ(prefs.getInt("muted"), 1);
}

// While saving fails the player is told once: when saving starts to fail, and again only
// after saves have worked in between. Another program holding the file's write lock makes
// every save fail as a full disk would; a folder that cannot hold the file keeps the values
// in memory only.
TEST_F(SqliteStoreTest, SavingThatFailsIsToldOncePerSpellOfFailures)
{
    auto save = open();
    int told = 0;
    // Called on the change from working to failing, not for every failed save.
    save->onSavingFails = [&] { ++told; };
    save->saveInt("todayScore", 1);
    save->transaction([&] { save->saveIntArray("aciertos", {1, 0}); });
    EXPECT_EQ(told, 0) << "saves that work tell nothing";

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // In WAL mode this takes the write lock but leaves readers alone, so the store's saves fail
    // while the lock is held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // (Each failed write waits out the busy timeout of two seconds.)
    save->saveInt("todayScore", 2);
    save->saveBool("dark", true);
    EXPECT_EQ(told, 1) << "two failed saves, one notice";
    // Frees the lock, so the next save can work and end the spell of failures.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);

    save->saveInt("todayScore", 4);
    // The save that worked tells nothing itself, but it arms the notice again for the next
    // failure.
    EXPECT_EQ(told, 1);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    save->saveInt("todayScore", 5);
    EXPECT_EQ(told, 2) << "failing again after a save that worked";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // 4 is the last value whose save worked; the failed 2 and 5 left nothing behind.
    EXPECT_EQ(save->loadInt("todayScore", 0), 4);

    // A folder below a plain file can never be made: the values live in memory only.
    writeBytes(folder / "plain", "x");
    test::CapturingLog memoryLog;
    SqliteSaveFile inMemory((folder / "plain" / "data").string(), &memoryLog);
    int toldInMemory = 0;
    inMemory.onSavingFails = [&] { ++toldInMemory; };
    inMemory.saveInt("todayScore", 1);
    inMemory.saveInt("totalScore", 1);
    // Here no save can ever reach a file, so both belong to one spell and give a single notice.
    EXPECT_EQ(toldInMemory, 1);
    EXPECT_EQ(inMemory.loadInt("todayScore", 0), 1) << "the game plays on with the values in memory";
}
