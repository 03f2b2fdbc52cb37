/*
 * Answers for the platform services out of plain memory that a test fills beforehand and inspects
 * afterwards. The database and HTTP doubles settle an answer when the request is made but queue it
 * until poll(), so no callback runs inside the call that asked for it. Advert callbacks wait in
 * lists until the test finishes the advert. The calendar turns dates into day counts and back, and
 * its other methods build on that pair.
 */
#include "support/Doubles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace hexaletra::test {

// Log -------------------------------------------------------------------------------
void CapturingLog::info(std::string_view line)
{
    lines.push_back({false, std::string(line)});
    // A string_view need not end in a null character, so the length is passed as the precision.
    if (echo) std::fprintf(stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
}
void CapturingLog::error(std::string_view line)
{
    lines.push_back({true, std::string(line)});
    if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
bool CapturingLog::has(std::string_view text) const { return count(text) > 0; }
int CapturingLog::count(std::string_view text) const
{
    int n = 0;
    for (auto& l : lines)
        if (l.text == text) ++n;
    return n;
}
int CapturingLog::countContaining(std::string_view part) const
{
    int n = 0;
    for (auto& l : lines)
        if (l.text.find(part) != std::string::npos) ++n;
    return n;
}
int CapturingLog::errors() const
{
    int n = 0;
    for (auto& l : lines)
        if (l.error) ++n;
    return n;
}

// Preference store -------------------------------------------------------------------
std::u16string MemoryPreferenceStore::getString(const std::string& key)
{
    // Looked up with find, not [], so that reading an absent key does not create it and make
    // hasKey() true.
    auto it = strings.find(key);
    return it == strings.end() ? std::u16string{} : it->second;
}
std::int32_t MemoryPreferenceStore::getInt(const std::string& key)
{
    auto it = ints.find(key);
    return it == ints.end() ? 0 : it->second;
}

// Save file -----------------------------------------------------------------------------
void MemorySaveFile::deleteKey(const std::string& key)
{
    values.erase(key);
    // Listed even when the key held nothing: the list shows the calls made, not the changes they
    // caused.
    writes.push_back("-" + key);
}
void MemorySaveFile::saveBool(const std::string& key, bool value)
{
    values[key] = value;
    writes.push_back(key);
}
void MemorySaveFile::saveInt(const std::string& key, std::int32_t value)
{
    // Assigning to the variant also replaces a value of another type, so the last save decides
    // which load method fits the key.
    values[key] = value;
    writes.push_back(key);
}
void MemorySaveFile::saveString(const std::string& key, const std::u16string& value)
{
    values[key] = value;
    writes.push_back(key);
}
std::vector<DayResult> MemorySaveFile::loadDayResults()
{
    std::vector<DayResult> all;
    // The map is sorted by its date key, so the days come back in the string order of their dates,
    // not in the order they were saved.
    for (const auto& [date, day] : days) all.push_back(day);
    return all;
}
void MemorySaveFile::saveIntArray(const std::string& key, const IntArray& value)
{
    values[key] = value;
    writes.push_back(key);
}
// Private and instantiated only by the four load methods below, so its body can stay out of the
// header.
template <class T>
T MemorySaveFile::load(const std::string& key, const T& def)
{
    auto it = values.find(key);
    if (it == values.end()) return def;
    // The type must match exactly; nothing is converted. After saveInt("k", 1), loadBool("k",
    // false) writes the error line and returns false, the default, where an absent key gives the
    // default silently.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    if (log) log->error("save file: key \"" + key + "\" holds another type");
    return def;
}
bool MemorySaveFile::loadBool(const std::string& key, bool d) { return load<bool>(key, d); }
std::int32_t MemorySaveFile::loadInt(const std::string& key, std::int32_t d) { return load<std::int32_t>(key, d); }
std::u16string MemorySaveFile::loadString(const std::string& key, const std::u16string& d)
{
    return load<std::u16string>(key, d);
}
IntArray MemorySaveFile::loadIntArray(const std::string& key, const IntArray& d) { return load<IntArray>(key, d); }

// Document database -------------------------------------------------------------------------
void FakeDocumentDatabase::put(const std::string& collection, const std::string& id, nlohmann::json fields)
{
    documents[collection + ":" + id] = std::move(fields);
}
void FakeDocumentDatabase::fetch(const std::string& collection, const std::string& id, Callback answer)
{
    const std::string key = collection + ":" + id;
    // Noted before the hanging check, so a request that gets no answer still shows up in the list.
    requests.push_back(key);
    for (auto& h : hanging)
        if (h == key) return;
    DocumentAnswer a;
    // A key in `failing` wins over a document stored under the same key, so a test can break a
    // fetch without removing the data.
    if (auto f = failing.find(key); f != failing.end()) {
        a.status = DocumentAnswer::Status::Failed;
        a.error = f->second;
    } else if (auto d = documents.find(key); d != documents.end()) {
        a.status = DocumentAnswer::Status::Present;
        a.fields = d->second;
    } else {
        a.status = DocumentAnswer::Status::Missing;
    }
    // The answer is a copy made now: a put() between this fetch and the next poll does not change
    // it.
    queue_.emplace_back(std::move(a), std::move(answer));
}
void FakeDocumentDatabase::poll()
{
    // The queue is emptied before the callbacks run. A fetch made from inside a callback therefore
    // joins the new queue and waits for the next poll, and the deque being walked does not change
    // under the loop. The clear() is there because a moved-from deque has no promised content.
    auto ready = std::move(queue_);
    queue_.clear();
    for (auto& [answer, cb] : ready)
        if (cb) cb(answer);
}

// HTTP ------------------------------------------------------------------------------------------
void FakeHttpClient::get(const std::string& url, std::function<void(const HttpResult&)> done)
{
    requests.push_back(url);
    // A hanging URL is tested first, so it stays silent even while `offline` is set.
    for (auto& h : hanging)
        if (h == url) return;
    HttpResult r;
    // Being offline beats a stored page, so a test can cut the network without emptying `pages`.
    if (offline) {
        r.error = "Could not resolve host";
    } else if (auto it = pages.find(url); it != pages.end()) {
        r = it->second;
    } else {
        r.error = "unreachable: " + url;
    }
    queue_.push_back([r, done = std::move(done)] { done(r); });
}
void FakeHttpClient::request(const HttpRequest& request, std::function<void(const HttpResult&)> done)
{
    // With no `answer` set, a GET without a body goes through get(): it can find a page or hang,
    // and is listed as the bare URL. Once `answer` is set, a GET made here goes to it as well and
    // is listed as "GET url".
    if (request.method == "GET" && request.body.empty() && !answer) return get(request.url, std::move(done));
    requests.push_back(request.method + " " + request.url);
    HttpResult r;
    if (offline)
        r.error = "Could not resolve host";
    else if (answer)
        r = answer(request);
    else
        r.error = "unreachable: " + request.url;
    // The result is captured by value, so what the callback receives is settled here, not at the
    // poll.
    queue_.push_back([r, done = std::move(done)] { done(r); });
}
void FakeHttpClient::getImage(const std::string& url, std::function<void(const ImageResult&)> done)
{
    // Images share the request list with pages, but `hanging` is not consulted here.
    requests.push_back(url);
    ImageResult r;
    if (offline) {
        r.error = "Could not resolve host";
    } else if (auto it = images.find(url); it != images.end()) {
        r = it->second;
    } else {
        r.error = "unreachable: " + url;
    }
    queue_.push_back([r, done = std::move(done)] { done(r); });
}
void FakeHttpClient::poll()
{
    // Taken out of the member first, as in the database's poll: a request made by a callback is
    // answered on the next poll.
    auto ready = std::move(queue_);
    queue_.clear();
    for (auto& f : ready) f();
}

// Calendar -----------------------------------------------------------------------------------------
long long FakeCalendar::daysFromCivil(int y, int m, int d)
{
    // Years are counted from March, which puts the leap day at the very end of a year. January and
    // February therefore belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Division truncates towards zero, so negative years are
    // shifted first: y = -1 gives -400 / 400 = -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: April
    // gives 155 / 5 = 31. For 15 March the result is 0 + 15 - 1 = 14.
    const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 1 March of year 0 to 1 January 1970, which makes that date day
    // 0. For 15 March 2024, era 5 and doe 8780 give 730485 + 8780 - 719468 = 19797.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
void FakeCalendar::civilFromDays(long long z, int& y, int& m, int& d)
{
    // Undoes daysFromCivil step by step, starting with the same shift to 1 March of year 0.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365: doe 8780 gives (8780 - 6) / 365 = 24. The
    // last term matters on the final day of an era, where 146096 - 100 + 4 - 1 = 145999 gives year
    // 399; without it the result would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The inverse of the month formula, with March as 0: day 14 of the year gives 72 / 153 = 0,
    // and the next line gives 14 - 0 + 1 = 15.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the year before, so they get their civil year back
    // here.
    y = static_cast<int>(yy + (m <= 2));
}
double FakeCalendar::toSeconds(const DateTime& t)
{
    return static_cast<double>(daysFromCivil(t.year, t.month, t.day)) * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 +
           t.second + t.millisecond / 1000.0;
}
DateTime FakeCalendar::fromSeconds(double s)
{
    // Floor, not truncation, keeps the rest of the day non-negative before 1970: -1 s becomes day
    // -1 with 86399 s left.
    const double days = std::floor(s / 86400.0);
    double rest = s - days * 86400.0;
    DateTime t;
    civilFromDays(static_cast<long long>(days), t.year, t.month, t.day);
    // A double cannot hold most millisecond fractions exactly, so the rest is rounded to the
    // nearest millisecond, not cut.
    long long ms = std::llround(rest * 1000.0);
    // Rounding can reach a full 86400000 ms; the cap keeps the time at 23:59:59.999 of this day,
    // where the hour would otherwise become 24.
    if (ms >= 86400000) ms = 86399999;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}
void FakeCalendar::advanceSeconds(double s) { current = fromSeconds(toSeconds(current) + s); }
DateTime FakeCalendar::addDays(const DateTime& t, int days)
{
    // Only the date fields are replaced, so the time of day carries over. Going through day counts
    // handles month ends: 31 January plus 1 gives 1 February.
    DateTime r = t;
    civilFromDays(daysFromCivil(t.year, t.month, t.day) + days, r.year, r.month, r.day);
    return r;
}
DateTime FakeCalendar::startOfDay(const DateTime& t) { return {t.year, t.month, t.day, 0, 0, 0, 0}; }
Weekday FakeCalendar::dayOfWeek(const DateTime& t)
{
    const long long z = daysFromCivil(t.year, t.month, t.day);
    // Sunday is 0, and day 0 was a Thursday, so z = 0 gives 4. In C++ the remainder of a negative
    // number is not positive, hence the second form below -4: z = -5 gives 0 + 6, Saturday.
    return static_cast<Weekday>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}
double FakeCalendar::secondsBetween(const DateTime& from, const DateTime& to) { return toSeconds(to) - toSeconds(from); }

std::u16string FakeCalendar::format(const DateTime& t, const std::u16string& pattern, const std::string&)
{
    static const char* months[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                   "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    static const char* days[] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
    // The pattern is walked as UTF-8 bytes, one run of equal letters at a time. On 15 March 2024,
    // "EEEE d 'de' MMMM" gives "viernes 15 de marzo". The locale argument is ignored.
    std::string p = toUtf8(pattern), out;
    auto two = [](int v) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", v);
        return std::string(b);
    };
    for (std::size_t i = 0; i < p.size();) {
        // Length of the run of `c` starting at i; it decides between a plain number, two digits
        // and a name.
        auto run = [&](char c) {
            std::size_t n = 0;
            while (i + n < p.size() && p[i + n] == c) ++n;
            return n;
        };
        const char c = p[i];
        if (c == '\'') {
            std::size_t end = p.find('\'', i + 1);
            // A quote that is not closed makes the rest of the pattern literal.
            if (end == std::string::npos) end = p.size();
            out += p.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const std::size_t n = run(c);
        switch (c) {
        case 'y': out += n == 2 ? two(t.year % 100) : std::to_string(t.year); break;
        case 'M': out += n >= 4 ? months[t.month - 1] : (n == 2 ? two(t.month) : std::to_string(t.month)); break;
        case 'd':
            // Four or more d's mean the name of the weekday, not the day of the month.
            if (n >= 4) out += days[static_cast<int>(dayOfWeek(t))];
            else out += n == 2 ? two(t.day) : std::to_string(t.day);
            break;
        case 'E': out += days[static_cast<int>(dayOfWeek(t))]; break;
        case 'H': out += n == 2 ? two(t.hour) : std::to_string(t.hour); break;
        case 'm': out += n == 2 ? two(t.minute) : std::to_string(t.minute); break;
        case 's': out += n == 2 ? two(t.second) : std::to_string(t.second); break;
        // Spaces, punctuation and the bytes of non-ASCII characters match no case and are copied
        // through, the whole run at once.
        default: out.append(n, c); break;
        }
        i += n;
    }
    return fromUtf8(out);
}

// Adverts ------------------------------------------------------------------------------------------
void FakeAdverts::finishRewarded(bool completed)
{
    if (rewardedShown.empty()) return;
    // The callback is taken out of the list before it runs, so it can show another rewarded video
    // without disturbing the one being finished.
    auto cb = std::move(rewardedShown.back());
    rewardedShown.pop_back();
    if (cb) cb(completed);
}
void FakeAdverts::closeInterstitial()
{
    // Does nothing when no interstitial is waiting; otherwise the one shown last closes first.
    if (interstitialsShown.empty()) return;
    auto cb = std::move(interstitialsShown.back());
    interstitialsShown.pop_back();
    if (cb) cb();
}

// Audio --------------------------------------------------------------------------------------------
int FakeAudio::play(const AudioClipPtr& clip, float v, bool loop)
{
    // A null clip is refused with -1 and leaves no record. Otherwise the handle is the number of
    // plays so far, so the first is 1.
    if (!clip) return -1;
    plays.push_back({clip->name, v, loop});
    return static_cast<int>(plays.size());
}
int FakeAudio::count(const std::string& clip) const
{
    int n = 0;
    for (auto& p : plays)
        if (p.clip == clip) ++n;
    return n;
}

// System --------------------------------------------------------------------------------------------
RgbImage FakeSystem::readScreen()
{
    RgbImage img;
    img.width = width;
    img.height = height;
    // A uniform mid-grey picture, three bytes per pixel. The factors are widened before
    // multiplying, so a large size does not overflow int.
    img.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 128);
    return img;
}
std::string FakeSystem::cacheFolder()
{
    // With an error_code, create_directories reports a failure there and does not throw; the path
    // is returned either way.
    std::error_code ec;
    if (!cache.empty()) std::filesystem::create_directories(cache, ec);
    return cache;
}
bool FakeSystem::writePng(const RgbImage& image, const std::string& path)
{
    if (failWrites) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    // The file holds just a line such as "PNG 540x960", not image data: a test can check that it
    // exists and which size was asked for, but cannot decode it.
    f << "PNG " << image.width << "x" << image.height;
    pngsWritten.push_back(path);
    return static_cast<bool>(f);
}

// Text ------------------------------------------------------------------------------------------------
std::u16string SimpleTextCase::toUpper(const std::u16string& text)
{
    // One unit in, one unit out: the length does not change, and a letter outside the ranges
    // below, such as "ß", stays as it is.
    std::u16string out = text;
    for (char16_t& c : out) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c = static_cast<char16_t>(c - 32);
        else if (c == 0xFF) c = 0x178;
        else if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
            // Neighbouring letters here pair up as upper and lower case. In most of the block the
            // odd code is the lower one (0x101 to 0x100), but in these two stretches it is the
            // even one (0x144 to 0x143). The codes excluded above are no part of such a pair.
            const bool pairsOddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
            if (pairsOddLower ? (c % 2 == 0) : (c % 2 == 1)) c = static_cast<char16_t>(c - 1);
        } else if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) c = static_cast<char16_t>(c - 32);
        else if (c >= 0x430 && c <= 0x44F) c = static_cast<char16_t>(c - 32);
        else if (c >= 0x450 && c <= 0x45F) c = static_cast<char16_t>(c - 80);
    }
    return out;
}

// Bundle --------------------------------------------------------------------------------------------
TestServices::TestServices()
{
    // Gives the save file the captured log, so that a load of the wrong type can be found among
    // the log's lines.
    save.log = &log;
    services.log = &log;
    services.prefs = &prefs;
    services.save = &save;
    services.db = &db;
    services.http = &http;
    services.calendar = &calendar;
    services.ads = &ads;
    services.share = &share;
    services.haptics = &haptics;
    services.links = &links;
    services.audio = &audio;
    services.system = &system;
    services.text = &text;
    services.random = &random;
}

}  // namespace hexaletra::test
