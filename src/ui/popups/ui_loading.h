// The busy overlay. It takes every touch; after 5 s, or 3 s when somebody listens, a tap dismisses it.
#pragma once

#include "core/hall.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"

namespace hall {

class UILoading : public Layout {
public:
    static void ShowLoading(bool show, const std::string& text = {}, Callback<> on_dismiss = {});
    static UILoading* Instance();
    bool init() override;

private:
    void show_loading(const std::string& text, Callback<> on_dismiss);
    void hide_loading();
    void on_btn_close();

    Label* m_label = nullptr;
    Callback<> m_on_dismiss;
};

}  // namespace hall
