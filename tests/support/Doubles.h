/*
 * Replaces the platform services with doubles that need no window, network or disk database. A
 * test sets public fields to choose how a service behaves, runs the code under test, and then
 * reads the recorded calls from the same objects. Database and HTTP answers are delivered by
 * poll(), and advert callbacks by the finish and close methods, so the test decides when they
 * arrive. TestServices owns one of each double and points a Services bundle at them.
 */
#pragma once
// Headless test doubles of every platform service, and a bundle that wires them.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Services.h"

namespace hexaletra::test {

// Keeps information and error lines in one list, in the order they were written, so a test can
// check order as well as content.
class CapturingLog : public Log {
public:
    struct Line {
        bool error;
        std::string text;
    };
    std::vector<Line> lines;
    // When set, lines are also printed as they come, information to stdout and errors to stderr.
    bool echo = false;
    void info(std::string_view line) override;
    void error(std::string_view line) override;
    bool has(std::string_view text) const;            // a line equal to text
    int count(std::string_view text) const;           // lines equal to text
    int countContaining(std::string_view part) const;
    int errors() const;
    void clear() { lines.clear(); }
};

// Strings and integers live in separate maps: setting one kind under a key leaves the other in
// place, and getInt() on a key that holds only a string gives 0.
class MemoryPreferenceStore : public PreferenceStore {
public:
    std::map<std::string, std::u16string> strings;
    std::map<std::string, std::int32_t> ints;
    bool hasKey(const std::string& key) override { return strings.count(key) || ints.count(key); }
    std::u16string getString(const std::string& key) override;
    void setString(const std::string& key, const std::u16string& value) override { strings[key] = value; }
    std::int32_t getInt(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override { ints[key] = value; }
};

// Keeps typed values by key, as well as a list of writes that lets a test check what was saved and
// in which order.
class MemorySaveFile : public SaveFile {
public:
    using Value = std::variant<bool, std::int32_t, std::u16string, IntArray>;
    std::map<std::string, Value> values;
    std::vector<std::string> writes;  // keys in write order (saves and deletes as "-key")
    // May stay null: a load of the wrong type then returns the default without an error line.
    Log* log = nullptr;

    bool exists(const std::string& key) override { return values.count(key) > 0; }
    void deleteKey(const std::string& key) override;
    void saveBool(const std::string& key, bool value) override;
    void saveInt(const std::string& key, std::int32_t value) override;
    void saveString(const std::string& key, const std::u16string& value) override;
    void saveIntArray(const std::string& key, const IntArray& value) override;
    bool loadBool(const std::string& key, bool defaultValue) override;
    std::int32_t loadInt(const std::string& key, std::int32_t defaultValue) override;
    std::u16string loadString(const std::string& key, const std::u16string& defaultValue) override;
    IntArray loadIntArray(const std::string& key, const IntArray& defaultValue) override;

