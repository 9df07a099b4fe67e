// Widgets that show one picture.
#pragma once

#include "engine/scene/sprite.h"
#include "engine/widgets/widget.h"

namespace engine {

class ImageView : public Pictured<Widget> {
public:
    static ImageView* create(const std::string& file = {});
};

// Shows its picture from the left up to a percentage.
class LoadingBar : public ImageView {
public:
    static LoadingBar* create(const std::string& file = {});

    void setPercent(int percent);
    int getPercent() const { return m_percent; }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    int m_percent = 100;
};

}  // namespace engine
