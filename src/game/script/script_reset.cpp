// What a fresh script state holds beyond the engine's own bindings.
#include <array>

#include "core/store/notifications.h"
#include "core/tools/tools.h"
#include "engine/base/notification_center.h"
#include "engine/script/script_engine.h"
#include "game/script/script_functions.h"
#include "game/script/script_package.h"

// Generated from the .pkg files beside the widgets in ui/widgets.
int tolua_UIEditBox_open(lua_State* lua);
int tolua_UILabelEx_open(lua_State* lua);
int tolua_UIRichText_open(lua_State* lua);
int tolua_UICustomImage_open(lua_State* lua);
int tolua_UIClippingNode_open(lua_State* lua);
int tolua_ButtonSmall_open(lua_State* lua);

namespace hall {

namespace {

constexpr std::array widget_packages{tolua_UIEditBox_open,     tolua_UILabelEx_open,      tolua_UIRichText_open,
                                     tolua_UICustomImage_open, tolua_UIClippingNode_open, tolua_ButtonSmall_open};

constexpr std::array function_tables{
    session_functions, panel_functions, popup_functions, chat_functions, card_functions, tool_functions, data_functions,
};

void fill_script_engine() {
    auto& scripts = ScriptEngine::instance();
    confine_script_files();
    for (const auto* name : notification::posted_by_the_hall) NotificationCenter::instance().reserve(name);
    for (const auto open : widget_packages) scripts.openPackage(open);
    for (const auto table : function_tables) scripts.registerFunctions(table());
}

// Whatever links this layer gets the hall's functions in every fresh state. A pointer is constant-initialised, so this
// runs after it whatever the order of the layers.
[[maybe_unused]] const bool registered = (class_tools::fill_script_engine = fill_script_engine, true);

}  // namespace

}  // namespace hall
