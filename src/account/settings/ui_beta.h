// The operator panel: a tester switches the login server, overrides the version and reads the build's configuration.
#pragma once

#include "core/protocol/game_lobby.h"
#include "engine/widgets/layout.h"

namespace hall {

class UIEditBox;

class UIBeta : public Layout, public class_logon_callback {
public:
    static void ShowBeta(bool show);
    bool init() override;

    // For a logon that is tried on the chosen line without leaving the panel.
    void on_logon_result(int code, const std::string& text) override;

private:
    // The values of the setting "logon_type_id".
    enum class Line { production, demo, test, custom };

    UIEditBox* add_field(const std::string& caption, float y);
    void add_line_button(const std::string& title, int font_size, float x, Line line, const std::string& hosts);
    void on_btn_logon();
    void on_btn_alter();
    void on_btn_close();
    void on_replace_address(Line line, const std::string& address, int port);
    void store_address() const;

    Widget* m_panel = nullptr;
    UIEditBox *m_address_box = nullptr, *m_port_box = nullptr, *m_version_box = nullptr;
    std::string m_address;
    int m_port = 0;
};

}  // namespace hall
