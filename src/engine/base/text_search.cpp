#include "engine/base/text_search.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace engine {

namespace {

struct Factorization {
    std::size_t suffix, period;
};

// Where the key's largest suffix starts, by the byte order `before`, and that suffix's period.
template <class Before>
Factorization largest_suffix(std::string_view key, Before before) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(key[index]); };
    // One place before the key: unsigned, it wraps to the largest value and back to 0 when a step is added.
    std::size_t largest = TextSearch::none, at = 0, step = 1, period = 1;
    while (at + step < key.size()) {
        const auto next = byte(at + step), known = byte(largest + step);
        if (before(next, known)) {
            at += step;
            step = 1;
            period = at - largest;
        } else if (next == known) {
            if (step == period) {
                at += period;
                step = 1;
            } else {
                ++step;
            }
        } else {
            largest = at++;
            step = period = 1;
        }
    }
    return {largest + 1, period};
}

// Of the two orders' largest suffixes, the one that starts later cuts the key where its left and right halves tell
// every shift apart.
Factorization critical_factorization(std::string_view key) {
    if (key.size() < 3) return {key.size() - 1, 1};
    const auto ascending = largest_suffix(key, std::less<>()), descending = largest_suffix(key, std::greater<>());
    return ascending.suffix > descending.suffix ? ascending : descending;
}

}  // namespace

TextSearch::TextSearch(std::string_view key) : m_key(key) {
    if (key.empty()) return;
    const auto [suffix, period] = critical_factorization(key);
    m_suffix = suffix;
    // A key whose left half repeats one period on: the part that agreed is remembered, so it is not compared again.
    m_periodic = period + suffix <= key.size() && std::memcmp(key.data(), key.data() + period, suffix) == 0;
    m_period = m_periodic ? period : std::max(suffix, key.size() - suffix) + 1;
}

std::size_t TextSearch::find(std::string_view text, std::size_t from) {
    m_text = text;
    m_at = from;
    m_memory = 0;
    return search();
}

std::size_t TextSearch::findNext() {
    if (m_key.empty()) {
        ++m_at;
    } else {
        m_at += m_period;
        m_memory = m_periodic ? m_key.size() - m_period : 0;
    }
    return search();
}

std::size_t TextSearch::search() {
    const auto length = m_key.size();
    if (m_text.size() < length) return none;
    while (m_at <= m_text.size() - length) {
        // The right half from the cut on, then the left half back to what is known to agree.
        auto right = std::max(m_suffix, m_memory);
        while (right < length && same(right)) ++right;
        if (right < length) {
            m_at += right - m_suffix + 1;
            m_memory = 0;
            continue;
        }
        auto left = m_suffix;
        while (left > m_memory && same(left - 1)) --left;
        if (left <= m_memory) return m_at;
        m_at += m_period;
        m_memory = m_periodic ? length - m_period : 0;
    }
    return none;
}

std::size_t find_text(std::string_view text, std::string_view key, std::size_t from) {
    return TextSearch(key).find(text, from);
}

}  // namespace engine
