// What the two popups of a friend application share: the frame, the other player, and a plate for the greeting.
#pragma once

#include "core/store/records.h"
#include "ui/popups/ui_popups.h"

namespace hall {

class UICustomImage;
class UILabelEx;

class ApplicationPopup : public UIPopups {
public:
    bool init() override;

protected:
    static constexpr int z_order = 10000;
    static constexpr Size button_size{190, 80};

    void show_player(const struct_friend_apply& player);
    static void hint_not_sent();

private:
    UICustomImage* m_head = nullptr;
    ImageView* m_sex = nullptr;
    UILabelEx *m_name = nullptr, *m_id = nullptr;
};

}  // namespace hall
