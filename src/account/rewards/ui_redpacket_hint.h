// For a player who lacks beans: the shop's beans page, or a share that earns some.
#pragma once

#include "ui/popups/ui_popups.h"

namespace hall {

class UILabelEx;

class UIRedpacketHint : public UIPopups {
public:
    static void ShowRedpacketHint();
    bool init() override;

private:
    void showredpackethint();
    void on_btn_share();
    void on_share_callback(int code, const std::string&);
    void request_wechat_award(int type);

    ImageView *m_picture = nullptr, *m_text_back = nullptr;
    Widget *m_share = nullptr, *m_shop = nullptr;
    UILabelEx* m_text = nullptr;
};

}  // namespace hall
