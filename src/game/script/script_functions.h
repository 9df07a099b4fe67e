// The hall's global script functions: one table to a topic, each in its own file. The reset registers them all.
// See engine/script/native_function.h for how one is written, and docs/scripting.md for what each does.
#pragma once

#include <span>
#include <string>

#include "core/hall.h"
#include "engine/script/native_function.h"

namespace hall {

using script_functions = std::span<const NativeFunction>;

script_functions session_functions();
script_functions panel_functions();
script_functions popup_functions();
script_functions chat_functions();
script_functions card_functions();
script_functions tool_functions();
script_functions data_functions();

// Where a script's setting of this name is kept: in a space of the scripts' own, so that none can change what the hall
// reads.
std::string script_config_key(const std::string& key);

}  // namespace hall
