// A popup of the lobby that brings a script package up to date once it has opened, and then runs it.
#pragma once

#include <optional>

#include "game/script/script_package.h"
#include "ui/popups/ui_popups.h"

namespace hall {

class UIPackagePopup : public UIPopups {
public:
    bool init() override;
    void onExit() override;
    void on_btn_close() override;

protected:
    // For the back key: closes the popup if it is shown, as its close button does. A script may give no way out.
    static bool close_if_shown(UIPackagePopup* popup);
    void show(bool open) { open ? openPopups(true) : closePopups(true); }
    // Ignored while a request runs.
    void download(const Callback<int, int>& on_progress = {});
    const script_package& script() const { return m_script; }

    virtual int package_id() const = 0;
    // None when the operator lists no version.
    virtual std::optional<int> newest_version() const = 0;
    virtual Size host_size() const = 0;
    // Tells the store which layout the script runs in; null when it ends.
    virtual void register_host(Layout* host) = 0;

    virtual void show_loading(bool loading) = 0;
    virtual void show_percent(int percent) = 0;
    virtual void on_download_failed() = 0;
    virtual void on_unlisted() {}
    virtual void on_script_started() {}
    virtual void on_script_ending() {}

private:
    void on_open_call_back();
    void on_update_progress(int now, int total);
    void on_update_result(int code);
    void start_script();
    void on_script_stopped();
    void close_if_script_replaced();
    void on_call_back();
    void stop_download();
    void on_backdrop_tap(Widget* sender, TouchEvent event);

    script_package m_script;
    WeakRef<Layout> m_host;
    int m_request_id = 0;
};

}  // namespace hall
