// Script functions for the player card, the report popup and the card guess.
#include "core/store/global_data.h"
#include "game/mini_guess/ui_mini_guess.h"
#include "game/player_card/ui_game_report.h"
#include "game/player_card/ui_game_user_info.h"
#include "game/script/bind_assistant.h"
#include "game/script/script_functions.h"

namespace hall {

namespace {

void show_game_user_info(int report_allowed, int user_id, ScriptFunction on_gift, int /*unused*/) {
    auto* assistant = get_share_bind_assistant();
    assistant->user_info_handler = std::move(on_gift);
    UIGameUserInfo::ShowGameUserInfo(report_allowed == 1, user_id,
                                     {assistant, &class_bind_assistant::on_btn_game_user_info});
}

int get_mini_guess_type() {
    const UIMiniGuess* popup = get_share_global_data()->mini_guess;
    return popup && !popup->hasLeftStage() ? static_cast<int>(popup->state()) : -1;
}

const NativeFunction functions[] = {
    {"show_game_report", UIGameReport::ShowGameReport},
    {"init_game_report_style", [](const std::string& style) { UIGameReport::InitGameReportStyle(style); }},
    {"show_game_user_info", show_game_user_info},
    {"init_game_user_info_style", [](const std::string& style) { UIGameUserInfo::InitGameUserInfoStyle(style); }},
    {"start_mini_guess", UIMiniGuess::StartMiniGuess},
    {"get_mini_guess_type", get_mini_guess_type},
};

}  // namespace

script_functions card_functions() { return functions; }

}  // namespace hall
