// For journeys at a table of the sample game.
#pragma once

#include "support/journey.h"

namespace test {

class GameJourney : public Journey {
protected:
    static constexpr int game_id = 101, first_room = 101, stake = 100;

    // From the lobby's first page, by taps: downloads the game and sits down in its first room.
    testing::AssertionResult takes_seat();
    // From the tap that enters a room: downloads the game, and waits at its table.
    testing::AssertionResult downloads_game_and_sits();
    // Gets ready, and waits for the player's turn.
    testing::AssertionResult starts_hand();
    // Stands, and waits for the result.
    testing::AssertionResult finishes_hand();

    // Every hand from now on gives chair 0 twenty-one, and the others 19 and 18.
    void first_chair_wins() { stack_deck({1, 26, 36, 9, 50, 21}); }
    void stack_deck(std::vector<int> top_cards);
};

}  // namespace test
