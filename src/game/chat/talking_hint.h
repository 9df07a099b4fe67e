// The plate in the middle of the chat page: a microphone with the seconds recorded, or why a recording was dropped.
#pragma once

#include "core/hall.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/label.h"

namespace hall {

class talking_hint : public ImageView {
public:
    bool init() override;

    void show_recording();
    void show_seconds(int seconds);
    // For two seconds.
    void show_failure(const std::string& text);
    void hide();

private:
    void show(const std::string& logo, Point logo_position);

    ImageView* m_logo = nullptr;
    Sprite* m_level = nullptr;
    Label* m_label = nullptr;
};

}  // namespace hall
