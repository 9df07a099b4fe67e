#include "core/host/java_text.h"

#include <vector>

#include "engine/base/text.h"

namespace hall {
namespace {

constexpr char32_t high_surrogate = 0xD800, low_surrogate = 0xDC00, surrogate_mask = 0x3FF, first_paired = 0x10000;

bool is_surrogate(char32_t unit, char32_t half) { return (unit & ~surrogate_mask) == half; }

}  // namespace

jstring to_java(JNIEnv* env, const std::string& text) {
    std::u16string units;
    for (const char32_t character : engine::decode_utf8(text)) {
        if (character < first_paired) {
            units += static_cast<char16_t>(character);
        } else {
            units += static_cast<char16_t>(high_surrogate | (character - first_paired) >> 10);
            units += static_cast<char16_t>(low_surrogate | (character & surrogate_mask));
        }
    }
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string from_java(JNIEnv* env, jstring text) {
    if (!text) return {};
    std::vector<jchar> units(env->GetStringLength(text));
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());

    std::u32string characters;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (is_surrogate(unit, high_surrogate) && i + 1 < units.size() && is_surrogate(units[i + 1], low_surrogate)) {
            characters +=
                static_cast<char32_t>(first_paired + ((unit & surrogate_mask) << 10 | (units[++i] & surrogate_mask)));
        } else {
            characters += is_surrogate(unit, high_surrogate) || is_surrogate(unit, low_surrogate) ? U'\uFFFD' : unit;
        }
    }
    return engine::encode_utf8(characters);
}

}  // namespace hall
