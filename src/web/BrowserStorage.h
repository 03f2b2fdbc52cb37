#pragma once
// The page's IndexedDB as three TypedStores, "save", "prefs" and "credentials" (the sync's
// login, kept apart). The page's script reads
// both object stores before the program starts; every batch of writes becomes one
// IndexedDB transaction at once, and what is still on its way is flushed when the page
// is hidden or closed (see site/page.js).

#include <memory>

#include "web/TypedStore.h"

namespace hexaletra {

class Log;

class BrowserStorage {
public:
    explicit BrowserStorage(Log& log);
    TypedStore& save() { return *save_; }
    TypedStore& prefs() { return *prefs_; }
    TypedStore& credentials() { return *credentials_; }

private:
    std::unique_ptr<TypedStore> save_;
    std::unique_ptr<TypedStore> prefs_;
    std::unique_ptr<TypedStore> credentials_;
};

}  // namespace hexaletra
