#pragma once
// Document answers waiting for the database's next poll(), delivered in arrival order.

#include <deque>
#include <utility>

#include "platform/DocumentDatabase.h"

namespace hexaletra {

class AnswerQueue {
public:
    void push(DocumentAnswer answer, DocumentDatabase::Callback callback)
    {
        queue_.emplace_back(std::move(answer), std::move(callback));
    }
    bool empty() const { return queue_.empty(); }
    // Answers queued by the callbacks themselves wait for the next call.
    void deliver()
    {
        auto ready = std::move(queue_);
        queue_.clear();
        for (auto& [answer, callback] : ready)
            if (callback) callback(answer);
    }

private:
    std::deque<std::pair<DocumentAnswer, DocumentDatabase::Callback>> queue_;
};

}  // namespace hexaletra
