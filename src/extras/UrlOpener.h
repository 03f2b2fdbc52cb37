#pragma once
// A link button's action: opens a fixed address, or this app's page in the store.

#include <string>

#include "engine/Component.h"

namespace hexaletra {

class UrlOpener final : public Component {
public:
    std::string Url;      // set in the scene: the address that Open opens
    std::string webPage;  // set in the scene: the game's own web page, rated off the phones

    void Open();        // opens Url unchanged
    void OpenStores();  // the rate button: this app's store page on a phone, else its web page

    const std::string& lastStoreUrl() const { return storeUrl; }

private:
    std::string storeUrl;
};

}  // namespace hexaletra
