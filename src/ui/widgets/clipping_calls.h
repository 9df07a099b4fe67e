// UIClippingNode takes its picture into its own tree, so a script's picture passes the same check as any child.
#pragma once

#include "engine/script/binding_helpers.h"
#include "ui/widgets/ui_clipping_node.h"

namespace hall {

inline bool init(UIClippingNode* widget, lua_State* lua, Node* picture) {
    script::require_attachable(lua, widget, picture);
    return widget->init(picture);
}

inline UIClippingNode* create(lua_State* lua, Node* picture) {
    auto* widget = construct<UIClippingNode>();
    return init(widget, lua, picture) ? widget : nullptr;
}

}  // namespace hall
