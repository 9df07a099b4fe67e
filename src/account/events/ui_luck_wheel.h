// The luck wheel's popup. It has no frame, and no close button once its script runs: the script draws the whole
// screen and closes it.
#pragma once

#include "account/events/ui_package_popup.h"

namespace engine {
class Label;
}

namespace hall {

class UILuckWheel : public UIPackagePopup {
public:
    static void ShowUILuckWheel(bool show);
    // Only while the wheel is shown.
    static void ShowActivityCloseBtn(bool show);
    // The back key closes it, if it is shown.
    static bool CloseByBackKey();
    bool init() override;

private:
    int package_id() const override;
    std::optional<int> newest_version() const override;
    Size host_size() const override { return getSize(); }
    void register_host(Layout* host) override;
    void show_loading(bool loading) override;
    void show_percent(int percent) override;
    void on_download_failed() override;
    void on_unlisted() override { closePopups(true); }
    void on_btn_change_ok();
    void on_update_cancel();

    Widget* m_plate = nullptr;
    Label* m_status = nullptr;
};

}  // namespace hall
