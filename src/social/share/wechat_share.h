// Sharing the game to WeChat, as a link or as a picture that is downloaded once for each version.
#pragma once

#include <string>
#include <vector>

#include "core/tools/tools.h"

namespace hall::wechat_share {

inline constexpr int chat = 0, timeline = 1;                    // scenes
inline constexpr int picture_type = 1;                          // struct_share_wechat::type; any other is a link
inline constexpr int invite_message = 2, timeline_message = 4;  // among the per-game messages

std::string any_of(const std::vector<std::string>& texts, const std::string& otherwise);
// One of the configuration's daily texts, or else that per-game message.
std::string daily_text(int message_id);

// With the game's icon and the share address. False when the share could not start.
bool share_link(const std::string& title, const std::string& description, int scene,
                class_tools::host_callback on_answer = {});
// The same with the text as both title and description, and a hint when it could not start.
bool share_text(const std::string& text, int scene, class_tools::host_callback on_answer = {});

// "{GAMEID}" is filled in the file's name and in the key.
struct cached_picture {
    int share_type = 0;       // "{SHARETYPE}" of its address
    std::string file;         // in "share_wechat/"
    std::string version_key;  // the setting that holds the file's version
    int version = 0;          // the least that will do
};

// Hints whatever goes wrong before the share starts.
void share_picture(const cached_picture& picture, int scene, const class_tools::host_callback& on_answer);

// Hints a host's answer other than 0.
void hint_not_shared(int code);

}  // namespace hall::wechat_share
