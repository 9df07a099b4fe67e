#include "game/script/script_commands.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/store/global_data.h"
#include "core/tools/split.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/script/script_engine.h"
#include "ui/popups/ui_message_box_ex.h"

namespace hall {

namespace {

// Longer than any address a game needs, and too long to read in a question.
constexpr std::size_t longest_address = 2048;
constexpr std::size_t shown_address_bytes = 64;

constexpr std::string_view posted_verbs[] = {"enter", "enter_private_room", "enter_redpacket", "show", "friend",
                                             "copy"};

bool is_web_address(std::string_view text) { return text.size() > 4 && text.starts_with("http"); }

// At a character's start, so that the question stays UTF-8.
std::string shown(const std::string& address) {
    if (address.size() <= shown_address_bytes) return address;
    auto end = shown_address_bytes;
    while (end > 0 && (static_cast<unsigned char>(address[end]) & 0xc0) == 0x80) --end;
    return address.substr(0, end) + "…";
}

}  // namespace

script_command_verdict rule_of_script_command(const std::string& command) {
    const auto [verb, arguments] = split_at(command, ':');
    if (std::ranges::find(posted_verbs, verb) != std::end(posted_verbs)) return {script_command_rule::posted};
    // The hall's panels go by number; anything else that "open" opens is an address.
    const auto target = split_at(arguments, '|').first;
    if (verb == "open" && class_tools::is_number_characters(target)) return {script_command_rule::posted};
    if (verb == "open" && is_web_address(target)) return {script_command_rule::asked, target};
    if (verb == "openurl" && is_web_address(arguments)) return {script_command_rule::asked, arguments};
    return {script_command_rule::refused};
}

bool ask_to_leave_for(const std::string& address, std::function<void()> leave) {
    if (address.empty() || address.size() > longest_address) {
        log_info("script: an address of %zu bytes was not opened", address.size());
        return false;
    }
    if (get_share_global_data()->is_operator_address(address)) {
        leave();
        return true;
    }
    auto* package = ScriptEngine::instance().lifetime();
    UIMessageBoxEx::ShowMessageBox({.text = "是否离开游戏，打开以下地址？\n" + shown(address),
                                    .ok_text = "打开",
                                    .cancel_text = "取消",
                                    .on_ok = {package, [leave = std::move(leave)] { leave(); }}});
    return true;
}

}  // namespace hall
