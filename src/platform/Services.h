#pragma once
// The bundle of platform services a scene runs with. Non-owning pointers, all set.

#include "platform/Adverts.h"
#include "platform/Audio.h"
#include "platform/Calendar.h"
#include "platform/DocumentDatabase.h"
#include "platform/Haptics.h"
#include "platform/HttpClient.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SaveFile.h"
#include "platform/ShareSheet.h"
#include "platform/System.h"
#include "platform/Text.h"

namespace hexaletra {

struct Services {
    Log* log = nullptr;
    PreferenceStore* prefs = nullptr;
    SaveFile* save = nullptr;
    DocumentDatabase* db = nullptr;
    HttpClient* http = nullptr;
    Calendar* calendar = nullptr;
    Adverts* ads = nullptr;
    ShareSheet* share = nullptr;
    Haptics* haptics = nullptr;
    LinkOpener* links = nullptr;
    Audio* audio = nullptr;
    System* system = nullptr;
    TextCase* text = nullptr;
    Random* random = nullptr;

    // Delivers the answers of the asynchronous services; once a frame, main thread.
    void poll(float frameTime)
    {
        if (http) http->poll();
        if (db) db->poll();
        if (ads) ads->poll(frameTime);
        if (links) links->poll();
    }

    // An answer of the HTTP client or the document database is still to come.
    bool busy() const { return (http && http->busy()) || (db && db->busy()); }
};

}  // namespace hexaletra
