// A reference to something callable, for a parameter or a member that takes
// a lambda or a function object without copying it or knowing its type. It
// refers to the callable, which must outlive it, so it takes named objects
// only. bind<f>(object) refers to a free function f called with object first.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kw {

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cv_t<F>, FunctionRef> &&
                 std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F& callable) noexcept
        : object_(erase(callable)), call_([](void* object, Args... args) -> R {
              return std::invoke(*static_cast<F*>(object), std::forward<Args>(args)...);
          }) {}

    template <auto Function, class T>
        requires std::is_invocable_r_v<R, decltype(Function), T&, Args...>
    static FunctionRef bind(T& object) noexcept {
        return FunctionRef(erase(object), [](void* bound, Args... args) -> R {
            return std::invoke(Function, *static_cast<T*>(bound), std::forward<Args>(args)...);
        });
    }

    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    using Call = R (*)(void*, Args...);

    FunctionRef(void* object, Call call) noexcept : object_(object), call_(call) {}

    template <class T>
    static void* erase(T& object) noexcept {
        return const_cast<void*>(static_cast<const void*>(std::addressof(object)));
    }

    void* object_;
    Call call_;
};

}  // namespace kw
