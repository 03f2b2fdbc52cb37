#pragma once
// This device's copies of the player's progress documents, kept in the save file beside
// the game's own keys: each document with the server revision it descends from and
// whether it holds changes the server has not seen yet; the point of the server's changes
// reached (its checkpoint); the id of this device. Every write is one transaction of the
// save file, so a process killed at any moment leaves the copies as the last write did.
//
// Keys: "sync:doc:<id>" (a JSON text: {"doc":…, "rev":…, "dirty":…}), "sync:ids" (the ids,
// a JSON list), "sync:dirty" (the ids of the dirty copies, a JSON list: a sync finds what to
// send without reading every copy), "sync:since", "sync:device", "sync:database" (the
// address the revisions and the checkpoint belong to, without credentials).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hexaletra {

class Log;
class SaveFile;

struct LocalRecord {
    nlohmann::json doc;  // the document's fields with "_id", never "_rev"
    std::string rev;     // the server's revision this copy descends from; "" for none yet
    bool dirty = false;  // changed here since that revision
    bool operator==(const LocalRecord&) const = default;
};

class LocalDocuments {
public:
    LocalDocuments(SaveFile& save, Log& log) : save_(save), log_(log) {}

    std::vector<std::string> ids();
    // The ids of the copies with changes to send. A save without the list (from before it)
    // or with one that cannot be read has every copy read once and the list written again.
    std::vector<std::string> dirtyIds();
    // The copy of `id`; nothing for none, or for one that cannot be read (with an error
    // line; the stored text is left as it is).
    std::optional<LocalRecord> get(const std::string& id);
    // Stores `record` under its id as it is.
    void put(const std::string& id, const LocalRecord& record);
    // A change made on this device: the copy becomes `doc`, to be sent. Nothing is written
    // when it is already so.
    void change(const std::string& id, nlohmann::json doc);

    // Runs `writes` as one change of the save file: many copies stored for the cost of one.
    void transaction(const std::function<void()>& writes);

    // The server's changes already taken in, in the server's own terms; null for none.
    nlohmann::json since();
    void setSince(const nlohmann::json& since);
    // This device's id, made once from `seed` (any text that differs between devices).
    std::string device(const std::string& seed);
    // Copies and checkpoint belong to one database: for another one, the revisions and the
    // checkpoint are forgotten and every copy is sent again. `databaseUrl` without credentials.
    void useDatabase(const std::string& databaseUrl);

    // Two copies of one document merged by the progress rules; nothing when they are not
    // documents of the same kind that the rules know.
    static std::optional<nlohmann::json> merged(const nlohmann::json& a, const nlohmann::json& b);

private:
    void saveIds(const std::vector<std::string>& ids);
    SaveFile& save_;
    Log& log_;
};

}  // namespace hexaletra
