/*
 * Loads a JSON text into a map from "_id" to fields and answers fetches out of it. The file
 * constructor and fromText() both end in load(); whichever step fails leaves its reason in error_,
 * which fetch() checks before the map. Answers are queued and reach their callbacks in poll(),
 * never inside fetch().
 */
#include "services/ContentFileDatabase.h"

#include <cstdio>
#include <memory>

#include "platform/Json.h"
#include "platform/Log.h"

namespace hexaletra {

namespace {
// Checked before the text buffer is allocated. The constructor's error message spells the limit
// out, so the two change together.
constexpr std::size_t kMaxContentFileBytes = 64u << 20;
}

// Read with the C library, not a file stream: the browser build links this file too, and a
// stream would bring the C++ library's locales and stream buffers into the page's program.
ContentFileDatabase::ContentFileDatabase(const std::string& path, Log& log) : log_(&log)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in) {
        error_ = "content file " + path + ": cannot be opened";
        log_->error(error_);
        return;
    }
    // The position at the end is the length; -1 stands for a failed seek, as on a pipe. The seek
    // back to the start below is needed, or fread would begin at the end.
    const long length = std::fseek(in.get(), 0, SEEK_END) == 0 ? std::ftell(in.get()) : -1;
    if (length < 0 || static_cast<unsigned long long>(length) > kMaxContentFileBytes ||
        std::fseek(in.get(), 0, SEEK_SET) != 0) {
        error_ = "content file " + path + ": cannot be read or is larger than 64 MiB";
        log_->error(error_);
        return;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // An empty file passes here, with 0 bytes wanted and 0 read, and is left for load() to judge.
    if (std::fread(text.data(), 1, text.size(), in.get()) != text.size()) {
        error_ = "content file " + path + ": cannot be read";
        log_->error(error_);
        return;
    }
    load(text, path);
}

ContentFileDatabase ContentFileDatabase::fromText(std::string_view text, const std::string& source, Log& log)
{
    ContentFileDatabase db(log);
    db.load(text, source);
    return db;
}

void ContentFileDatabase::load(std::string_view text, const std::string& source)
{
    std::string why;
    const auto root = parseJson(text, &why);
    // The order of the tests matters: operator[] on a const JSON object requires the key to exist,
    // so contains() comes before root["docs"].
    if (root.is_discarded()) {
        error_ = "content file " + source + ": not valid JSON (" + why + ")";
    } else if (!root.is_object() || !root.contains("docs") || !root["docs"].is_array()) {
        error_ = "content file " + source + ": no \"docs\" list of documents";
    }
    if (!error_.empty()) {
        log_->error(error_);
        return;
    }
    std::size_t skipped = 0, repeated = 0;
    for (const auto& doc : root["docs"]) {
        if (!doc.is_object()) {
            ++skipped;
            continue;
        }
        auto id = doc.find("_id");
        if (id == doc.end() || !id->is_string()) {
            ++skipped;
            continue;
        }
        std::string key = id->get<std::string>();
        auto deleted = doc.find("_deleted");
        // A deleted document is left out without counting as skipped, so fetching it answers
        // Missing unless another entry has the same id. A "_deleted" that is not a boolean is
        // ignored.
        if (deleted != doc.end() && deleted->is_boolean() && deleted->get<bool>()) continue;
        nlohmann::json fields = doc;
        // CouchDatabase removes the same two keys, so callers get the same fields from either
        // source.
        fields.erase("_id");
        fields.erase("_rev");
        if (!documents_.emplace(std::move(key), std::move(fields)).second) ++repeated;
    }
    if (skipped > 0 || repeated > 0) {
        log_->error("content file " + source + ": " + std::to_string(skipped) +
                    " entries without a text \"_id\" skipped, " + std::to_string(repeated) +
                    " repeated ids (the first one kept)");
    }
}

void ContentFileDatabase::fetch(const std::string& collection, const std::string& id, Callback answer)
{
    DocumentAnswer a;
    // The error comes first so that an unusable file is not mistaken for a document that does not
    // exist. Otherwise "DAYS" and "20220401" look up "DAYS:20220401".
    if (!error_.empty()) {
        a.status = DocumentAnswer::Status::Failed;
        a.error = error_;
    } else if (auto it = documents_.find(collection + ":" + id); it != documents_.end()) {
        a.status = DocumentAnswer::Status::Present;
        // Copied, not moved: the map must still hold the document for the next fetch.
        a.fields = it->second;
    } else {
        a.status = DocumentAnswer::Status::Missing;
    }
    queue_.push(std::move(a), std::move(answer));
}

void ContentFileDatabase::poll() { queue_.deliver(); }

}  // namespace hexaletra
