#pragma once

// The coroutine support types under one name for every standard library the game is built
// with: the web's libc++ still keeps them in <experimental/coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace hh {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace hh
#else
#include <experimental/coroutine>
namespace hh {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace hh
#endif
