// FunctionRef<R(A...)>: a non-owning reference to any callable, two words, never allocates.
//
// The solver takes the right-hand side and the Jacobian this way: the caller's
// lambda or function outlives the call it is passed to, and each evaluation
// costs one indirect call. A default-constructed FunctionRef is empty.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace velkaspor {

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
  public:
    FunctionRef() noexcept = default;

    // Plain functions are held by pointer.
    FunctionRef(R (*fn)(Args...)) noexcept {
        if (fn == nullptr) return;
        target_.fn = reinterpret_cast<void (*)()>(fn);
        call_ = [](Target t, Args... args) -> R {
            return reinterpret_cast<R (*)(Args...)>(t.fn)(std::forward<Args>(args)...);
        };
    }

    // Any other callable is held by address; it must outlive this reference.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
             !std::is_pointer_v<std::remove_cvref_t<F>> &&
             !std::is_function_v<std::remove_reference_t<F>> &&
             std::is_invocable_r_v<R, F&, Args...>) FunctionRef(F&& f)
    noexcept {  // NOLINT: implicit by design, like a std::function_ref
        target_.obj = const_cast<void*>(static_cast<const void*>(std::addressof(f)));
        call_ = [](Target t, Args... args) -> R {
            return std::invoke(*static_cast<std::remove_reference_t<F>*>(t.obj),
                               std::forward<Args>(args)...);
        };
    }

    explicit operator bool() const noexcept { return call_ != nullptr; }

    R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

  private:
    union Target {
        void* obj;
        void (*fn)();
    };
    Target target_{nullptr};
    R (*call_)(Target, Args...) = nullptr;
};

}  // namespace velkaspor
