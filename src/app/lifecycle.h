// Starts and stops the hall: the way in for the desktop, the Java entries and the tests alike. Main thread.
#pragma once

#include <string>

#include "core/hall.h"

// set_host(&host);
// if (const auto problem = lifecycle::prepare(resources, data); !problem.empty()) ...
// lifecycle::init_renderer(1280, 720);
// while (!Director::instance().hasEnded()) Director::instance().runFrame();
// lifecycle::stop();
namespace hall::lifecycle {

// Sets the folders and reads operator.json. Answers what is wrong, for the operator to read, or an empty text.
// The writable path is "files/" in the data folder. Until init_renderer, get_operator_settings() may still be changed.
[[nodiscard]] std::string prepare(const std::string& resource_folder, const std::string& data_folder);

// The first call launches the hall, in the display's window if one is open and else in memory at this size.
// A later call tells that the graphics context was made anew.
void init_renderer(int width, int height);
bool is_launched();

// These do nothing before the launch.
void enter_background();
void enter_foreground();

// Ends the scenes, the connections and their threads, and drops the host's undelivered answers. The hall can then be
// prepared and launched again. The host stays set.
void stop();

}  // namespace hall::lifecycle
