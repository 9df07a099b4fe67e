// A player's head cut to the shape of the lobby header's frame, centred on its position.
#pragma once

#include "engine/widgets/layout.h"
#include "ui/widgets/ui_custom_image.h"

namespace hall {

class UICustomImageEx : public Layout {
public:
    static UICustomImageEx* create() { return make<UICustomImageEx>(); }
    bool init() override;

    void set_head(int width, int height, int user_id, int face_id, int sex);
    void set_real_head(int width, int height, int user_id, int face_id, int sex, bool have = false);
    void updata_head() { m_head->updata_head(); }

private:
    UICustomImage* m_head = nullptr;
    Node* m_stencil = nullptr;
};

}  // namespace hall