    // Kept apart from `values`, so exists() and deleteKey() do not see these days.
    std::map<std::string, DayResult> days;  // the history of days by date key
    void saveDayResult(const DayResult& day) override
    {
        // A second result for the same date replaces the first, but both writes are listed, as
        // "day:" and the date.
        days[day.date] = day;
        writes.push_back("day:" + day.date);
    }
    std::vector<DayResult> loadDayResults() override;

private:
    // The lookup behind the four load methods; `def` is returned both for an absent key and for
    // one of another type.
    template <class T>
    T load(const std::string& key, const T& def);
};

// Documents by "collection:id"; answers come on the next poll. A failing id answers Failed;
// a hanging id never answers.
class FakeDocumentDatabase : public DocumentDatabase {
public:
    // Filled by put(), or directly under the same "collection:id" key.
    std::map<std::string, nlohmann::json> documents;
    std::map<std::string, std::string> failing;  // key -> error text
    // Full keys whose fetches are dropped after being listed, callback included; removing a key
    // later does not bring back an answer to an earlier fetch.
    std::vector<std::string> hanging;
    std::vector<std::string> requests;           // keys in request order
    void put(const std::string& collection, const std::string& id, nlohmann::json fields);
    void fetch(const std::string& collection, const std::string& id, Callback answer) override;
    void poll() override;
    // Counts answers waiting for poll(). A fetch of a hanging key is not queued, so it does not
    // make the database busy.
    bool busy() const override { return !queue_.empty(); }
    std::size_t pending() const { return queue_.size(); }

private:
    std::deque<std::pair<DocumentAnswer, Callback>> queue_;
};

// URL -> result; unknown URLs fail with "unreachable". Answers on the next poll. A request
// of another method is answered by `answer` when set (unreachable otherwise) and listed in
// `requests` as "METHOD url".
class FakeHttpClient : public HttpClient {
public:
    std::map<std::string, HttpResult> pages;
    std::map<std::string, ImageResult> images;
    // While set, requests are answered with a resolve error whatever `pages`, `images` or `answer`
    // hold, apart from hanging URLs, which get no answer.
    bool offline = false;
    std::vector<std::string> requests;
    // Exact URLs that get() lists and then leaves unanswered; a request() that is passed on to
    // get() obeys them too.
    std::vector<std::string> hanging;
    // Runs during request(), not at poll(), so what it captures must be alive when the request is
    // made. It is not consulted while `offline` is set.
    std::function<HttpResult(const HttpRequest&)> answer;
    void get(const std::string& url, std::function<void(const HttpResult&)> done) override;
    void request(const HttpRequest& request, std::function<void(const HttpResult&)> done) override;
    void getImage(const std::string& url, std::function<void(const ImageResult&)> done) override;
    void poll() override;
    bool busy() const override { return !queue_.empty(); }

private:
    // Each entry is a callback already bound to its result; poll() just runs them in request
    // order.
    std::deque<std::function<void()>> queue_;
};

// A settable local clock with proleptic Gregorian arithmetic (no time zones).
class FakeCalendar : public Calendar {
public:
    // Noon on a Friday. The clock stands still until a test calls set() or advanceSeconds() or
    // assigns a new time here.
    DateTime current{2024, 3, 15, 12, 0, 0, 0};
    // Seconds that pass on the fake clock per call of advance().
    void set(int y, int m, int d, int hh = 12, int mm = 0, int ss = 0, int ms = 0) { current = {y, m, d, hh, mm, ss, ms}; }
    // Goes through seconds, so it carries over midnight and month ends; a negative value moves the
    // clock back.
    void advanceSeconds(double s);
    DateTime now() override { return current; }
    DateTime addDays(const DateTime& t, int days) override;
    DateTime startOfDay(const DateTime& t) override;
    Weekday dayOfWeek(const DateTime& t) override;
    double secondsBetween(const DateTime& from, const DateTime& to) override;
    // Understands yyyy, MM, dd, d, HH, mm, ss, MMMM, EEEE/dddd and 'literal' text, Spanish names.
    std::u16string format(const DateTime& t, const std::u16string& pattern, const std::string& locale) override;

