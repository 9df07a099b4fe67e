// A button whose picture is a logo of a game's package, fetched by itself while the package is not installed.
#pragma once

#include "core/hall.h"
#include "engine/widgets/button.h"

namespace hall {

struct struct_download_unit;

class UILogoButton : public Button {
public:
    bool init() override;
    void onExit() override;

protected:
    // `name` is the file in the package. `built_in` is a picture of the hall's that spares the download, if it exists.
    void show_logo(int game_id, const std::string& name, const std::string& built_in = {});

private:
    void on_logo_update_return(int code, const struct_download_unit& unit);
    void show_picture(const std::string& file);
    void showLoading(bool shown);

    std::string m_wanted;  // what a failed download means
    Node* m_spinner = nullptr;
    int m_download_id = 0;
};

}  // namespace hall
