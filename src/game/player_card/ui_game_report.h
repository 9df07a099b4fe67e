// Reports players at the table to the room server: one for misconduct, or several for playing together.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "ui/popups/ui_popups.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace hall {

class UILabelEx;

class UIGameReport : public UIPopups {
public:
    static void ShowGameReport(int target_id);
    static void InitGameReportStyle(const std::string& /*style*/) { Instance(); }
    // Null outside the game scene.
    static UIGameReport* Instance();
    bool init() override;

private:
    void show_game_report(int target_id);
    void list_players();
    std::vector<int> selected_ids() const;

    void on_btn_report_type(int kind);
    void on_btn_name(Widget* tapped);
    void on_btn_ok();
    void on_btn_cancel();

    int m_target_id = 0, m_kind = 0;
    std::map<int, Button*> m_names;  // by user id; the selected ones are bright
    std::array<Button*, 3> m_kinds{};
    Button* m_ok = nullptr;
    UILabelEx* m_note = nullptr;
    ScrollView* m_list = nullptr;
};

}  // namespace hall
