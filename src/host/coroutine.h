#pragma once
/// The coroutine types the routines are built on, from wherever this standard library
/// keeps them. libstdc++ and newer libc++ have <coroutine>; the libc++ of the browser
/// build (emscripten 3.1.6, libc++ 13) still has them only in <experimental/coroutine>,
/// which the compiler accepts for C++20 coroutines as well.

#if __has_include(<coroutine>)
#include <coroutine>
namespace tf::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace tf::co
#else
#include <experimental/coroutine>
namespace tf::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace tf::co
#endif
