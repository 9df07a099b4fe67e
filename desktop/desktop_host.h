// The host of a Linux desktop. It lacks the methods of a phone's third parties: WeChat, channels, SMS and payments.
#pragma once

#include "core/host/host.h"
#include "desktop/dialog.h"
#include "desktop/recorder.h"

namespace desktop {

class DesktopHost : public hall::class_host {
public:
    // The folder holds the key and the device id, and is the only place where files are deleted.
    explicit DesktopHost(const std::string& data_folder) : m_folder(data_folder + '/') {}

    void show_messagebox(const std::string& title, const std::string& text, int type) override;
    std::string get_package_name() override { return "hall.desktop"; }
    std::string get_device_id() override;
    std::string get_device_name() override { return "Linux"; }
    int get_curr_battery() override;
    bool get_install_status(const std::string&) override { return false; }
    std::string get_storage_key() override;

    bool open_url(const std::string& url) override;
    bool show_url(const std::string& url) override { return open_url(url); }
    bool run_url(const std::string& url) override;
    bool set_copy_string(const std::string& text) override;
    std::string get_copy_string() override;

    void delete_file(const std::string& path) override;
    void delete_files_from_directory(const std::string& directory, const std::string& name) override;

    bool create_custom_image(int width, int height) override;
    int start_audio_record() override;
    std::string finish_audio_record(int flag) override;

protected:
    static constexpr int succeeded = 0, failed = 1;

private:
    void askForPicture(const std::string& request, int width, int height);

    std::string m_folder;
    engine::WeakRef<Dialog> m_message_box;
    Recorder m_recorder;
};

}  // namespace desktop
