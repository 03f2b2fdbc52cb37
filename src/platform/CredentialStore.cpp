/*
 * Turns a login into one line of JSON and back; reading is strict about the four text fields and
 * ignores further ones.
 */
#include "platform/CredentialStore.h"

#include "platform/Json.h"

namespace hexaletra {

std::string loginText(const StoredLogin& login)
{
    const nlohmann::json j{
        {"server", login.server}, {"database", login.database}, {"name", login.name}, {"password", login.password}};
    // Bytes that are not valid UTF-8 become U+FFFD instead of making dump() throw, so such a field
    // does not read back unchanged.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<StoredLogin> loginFromText(const std::string& text, std::string* why)
{
    std::string error;
    const nlohmann::json j = parseJson(text, &error);
    const auto field = [&j](const char* name) -> const nlohmann::json* {
        const auto it = j.find(name);
        return it != j.end() && it->is_string() ? &*it : nullptr;
    };
    if (j.is_discarded() || !j.is_object()) {
        if (why) *why = error.empty() ? "not a JSON object" : error;
        return std::nullopt;
    }
    const nlohmann::json *server = field("server"), *database = field("database"), *name = field("name"),
                         *password = field("password");
    // Only the database must be non-empty: {"server":"","database":"d","name":"","password":""} is
    // accepted, while a number in any of the four fields is refused.
    if (!server || !database || !name || !password || database->get_ref<const std::string&>().empty()) {
        if (why) *why = "a field is missing or is not a text";
        return std::nullopt;
    }
    return StoredLogin{*server, *database, *name, *password};
}

}  // namespace hexaletra
