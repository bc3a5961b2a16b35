#pragma once

// The coroutine library types routines use. libc++ before 14 (the browser toolchain's)
// keeps them under std::experimental; the language feature is the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coroutine {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coroutine
#else
#include <experimental/coroutine>
namespace engine::coroutine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coroutine
#endif
