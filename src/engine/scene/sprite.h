// Nodes that show one picture.
#pragma once

#include "engine/render/picture.h"
#include "engine/scene/node.h"

namespace engine {

// What Sprite and ImageView share. setSize stretches the picture.
template <class Base>
class Pictured : public Base {
public:
    // The node takes the picture's size, unless it is a nine-slice that has one. A missing file draws nothing.
    void loadTexture(const std::string& file) {
        m_picture.load(file);
        takePictureSize();
    }
    bool hasTexture() const { return m_picture.texture != nullptr; }
    // Shows only this part, in pixels from the top left.
    void setTextureRect(Rect part) {
        m_picture.source = part;
        takePictureSize();
    }
    Size getTextureSize() const { return m_picture.size(); }

    void setScale9Enabled(bool enabled) { m_picture.nine_slice = enabled; }
    // The part that stretches, in pixels from the top left; the middle third unless set.
    void setCapInsets(Rect insets) { m_picture.cap_insets = insets; }
    void setFlipX(bool flipped) { m_picture.flip_x = flipped; }
    void setFlipY(bool flipped) { m_picture.flip_y = flipped; }

    std::string shownPicture() const override { return hasTexture() ? m_picture.file : std::string(); }
    void addNativeUse(NativeUse& use) const override {
        Base::addNativeUse(use);
        use.addTexture(m_picture.texture);
    }

protected:
    void draw(Renderer& renderer, const Transform& transform) override {
        m_picture.draw(renderer, transform, this->getLocalBounds(), this->getColor(), this->getOpacity());
    }
    const Picture& picture() const { return m_picture; }

private:
    void takePictureSize() {
        if (!m_picture.nine_slice || this->getSize().empty()) this->resize(m_picture.size());
    }

    Picture m_picture;
};

// Takes no touches; its children count from its lower-left corner.
class Sprite : public Pictured<Node> {
public:
    static Sprite* create(const std::string& file = {});
    static Sprite* createNineSlice(const std::string& file, Size size);
};

// A bar that shows its picture from the left up to a percentage.
class ProgressTimer : public Sprite {
public:
    static ProgressTimer* create(const std::string& file);

    void setPercentage(float percent);
    float getPercentage() const { return m_percent; }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    float m_percent = 0;
};

}  // namespace engine
