/*
 * Builds and reads the chat line that announces a recording, as JSON with a file name and a
 * length, and derives from the name the download address and the cache path.
 */
#include "game/chat/voice_message.h"

#include <algorithm>

#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"

namespace hall {

namespace {

constexpr std::string_view name_start = "talksound-", name_end = ".mp3";
constexpr std::size_t digest_size = 32;
// The music is off for as long as a message claims to last.
constexpr std::int64_t longest_claim = 60;

// The first character after the prefix that is not a lowercase hex digit must sit at 10 + 32 = 42,
// and ".mp3" must be all that follows. So an accepted name has 46 characters and no slash.
bool is_recording_name(std::string_view name) {
    const auto digest_end = name_start.size() + digest_size;
    return name.starts_with(name_start) &&
           name.find_first_not_of("0123456789abcdef", name_start.size()) == digest_end &&
           name.substr(digest_end) == name_end;
}

}  // namespace

voice_message voice_message::of_recording(const std::string& md5, int seconds) {
    return {std::string(name_start).append(md5).append(name_end), seconds};
}

std::optional<voice_message> voice_message::from_text(const std::string& text) {
    const auto record = json_value::parse(text);
    const auto file = record["mp3_file"].str();
    if (!record.has("mp3_time") || !is_recording_name(file)) return std::nullopt;
    // A claim of 500 seconds becomes 60 and one of -3 becomes 0.
    return voice_message{file, static_cast<int>(std::clamp<std::int64_t>(record["mp3_time"].i64(), 0, longest_claim))};
}

std::string voice_message::to_text() const {
    return json_value::object({{"mp3_file", file}, {"mp3_time", seconds}}).styled();
}

std::string voice_message::address(int url_id) const {
    return get_share_global_data()->get_raw_url(url_id) + "/sound/" + file;
}

std::string voice_message::cache_path() const { return class_tools::get_cache_path() + "sound/" + file; }

}  // namespace hall
