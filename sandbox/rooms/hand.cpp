/*
 * Plays one hand from a deck that is fixed at construction. Each action sets the state of one
 * chair and then lets pass_turn() look for the next chair still in play; when there is none, the
 * turn becomes `nobody` and the hand is over. Points are worked out from the cards each time, for
 * the bust check, the winners and the view alike.
 */
#include "sandbox/rooms/hand.h"

#include <algorithm>
#include <numeric>

#include "core/net/packet_writer.h"
#include "sandbox/base/tools.h"

namespace sandbox {
namespace {

constexpr int deck_size = 52, suit_size = 13;
constexpr int best_points = 21, ace_bonus = 10;
constexpr std::size_t most_cards = 5;

// Card 13, a king, is cut from 13 to 10; card 14 starts the next suit and is an ace again, worth
// 1.
int value_of(int card) { return std::min((card - 1) % suit_size + 1, 10); }

}  // namespace

Hand::Hand(const std::vector<int>& top_cards) : m_deck(top_cards) {
    std::vector<int> rest(deck_size);
    std::iota(rest.begin(), rest.end(), 1);
    // Chosen cards leave the rest, so they don't turn up a second time further down.
    for (const int card : top_cards) std::erase(rest, card);
    while (!rest.empty()) {
        const auto next = rest.begin() + random_below(static_cast<int>(rest.size()));
        m_deck.push_back(*next);
        rest.erase(next);
    }
    for (int chair = 0; chair < chair_count; ++chair) {
        deal_to(chair);
        deal_to(chair);
    }
}

int Hand::points(int chair) const {
    int sum = 0;
    bool has_ace = false;
    for (const int card : m_seats[chair].cards) {
        sum += value_of(card);
        has_ace |= value_of(card) == 1;
    }
    // At most one ace can count 11, as two would make 22. Ace, ace and nine are 11, raised to 21;
    // ace, king and five stay 16.
    return has_ace && sum + ace_bonus <= best_points ? sum + ace_bonus : sum;
}

// Needs a hand that isn't over, since `nobody` is no index of a seat. Going over is checked first,
// so a fifth card can still lose; otherwise it ends the turn.
void Hand::draw() {
    deal_to(m_turn);
    if (points(m_turn) > best_points) {
        m_seats[m_turn].state = State::bust;
        pass_turn();
    } else if (m_seats[m_turn].cards.size() == most_cards) {
        stand();
    }
}

void Hand::stand() {
    m_seats[m_turn].state = State::stood;
    pass_turn();
}

// May be any chair, even one that waits or has stood. If chair 2 leaves during chair 0's turn, the
// turn stays with chair 0.
void Hand::give_up(int chair) {
    m_seats[chair].state = State::gave_up;
    pass_turn();
}

std::vector<int> Hand::winners() const {
    std::vector<int> best;
    for (int chair = 0; chair < chair_count; ++chair) {
        if (m_seats[chair].state != State::stood) continue;
        // Those in `best` are level, so the first speaks for all: 18, 20 and 20 give chairs 1 and
        // 2.
        if (!best.empty() && points(chair) > points(best[0])) best.clear();
        if (best.empty() || points(chair) == points(best[0])) best.push_back(chair);
    }
    return best;
}

std::string Hand::seen_from(int viewer) const {
    hall::packet_writer view;
    for (int chair = 0; chair < chair_count; ++chair) {
        // A copy of the seat, so that hiding the first card below leaves the real hand as it is.
        auto [state, cards] = m_seats[chair];
        const bool open = over() || chair == viewer || state == State::bust;
        if (!open) cards[0] = 0;
        view.u8(static_cast<int>(state)).u8(open ? points(chair) : 0).u8(cards.size());
        for (const int card : cards) view.u8(card);
    }
    return view.data();
}

void Hand::deal_to(int chair) { m_seats[chair].cards.push_back(m_deck[m_dealt++]); }

void Hand::pass_turn() {
    const auto next = std::ranges::find(m_seats, State::in_play, &Seat::state);
    m_turn = next == m_seats.end() ? nobody : static_cast<int>(next - m_seats.begin());
}

}  // namespace sandbox
