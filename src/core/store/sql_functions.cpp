#include "core/store/sql_functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/text_search.h"

namespace hall {

namespace {

using engine::TextSearch;

constexpr int trim_left = 1, trim_right = 2;
// What each of the three trims cuts, where its user data points.
constexpr int trim_sides[] = {trim_left, trim_right, trim_left | trim_right};
constexpr unsigned char continuation_mask = 0xc0, continuation = 0x80, lead = 0xc0;
// A character of a trimming set longer than this is no UTF-8: sets of such are trimmed the plain way, within a bound.
constexpr std::size_t longest_character = 4;
constexpr std::size_t plain_trimming_work = std::size_t{1} << 24;

bool is_continuation(unsigned char byte) { return (byte & continuation_mask) == continuation; }

std::string_view text_of(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))) : std::string_view();
}

// The characters before the first place, from 1, where the needle lies and a character starts; 0 when there is none.
// A text moves on by characters, a blob by bytes.
int place_of(std::string_view haystack, std::string_view needle, bool blobs) {
    const auto starts_character = [&](std::size_t at) {
        return blobs || at == 0 || !is_continuation(static_cast<unsigned char>(haystack[at]));
    };
    TextSearch search(needle);
    auto found = search.find(haystack);
    while (found != TextSearch::none && !starts_character(found)) found = search.findNext();
    if (found == TextSearch::none) return 0;
    int characters = 1;
    for (std::size_t at = 1; at <= found; ++at) characters += starts_character(at) ? 1 : 0;
    return characters;
}

