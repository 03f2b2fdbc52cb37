#pragma once
// Checks a content file against what the game relies on: the CONFIG:DATA document,
// one DAYS document for every day of the cycle (29 February's "20230229" among them),
// each day a playable puzzle (seven distinct plain letters, the centre letter once,
// every word typeable with those letters and the centre), and yesterday's fields equal
// to the previous day's (28 February's on 29 February and on 1 March).

#include <string>
#include <string_view>
#include <vector>

namespace hexaletra {

struct Fault {
    std::string document;  // "_id", or "docs[3]" for a document without one, or "file"
    std::string field;     // empty when the fault is the document's as a whole
    std::string message;
    std::string text() const;  // "DAYS:20220405 MAINWORD: has 6 letters, needs 7 distinct"
};

// Every fault of the file's text, in document order, then the missing days.
// `cycle` is the list of day keys the file must hold (the whole cycle by default).
std::vector<Fault> checkContent(std::string_view fileText);
std::vector<Fault> checkContent(std::string_view fileText, const std::vector<std::string>& cycle);

}  // namespace hexaletra
