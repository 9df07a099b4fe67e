/*
 * Turns the text of operator.json into an operator_settings record and puts it in force.
 * load_operator_settings has parse_operator_settings fill a local record, then sets up the HTTP
 * client and moves the record into the shared one that get_operator_settings gives out. The checks
 * of single members go through one settings_reader, so reading runs on after a bad member and the
 * first complaint becomes the answer. An empty answer means success.
 */
#include "core/store/operator_settings.h"

#include <algorithm>
#include <limits>

#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "core/tools/package_key.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/curl_handle.h"
#include "engine/io/file_utils.h"
#include "engine/io/http_client.h"

namespace hall {

namespace {

constexpr auto file_name = "operator.json";

// Reads members and remembers the first complaint, which names the member and never its value.
class settings_reader {
public:
    void text(const json_value& object, const char* name, std::string& value) {
        value = object[name].str();
        require(!value.empty(), name, "must be a text that is not empty");
    }

    // The cast may wrap or cut the value, so the result is compared with the number as written.
    // For an eight-bit T, 300 becomes 44 and 1.5 cannot equal any whole number, so both are
    // refused.
    template <class T>
    void number(const json_value& object, const char* name, T& value) {
        const auto member = object[name];
        value = static_cast<T>(member.i64());
        require(member.is_number() && member.real() == value, name,
                "must be a whole number from 0 to " + std::to_string(std::numeric_limits<T>::max()));
    }

    // 512 digits make the 256 bytes of the map. A text of another length is reported but still
    // copied as far as it fits: the smaller of the two sizes keeps the copy inside both buffers,
    // and entries past a short text keep their old values.
    void byte_map(const json_value& object, const char* name, std::array<std::uint8_t, 256>& map) {
        const auto bytes = class_tools::hex_decode(object[name].str());
        require(bytes.size() == map.size(), name, "must be 512 hexadecimal digits");
        std::copy_n(bytes.begin(), std::min(bytes.size(), map.size()), map.begin());
    }

    // Later complaints are dropped, so the order of the reads decides which one the operator sees.
    void require(bool holds, const std::string& name, const std::string& rule) {
        if (!holds && m_error.empty()) m_error = std::string(file_name) + ": \"" + name + "\" " + rule;
    }

    const std::string& error() const { return m_error; }

private:
    std::string m_error;
};

void read_cipher(settings_reader& reader, const json_value& object, cipher_settings& cipher) {
    reader.byte_map(object, "send_map", cipher.send_map);
    reader.byte_map(object, "receive_map", cipher.receive_map);
    // For each byte the way out and back must end where it began: if send_map[0] is 5,
    // receive_map[5] must be 0. This also rules out two bytes with the same image, as one entry
    // cannot undo both. The index is a byte, so it stays within the 256 entries. A map of the
    // wrong length has been reported by now, and that complaint stands.
    for (std::size_t byte = 0; byte < cipher.send_map.size(); ++byte) {
        reader.require(cipher.receive_map[cipher.send_map[byte]] == byte, "receive_map", "must undo \"send_map\"");
    }
    reader.number(object, "packet_key", cipher.packet_key);
    reader.number(object, "multiplier", cipher.multiplier);
    reader.number(object, "increment", cipher.increment);
    reader.number(object, "offset_step", cipher.offset_step);
    reader.number(object, "key_seed", cipher.key_seed);
    reader.number(object, "initial_key", cipher.initial_key);
}

// Absent, there is none.
void read_game_services(settings_reader& reader, const json_value& list, std::vector<std::string>& services) {
    services.clear();
    reader.require(list.is_null() || list.is_array(), "game_services", "must be a list");
    // An entry is stored before it is checked, so after a complaint the list may hold refused
    // addresses.
    for (const auto& service : list) {
        services.push_back(service.str());
        reader.require(web_origin(service.str()) && web_path(service.str()), "game_services",
                       "must hold whole http or https addresses");
    }
}

}  // namespace

// Members are written as they are read, so after a complaint `settings` is partly filled and must
// be dropped by the caller. Only a text that is not a JSON object leaves it untouched.
std::string parse_operator_settings(const std::string& text, operator_settings& settings) {
    const auto file = json_value::parse(text);
    if (!file.is_object()) return std::string(file_name) + " is not a JSON object";
    settings_reader reader;
    reader.text(file, "login_hosts", settings.login_hosts);
    reader.text(file, "demo_host", settings.demo_host);
    reader.text(file, "test_host", settings.test_host);
    reader.text(file, "entry_host", settings.entry_host);
    reader.text(file, "statistics_host", settings.statistics_host);
    reader.text(file, "award_key", settings.award_key);
    reader.text(file, "java_helper_class", settings.java_helper_class);
    // Unlike the members read by text(), ca_file and package_key may be absent or empty; a
    // complaint about the type comes only when the member is there and is not a text.
    settings.ca_file = file["ca_file"].str();
    reader.require(!file.has("ca_file") || file["ca_file"].is_string(), "ca_file", "must be a text");
    settings.package_key = file["package_key"].str();
    reader.require(!file.has("package_key") || file["package_key"].is_string(), "package_key", "must be a text");
    reader.require(settings.package_key.empty() || package_key(settings.package_key), "package_key",
                   "must be the base64 body of an Ed25519 public key in PEM form");
    read_game_services(reader, file["game_services"], settings.game_services);
    read_cipher(reader, file["cipher"], settings.cipher);
    return reader.error();
}

// Works on a local record, so each early return leaves the shared settings and the HTTP client as
// they were.
std::string load_operator_settings() {
    const auto& files = FileUtils::instance();
    const auto text = files.read(file_name);
    if (!text) return "cannot read " + files.getResourceRoot() + file_name;
    operator_settings settings;
    if (auto error = parse_operator_settings(*text, settings); !error.empty()) return error;
    if (!settings.ca_file.empty() && !files.exists(settings.ca_file)) {
        return std::string(file_name) + ": \"ca_file\" names a missing file: " + settings.ca_file;
    }
    settings.ca_file = files.fullPath(settings.ca_file);
    HttpClient::instance().setExtraCaFile(settings.ca_file);
    // The hall's requests carry the session, the password or the device id, which only the operator may see.
    HttpClient::instance().setRedirectRule(
        [](const std::string& url) { return get_share_global_data()->is_operator_address(url); });
    if (settings.package_key.empty()) {
        log_info("%s names no \"package_key\": downloaded packages are not verified", file_name);
    }
    // Comes last because the move empties the local record, which the steps above still read.
    get_operator_settings() = std::move(settings);
    return {};
}

operator_settings& get_operator_settings() { return shared<operator_settings>(); }

}  // namespace hall
