// A screen's registration with a client that outlives it.
#pragma once

#include <concepts>

#include "core/hall.h"
#include "engine/base/ref.h"

namespace hall {

// Made from any Ref that implements the interface (`init_auxi_lobby(this)`), or from null. It goes dead with its
// target, and the target stays alive during a call.
template <class Interface>
class listener {
public:
    listener() = default;
    listener(std::nullptr_t) {}
    template <class T>
    requires std::derived_from<T, Ref> && std::derived_from<T, Interface> listener(T* target)
        : m_life(target), m_target(target) {}

    Interface* get() const { return m_life ? m_target : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    // Ends the registration only if it is still `own`'s: the next scene may have registered already.
    void withdraw(const Interface* own) {
        if (m_target == own) *this = {};
    }

    // call(&Interface::member, arguments...); nothing happens without a living target.
    template <class Member, class... Args>
    void call(Member member, Args&&... args) const {
        if (const RefPtr<Ref> alive = m_life.get()) (m_target->*member)(std::forward<Args>(args)...);
    }

private:
    WeakRef<Ref> m_life;
    Interface* m_target = nullptr;
};

}  // namespace hall
