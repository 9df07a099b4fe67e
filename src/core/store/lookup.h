// The two ways in which the store's getters search its tables.
#pragma once

#include <algorithm>

namespace hall {

template <class Map>
typename Map::mapped_type value_at(const Map& map, typename Map::key_type key,
                                   typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

// Copies the first entry whose `field` is `wanted`.
template <class List, class Field, class Value, class Record>
bool copy_first(const List& list, Field field, const Value& wanted, Record& record) {
    const auto found = std::ranges::find(list, wanted, field);
    if (found != list.end()) record = *found;
    return found != list.end();
}

}  // namespace hall
