/*
 * Lists the player's props by whether they can be used, and carries out the use of one by its id.
 * use_prop either opens the bugle popup, refuses with a hint, or sends a request to the web
 * service through request_use_prop, which reloads the player's data on success.
 */
#include "shop/props/prop_use.h"

#include "core/store/global_data.h"
#include "game/frame/game_frame.h"
#include "social/bugle/ui_bugle_send_ex.h"
#include "ui/panel.h"

namespace hall {

namespace {

// The props that the web service uses with no condition and no parameter.
constexpr int plain_props[] = {1003, 1006, 1007, 1008, 1009, 1010, 1017, 1018, 1021};

void request_use_prop(Node* panel, int id, const std::string& param = {}) {
    // Shared by all props and panels, so one_at_a_time covers the use of any two props, not just
    // the same one twice.
    static request_purpose uses;
    WebCall(url_id::use_prop)
        .with("{PROPID}", id)
        .with("{PARAM}", param)
        .busy()
        .strict()
        .one_at_a_time(uses)
        .send(panel, [] {
            get_share_global_data()->request_user_data();
            UIHinting::ShowHinting("道具已使用成功");
        });
}

}  // namespace

std::vector<OwnedProp> owned_props(bool usable) {
    const auto* store = get_share_global_data();
    std::vector<OwnedProp> owned;
    for (const auto& [id, count] : store->prop_counts) {
        struct_prop_data prop;
        // An id that the store has no record for is left out of both lists.
        if (store->get_prop_data_by_id(static_cast<int>(id), prop) && prop.use == usable) {
            owned.push_back({prop, static_cast<int>(count)});
        }
    }
    return owned;
}

void use_prop(Node* panel, int id) {
    const auto* store = get_share_global_data();
    switch (id) {
        case fund_id::small_bugle:
        case fund_id::big_bugle: return UIBugleSendEx::ShowBugleSend(true);
        case fund_id::charm_reset:
            // A charm of exactly 0 is refused too; only a negative one is worth a reset.
            if (store->get_self_charm() >= 0) return UIHinting::ShowHinting("您的魅力大于零，无需清零");
            return request_use_prop(panel, id);
        case fund_id::score_reset: {
            // The confirmation can outlive the game.
            const auto* frame = store->get_game_frame();
            if (!frame) return UIHinting::ShowHinting(only_in_a_game);
            // The service needs to know which game's score to reset, so the running game's id goes
            // along as the parameter.
            return request_use_prop(panel, id, std::to_string(frame->get_game_data().id));
        }
        default:
            // An id that is neither handled above nor listed does nothing, without a hint.
            if (std::ranges::count(plain_props, id) > 0) request_use_prop(panel, id);
    }
}

}  // namespace hall
