// Downloads the hall's own package and hands it to the host to install.
#pragma once

#include "core/update/game_download.h"
#include "engine/widgets/layout.h"

namespace engine {
class Label;
class LoadingBar;
}  // namespace engine

namespace hall {

class UIUpdate : public Layout {
public:
    static void ShowUpdate();
    bool init() override;
    void onExit() override;

    void on_update_progress(int code, const struct_download_unit& unit);

private:
    void show_update();
    void stop_download();
    void on_update_return(int code, const struct_download_unit& unit);
    void on_signature_return(int code, const struct_download_unit& unit);
    void finish_download(int code);
    void offer_to_install();
    void on_btn_install();

    Label* m_status = nullptr;
    LoadingBar* m_bar = nullptr;
    int m_highest_percent = -1, m_job = 0;
};

}  // namespace hall
