#include "journey/faults/mutator.h"

#include <climits>

#include "core/net/packet_codec.h"
#include "core/net/packet_reader.h"
#include "core/net/packet_writer.h"
#include "core/tools/tools.h"
#include "sandbox/base/tools.h"

namespace test {
namespace {

using hall::class_tools, hall::json_value;
using namespace std::string_literals;

// A text that json() replaces by one of the tokens that no writer would produce.
constexpr auto raw_token = "@raw@";

std::string repeated(const std::string& piece, std::size_t count) {
    std::string whole;
    while (count-- > 0) whole += piece;
    return whole;
}

// A packet that gives the length of its text in its head is dropped unless the length still fits.
void keep_length_field(const std::string& sample, std::string& mutant) {
    for (const auto& [at, head] : {std::pair<std::size_t, std::size_t>{0, 16}, {2, 4}}) {
        if (sample.size() <= head || mutant.size() <= head) continue;
        if (hall::packet_reader(std::string_view(sample).substr(at)).u16() != sample.size() - head) continue;
        mutant.replace(at, 2, hall::packet_writer().u16(mutant.size() - head).data());
    }
}

}  // namespace

std::int64_t Mutator::number() {
    constexpr std::int64_t edges[] = {0,         -1,      1,       127,      255,       32767,     65535,
                                      1'000'000, INT_MAX, INT_MIN, UINT_MAX, 1LL << 32, LLONG_MAX, LLONG_MIN};
    if (m_run.one_in(4)) return m_run.between(-3, 12);
    return m_run.one_in(8) ? static_cast<std::int64_t>(m_run.bits()) >> m_run.below(64) : m_run.pick(edges);
}

std::string Mutator::path() {
    const auto name = escapee + std::string(m_run.pick(std::array{"", ".zip", ".png"}));
    if (m_run.one_in(4)) return m_outside + name;
    return m_run.pick(std::array{"", "", "a/", "./"}) +
           repeated(m_run.one_in(6) ? "..\\" : "../", m_run.between(1, 6)) + name;
}

std::string Mutator::text() {
    static const std::string oddities[] = {"",
                                           " ",
                                           "\n\n\n",
                                           "a\0b"s,
                                           "\xff\xfe\x81",
                                           "half\xe4\xb8",
                                           "\xf4\x90\x80\x80\xc0\x80",
                                           "%s%s%n%999999d",
                                           "%",
                                           "%zz%e4",
                                           "'); drop table config; --",
                                           "\"\\",
                                           "{USERID}{NICKNAME}{STATUS}",
                                           "<color value=0xff",
                                           "<color value=0xffff0000>",
                                           "[EM]",
                                           "[EM]99999999999",
                                           "|:|",
                                           "open:",
                                           "enter:-2147483648",
                                           "..",
                                           "/",
                                           "{}"};
    switch (m_run.below(6)) {
        case 0: return path();
        case 1: return std::to_string(number());
        case 2: return repeated(m_run.one_in(2) ? "W" : m_run.pick(oddities), m_run.one_in(8) ? 20'000 : 300);
        default: return m_run.pick(oddities);
    }
}

// Chat lines and bugles are decoded before they are shown.
std::string Mutator::encoded(const std::string& plain) {
    if (m_run.one_in(8)) return class_tools::url_encode(plain);
    return m_run.one_in(8) ? sandbox::base64(plain) : plain;
}

std::string Mutator::changed_text(const std::string& sample) {
    const auto last_part = sample.find_last_of("/:|=");
    if (last_part != sample.npos && m_run.one_in(2)) return sample.substr(0, last_part + 1) + text();
    return m_run.one_in(4) ? bytes(sample) : encoded(text());
}

json_value Mutator::any_value() {
    switch (m_run.below(8)) {
        case 0: return {};
        case 1: return m_run.one_in(2);
        case 2: return m_run.one_in(2) ? json_value::array() : json_value::array({any_value()});
        case 3: return json_value::object();
        case 4: return number();
        case 5: return text();
        default: return raw_token;
    }
}

json_value Mutator::changed(const json_value& value) {
    if (value.is_object() && !value.names().empty() && !m_run.one_in(16)) return with_changed_member(value);
    if (value.is_array() && !value.empty() && !m_run.one_in(16)) return with_changed_element(value);
    if (value.is_number() && !m_run.one_in(4)) return number();
    if (value.is_string() && !m_run.one_in(4)) return changed_text(value.str());
    return any_value();
}

json_value Mutator::with_changed_member(const json_value& object) {
    const auto names = object.names();
    auto chosen = m_run.pick(names);
    // Most of a message lies below its envelope.
    for (int draw = 0; draw < 3; ++draw) {
        const auto& other = m_run.pick(names);
        if (object[other].is_object() || object[other].is_array()) chosen = other;
    }
    auto result = json_value::object();
    for (const auto& name : names) {
        if (name != chosen) result.set(name, object[name]);
    }
    return m_run.one_in(10) ? result : result.set(chosen, changed(object[chosen]));
}

json_value Mutator::with_changed_element(const json_value& array) {
    const auto chosen = m_run.below(array.size());
    const int copies = m_run.one_in(8) ? m_run.pick(std::array{0, 0, 2, 2, 40}) : 1;
    auto result = json_value::array();
    for (std::size_t index = 0; index < array.size(); ++index) {
        for (int copy = 0; copy < (index == chosen ? copies : 1); ++copy) {
            result.push(index == chosen && copies == 1 ? changed(array[index]) : array[index]);
        }
    }
    return result;
}

void Mutator::change_bytes(std::string& bytes) {
    const auto at = m_run.below(bytes.size());
    const auto overwrite = [&bytes](std::size_t start, const std::string& piece) {
        const auto fitting = piece.substr(0, bytes.size() - start);
        bytes.replace(start, fitting.size(), fitting);
    };
    switch (bytes.empty() ? 0 : m_run.below(12)) {
        case 0: bytes += text(); break;
        case 1: bytes.erase(at, m_run.between(1, 8)); break;
        case 2: overwrite(at, text()); break;
        case 3:
            overwrite(at, std::string(m_run.between(1, 64), m_run.pick(std::array{'\0', '\xff', '\x7f', 'A'})));
            break;
        case 4:
        case 5: bytes[at] = static_cast<char>(bytes[at] ^ 1 << m_run.below(8)); break;
        default: {
            const std::size_t width = 1 << m_run.below(4), alignment = m_run.one_in(4) ? 1 : std::min<int>(width, 4);
            overwrite(at - at % alignment, hall::packet_writer().i64(number()).data().substr(0, width));
        }
    }
}

std::string Mutator::bytes(std::string sample) {
    if (m_run.one_in(6)) return sample.substr(0, m_run.below(sample.size()));
    for (int count = m_run.between(1, 3); count > 0; --count) change_bytes(sample);
    return sample;
}

std::string Mutator::json(const std::string& sample) {
    static const std::string raw_tokens[] = {"1e308",
                                             "-1e308",
                                             "1e999",
                                             "0.5",
                                             "18446744073709551615",
                                             "-9223372036854775809",
                                             R"("\ud800")",
                                             R"("\u0000")",
                                             repeated("[", 900) + repeated("]", 900),
                                             repeated("[", 100'000)};
    auto document = json_value::parse(sample);
    if (!document.valid() || m_run.one_in(6)) return bytes(sample);
    for (int count = m_run.between(1, 4); count > 0; --count) document = changed(document);
    return class_tools::string_replace_key(document.compact(), json_value(raw_token).compact(), m_run.pick(raw_tokens));
}

std::string Mutator::xml(std::string sample) {
    if (m_run.one_in(4)) return bytes(sample);
    if (m_run.one_in(4)) {
        const auto depth = m_run.pick(std::array{1, 1, 1, 200, 100'000});
        sample.insert(sample.rfind("</"), repeated("</dir>", depth));
        return sample.insert(sample.find("<file"),
                             repeated("<dir name=\"" + (depth == 1 ? path() : "a") + "\">", depth));
    }
    std::vector<std::size_t> values;
    for (auto at = sample.find("=\""); at != sample.npos; at = sample.find("=\"", at + 2)) values.push_back(at + 2);
    const auto start = m_run.pick(values);
    return sample.replace(start, sample.find('"', start) - start, m_run.one_in(3) ? path() : text());
}

std::string Mutator::payload(const std::string& sample) {
    auto document = sample.find('{');
    while (document != sample.npos && !json_value::parse(sample.substr(document)).valid()) {
        document = sample.find('{', document + 1);
    }
    std::string mutant;
    if (document != sample.npos && !m_run.one_in(3)) {
        mutant =
            sample.substr(0, document) + json(sample.substr(document, sample.find('\0', document) - document)) + '\0';
    } else if (sample.size() > 2 && sample.ends_with('\0') && m_run.one_in(5)) {
        mutant = sample.substr(0, sample.rfind('\0', sample.size() - 2) + 1) + text() + '\0';
    } else {
        mutant = bytes(sample);
    }
    mutant = mutant.substr(0, hall::packet_codec::max_payload_size);
    if (!m_run.one_in(6)) keep_length_field(sample, mutant);
    return mutant;
}

std::string Mutator::archive(const std::string& entry, const std::string& content) {
    if (m_run.one_in(8)) return sandbox::zip(path(), content);
    const bool holds_json = entry.ends_with(".json");
    if (m_run.one_in(8) == holds_json) return bytes(sandbox::zip(entry, content));
    return sandbox::zip(entry, json(content));
}

}  // namespace test
