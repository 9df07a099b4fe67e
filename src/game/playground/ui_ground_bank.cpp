#include "game/playground/ui_ground_bank.h"

#include "core/store/global_data.h"
#include "game/room/game_room.h"
#include "ui/panel.h"

namespace hall {

void UIGroundBank::show_bank() {
    if (!open_for_query()) return;
    UILoading::ShowLoading(true);
    get_share_game_room()->query_gold();
}

void UIGroundBank::on_bank_query(std::int64_t bank_gold, std::int64_t hand_gold, int unit) {
    end_request();
    show_balances(hand_gold, bank_gold, unit);
}

void UIGroundBank::request_access_gold(std::int64_t amount, Transfer type) {
    if (get_share_game_room()->access_gold(static_cast<int>(type), amount)) UILoading::ShowLoading(true);
}

void UIGroundBank::on_bank_access(std::int64_t hand_gold, const std::string& text) {
    end_request();
    UIHinting::ShowHinting(text);
    confirm_carried(hand_gold);
    // The room server's hand is the gold in hand now: shown at once, whatever becomes of the reload.
    auto* store = get_share_global_data();
    store->user_data.body_gold = hand_gold;
    store->set_self_gold(hand_gold);
    store->request_user_data();
}

// A transfer may have been booked without its answer, so the amounts are not to be confirmed a second time.
void UIGroundBank::on_connection_lost() {
    end_request();
    if (isVisible()) closePopups();
}

void UIGroundBank::end_request() { UILoading::ShowLoading(false); }

}  // namespace hall
