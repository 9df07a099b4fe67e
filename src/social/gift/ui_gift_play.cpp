#include "social/gift/ui_gift_play.h"

#include "core/tools/tools.h"
#include "engine/io/file_utils.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int gift_count = 5;
constexpr float seconds_between_gifts = 0.2f;

Action* flight(const std::string& folder, const json_value& config, Point end) {
    const auto seconds = static_cast<float>(config["move_time"].real());
    std::vector<Action*> parts{act::animate({folder + "duration.png"}, seconds), act::move_to(seconds, end)};
    if (config["move_rotation"].i32() == 1) {
        parts.push_back(act::rotate_by(seconds, 360 * static_cast<float>(config["move_turn"].i32())));
    }
    return act::spawn(parts);
}

Action* closing_frames(const std::string& folder, const json_value& config) {
    std::vector<std::string> frames;
    for (int frame = 1; frame <= config["end_count"].i32(); ++frame) {
        frames.push_back(folder + format("end%d.png", frame));
    }
    if (frames.empty()) return act::delay(0);
    return act::animate(frames, static_cast<float>(config["end_time"].real()) / static_cast<float>(frames.size()));
}

}  // namespace

bool UIGiftPlay::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    return true;
}

void UIGiftPlay::play_gift_times(Point start, Point end, int gift_id, int count) {
    for (int i = 0; i < count; ++i) play_gift(start, end, gift_id, static_cast<float>(i) * seconds_between_gifts);
}

void UIGiftPlay::play_gift(Point start, Point end, int gift_id, float delay) {
    if (gift_id < 0 || gift_id >= gift_count) return;
    const auto folder = format("gift/%d/", gift_id);
    const auto config = json_value::parse(FileUtils::instance().read(folder + "config.json").value_or(""));
    if (!config.valid()) return;

    const Callback<> play_sound = [folder] { class_tools::play_effect(folder + "sound.mp3"); };
    play_sound();
    auto* sprite = ui::add(this, Sprite::create(), start);
    sprite->setScale(m_animation_scale);
    sprite->runAction(act::sequence({act::delay(delay), act::call(play_sound), flight(folder, config, end),
                                     closing_frames(folder, config), act::remove_self()}));
}

}  // namespace hall
