/*
 * Keeps the login as one text under a single key of a TypedStore; loading gives no login when that
 * key is absent, and forgetting removes it.
 */
#include "web/WebCredentialStore.h"

#include "platform/Text.h"
#include "web/TypedStore.h"

namespace hexaletra {

namespace {
constexpr const char* kKey = "login";
}

std::optional<StoredLogin> WebCredentialStore::load()
{
    if (!store_.exists(kKey)) return std::nullopt;
    return loginFromText(toUtf8(store_.getText(kKey, u"")));
}

bool WebCredentialStore::store(const StoredLogin& login)
{
    store_.putText(kKey, fromUtf8(loginText(login)));
    return true;
}

void WebCredentialStore::forget() { store_.remove(kKey); }

}  // namespace hexaletra
