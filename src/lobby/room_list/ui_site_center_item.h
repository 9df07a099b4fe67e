// A site's button in the room list: its picture, the gold that it takes and its name.
#pragma once

#include "engine/animation/armature.h"
#include "engine/widgets/bitmap_label.h"
#include "engine/widgets/button.h"
#include "lobby/entry/sites.h"

namespace hall {

class UISiteCenterItem : public Button {
public:
    static UISiteCenterItem* create() { return make<UISiteCenterItem>(); }
    // Leaves the button hidden.
    bool init() override;

    // Shows the button.
    void setSiteData(const struct_site_data& site);
    const struct_site_data& getSiteData() const { return m_site; }

private:
    void show_captions(const std::string& gold, const std::string& name);

    struct_site_data m_site;
    Node* m_coin = nullptr;
    BitmapLabel* m_gold = nullptr;
    Label* m_name = nullptr;
    Armature* m_red_packet_glow = nullptr;
};

}  // namespace hall
