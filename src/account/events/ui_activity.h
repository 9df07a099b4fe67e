// The popup of the operator's current activity.
#pragma once

#include "account/events/ui_package_popup.h"

namespace hall {

class UILoadAnimation;

class UIActivity : public UIPackagePopup {
public:
    // `text` goes to the script's on_activity_string.
    static void ShowActivity(bool show, const std::string& text);
    // Only while the popup is on screen.
    static void ShowActivityCloseBtn(bool show);
    // The back key closes it, if it is shown.
    static bool CloseByBackKey();
    bool init() override;

private:
    int package_id() const override;
    std::optional<int> newest_version() const override;
    Size host_size() const override { return {778, 496}; }
    void register_host(Layout* host) override;
    void show_loading(bool loading) override;
    void show_percent(int percent) override;
    void on_download_failed() override;
    void on_script_started() override;
    void on_script_ending() override;
    void on_btn_download_game();

    UILoadAnimation* m_indicator = nullptr;
    std::string m_text;
};

}  // namespace hall
