/*
 * Keeps typed values in a map that answers the reads, and passes each change on to a writer. The
 * constructor sorts the stored entries into readable values and the keys of unreadable ones. Puts
 * and removals change memory first and then go through send(), which writes at once or, inside a
 * transaction, leaves the change for the outermost call to hand over.
 */
#include "web/TypedStore.h"

#include <limits>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace hexaletra {

namespace {

bool isInt32(const nlohmann::json& v)
{
    // A number stored as a float is refused even when whole: 3.0 does not pass, 3 does.
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

// Whether `value` is a well-formed value of `type`.
bool fits(const std::string& type, const nlohmann::json& value)
{
    if (type == "bool") return value.is_boolean();
    if (type == "int") return isInt32(value);
    if (type == "text") return value.is_string();
    if (type == "record") return value.is_object();
    if (type == "ints") {
        if (!value.is_array()) return false;
        for (const auto& n : value)
            if (!isInt32(n)) return false;
        return true;
    }
    // An unknown type name makes the entry unreadable, so its key is kept but has no value.
    return false;
}

}  // namespace

TypedStore::TypedStore(std::string name, const std::string& stored, Writer writer, Log* log)
    : name_(std::move(name)), writer_(std::move(writer)), log_(log)
{
    if (stored.empty()) return;
    const auto all = parseJson(stored);
    if (!all.is_object()) {
        if (log_) log_->error(name_ + ": the stored values cannot be read; starting from none (they are kept as they were)");
        return;
    }
    for (const auto& [key, value] : all.items()) {
        // The page hands each value over as a JSON text of its own, so that one value that
        // is not JSON (a text with a lone surrogate) costs only itself.
        const auto entry = value.is_string()
                               ? parseJson(value.get_ref<const std::string&>())
                               : value;
        // The order matters: `entry` is const, and operator[] on a const object requires the key
        // to exist, so each contains() comes before its lookup.
        const bool wellFormed = entry.is_object() && entry.contains("t") && entry["t"].is_string() &&
                                entry.contains("v") && fits(entry["t"].get<std::string>(), entry["v"]);
        if (!wellFormed) {
            unreadable_.insert(key);
            if (log_)
                log_->error(name_ + ": the stored value \"" + printableLine(key) +
                            "\" cannot be read; left out, and kept as it was until the game writes it");
            continue;
        }
        values_[key] = Entry{entry["t"].get<std::string>(), entry["v"]};
    }
}

void TypedStore::send(const std::string& key, const nlohmann::json& change)
{
    // Within a batch the last change to a key wins: a put followed by a remove sends only the
    // null.
    pending_[key] = change;
    if (depth_ > 0) return;
    nlohmann::json batch = nlohmann::json::object();
    // Swapped out before the writer runs, so pending_ is already empty if the writer causes
    // another write.
    batch.swap(pending_);
    if (writer_) writer_(batch);
}

void TypedStore::put(const std::string& key, const char* type, nlohmann::json value)
{
    // A key is in values_ or in unreadable_, not in both; a write moves it to the readable side.
    unreadable_.erase(key);
    values_[key] = Entry{type, value};
    send(key, nlohmann::json{{"t", type}, {"v", std::move(value)}});
}

void TypedStore::putText(const std::string& key, const std::u16string& value) { put(key, "text", toUtf8(value)); }

void TypedStore::remove(const std::string& key)
{
    // Removing an unreadable key also counts as a change and is sent; a key in neither set sends
    // nothing.
    if (values_.erase(key) + unreadable_.erase(key) == 0) return;
    send(key, nullptr);
}

void TypedStore::transaction(const std::function<void()>& writes)
{
    ++depth_;
    writes();
    --depth_;
    // An inner call leaves its changes in pending_ for the outermost one, and a transaction that
    // changed nothing does not call the writer.
    if (depth_ > 0 || pending_.empty()) return;
    nlohmann::json batch = nlohmann::json::object();
    batch.swap(pending_);
    if (writer_) writer_(batch);
}

// Null for a missing key, silently, and for a type mismatch, with an error line. The pointer leads
// into values_, so it holds only until that entry is removed.
const TypedStore::Entry* TypedStore::typed(const std::string& key, const char* type)
{
    const auto found = values_.find(key);
    if (found == values_.end()) return nullptr;
    if (found->second.type != type) {
        if (log_) log_->error(name_ + ": \"" + key + "\" holds a value of type " + found->second.type + ", not " + type);
        return nullptr;
    }
    return &found->second;
}

bool TypedStore::getBool(const std::string& key, bool defaultValue)
{
    const Entry* e = typed(key, "bool");
    return e ? e->value.get<bool>() : defaultValue;
}

std::int32_t TypedStore::getInt(const std::string& key, std::int32_t defaultValue)
{
    const Entry* e = typed(key, "int");
    return e ? e->value.get<std::int32_t>() : defaultValue;
}

std::u16string TypedStore::getText(const std::string& key, const std::u16string& defaultValue)
{
    const Entry* e = typed(key, "text");
    return e ? fromUtf8(e->value.get<std::string>()) : defaultValue;
}

std::vector<std::int32_t> TypedStore::getIntArray(const std::string& key, const std::vector<std::int32_t>& defaultValue)
{
    const Entry* e = typed(key, "ints");
    return e ? e->value.get<std::vector<std::int32_t>>() : defaultValue;
}

std::vector<std::pair<std::string, nlohmann::json>> TypedStore::records(const std::string& prefix) const
{
    std::vector<std::pair<std::string, nlohmann::json>> found;
    // The map is sorted, so the keys sharing a prefix are adjacent: the scan starts at the first
    // key not below it and stops at the first without it. An empty prefix visits every entry.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
        if (it->second.type == "record") found.emplace_back(it->first, it->second.value);
    return found;
}

}  // namespace hexaletra
