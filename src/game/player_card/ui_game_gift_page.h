// The lower half of another player's card: five gifts, sent singly or ten at a time.
#pragma once

#include <array>

#include "core/hall.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"

namespace hall {

class UIGameGiftPage : public Layout {
public:
    static UIGameGiftPage* create() { return make<UIGameGiftPage>(); }
    bool init() override;

    void show_owned_gifts();

    Callback<int, int> on_gift;  // the gift's index, and how many

private:
    static constexpr int gift_count = 5;

    void add_gift(int index, int price);
    void on_btn_ten();

    std::array<Label*, gift_count> m_owned{};
    Node* m_ten_mark = nullptr;
    bool m_by_tens = false;
};

}  // namespace hall
