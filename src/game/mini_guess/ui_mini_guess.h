// The side game between two rounds: the player picks one of six cards, to double a win or to be let off a loss.
// The server decides; this only shows it.
#pragma once

#include <array>

#include "ui/popups/ui_popups.h"

namespace engine {
class Armature;
class BitmapLabel;
class Button;
class Label;
}  // namespace engine

namespace hall {

class UIMiniGuess : public UIPopups {
public:
    // In the order of the numbers that scripts read.
    enum class State { created, shown, started, closed, won, lost };

    // Asks the server for an offer.
    static void StartMiniGuess();
    // The offer. `amount` is the player's result of the last round.
    static void ShowMiniGuess(int gold, int rounds, int seconds, std::int64_t amount);
    static void GetGuessResult(bool win, int round, int rounds, std::int64_t amount);

    bool init() override;
    void on_btn_close() override;
    State state() const { return m_state; }

private:
    static constexpr int card_count = 6;

    struct Result {
        bool win = false;
        int round = 0, rounds = 0;
        std::int64_t amount = 0;

        bool used_up() const { return rounds < round; }
    };

    void add_cards();
    void add_buttons();
    void set_state(State state);
    void stop_playing();
    void finish();

    void showminiguess(int gold, int rounds, int seconds, std::int64_t amount);
    void show_offer(int gold, int rounds, std::int64_t amount);
    void show_amount(std::int64_t amount, bool with_plus);
    void on_blink();

    void on_btn_start();
    void deal();
    void spread_cards();
    void lock_cards();
    void start_countdown();
    void on_countdown();
    void on_btn_card(int index);

    void getguessresult(const Result& result);
    void shuffle_faces(bool win);
    void show_result();
    void show_verdict(bool as_win);
    void fly_amount(bool as_win);
    void start_next_round();

    State m_state = State::created;
    bool m_awaiting_result = false;
    int m_chosen = 2, m_countdown = 0, m_seconds = 0;
    bool m_light_on = false;
    std::array<int, card_count> m_faces{};
    Result m_result;

    std::array<ImageView*, card_count> m_cards{};
    ImageView *m_light = nullptr, *m_hint = nullptr, *m_check = nullptr, *m_verdict = nullptr;
    Label *m_round = nullptr, *m_offer = nullptr, *m_tip = nullptr, *m_countdown_label = nullptr;
    BitmapLabel *m_amount = nullptr, *m_flying_amount = nullptr;
    Button *m_start = nullptr, *m_close = nullptr;
    Armature* m_start_shine = nullptr;
};

}  // namespace hall
