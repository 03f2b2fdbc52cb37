/*
 * Reads a whole CSV stream and files each row's year and text under its day in the cycle.
 * parseCsv() splits the text into rows that remember their starting line, parseDate() reads month
 * and day from the first field, and cycleKeyOf() rejects dates that do not exist and supplies the
 * map key. The first bad row stops the reading, and rows stored before it stay in the map.
 */
#include "content/History.h"

#include <sstream>
#include <vector>

#include "content/Cycle.h"
#include "platform/Text.h"

namespace hexaletra {

namespace {

struct Row {
    int line = 0;  // where the row starts, from 1
    std::vector<std::string> fields;
};

// Splits CSV text into rows of fields. False when a quoted field never ends.
bool parseCsv(const std::string& text, std::vector<Row>& rows, std::string& error)
{
    Row row;
    std::string field;
    // fieldStarted makes a quote special only at the start of a field: in ab"c it is an ordinary
    // character. It also stays set after a closing quote, so a quoted empty field at the end of
    // the text still counts.
    bool quoted = false, fieldStarted = false;
    int line = 1;
    row.line = 1;
    auto endField = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    // A blank line shows up as a single empty field and is dropped. The next row takes its number
    // from line, so the caller must have counted the line break already.
    auto endRow = [&] {
        endField();
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank) rows.push_back(std::move(row));
        row = Row{};
        row.line = line;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Two quotes inside a quoted field stand for one: "a ""b""" reads as a "b".
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            ++line;
            endRow();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // the '\n' ends the row
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        error = "line " + std::to_string(row.line) + ": a quoted field is never closed";
        return false;
    }
    // Stores a last row that has no line break after it.
    if (fieldStarted || !field.empty() || !row.fields.empty()) endRow();
    return true;
}

// Does not check the length of s; parseDate() makes sure the range fits before calling.
bool number(const std::string& s, std::size_t from, std::size_t n, int& out)
{
    out = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// Month and day of "yyyy-MM-dd", "yyyyMMdd" or "MM-dd".
bool parseDate(const std::string& s, int& month, int& day)
{
    int year = 0;
    // The length tells the forms apart. The year's digits are checked and then ignored, so
    // "2019-04-05" gives 4 and 5; whether such a day exists is left to cycleKeyOf().
    if (s.size() == 10 && s[4] == '-' && s[7] == '-')
        return number(s, 0, 4, year) && number(s, 5, 2, month) && number(s, 8, 2, day);
    if (s.size() == 8) return number(s, 0, 4, year) && number(s, 4, 2, month) && number(s, 6, 2, day);
    if (s.size() == 5 && s[2] == '-') return number(s, 0, 2, month) && number(s, 3, 2, day);
    return false;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

// Does not clear out, so a day already in the map counts as given twice.
bool readHistory(std::istream& in, std::map<std::string, HistoryLine>& out, std::string& error)
{
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // A byte order mark would otherwise stick to the first field and hide the header or spoil the
    // first date.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<Row> rows;
    if (!parseCsv(text, rows, error)) return false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const std::string where = "line " + std::to_string(row.line) + ": ";
        if (row.fields.size() != 3) {
            error = where + "needs 3 fields (date,year,text), has " + std::to_string(row.fields.size());
            return false;
        }
        const std::string date = trim(row.fields[0]);
        // Rows are counted without blank lines, so a header may follow some. It has to pass the
        // three-field test above as well.
        if (r == 0 && (date == "date" || date == "Date" || date == "DATE")) continue;
        int month = 0, day = 0;
        if (!parseDate(date, month, day)) {
            error = where + "date \"" + date + "\" is not yyyy-MM-dd, yyyyMMdd or MM-dd";
            return false;
        }
        const auto key = cycleKeyOf(month, day);
        if (!key) {
            error = where + "date \"" + date + "\" does not exist";
            return false;
        }
        HistoryLine h{fromUtf8(trim(row.fields[1])), fromUtf8(trim(row.fields[2]))};
        // emplace leaves an existing entry alone and reports it. "2019-04-05" and "04-05" both
        // become "20220405", so the second is refused.
        if (!out.emplace(*key, std::move(h)).second) {
            error = where + "a second line for " + spanishDate(*key);
            return false;
        }
    }
    return true;
}

}  // namespace hexaletra
