#pragma once
// The page's credential store: the login kept in an IndexedDB object store of its own
// ("credentials"), apart from the save and the preferences, read by the page's script
// before the program starts like them. The browser keeps it for this site's origin only.

#include "platform/CredentialStore.h"

namespace hexaletra {

class TypedStore;

class WebCredentialStore final : public CredentialStore {
public:
    explicit WebCredentialStore(TypedStore& store) : store_(store) {}

    std::optional<StoredLogin> load() override;
    bool store(const StoredLogin& login) override;
    void forget() override;

private:
    TypedStore& store_;
};

}  // namespace hexaletra
