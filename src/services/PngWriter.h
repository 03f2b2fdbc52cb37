#pragma once
// Writes an RGB image as a 24-bit PNG (8 bits per channel, no alpha). The bytes go to a
// temporary file beside the target, which is then renamed over it: a reader never sees
// half a file, and a failed write leaves an older file as it was.

#include <string>

#include "platform/Log.h"
#include "platform/Types.h"

namespace hexaletra {

// False on any failure (bad image, folder missing or not writable, encoder error), with a log line.
bool writeRgbPng(const RgbImage& image, const std::string& path, Log* log);

}  // namespace hexaletra
