// class_global_data: what it does to the running scene.
#include "core/store/global_data.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace hall {

void class_global_data::remove_webview_node() {
    constexpr int webview_tag = 12600;
    auto* webview = m_main_layer ? m_main_layer->getChildByTag(webview_tag) : nullptr;
    if (!webview) return;
    webview->removeFromParent();
    log_info("remove_webview_node remove_webview_node");
}

}  // namespace hall
