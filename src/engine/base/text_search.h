// Finding a key in a text in time linear in both, whatever they hold, with no memory beyond a few numbers: the two-way
// algorithm of Crochemore and Perrin. A plain search compares the key at every place, which takes hours on a long key
// of one repeated letter in a long text of the same letter.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

class TextSearch {
public:
    static constexpr std::size_t none = std::string_view::npos;

    // The key must outlive the search.
    explicit TextSearch(std::string_view key);

    // The first place at or after `from` where the key lies in the text, or `none`. The text must outlive the search.
    std::size_t find(std::string_view text, std::size_t from = 0);
    // The next place after the last one found in the same text, the key overlapping it or not.
    std::size_t findNext();

    // Bytes compared since the search was made: at most twice the text's length and the key's, whatever they hold.
    std::size_t comparisons() const { return m_comparisons; }

private:
    std::size_t search();
    bool same(std::size_t index) {
        ++m_comparisons;
        return m_key[index] == m_text[m_at + index];
    }

    std::string_view m_key, m_text;
    // The key is cut before `m_suffix`; the period shifts the key after its halves met.
    std::size_t m_suffix = 0, m_period = 1;
    bool m_periodic = false;
    // Where the key lies against the text now, and how much of its start is known to agree there.
    std::size_t m_at = 0, m_memory = 0;
    std::size_t m_comparisons = 0;
};

// The first place at or after `from` where `key` lies in `text`, or npos.
std::size_t find_text(std::string_view text, std::string_view key, std::size_t from = 0);

}  // namespace engine
