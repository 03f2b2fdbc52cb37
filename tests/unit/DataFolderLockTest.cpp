// One game at a time on a data folder: the lock is exclusive, ends with its holder, and
// a killed holder leaves no stale lock.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "services/DataFolderLock.h"
#include "support/TempFolder.h"

using namespace hexaletra;

TEST(DataFolderLockTest, OneHolderAtATimeUntilItLetsGo)
{
    test::TempFolder folder;
    std::optional<DataFolderLock> first(std::in_place, folder.str());
    ASSERT_TRUE(first->held()) << first->problem();
    {
        DataFolderLock second(folder.str());
        EXPECT_TRUE(second.busy());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.problem().empty());
    }
    EXPECT_TRUE(first->held()) << "a refused second start leaves the first its lock";
    first.reset();
    DataFolderLock again(folder.str());
    EXPECT_TRUE(again.held());
}

TEST(DataFolderLockTest, AKilledHolderLeavesNoStaleLock)
{
    test::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock(folder.str());
        const char held = lock.held() ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(DataFolderLock(folder.str()).busy());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(DataFolderLock(folder.str()).held());
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockSaysWhy)
{
    DataFolderLock lock("/nonexistent/hexaletra-data");
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.busy());
    EXPECT_NE(lock.problem().find("hexaletra.lock"), std::string::npos) << lock.problem();
}

// A folder or a dangling symbolic link where the lock file goes: not held, not followed,
// and the reason names the file (the game refuses to start on it).
TEST(DataFolderLockTest, ALockFileThatCannotBeTakenIsNotFollowed)
{
    test::TempFolder folder;
    const std::filesystem::path lockFile = folder.path() / DataFolderLock::kFileName;
    const std::filesystem::path target = folder.path() / "elsewhere";
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "dangling symbolic link" : "folder");
        std::filesystem::remove_all(lockFile);
        if (link)
            std::filesystem::create_symlink(target, lockFile);
        else
            std::filesystem::create_directory(lockFile);
        DataFolderLock lock(folder.str());
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lock.busy());
        EXPECT_NE(lock.problem().find(DataFolderLock::kFileName), std::string::npos) << lock.problem();
        EXPECT_FALSE(std::filesystem::exists(target)) << "the link was followed";
    }
}