std::string_view blob_of(sqlite3_value* value) {
    return {static_cast<const char*>(sqlite3_value_blob(value)), static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// A blob and a text compare as two texts, read from copies so that the arguments keep their types.
void instr(sqlite3_context* context, int, sqlite3_value** arguments) {
    const int haystack_type = sqlite3_value_type(arguments[0]), needle_type = sqlite3_value_type(arguments[1]);
    if (haystack_type == SQLITE_NULL || needle_type == SQLITE_NULL) return;
    if (sqlite3_value_bytes(arguments[1]) == 0) return sqlite3_result_int(context, 1);
    if (haystack_type == SQLITE_BLOB && needle_type == SQLITE_BLOB) {
        return sqlite3_result_int(context, place_of(blob_of(arguments[0]), blob_of(arguments[1]), true));
    }
    if (haystack_type != SQLITE_BLOB && needle_type != SQLITE_BLOB) {
        const auto haystack = text_of(arguments[0]), needle = text_of(arguments[1]);
        if (needle.empty()) return sqlite3_result_error_nomem(context);
        return sqlite3_result_int(context, place_of(haystack, needle, false));
    }
    const std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)> haystack(sqlite3_value_dup(arguments[0]),
                                                                            sqlite3_value_free),
        needle(sqlite3_value_dup(arguments[1]), sqlite3_value_free);
    if (!haystack || !needle || !sqlite3_value_text(haystack.get()) || !sqlite3_value_text(needle.get())) {
        return sqlite3_result_error_nomem(context);
    }
    sqlite3_result_int(context, place_of(text_of(haystack.get()), text_of(needle.get()), false));
}

// Every place of the pattern, from the left and not overlapping, byte for byte. An empty pattern leaves the value
// itself.
void replace(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* subject_start = sqlite3_value_text(arguments[0]);
    if (!subject_start) return;
    const auto subject = text_of(arguments[0]);
    const auto* pattern_start = sqlite3_value_text(arguments[1]);
    if (!pattern_start) return;
    if (pattern_start[0] == 0) return sqlite3_result_value(context, arguments[0]);
    const auto pattern = text_of(arguments[1]);
    if (!sqlite3_value_text(arguments[2])) return;
    const auto replacement = text_of(arguments[2]);

    const auto longest =
        static_cast<std::size_t>(sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1));
    TextSearch search(pattern);
    std::string replaced;
    std::size_t done = 0;
    for (auto at = search.find(subject); at != TextSearch::none; at = search.find(subject, done)) {
        replaced.append(subject, done, at - done).append(replacement);
        done = at + pattern.size();
        if (replaced.size() > longest) return sqlite3_result_error_toobig(context);
    }
    replaced.append(subject, done);
    sqlite3_result_text64(context, replaced.data(), replaced.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The characters of a trimming set as SQLite cuts them: a byte from 0xc0 up with every continuation byte after it, or
// any other byte alone. The set ends at its first zero byte.
std::vector<std::string_view> characters_of(const unsigned char* set) {
    std::vector<std::string_view> characters;
    for (const auto* at = set; *at;) {
        const auto* start = at;
        if (*at++ >= lead) {
            while (is_continuation(*at)) ++at;
        }
        characters.emplace_back(reinterpret_cast<const char*>(start), static_cast<std::size_t>(at - start));
    }
    return characters;
}

// Which character of the set, first in its order, the text starts (or ends) with. Single bytes are looked up in a
// table, longer characters by their bytes packed in a number.
class TrimmingSet {
public:
    explicit TrimmingSet(const std::vector<std::string_view>& characters) {
        m_single.fill(TextSearch::none);
        for (std::size_t index = 0; index < characters.size(); ++index) {
            const auto character = characters[index];
            if (character.size() == 1) {
                auto& first = m_single[static_cast<unsigned char>(character[0])];
                first = std::min(first, index);
            } else {
                m_longer.try_emplace(packed(character), index);
                m_lengths[character.size() - 1] = true;
            }
        }
    }

    // The length of that character, or 0 when the text starts with none.
    std::size_t at_start(std::string_view text) const {
        return best([&](std::size_t length) { return text.substr(0, length); }, text.size());
    }
    std::size_t at_end(std::string_view text) const {
        return best([&](std::size_t length) { return text.substr(text.size() - length); }, text.size());
    }

private:
    // The length is in the top byte, so that characters of different lengths never meet.
    static std::uint64_t packed(std::string_view character) {
        std::uint64_t number = character.size();
        for (const char byte : character) number = number << 8 | static_cast<unsigned char>(byte);
        return number;
    }

    template <class Piece>
    std::size_t best(Piece piece, std::size_t most) const {
        if (most == 0) return 0;
        std::size_t best_index = m_single[static_cast<unsigned char>(piece(1)[0])];
        std::size_t best_length = best_index == TextSearch::none ? 0 : 1;
        for (std::size_t length = 2; length <= std::min(most, longest_character); ++length) {
            if (!m_lengths[length - 1]) continue;
            const auto found = m_longer.find(packed(piece(length)));
            if (found != m_longer.end() && found->second < best_index) {
                best_index = found->second;
                best_length = length;
            }
        }
        return best_length;
    }

    std::array<std::size_t, 256> m_single{};
    std::unordered_map<std::uint64_t, std::size_t> m_longer;
    std::array<bool, longest_character> m_lengths{};
};

// A set with characters that are no UTF-8 compares each in its order, as SQLite does, up to a bound on the work.
std::size_t plain_at(std::string_view text, const std::vector<std::string_view>& characters, bool at_start,
                     std::size_t& work) {
    for (const auto character : characters) {
        if (++work > plain_trimming_work) return 0;
        if (character.size() > text.size()) continue;
        if ((at_start ? text.substr(0, character.size()) : text.substr(text.size() - character.size())) == character) {
            return character.size();
        }
    }
    return 0;
}

void trim(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) return;
    if (!sqlite3_value_text(arguments[0])) return;
    auto text = text_of(arguments[0]);
    const auto* set = sqlite3_value_text(arguments[1]);
    if (!set) return;
    const auto characters = characters_of(set);
    const int sides = *static_cast<const int*>(sqlite3_user_data(context));

    const bool plain = std::ranges::any_of(characters, [](auto c) { return c.size() > longest_character; });
    const TrimmingSet fast(plain ? std::vector<std::string_view>() : characters);
    std::size_t work = 0;
    const auto cut = [&](bool at_start) {
        if (!plain) return at_start ? fast.at_start(text) : fast.at_end(text);
        return plain_at(text, characters, at_start, work);
    };
    if (!characters.empty()) {
        for (std::size_t length; (sides & trim_left) && !text.empty() && (length = cut(true));)
            text.remove_prefix(length);
        for (std::size_t length; (sides & trim_right) && !text.empty() && (length = cut(false));)
            text.remove_suffix(length);
    }
    if (work > plain_trimming_work) return sqlite3_result_error_toobig(context);
    sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

void add_linear_text_functions(sqlite3* handle) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(handle, "instr", 2, flags, nullptr, instr, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "replace", 3, flags, nullptr, replace, nullptr, nullptr, nullptr);
    const char* const trims[] = {"ltrim", "rtrim", "trim"};
    for (std::size_t index = 0; index < std::size(trims); ++index) {
        sqlite3_create_function_v2(handle, trims[index], 2, flags, const_cast<int*>(&trim_sides[index]), trim, nullptr,
                                   nullptr, nullptr);
    }
}

}  // namespace hall
