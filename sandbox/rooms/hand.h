// One hand of the sample game, twenty-one for three: its cards, its turns and who wins.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace sandbox {

// A card is 1 to 52: ace to king of spades, then of hearts, clubs and diamonds. Chair 0 is dealt the first two, then
// chairs 1 and 2; they take their turns in that order.
class Hand {
public:
    static constexpr int chair_count = 3;
    static constexpr int nobody = 255;

    explicit Hand(const std::vector<int>& top_cards);

    int turn() const { return m_turn; }
    bool over() const { return m_turn == nobody; }
    int points(int chair) const;

    // Both act for the chair whose turn it is.
    void draw();
    void stand();
    void give_up(int chair);
    bool gave_up(int chair) const { return m_seats[chair].state == State::gave_up; }

    // The chairs that came closest to 21. None when all went over.
    std::vector<int> winners() const;

    // For each chair: state, points, number of cards and the cards, a byte each. Until the hand is over, the others'
    // first cards and points are 0 to the viewer.
    std::string seen_from(int viewer) const;

private:
    enum class State { in_play, stood, bust, gave_up };
    struct Seat {
        State state = State::in_play;
        std::vector<int> cards;
    };

    void deal_to(int chair);
    void pass_turn();

    std::vector<int> m_deck;
    std::size_t m_dealt = 0;
    std::array<Seat, chair_count> m_seats;
    int m_turn = 0;
};

}  // namespace sandbox
