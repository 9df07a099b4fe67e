// Shows the private room that a code has found, and enters it.
#pragma once

#include "ui/popups/ui_popups.h"

namespace hall {

class UILabelEx;
struct struct_enter_private_data;

class UIPrivateDetail : public UIPopups {
public:
    static void ShowPrivateDetail(bool show, const struct_enter_private_data& room);
    bool init() override;

private:
    UILabelEx* add_line(const std::string& caption, int y);
    void show_private_detail(bool show, const struct_enter_private_data& room);

    UILabelEx *m_owner = nullptr, *m_game = nullptr, *m_base = nullptr;
};

}  // namespace hall
