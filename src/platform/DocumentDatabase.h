#pragma once
// The hosted document database: fetch a document by collection and id.
// Answers are delivered on the main thread in a later frame (from poll()).

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace hexaletra {

struct DocumentAnswer {
    enum class Status { Failed, Missing, Present };
    Status status = Status::Failed;
    std::string error;        // set when Failed
    nlohmann::json fields;    // the document's fields when Present (an object)

    bool failed() const { return status == Status::Failed; }
    bool exists() const { return status == Status::Present; }
};

class DocumentDatabase {
public:
    using Callback = std::function<void(const DocumentAnswer&)>;
    virtual ~DocumentDatabase() = default;
    virtual void fetch(const std::string& collection, const std::string& id, Callback answer) = 0;
    // Delivers the answers that are ready; called once a frame on the main thread.
    virtual void poll() = 0;
    // True while an answer is still to come (a request on its way, an answer waiting for
    // poll()): the frame loop keeps polling instead of sleeping until the next input.
    virtual bool busy() const { return false; }
    // True when the documents come from a server (what the loading line says while the
    // day is fetched); false for a file on the device.
    virtual bool remote() const { return true; }
};

}  // namespace hexaletra
