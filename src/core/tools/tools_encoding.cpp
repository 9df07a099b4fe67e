// class_tools: character sets, digests and transfer encodings.
#include <iconv.h>
#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "core/tools/tools.h"
#include "engine/base/text.h"

namespace hall {

namespace {

constexpr std::string_view base64_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The bytes of the character that starts the text: a whole UTF-8 sequence, or a GBK pair.
std::size_t first_character_size(std::string_view text, bool utf8) {
    // The text must not be empty. For UTF-8 the lead byte promises a length, and the count ends
    // early where a continuation byte is missing: E4 B8 41 gives 2, so the "A" after the broken
    // character survives. In GBK a lead byte without a valid trail byte counts as 1. The answer is
    // at least 1, which keeps the loops of the callers moving.
    const auto lead = static_cast<unsigned char>(text.front());
    if (!utf8) {
        const auto trail = text.size() > 1 ? static_cast<unsigned char>(text[1]) : 0;
        return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
    }
    std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    for (std::size_t at = 1; at < size; ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return at;
    }
    return size;
}

// A character that the other side lacks, or a broken one, becomes a question mark, and the rest of the text
// is still converted; one cut off at the end is dropped. The text ends at its first NUL, as the fixed fields that
// it comes from do.
std::string recoded(std::string_view text, const char* from, const char* to) {
    text = text.substr(0, text.find('\0'));
    const iconv_t converter = iconv_open(to, from);
    // iconv says that it failed with this very value.
    if (converter == reinterpret_cast<iconv_t>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
    // The comparison is exact, so a caller has to spell the name "utf-8" in lower case; any other
    // spelling has broken characters measured as GBK.
    const bool from_utf8 = std::string_view(from) == "utf-8";
    std::string result;
    char buffer[1024];
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    while (in_left > 0) {
        char* out = buffer;
        std::size_t out_left = sizeof buffer;
        // iconv moves in and in_left past what it has converted, even when it stops, so each round
        // goes on where the last one ended.
        const bool stopped = iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1);
        result.append(buffer, out);
        // E2BIG only means that the buffer is full. Its content is already in the result, and the
        // next round starts with an empty buffer.
        if (!stopped || errno == E2BIG) continue;
        // EINVAL is a character cut off by the end of the text. No more bytes will come, so the
        // loop ends without a question mark.
        if (errno == EINVAL) break;
        // What is left is a byte sequence that cannot be converted, with in still at its start.
        // Without this skip iconv would stop at the same place forever.
        const auto skipped = first_character_size({in, in_left}, from_utf8);
        in += skipped;
        in_left -= skipped;
        result += '?';
    }
    iconv_close(converter);
    return result;
}

// One digest over any number of pieces: add as often as needed, then finish once. The context is
// freed with the object.
class md5_digest {
public:
    md5_digest() { EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr); }

    void add(std::string_view bytes) { EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size()); }

    std::string finish() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned size = 0;
        EVP_DigestFinal_ex(m_context.get(), digest, &size);
        return class_tools::hex_encode({reinterpret_cast<const char*>(digest), size});
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> m_context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

// Letters count on past "F", as the peers' decoders do.
int FromHex(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'Z') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'z') return digit - 'a' + 10;
    return 0;
}

// The sum may exceed a byte, since letters past "F" count too; the cast keeps the low eight bits.
// "4" and "1" give 65, the letter "A".
char byte_of(char high, char low) { return static_cast<char>(FromHex(high) * 16 + FromHex(low)); }

}  // namespace

std::string class_tools::gbk2utf(std::string_view text, bool convert) {
    // Without conversion the text is copied whole, including whatever follows a NUL.
    return convert ? recoded(text, "GBK", "utf-8") : std::string(text);
}

std::string class_tools::utf2gbk(std::string_view text) { return recoded(text, "utf-8", "GBK"); }

std::string class_tools::gbk_prefix(std::string_view gbk, std::size_t most_bytes) {
    std::size_t end = 0;
    while (end < gbk.size()) {
        const auto size = first_character_size(gbk.substr(end), false);
        // A character is taken whole or not at all: with room for 3 bytes, two GBK pairs are cut
        // to the first one, 2 bytes long.
        if (end + size > most_bytes) break;
        end += size;
    }
    return std::string(gbk.substr(0, end));
}

std::string class_tools::md5(std::string_view text) {
    md5_digest digest;
    digest.add(text.substr(0, text.find('\0')));
    return digest.finish();
}

std::string class_tools::file_md5(const std::string& path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(with_forward_slashes(path).c_str(), "rbe"),
                                                     std::fclose);
    if (!file) return "null";
    md5_digest digest;
    char block[16384];
    while (const auto count = std::fread(block, 1, sizeof block, file.get())) digest.add({block, count});
    // fread answers 0 both at the end and on an error, so only ferror tells a complete digest from
    // one over half a file.
    return std::ferror(file.get()) ? "null" : digest.finish();
}

std::string class_tools::base64_encode(std::string_view bytes) {
    // Each started group of three bytes takes four letters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::string class_tools::base64_decode(std::string_view text) {
    std::string bytes;
    unsigned bits = 0, bit_count = 0;
    for (const char letter : text) {
        const auto value = base64_alphabet.find(letter);
        // The first letter outside the alphabet ends the text, be it the padding "=" or a line
        // break; what was decoded before it is kept.
        if (value == base64_alphabet.npos) break;
        bits = bits << 6 | static_cast<unsigned>(value);
        bit_count += 6;
        if (bit_count < 8) continue;
        bit_count -= 8;
        // The bits not yet used stay at the low end for the next letter. "TWE=" brings 6, then 12
        // bits, which give "M" and leave 4; the third letter makes 10, which give "a" and leave 2,
        // dropped at the "=".
        bytes += static_cast<char>(bits >> bit_count);
    }
    return bytes;
}

std::string class_tools::url_encode(std::string_view text) {
    constexpr std::string_view unreserved = "-_.~";
    std::string result;
    for (const char byte : text) {
        if (is_simple_characters({&byte, 1}) || unreserved.find(byte) != unreserved.npos) {
            result += byte;
        } else {
            // The text is encoded byte by byte, so a character of three bytes becomes three
            // escapes. The cast keeps a byte above 0x7F from being widened as a negative number.
            result += byte == ' ' ? "+" : format("%%%02X", static_cast<unsigned char>(byte));
        }
    }
    return result;
}

std::string class_tools::url_decode(std::string_view text) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A percent sign with fewer than two characters behind it stays as it is. The two
        // characters are not checked: one that is neither digit nor letter counts as 0.
        if (text[at] == '%' && at + 2 < text.size()) {
            result += byte_of(text[at + 1], text[at + 2]);
            at += 2;
        } else {
            result += text[at] == '+' ? ' ' : text[at];
        }
    }
    return result;
}

std::string class_tools::hex_encode(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // The loop variable is unsigned so that both indexes stay within 0 to 15; 0xAF gives "af".
    for (const unsigned char byte : bytes) text += {digits[byte / 16], digits[byte % 16]};
    return text;
}

std::string class_tools::hex_decode(std::string_view text) {
    std::string bytes;
    // The whole text is checked before the first byte is made, so a bad digit near the end gives
    // an empty answer and not half of one.
    if (text.size() % 2 != 0 || text.find_first_not_of("0123456789abcdefABCDEF") != text.npos) return bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) bytes += byte_of(text[at], text[at + 1]);
    return bytes;
}

}  // namespace hall
