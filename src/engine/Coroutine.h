#pragma once
// The coroutine support header: <coroutine> where the standard library has it; the older
// libc++ of the browser build (Emscripten 3.1.6) has only <experimental/coroutine>, whose
// names are brought into std so the routines read the same on every build.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
