// Named, synchronous broadcasts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/callback.h"

namespace engine {

struct Notification {
    std::string text;
    Ref* object = nullptr;
};

class NotificationCenter {
public:
    using Observer = Callback<const Notification&>;

    static NotificationCenter& instance();

    // A target observes a name once: observing it again replaces the callback.
    void addObserver(const std::string& name, Observer observer);
    void removeObserver(const Ref* target, const std::string& name);
    void removeObservers(const Ref* target);

    // Observers added during a post miss it, and so do those removed before their turn.
    void post(const std::string& name, std::string text = {}, Ref* object = nullptr);

    // Whose observers act on what a native poster sends: scripts may observe it, but not post it.
    void reserve(const std::string& name);
    bool isReserved(const std::string& name) const;

private:
    struct Entry {
        std::string name;
        Observer observer;
    };

    void remove(const Ref* target, const std::string* name);

    std::vector<std::shared_ptr<Entry>> m_entries;
    std::vector<std::string> m_reserved;
};

}  // namespace engine
