// Shows its children only where its stencil is drawn, or inverted only where it is not.
#pragma once

#include "engine/scene/node.h"

namespace engine {

// Its anchor is its lower-left corner. The stencil is placed like a child, and may be a node that is shown elsewhere.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    // The stencil counts where its alpha is above this, 0 to 1.
    void setAlphaThreshold(float threshold) { m_threshold = threshold; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    void drawTree(Renderer& renderer, const Transform& transform) override;

private:
    Node* ownStencil() const;

    RefPtr<Node> m_stencil;
    bool m_inverted = false;
    float m_threshold = 0;
};

}  // namespace engine
