#pragma once
// The advertising service named by the `--ads` setting: "house" or "none".

#include <memory>
#include <string>

#include "platform/Adverts.h"

namespace hexaletra {

class Engine;

// Null, with `error` set, for any other name. The engine must outlive the service.
std::unique_ptr<Adverts> makeAdverts(const std::string& kind, Engine& engine, std::string* error = nullptr);

}  // namespace hexaletra
