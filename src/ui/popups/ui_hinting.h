// The banner that slides down from the top edge with a one-line message. A new message replaces the old one.
#pragma once

#include "core/hall.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"

namespace hall {

class UIHinting : public Layout {
public:
    // An empty text does nothing.
    static void ShowHinting(const std::string& text);
    bool init() override;

private:
    void show_hinting(const std::string& text);
    float scroll_label();

    Label* m_label = nullptr;
};

}  // namespace hall
