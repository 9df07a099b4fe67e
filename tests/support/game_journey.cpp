/*
 * Plays the sample game by tapping its buttons, and takes the button that appears next as proof of
 * the new state. The ready button marks a table that waits for the player, the stand button the
 * player's turn. Call the steps in the order seat, start, finish; a finished hand is ready to
 * start again.
 */
#include "support/game_journey.h"

namespace test {

testing::AssertionResult GameJourney::takes_seat() {
    player.tap("logo_101.png");
    player.tap("room_list_button0.png");
    return downloads_game_and_sits();
}

testing::AssertionResult GameJourney::downloads_game_and_sits() {
    player.tap("立即下载");
    return player.waits_for("twenty_one/btn_ready.png");
}

testing::AssertionResult GameJourney::starts_hand() {
    player.tap("twenty_one/btn_ready.png");
    return player.waits_for("twenty_one/btn_stand.png");
}

testing::AssertionResult GameJourney::finishes_hand() {
    player.tap("twenty_one/btn_stand.png");
    return player.waits_for("twenty_one/btn_ready.png");
}

void GameJourney::stack_deck(std::vector<int> top_cards) {
    // Goes through the sandbox's configuration, so the cards stay in force until they are stacked
    // again.
    sandbox.configure([&](Configuration& config) { config.tables.top_cards = top_cards; });
}

}  // namespace test
