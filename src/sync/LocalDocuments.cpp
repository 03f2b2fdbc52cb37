/*
 * Stores each synced document in the save file as a record of fields, server revision and dirty
 * flag, under a key of its own. Two lists beside the records, the known ids and the dirty ids, let
 * callers walk the copies by id. Records and lists change together in put, inside one transaction,
 * and both change and useDatabase go through it. A missing or unreadable value reads as absent.
 * Merging two copies touches no stored state: the document's type picks the merge.
 */
#include "sync/LocalDocuments.h"

#include <algorithm>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SaveFile.h"
#include "platform/Text.h"
#include "puzzle/ProgressMerge.h"

namespace hexaletra {

namespace {

using nlohmann::json;

const std::string kIds = "sync:ids", kDirty = "sync:dirty", kSince = "sync:since", kDevice = "sync:device",
                  kDatabase = "sync:database";

std::string keyOf(const std::string& id) { return "sync:doc:" + id; }

// Gives nothing both for a missing key and for text that does not parse, but logs only the second.
// A stored JSON null does parse and comes back as a value, so callers that need a list or an
// object check for it.
std::optional<json> readJson(SaveFile& save, const std::string& key, Log& log)
{
    if (!save.exists(key)) return std::nullopt;
    std::string why;
    json j = parseJson(toUtf8(save.loadString(key)), &why);
    if (j.is_discarded()) {
        log.error("Sync: the stored " + key + " is not readable (" + why + "); it is left as it is");
        return std::nullopt;
    }
    return j;
}

void writeJson(SaveFile& save, const std::string& key, const json& j) { save.saveString(key, fromUtf8(j.dump())); }

// Merges two documents of the kind `From` reads; nothing when either is not one.
template <typename Doc, typename From>
std::optional<json> mergeAs(const json& a, const json& b, From from)
{
    const std::optional<Doc> x = from(a, nullptr), y = from(b, nullptr);
    if (!x || !y) return std::nullopt;
    return ProgressDocuments::toJson(ProgressMerge::merge(*x, *y));
}

}  // namespace

std::vector<std::string> LocalDocuments::ids()
{
    std::vector<std::string> out;
    const std::optional<json> list = readJson(save_, kIds, log_);
    if (!list || !list->is_array()) return out;
    for (const json& id : *list)
        if (id.is_string()) out.push_back(id.get<std::string>());
    return out;
}

void LocalDocuments::saveIds(const std::vector<std::string>& ids) { writeJson(save_, kIds, ids); }

std::vector<std::string> LocalDocuments::dirtyIds()
{
    std::vector<std::string> out;
    if (const std::optional<json> list = readJson(save_, kDirty, log_); list && list->is_array()) {
        for (const json& id : *list)
            if (id.is_string()) out.push_back(id.get<std::string>());
        return out;
    }
    // Without a usable list, the dirty flag in each copy is what it is rebuilt from. An empty
    // result is written too, as [], so the next call returns from the branch above.
    for (const std::string& id : ids())
        if (const std::optional<LocalRecord> r = get(id); r && r->dirty) out.push_back(id);
    writeJson(save_, kDirty, out);
    return out;
}

std::optional<LocalRecord> LocalDocuments::get(const std::string& id)
{
    const std::optional<json> j = readJson(save_, keyOf(id), log_);
    if (!j) return std::nullopt;
    const auto doc = j->find("doc");
    const auto rev = j->find("rev");
    const auto dirty = j->find("dirty");
    // A find on a JSON value that is not an object gives end(), so the lookups may come before
    // this test; each field is dereferenced only after its own end() check.
    if (!j->is_object() || doc == j->end() || !doc->is_object() || rev == j->end() || !rev->is_string() ||
        dirty == j->end() || !dirty->is_boolean()) {
        log_.error("Sync: the stored copy of " + id + " is not a document with its revision; it is left as it is");
        return std::nullopt;
    }
    return LocalRecord{*doc, rev->get<std::string>(), dirty->get<bool>()};
}

void LocalDocuments::put(const std::string& id, const LocalRecord& record)
{
    // The id list, the dirty list and the record have to agree, so they are written as one.
    // useDatabase calls this inside its own transaction, so transactions nest here.
    save_.transaction([&] {
        std::vector<std::string> known = ids();
        if (std::find(known.begin(), known.end(), id) == known.end()) {
            known.push_back(id);
            saveIds(known);
        }
        // Read before the new record is written: a list that has to be rebuilt reflects the old
        // copy, and the comparison below then brings in the new flag.
        std::vector<std::string> dirty = dirtyIds();
        const bool listed = std::find(dirty.begin(), dirty.end(), id) != dirty.end();
        // Putting a dirty record whose id is already listed adds no second entry and rewrites no
        // list.
        if (record.dirty != listed) {
            if (record.dirty) dirty.push_back(id);
            else std::erase(dirty, id);
            writeJson(save_, kDirty, dirty);
        }
        json doc = record.doc;
        doc["_id"] = id;
        doc.erase("_rev");
        writeJson(save_, keyOf(id), json{{"doc", doc}, {"rev", record.rev}, {"dirty", record.dirty}});
    });
}

void LocalDocuments::change(const std::string& id, json doc)
{
    doc["_id"] = id;
    doc.erase("_rev");
    // With no readable copy the record starts with null fields, which differ from the object made
    // above, so a first change is stored with an empty revision. An existing copy keeps its
    // revision, the one this change builds on.
    LocalRecord record = get(id).value_or(LocalRecord{});
    if (record.doc == doc) return;
    record.doc = std::move(doc);
    record.dirty = true;
    put(id, record);
}

void LocalDocuments::transaction(const std::function<void()>& writes) { save_.transaction(writes); }

json LocalDocuments::since() { return readJson(save_, kSince, log_).value_or(json()); }

void LocalDocuments::setSince(const json& since) { writeJson(save_, kSince, since); }

std::string LocalDocuments::device(const std::string& seed)
{
    // A kept id wins over whatever seed a later call brings; an empty one counts as none and is
    // replaced.
    if (save_.exists(kDevice)) {
        const std::string id = toUtf8(save_.loadString(kDevice));
        if (!id.empty()) return id;
    }
    save_.saveString(kDevice, fromUtf8(seed));
    return seed;
}

void LocalDocuments::useDatabase(const std::string& databaseUrl)
{
    // A save with no recorded address goes through the reset below as well.
    if (save_.exists(kDatabase) && toUtf8(save_.loadString(kDatabase)) == databaseUrl) return;
    save_.transaction([&] {
        for (const std::string& id : ids()) {
            std::optional<LocalRecord> r = get(id);
            if (!r) continue;
            // A revision of the old database means nothing to the new one, so the copy goes out as
            // one never sent.
            r->rev.clear();
            r->dirty = true;
            put(id, *r);
        }
        // Removed in the same transaction that records the new address, so that the old checkpoint
        // is never paired with the new database.
        save_.deleteKey(kSince);
        save_.saveString(kDatabase, fromUtf8(databaseUrl));
    });
}

std::optional<json> LocalDocuments::merged(const json& a, const json& b)
{
    // Only the type of a picks the reader; b has to pass that same reader in mergeAs. A type that
    // is missing, not a string or not listed below gives nothing.
    const auto field = a.is_object() ? a.find("type") : a.end();
    const std::string type = field != a.end() && field->is_string() ? field->get<std::string>() : std::string();
    std::optional<json> out;
    if (type == "day") out = mergeAs<DayDocument>(a, b, ProgressDocuments::dayFromJson);
    else if (type == "settings") out = mergeAs<SettingsDocument>(a, b, ProgressDocuments::settingsFromJson);
    else if (type == "earlier") out = mergeAs<EarlierDocument>(a, b, ProgressDocuments::earlierFromJson);
    return out;
}

}  // namespace hexaletra
