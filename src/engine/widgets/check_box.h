// A box that a tap ticks or clears.
#pragma once

#include "engine/render/picture.h"
#include "engine/widgets/widget.h"

namespace engine {

class CheckBox : public Widget {
public:
    static CheckBox* create() { return make<CheckBox>(); }
    CheckBox() { Widget::setTouchEnabled(true); }

    // The box takes the background's size. An empty name falls back on the plain background or mark.
    void loadTextures(const std::string& background, const std::string& pressed, const std::string& mark,
                      const std::string& disabled_background = {}, const std::string& disabled_mark = {});
    // Fires no event.
    void setSelectedState(bool selected) { m_selected = selected; }
    bool getSelectedState() const { return m_selected; }
    void setChangeListener(Callback<CheckBox*, bool> listener) { m_listener = std::move(listener); }

    std::string shownPicture() const override { return m_selected ? m_mark.file : m_background.file; }
    void addNativeUse(NativeUse& use) const override {
        for (const auto* picture : {&m_background, &m_pressed, &m_mark, &m_disabled_background, &m_disabled_mark}) {
            use.addTexture(picture->texture);
        }
    }

protected:
    void onTapped() override;
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    Picture m_background, m_pressed, m_mark, m_disabled_background, m_disabled_mark;
    Callback<CheckBox*, bool> m_listener;
    bool m_selected = false;
};

}  // namespace engine
