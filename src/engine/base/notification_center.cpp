/*
 * Keeps observers in the order they were added and calls those of a name before post returns.
 * Entries are shared so that a post can hold them weakly: removing one from the list is enough to
 * make a running post pass over it.
 */
#include "engine/base/notification_center.h"

#include <algorithm>

#include "engine/base/shared.h"

namespace engine {

NotificationCenter& NotificationCenter::instance() { return shared<NotificationCenter>(); }

void NotificationCenter::addObserver(const std::string& name, Observer observer) {
    // An observer with no target matches nothing here, so adding it twice makes it called twice.
    remove(observer.target(), &name);
    m_entries.push_back(std::make_shared<Entry>(Entry{name, std::move(observer)}));
}

void NotificationCenter::removeObserver(const Ref* target, const std::string& name) { remove(target, &name); }

void NotificationCenter::removeObservers(const Ref* target) { remove(target, nullptr); }

void NotificationCenter::remove(const Ref* target, const std::string* name) {
    // Dropping a callback can destroy an object that removes observers itself, so the list is settled first.
    const auto entries = std::exchange(m_entries, {});
    for (const auto& entry : entries) {
        const bool named = target && entry->observer.target() == target && (!name || entry->name == *name);
        // Observers whose target has died are dropped here as well, whatever was asked to be
        // removed.
        if (entry->observer && !named) m_entries.push_back(entry);
    }
}

void NotificationCenter::reserve(const std::string& name) {
    if (!isReserved(name)) m_reserved.push_back(name);
}

bool NotificationCenter::isReserved(const std::string& name) const { return std::ranges::count(m_reserved, name) > 0; }

void NotificationCenter::post(const std::string& name, std::string text, Ref* object) {
    // Keeps the object alive until the last observer has returned.
    const RefPtr<Ref> kept = object;
    const Notification notification{std::move(text), object};
    // Chosen before the first call, since observers may change the list while it is being worked
    // through.
    std::vector<std::weak_ptr<Entry>> due;
    for (const auto& entry : m_entries) {
        if (entry->name == name) due.push_back(entry);
    }
    for (const auto& waiting : due) {
        if (const auto entry = waiting.lock()) entry->observer(notification);
    }
}

}  // namespace engine
