// save_kill: kills a process in the middle of a loop of saves, again and again, and
// opens the save file after each kill.
//
//   save_kill <folder> <kills> [seed]
//
// The saver writes, for i = 1, 2, ...: "i" = i, "flags" = [i, i, ...], "date" = the text
// of i, and then "t1" = i with "t2" = [i, i, ...] in one transaction. Each save is its
// own transaction and a new saver goes on from "i" + 1, so after a kill a key saved
// later in the loop never holds a higher step than one saved before it, every array
// holds one value throughout, the two keys of the transaction agree, and no key holds
// less than it did after the previous kill.
// A bad file is one that does not open cleanly (an error line, or moved aside) or
// breaks any of those rules. Prints the counts; exits 1 when any file was bad.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/Text.h"
#include "services/SqliteSaveFile.h"

using namespace hexaletra;

namespace {

constexpr std::size_t kArrayLength = 64;

class CountingLog : public Log {
public:
    int errors = 0;
    void info(std::string_view) override {}
    void error(std::string_view line) override
    {
        ++errors;
        std::fprintf(stderr, "  log: %.*s\n", static_cast<int>(line.size()), line.data());
    }
};

[[noreturn]] void saveForever(const std::string& folder)
{
    SqliteSaveFile save(folder, nullptr);
    for (std::int32_t i = save.loadInt("i", 0) + 1;; ++i) {
        save.saveInt("i", i);
        save.saveIntArray("flags", IntArray(kArrayLength, i));
        save.saveString("date", toU16(i));
        save.transaction([&] {
            save.saveInt("t1", i);
            save.saveIntArray("t2", IntArray(kArrayLength, i));
        });
    }
}

// The one value an array holds throughout, or -1 when it is not that shape.
std::int64_t uniform(const IntArray& values)
{
    if (values.size() != kArrayLength) return -1;
    for (std::int32_t v : values)
        if (v != values[0]) return -1;
    return values[0];
}

struct Seen {
    std::int64_t i = 0, flags = 0, date = 0, t1 = 0;
};

// Checks the file after a kill; returns what is wrong, or "" when all is well.
std::string check(const std::string& folder, Seen& last)
{
    CountingLog log;
    SqliteSaveFile save(folder, &log);
    if (log.errors > 0 || !save.database().movedAside().empty()) return "the file did not open cleanly";

    Seen now;
    now.i = save.loadInt("i", 0);
    now.flags = save.exists("flags") ? uniform(save.loadIntArray("flags")) : 0;
    if (now.flags < 0) return "\"flags\" holds mixed values";
    now.date = save.exists("date") ? std::stoll("0" + toUtf8(save.loadString("date"))) : 0;
    now.t1 = save.exists("t1") ? save.loadInt("t1") : 0;
    const std::int64_t t2 = save.exists("t2") ? uniform(save.loadIntArray("t2")) : 0;
    if (log.errors > 0) return "a load wrote an error line";

    if (now.t1 != t2) return "the transaction was split: \"t1\" = " + std::to_string(now.t1) + ", \"t2\" = " + std::to_string(t2);
    // A key saved later in the loop never runs ahead of one saved earlier.
    if (!(now.i >= now.flags && now.flags >= now.date && now.date >= now.t1))
        return "out of order: i " + std::to_string(now.i) + ", flags " + std::to_string(now.flags) + ", date " +
               std::to_string(now.date) + ", t1 " + std::to_string(now.t1);
    // Nothing committed before the kill is lost.
    if (now.i < last.i || now.flags < last.flags || now.date < last.date || now.t1 < last.t1)
        return "a value went back: i " + std::to_string(last.i) + " -> " + std::to_string(now.i) + ", t1 " +
               std::to_string(last.t1) + " -> " + std::to_string(now.t1);
    last = now;
    return "";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_kill <folder> <kills> [seed]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int kills = std::atoi(argv[2]);
    std::mt19937 rng(argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 20240315u);
    std::uniform_int_distribution<int> pauseMicros(500, 30000);

    int bad = 0;
    int midLoop = 0;  // kills that found the saver past its first save
    Seen last;
    for (int n = 1; n <= kills; ++n) {
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) saveForever(folder);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::int64_t before = last.i;
        const std::string fault = check(folder, last);
        if (last.i > before) ++midLoop;
        if (!fault.empty()) {
            ++bad;
            std::fprintf(stderr, "kill %d: %s\n", n, fault.c_str());
        }
    }
    std::printf("kills: %d, kills during the save loop: %d, bad files: %d, last loop step kept: %d\n", kills,
                midLoop, bad, static_cast<int>(last.i));
    return bad == 0 ? 0 : 1;
}
