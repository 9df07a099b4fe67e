/*
 * Owns the one delegate and leads the outside calls to it. prepare sets the folders and settings,
 * the first init_renderer creates the delegate, and from then on its existence is what is_launched
 * reports and what lets the background and foreground calls through.
 */
#include "app/lifecycle.h"

#include <unistd.h>

#include <memory>

#include "app/app_delegate.h"
#include "core/host/host_answers.h"
#include "core/store/notifications.h"
#include "core/store/operator_settings.h"
#include "engine/app/director.h"
#include "engine/app/display.h"
#include "engine/base/notification_center.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"

namespace hall::lifecycle {
namespace {

using delegate_ptr = std::unique_ptr<class_app_delegate>;

delegate_ptr& delegate() { return shared<delegate_ptr>(); }

void launch(int width, int height) {
    // The display must be open before onLaunched, which fits the design resolution and runs the
    // first scene.
    if (!Display::instance().isOpen()) Display::instance().openOffscreen(width, height);
    // Stored before onLaunched runs, so is_launched is already true while the first scene is
    // built.
    delegate() = std::make_unique<class_app_delegate>();
    delegate()->onLaunched();
}

}  // namespace

std::string prepare(const std::string& resource_folder, const std::string& data_folder) {
    if (resource_folder.empty() || data_folder.empty()) return "the resource and data folders must be given";
    auto& files = FileUtils::instance();
    // Comes before the settings are loaded, as that call is given no folder of its own.
    files.setResourceRoot(resource_folder);
    if (auto problem = load_operator_settings(); !problem.empty()) return problem;

    // "/data/hall" and "/data/hall/" both become "/data/hall/files/".
    files.setWritablePath(data_folder + (data_folder.ends_with('/') ? "" : "/") + "files/");
    // Fails for a folder that does not exist as well as for a read-only one.
    if (access(files.getWritablePath().c_str(), W_OK) != 0) return "cannot write to " + files.getWritablePath();
    return {};
}

void init_renderer(int width, int height) {
    if (!is_launched()) return launch(width, height);
    Director::instance().reloadGraphics();
    NotificationCenter::instance().post(notification::come_to_foreground);
}

bool is_launched() { return delegate() != nullptr; }

void enter_background() {
    if (is_launched()) delegate()->onEnterBackground();
}

void enter_foreground() {
    if (is_launched()) delegate()->onEnterForeground();
}

void stop() {
    // The answers are cleared last, so that those arriving during the shutdown are dropped too.
    Director::shutDown();
    host_answers::clear();
}

}  // namespace hall::lifecycle
