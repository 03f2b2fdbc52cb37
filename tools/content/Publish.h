#pragma once
// Uploads the documents of a content file to a CouchDB database with _bulk_docs:
// creates the database when it is missing, gives documents that exist their current
// revision, and leaves alone those whose content (without _rev) is already the same.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hexaletra {

class CouchClient;

struct PublishReport {
    int created = 0, updated = 0, unchanged = 0;
    bool databaseCreated = false;
    std::vector<std::string> failures;  // one line per document the server refused
};

// `docs` is the "docs" array of a content file. False, with `error`, when the database
// cannot be reached, created or read, or answers nonsense; refusals of single
// documents land in report.failures.
bool publish(CouchClient& db, const nlohmann::json& docs, PublishReport& report, std::string& error);

}  // namespace hexaletra
