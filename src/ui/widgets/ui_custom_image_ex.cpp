#include "ui/widgets/ui_custom_image_ex.h"

#include "engine/scene/clipping_node.h"
#include "ui/kit/layout.h"

namespace hall {

namespace {

constexpr auto blank = "common_new/no_color.png";

// Stays blank for a sex that is none of the three.
class ClippedHead : public UICustomImage {
    std::string default_figure() const override {
        const bool known = m_int_sex_id >= sex_id::female && m_int_sex_id <= sex_id::not_given;
        return known || m_int_face_id != 0 ? UICustomImage::default_figure() : blank;
    }
};

}  // namespace

bool UICustomImageEx::init() {
    if (!Layout::init()) return false;
    m_stencil = Sprite::createNineSlice("common_new/clipping.png", {});
    m_head = ui::add(ui::add(this, ClippingNode::create(m_stencil)), make<ClippedHead>());
    m_head->loadTexture(blank);
    return true;
}

void UICustomImageEx::set_head(int width, int height, int user_id, int face_id, int sex) {
    m_stencil->setSize({width, width});
    m_head->set_head(width, height, user_id, face_id, sex);
}

void UICustomImageEx::set_real_head(int width, int height, int user_id, int face_id, int sex, bool have) {
    m_head->m_bool_have_head = have;
    set_head(width, height, user_id, face_id, sex);
}

}  // namespace hall
