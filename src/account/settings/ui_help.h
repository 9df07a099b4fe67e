// A scrolling column of help pictures. A scene that wants it creates it, fills it and places it.
#pragma once

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace engine {
class ScrollView;
}

namespace hall {

class UIHelp : public Layout {
public:
    static UIHelp* create() { return make<UIHelp>(); }
    // Does nothing on a scene that has not created one.
    static void ShowHelp(bool show);
    bool init() override;

    void show_help(bool show);
    // Below those added before.
    void add_item(const std::string& path);

private:
    ScrollView* m_list = nullptr;
    std::vector<Widget*> m_pictures;
};

}  // namespace hall
