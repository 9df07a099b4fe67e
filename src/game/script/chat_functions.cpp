// Script functions for the table's chat and the bugles.
#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "game/chat/ui_chat_play.h"
#include "game/chat/ui_game_chat.h"
#include "game/script/script_functions.h"
#include "social/bugle/ui_bugle.h"
#include "social/bugle/ui_bugle_send_ex.h"

namespace hall {

namespace {

using std::string;

// Each phrase is a row of the chat panel, each seat a place for the bubbles over it.
constexpr std::size_t most_phrases = 100, most_seats = 16;

void init_game_chat(const string& json) {
    const auto list = json_value::parse(json);
    if (!list.valid()) return;
    std::vector<string> phrases;
    for (const auto& phrase : list.first(most_phrases, "聊天短语")) phrases.push_back(phrase.str());
    UIGameChat::InitGameChat(phrases);
}

void init_chat_play(const string& json) {
    const auto list = json_value::parse(json);
    if (!list.valid()) return;
    std::vector<struct_user_chat_unit> units;
    for (const auto& seat : list.first(most_seats, "聊天座位")) {
        units.push_back({{seat["text_x"].i32(), seat["text_y"].i32()},
                         {seat["em_x"].i32(), seat["em_y"].i32()},
                         seat["direction"].i32()});
    }
    UIChatPlay::InitChatPlay(units);
}

void set_chat_play_zorder(int z) {
    if (auto* layer = UIChatPlay::Instance()) layer->setZOrder(z);
}

void set_bugle_custom(const string& json) {
    const auto place = json_value::parse(json);
    auto* strip = dynamic_cast<UIBugle*>(get_share_global_data()->get_current_game_bugle());
    if (!strip || !place.valid()) return;
    strip->set_bugle_size_pos({place["width"].real(), place["height"].real()}, {place["x"].real(), place["y"].real()},
                              place["bool_touch"].boolean());
}

const NativeFunction functions[] = {
    {"show_game_chat", UIGameChat::ShowGameChat},
    {"init_game_chat", init_game_chat},
    {"init_game_chat_style", UIGameChat::InitGameChatStyle},
    {"init_chat_play", init_chat_play},
    {"play_user_chat", UIChatPlay::PlayUserChat},
    {"set_chat_play_zorder", set_chat_play_zorder},
    {"show_bugle_send", [] { UIBugleSendEx::ShowBugleSend(true); }},
    {"set_bugle_custom", set_bugle_custom},
};

}  // namespace

script_functions chat_functions() { return functions; }

}  // namespace hall
