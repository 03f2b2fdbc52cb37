#pragma once
// Typed values by key, kept in memory and mirrored into a persistent store by a writer
// (the browser's IndexedDB). Each value carries its type ("bool", "int", "text", "ints",
// and "record", a JSON object whose fields its owner checks),
// so a read that asks for another type gets its default and one error line, as the
// desktop's SQLite stores do. Writes go to the writer at once; the writes inside
// transaction() go together as one batch.
//
// A batch is a JSON object: key -> {"t": type, "v": value}, or key -> null for a deletion.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hexaletra {

class Log;

class TypedStore {
public:
    using Writer = std::function<void(const nlohmann::json& batch)>;

    // `stored` is what the persistent store held at start: an object of every key, each
    // value a typed value or the JSON text of one. A value that cannot be read is reported
    // (one line each) and left out, never deleted: its key still exists, reads of it give
    // their defaults, and only a write of the game's own replaces it (as in the desktop's
    // save file, where a malformed value is kept and read as the default).
    TypedStore(std::string name, const std::string& stored, Writer writer, Log* log);

    bool exists(const std::string& key) const { return values_.count(key) != 0 || unreadable_.count(key) != 0; }
    void remove(const std::string& key);

    void putBool(const std::string& key, bool value) { put(key, "bool", value); }
    void putInt(const std::string& key, std::int32_t value) { put(key, "int", value); }
    void putText(const std::string& key, const std::u16string& value);
    void putIntArray(const std::string& key, const std::vector<std::int32_t>& value) { put(key, "ints", value); }
    void putRecord(const std::string& key, const nlohmann::json& record) { put(key, "record", record); }

    bool getBool(const std::string& key, bool defaultValue);
    std::int32_t getInt(const std::string& key, std::int32_t defaultValue);
    std::u16string getText(const std::string& key, const std::u16string& defaultValue);
    std::vector<std::int32_t> getIntArray(const std::string& key, const std::vector<std::int32_t>& defaultValue);
    // The records whose keys start with `prefix`, by key in ascending order.
    std::vector<std::pair<std::string, nlohmann::json>> records(const std::string& prefix) const;

    // Runs `writes` and hands what they changed to the writer as one batch. Nested calls join the outer one.
    void transaction(const std::function<void()>& writes);

    std::size_t size() const { return values_.size(); }

private:
    struct Entry {
        std::string type;
        nlohmann::json value;
    };
    void put(const std::string& key, const char* type, nlohmann::json value);
    const Entry* typed(const std::string& key, const char* type);
    void send(const std::string& key, const nlohmann::json& change);

    std::string name_;
    Writer writer_;
    Log* log_;
    std::map<std::string, Entry> values_;
    std::set<std::string> unreadable_;  // stored, but not readable as a typed value
    int depth_ = 0;
    nlohmann::json pending_ = nlohmann::json::object();
};

}  // namespace hexaletra
