#include "lobby/room_list/ui_site_center_item.h"

#include "core/store/ids.h"
#include "core/tools/tools.h"
#include "engine/base/text.h"
#include "lobby/home/fade.h"
#include "ui/kit/layout.h"

namespace hall {

namespace {

// Of sites 100 to 400.
constexpr std::array default_names{"新手入门场", "新手进阶场", "高手对战场", "王者对决场"};
constexpr int private_picture = 4, red_packet_picture = 5;

bool has_own_look(int site_id) { return site_id >= 100 && site_id <= 400; }

int picture_index(const struct_site_data& site) {
    if (site.room_mode == room_modes::private_room) return private_picture;
    if (site.room_mode == room_modes::red_packet) return red_packet_picture;
    return has_own_look(site.site_id) ? site.site_id / 100 - 1 : 0;
}

std::string site_name(const struct_site_data& site) {
    const auto name = class_tools::get_rule_value(site.rule, "caption_ex", "");
    const bool has_default = site.room_mode == ordinary_room_mode && has_own_look(site.site_id);
    return name.empty() && has_default ? default_names[picture_index(site)] : name;
}

}  // namespace

bool UISiteCenterItem::init() {
    if (!Button::init()) return false;
    ui::stretch(this, {252, 148});
    m_coin = ui::add_image(this, "common/ui_roomlist_layer/room_list_gold.png", {-66, -10});
    m_gold = ui::add_bitmap_label(m_coin, "common/ui_fnt/room_list_fnt/num_fjlb.fnt", "", {15, 0}, anchor::left);
    m_name = ui::add_label(this, "", 22, {247, 243, 192}, {0, -43});
    m_red_packet_glow = ui::add(this, Armature::create("common/ui_roomlist_layer/tx_hbc.ExportJson"));
    setVisible(false);
    return true;
}

void UISiteCenterItem::setSiteData(const struct_site_data& site) {
    m_site = site;
    const int index = picture_index(site);
    const auto picture = format("common/ui_roomlist_layer/room_list_button%d.png", index);
    loadTextures(picture, picture, picture);

    if (index < private_picture) {
        show_captions(class_tools::get_rule_value(site.rule, "caption", ""), site_name(site));
    } else {
        show_captions({}, {});
    }
    m_red_packet_glow->setVisible(index == red_packet_picture);
    m_red_packet_glow->stop();
    if (index == red_packet_picture) m_red_packet_glow->playByIndex(0, Armature::Repeat::forever);
    fade_tree_in(this, 0.4f);
}

void UISiteCenterItem::show_captions(const std::string& gold, const std::string& name) {
    m_gold->setText(gold);
    m_coin->setVisible(!gold.empty());
    m_coin->setPositionX(10 - (m_gold->getSize().width + 32) / 2);
    m_name->setText(name);
}

}  // namespace hall
