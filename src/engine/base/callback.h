// The one way to be called back: a target with one of its member functions, or with a lambda.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/ref.h"

namespace engine {

// Callback<int, const std::string&> done{this, &Panel::on_done};
//
// A callback goes dead with its target, unless retained() made it an owner. Calling an empty or dead one does nothing.
// During a call the target stays alive and the callback itself may be replaced or destroyed. The function takes either
// all the arguments or none.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class T, class F>
    requires std::is_member_function_pointer_v<F> &&
        (std::is_invocable_v<F, T*, Args...> || std::is_invocable_v<F, T*>)Callback(T* target, F member) {
        if (!target) return;
        bind(target, [target, member]([[maybe_unused]] Args... args) {
            if constexpr (std::is_invocable_v<F, T*, Args...>) {
                (target->*member)(args...);
            } else {
                (target->*member)();
            }
        });
    }

    // A lambda that runs only while `target` lives.
    template <class F>
    requires(!std::is_member_function_pointer_v<F>) &&
        (std::is_invocable_v<F&, Args...> || std::is_invocable_v<F&>)Callback(Ref* target, F function) {
        if (target) bind(target, adapt(std::move(function)));
    }

    // A function that depends on no object's life.
    template <class F>
    requires(!std::is_same_v<F, Callback>) &&
        (std::is_invocable_v<F&, Args...> || std::is_invocable_v<F&>)Callback(F function) {
        bind(nullptr, adapt(std::move(function)));
    }

    [[nodiscard]] Callback retained() const {
        Callback owner = *this;
        owner.m_owner = m_target.get();
        return owner;
    }

    Ref* target() const { return m_target; }
    explicit operator bool() const { return m_function && (!m_bound || m_target); }

    void operator()(Args... args) const {
        if (!*this) return;
        const RefPtr<Ref> target = m_target.get();
        const auto function = m_function;
        (*function)(args...);
    }

private:
    using Function = std::function<void(Args...)>;

    template <class F>
    static Function adapt(F function) {
        if constexpr (std::is_invocable_v<F&, Args...>) {
            return function;
        } else {
            return [function = std::move(function)](Args...) mutable { function(); };
        }
    }

    void bind(Ref* target, Function function) {
        m_target = target;
        m_bound = target != nullptr;
        m_function = std::make_shared<Function>(std::move(function));
    }

    std::shared_ptr<Function> m_function;
    WeakRef<Ref> m_target;
    RefPtr<Ref> m_owner;
    bool m_bound = false;
};

}  // namespace engine
