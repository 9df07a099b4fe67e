// class_tools: templates, character tests and money formats.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/tools/tools.h"
#include "engine/base/text.h"
#include "engine/base/text_search.h"

namespace hall {

namespace {

constexpr std::size_t phone_digits = 11;
constexpr std::int64_t ten_thousand = 10'000, largest_unshortened = 99'999, largest_ungrouped = 999'999;

// Plain comparisons hold for negative char values too and do not depend on the locale.
bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

bool is_letter_or_digit(char byte) {
    return is_digit(byte) || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Goes by the lead byte alone; a stray continuation byte counts as a character of its own.
std::size_t character_length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// Commas mark the ten thousands and the hundred millions only.
std::string grouped(std::int64_t amount) {
    std::string text = std::to_string(amount);
    const std::size_t end = text.size(), digits = end - (amount < 0);
    for (const std::size_t group : {4, 8}) {
        // The right comma goes in first, so the place of the left one, counted from the original
        // end, does not shift: 123456789 becomes "12345,6789", then "1,2345,6789". The minus sign
        // is no digit, so -1234 gets no comma.
        if (digits > group) text.insert(end - group, ",");
    }
    return text;
}

std::string in_ten_thousands(std::int64_t amount, const char* unit) {
    const float value = static_cast<float>(amount) / ten_thousand;
    // Whole values drop the decimal: 120000 gives "12" and the unit, 123456 gives "12.3" and the
    // unit.
    return format("%.*f%s", value == std::trunc(value) ? 0 : 1, value, unit);
}

}  // namespace

// Built once from left to right, in time linear in the texts: a text from outside may hold the key a million times.
std::string class_tools::string_replace_key(std::string text, std::string_view key, std::string_view value) {
    if (key.empty()) return text;
    engine::TextSearch search(key);
    std::string replaced;
    std::size_t done = 0;
    for (auto at = search.find(text); at != search.none; at = search.find(text, done)) {
        replaced.append(text, done, at - done).append(value);
        // The search goes on behind the key in the original text. A value that contains the key is
        // therefore not replaced again, and matches never overlap: "aa" is found once in "aaa".
        done = at + key.size();
    }
    // The key is not empty, so any match moves done past 0; here nothing was found.
    if (done == 0) return text;
    return replaced.append(text, done);
}

std::string class_tools::string_replace_key_with_integer(std::string text, std::string_view key, std::int64_t value) {
    return string_replace_key(std::move(text), key, std::to_string(value));
}

std::string class_tools::string_get_behind_str(std::string_view text, std::string_view key) {
    const auto at = engine::find_text(text, key);
    // Counts from the first occurrence: "a=1&b=2" with the key "b=" gives "2". A missing key and a
    // key at the very end both give an empty text.
    return at == text.npos ? std::string() : std::string(text.substr(at + key.size()));
}

bool class_tools::have_special_characters(std::string_view text) {
    // Bytes from 0x80 on are let through, so Chinese characters in UTF-8 are not special, while a
    // space or an underscore is.
    return std::ranges::any_of(
        text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80 && !is_letter_or_digit(byte); });
}

// An empty text passes, as it does in the number test below; callers that need content must check
// for it.
bool class_tools::is_simple_characters(std::string_view text) { return std::ranges::all_of(text, is_letter_or_digit); }

bool class_tools::is_number_characters(std::string_view text) { return std::ranges::all_of(text, is_digit); }

bool class_tools::is_phone_characters(std::string_view text) {
    return text.size() == phone_digits && is_number_characters(text);
}

int class_tools::get_string_count(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    int count = 0;
    // Steps over UTF-8 characters. One cut off at the end still counts, as the step past the end
    // just stops the loop.
    for (std::size_t at = 0; at < text.size(); at += character_length(text[at])) ++count;
    return count;
}

// A number beyond the range stops at its end, where cutting it would give another number.
int class_tools::to_int(const std::string& text) {
    using limits = std::numeric_limits<int>;
    // strtoll stops at the ends of its own wider range, so even a number of thirty digits reaches
    // the clamp in order and gives 2147483647.
    return static_cast<int>(
        std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), limits::min(), limits::max()));
}

std::string class_tools::get_stringNum(std::int64_t amount) {
    // 999999 stays plain and 1000000 becomes "100,0000". Negative amounts are below the bound and
    // get no commas, however large.
    return amount <= largest_ungrouped ? std::to_string(amount) : grouped(amount);
}

std::string class_tools::convert_gold_tostring(std::int64_t amount, int type) {
    if (type < gold_format::short_latin || type > gold_format::whole_chinese) return grouped(amount);
    // Up to 99999 either way the exact amount is shown; shortening starts at 100000.
    if (amount >= -largest_unshortened && amount <= largest_unshortened) return std::to_string(amount);
    // Integer division cuts towards zero, so 129999 shows 12 units and -129999 shows -12.
    if (type == gold_format::whole_chinese) return std::to_string(amount / ten_thousand) + "万";
    return in_ten_thousands(amount, type == gold_format::short_latin ? "W" : "万");
}

}  // namespace hall
