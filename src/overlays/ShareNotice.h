#pragma once
// The short notice a share sheet shows over the scene (where the picture went, what was
// copied); it goes away by itself after its time, or with the scene.

#include <string>

namespace hexaletra {

class Engine;

inline constexpr const char* kShareNoticeName = "ShareNotice";
inline constexpr const char* kShareNoticeTextName = "ShareNoticeText";

// Replaces a notice still shown.
void showShareNotice(Engine& engine, const std::u16string& message, float seconds);

// The same kind of notice under its own name, `fromTop` units below the canvas's top edge
// (the share notice's centre is 190 below it).
void showNotice(Engine& engine, const std::string& name, const std::u16string& message, float seconds, float fromTop);

}  // namespace hexaletra
