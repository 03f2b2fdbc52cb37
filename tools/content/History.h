#pragma once
// The year and history lines of the days, from a CSV file of real events.

#include <istream>
#include <map>
#include <string>

namespace hexaletra {

struct HistoryLine {
    std::u16string year;
    std::u16string text;
};

// Rows "date,year,text" in CSV (quoted fields may hold commas, line breaks and "" for a
// quote); a first row whose date column reads "date" is a header. A date is yyyy-MM-dd,
// yyyyMMdd or MM-dd; only its month and day count. Fills `out` by cycle key; false with
// a message naming the line on a bad row, an impossible date or a date given twice
// (29 February is the cycle's "20230229").
bool readHistory(std::istream& in, std::map<std::string, HistoryLine>& out, std::string& error);

}  // namespace hexaletra