    // Day 0 is 1 January 1970 and earlier dates are negative; civilFromDays() is the inverse.
    static long long daysFromCivil(int y, int m, int d);
    static void civilFromDays(long long z, int& y, int& m, int& d);
    static double toSeconds(const DateTime& t);
    static DateTime fromSeconds(double s);
};

// Holds the callbacks of adverts that are showing until the test ends them, so the code under test
// can be examined while an advert is up.
class FakeAdverts : public Adverts {
public:
    // Set by the test alone: showing an advert neither checks nor clears these flags, so a second
    // advert stays available until the test says otherwise.
    bool interstitialReady = false;
    bool rewardedReady = false;
    int initializeCalls = 0;
    int bannerShows = 0;
    int bannerHides = 0;
    // The state after the last show or hide, while the two counters also reveal repeated calls.
    bool bannerVisible = false;
    std::vector<std::function<void()>> interstitialsShown;
    // The argument says whether the video was watched to its end; finishRewarded() passes it on.
    std::vector<std::function<void(bool)>> rewardedShown;
    void initialize() override { ++initializeCalls; }
    void showBanner() override
    {
        ++bannerShows;
        bannerVisible = true;
    }
    void hideBanner() override
    {
        ++bannerHides;
        bannerVisible = false;
    }
    bool interstitialAvailable() override { return interstitialReady; }
    void showInterstitial(std::function<void()> closed) override { interstitialsShown.push_back(std::move(closed)); }
    bool rewardedAvailable() override { return rewardedReady; }
    void showRewarded(std::function<void(bool)> done) override { rewardedShown.push_back(std::move(done)); }
    // Finishes the last rewarded video shown.
    void finishRewarded(bool completed);
    void closeInterstitial();
};

// Notes what would be shared and opens nothing; the picture is kept as its path, not its content.
class RecordingShareSheet : public ShareSheet {
public:
    struct Request {
        std::string path;
        std::u16string subject, text;
        std::string url;
    };
    std::vector<Request> requests;
    void share(const std::string& path, const std::u16string& subject, const std::u16string& text,
               const std::string& url) override
    {
        requests.push_back({path, subject, text, url});
    }
};

class FakeHaptics : public Haptics {
public:
    bool vibrates = true;
    // Stores the last setEnabled() but does not gate the calls below: a warning played while
    // disabled is still recorded.
    bool enabled = false;
    std::vector<std::string> played;  // "warning", "failure"
    bool canVibrate() override { return vibrates; }
    void setEnabled(bool e) override { enabled = e; }
    void playWarning() override { played.push_back("warning"); }
    void playFailure() override { played.push_back("failure"); }
};

class RecordingLinkOpener : public LinkOpener {
public:
    std::vector<std::string> opened;
    // Reports success for any URL, so the path for a link that fails to open is not reached with
    // this double.
    bool open(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
};

class FakeAudio : public Audio {
public:
    struct Play {
        std::string clip;
        float volume;
        bool loop;
    };
    // A history of what was started, not of what is sounding: stop() and setPaused() leave it as
    // it is.
    std::vector<Play> plays;
    float volume = 1.0f;
    bool isPaused = false;
    int play(const AudioClipPtr& clip, float v, bool loop) override;
    void stop(int) override {}
    void setMasterVolume(float v) override { volume = v; }
    float masterVolume() override { return volume; }
    void setPaused(bool p) override { isPaused = p; }
    bool paused() override { return isPaused; }
    int count(const std::string& clip) const;
};

class FakeSystem : public System {
public:
    PlatformKind kind = PlatformKind::Other;
    bool neverSleeps = false;
    // 0 until the code under test sets a cap.
    int frameCap = 0;
    int quitCalls = 0;
    std::string cache = "/tmp";
    // Reported as the screen size and used for the picture from readScreen(); a test may change
    // them between frames.
    int width = 540, height = 960;
    std::vector<std::string> pngsWritten;
    // Makes writePng() fail before it touches the disk or adds to `pngsWritten`.
    bool failWrites = false;
    PlatformKind platform() override { return kind; }
    void setScreenNeverSleeps() override { neverSleeps = true; }
    void setFrameCap(int fps) override { frameCap = fps; }
    void quit() override { ++quitCalls; }
    bool closes = true;  // false: a page, which cannot close itself
    bool canQuit() const override { return closes; }
    std::string cacheFolder() override;  // made when it is missing, as the desktop's is
    int screenWidthPixels() override { return width; }
    int screenHeightPixels() override { return height; }
    RgbImage readScreen() override;
    bool writePng(const RgbImage& image, const std::string& path) override;
};

// Upper-casing for Latin-1, Latin Extended-A, Greek and Cyrillic (enough for tests).
class SimpleTextCase : public TextCase {
public:
    std::u16string toUpper(const std::u16string& text) override;
};

// Every double, wired into one Services bundle.
struct TestServices {
    CapturingLog log;
    MemoryPreferenceStore prefs;
    MemorySaveFile save;
    FakeDocumentDatabase db;
    FakeHttpClient http;
    FakeCalendar calendar;
    FakeAdverts ads;
    RecordingShareSheet share;
    FakeHaptics haptics;
    RecordingLinkOpener links;
    FakeAudio audio;
    FakeSystem system;
    SimpleTextCase text;
    // The fixed seed gives each new bundle the same random sequence, so runs can be repeated.
    Random random{12345};
    // Points at the members above. A test may redirect single entries after construction, as
    // DesktopWindow does with system and audio.
    Services services;

    TestServices();
    // Not copyable: the pointers in a copied bundle would still lead to the doubles of the
    // original.
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;
};

}  // namespace hexaletra::test
