/*
 * Opens three TypedStores over the page's stored values. Each one starts from the JSON text the
 * page holds under its name, and its writer passes later batches back to the page under that name.
 */
#include "web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace hexaletra {

namespace {

// The JSON text the page read from the object store `name` ("" when none); malloc'd.
EM_JS(char*, hx_storage_read, (const char* name), {
    const page = globalThis.hexaletraPage;
    const text = (page && page.stored && page.stored[UTF8ToString(name)]) || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, hx_storage_write, (const char* name, const char* batch), {
    const page = globalThis.hexaletraPage;
    if (page && page.write) page.write(UTF8ToString(name), UTF8ToString(batch));
});

std::unique_ptr<TypedStore> open(const char* name, Log& log)
{
    // The text is copied into a std::string before the malloc'd buffer is freed.
    char* stored = hx_storage_read(name);
    std::string text = stored ? stored : "";
    std::free(stored);
    // The lambda keeps the bare `name` pointer, so it must outlive the store; string literals do.
    // With `replace`, invalid UTF-8 becomes U+FFFD where dump would otherwise throw.
    return std::make_unique<TypedStore>(
        name, text, [name](const nlohmann::json& batch) { hx_storage_write(name, batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str()); }, &log);
}

}  // namespace

BrowserStorage::BrowserStorage(Log& log)
    : save_(open("save", log)), prefs_(open("prefs", log)), credentials_(open("credentials", log))
{
}

}  // namespace hexaletra
