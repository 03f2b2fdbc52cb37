// The desktop's credential file: owner-only whatever the umask, replaced whole, made
// owner-only again when someone loosened it, and never read when it is not a plain file
// of this user or not a login.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "services/FileCredentialStore.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

using namespace hexaletra;

namespace {

// The password holds a colon, a space and a non-ASCII letter, so a round trip also covers those
// characters. Its "s3cret" part is what the tests search for in the file and in the log.
const StoredLogin kAna{"https://couch.example.org", "https://couch.example.org/userdb-616e61", "ana", "s3cret: pw ñ"};

// Uses lstat, so a link is judged itself and not its target. A failed call gives 07777, which
// can't match the expected 0600, so a missing file fails the check.
mode_t modeOf(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 07777;
    // Drops the file type bits: a plain file's 0100600 becomes 0600.
    return st.st_mode & 07777;
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write(const std::string& path, const std::string& text, mode_t mode)
{
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // mode changes. The mode is set by chmod because the umask would trim one given at creation.
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

}  // namespace

TEST(FileCredentialStore, KeepsTheLoginOwnerOnlyWhateverTheUmaskAndReplacesItWhole)
{
    // 0777 is the hard case: a file created with 0600 under it ends up with 0000, so creation
    // alone can't give the expected mode.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
        test::TempFolder folder;
        test::CapturingLog log;
        FileCredentialStore store(folder.str(), log);
        // A leftover of a write cut short, readable by anyone: it does not become the file.
        write(store.path() + ".new", "left over", 0666);
        // The umask belongs to the whole process. It is put back before the first ASSERT, which
        // could leave the test early.
        const mode_t before = ::umask(mask);
        const bool stored = store.store(kAna);
        ::umask(before);
        ASSERT_TRUE(stored) << "umask " << mask;
        EXPECT_EQ(modeOf(store.path()), 0600u) << "umask " << mask;
        EXPECT_FALSE(std::filesystem::exists(store.path() + ".new"));
        EXPECT_EQ(store.load(), kAna);

        StoredLogin other = kAna;
        other.name = "bea";
        other.password = "otra";
        ASSERT_TRUE(store.store(other));
        EXPECT_EQ(store.load(), other);
        EXPECT_EQ(contents(store.path()).find("s3cret"), std::string::npos) << "the old password is gone";
        EXPECT_EQ(log.errors(), 0);

        store.forget();
        EXPECT_FALSE(std::filesystem::exists(store.path()));
        EXPECT_EQ(store.load(), std::nullopt);
        EXPECT_EQ(log.errors(), 0) << "no login is no error";
    }
}

TEST(FileCredentialStore, AFileThatIsNotAnOwnerOnlyLoginIsTreatedSafely)
{
    const struct {
        const char* what;
        std::string text;
        mode_t mode;
        bool link;   // the file is a link to the text
        bool read;   // the login comes back
        const char* line;
    } cases[] = {
        {"readable by others", loginText(kAna), 0644, false, true, "could be read by others; it is owner-only again"},
        {"not JSON", "{not json", 0600, false, false, "is not a login"},
        {"a field missing", R"({"server":"","name":"ana","password":"pw"})", 0600, false, false, "is not a login"},
        {"a link to another file", loginText(kAna), 0600, true, false, "cannot open"},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        test::CapturingLog log;
        FileCredentialStore store(folder.str(), log);
        // The target is a valid owner-only login, so the link is the only reason left to refuse
        // it.
        if (c.link) {
            const std::string target = (folder / "elsewhere.json").string();
            write(target, c.text, c.mode);
            std::filesystem::create_symlink(target, store.path());
        } else {
            write(store.path(), c.text, c.mode);
        }
        // Must run before the mode check below: loading is what turns 0644 into 0600.
        const std::optional<StoredLogin> login = store.load();
        EXPECT_EQ(login.has_value(), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(*login, kAna) << c.what;
        }
        EXPECT_EQ(log.countContaining(c.line), 1) << c.what;
        // Skipped for a link, since contents() would follow it to the target.
        if (!c.link) {
            EXPECT_EQ(contents(store.path()), c.text) << c.what << ": the file is left as it was";
            if (c.read) {
                EXPECT_EQ(modeOf(store.path()), 0600u) << c.what;
            }
        }
        for (const auto& line : log.lines) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
    }
}
