#include "lobby/logon/logon_progress.h"

#include "ui/panel.h"

namespace hall {
namespace {

constexpr const char* stage_texts[] = {"正在连接配置服务器...", "正在下载配置文件...", "正在连接帐号登录服务器...",
                                       "正在验证帐号信息..."};

}  // namespace

bool logon_progress::init() {
    const float middle = visible_size().width / 2;
    auto* strip = ui::add_image(this, "scene_logon_new/server_bg1.png", {middle, 40});
    m_status = ui::add_label(strip, "", 20, {244, 234, 189});
    auto* back = ui::add_image(this, "scene_logon_new/paogress_bg.png", {middle, 70}, {0.5f, 0});
    auto* frame = ui::add_image(back, "scene_logon_new/paogress_bg1.png", {0, 20});
    m_bar = ui::add(frame, ProgressTimer::create("scene_logon_new/paogress2.png"));
    return true;
}

void logon_progress::set_loading_percent(float target, stage now, float start) {
    setVisible(true);
    m_status->setText(stage_texts[static_cast<int>(now)]);
    m_bar->stopAllActions();
    if (start != 0) m_bar->setPercentage(start);
    m_bar->runAction(act::progress_to(0.4f, target));
}

}  // namespace hall
