#pragma once
// The log in the browser: normal lines to the console's log, error lines to its errors,
// and the last lines kept by the page (hexaletraPage.logLines) for whoever looks; each line
// as printableLine() writes it.

#include "platform/Log.h"

namespace hexaletra {

class WebLog final : public Log {
public:
    void info(std::string_view line) override;
    void error(std::string_view line) override;
};

}  // namespace hexaletra
