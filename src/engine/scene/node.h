// An element of the scene tree: it has a place, children, timers and actions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/callback.h"
#include "engine/base/geometry.h"

namespace engine {

class Action;
class Renderer;
class Texture;

// What a node holds beyond the object itself, as an estimate for the bound on what a script makes: its texts with
// their layout, and the textures it shows, which other nodes may share.
struct NativeUse {
    // A character laid out costs its UTF-8 bytes and a wide character in each line.
    static constexpr std::size_t bytes_per_text_byte = 5;

    std::size_t bytes = 0;
    std::vector<std::shared_ptr<Texture>> textures;

    void addText(std::size_t text_bytes) { bytes += text_bytes * bytes_per_text_byte; }
    void addTexture(const std::shared_ptr<Texture>& texture) {
        if (texture) textures.push_back(texture);
    }
};

class Node : public Ref {
public:
    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Placing
    void setPosition(Point position) { m_position = position; }
    Point getPosition() const { return m_position; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    virtual void setAnchorPoint(Point anchor);
    Point getAnchorPoint() const { return m_anchor; }
    virtual void setSize(Size size) { resize(size); }
    Size getSize() const { return m_size; }
    void setScale(float scale) { m_scale = {scale, scale}; }
    void setScale(float x, float y) { m_scale = {x, y}; }
    float getScaleX() const { return m_scale.x; }
    float getScaleY() const { return m_scale.y; }
    void setRotation(float clockwise_degrees) { m_rotation = clockwise_degrees; }
    float getRotation() const { return m_rotation; }
    void setZOrder(int z);
    int getZOrder() const { return m_z; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

    // The node's rectangle in its own coordinates (those of its children), its parent's and the scene's.
    Rect getLocalBounds() const;
    Rect getBoundingBox() const { return toParent().apply(getLocalBounds()); }
    Rect getWorldBounds() const { return toWorld().apply(getLocalBounds()); }
    Transform toParent() const;
    Transform toWorld() const;
    Point convertToWorldSpace(Point local) const { return toWorld().apply(local); }
    Point convertToNodeSpace(Point world) const { return toWorld().inverse().apply(world); }

    // Looks. Neither colour nor opacity passes to the children.
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    bool isShown() const;  // on stage, and visible with all its ancestors
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(Color color) { m_color = color; }
    Color getColor() const { return m_color; }
    // What a player sees here: for tests and for finding one's way in a tree.
    virtual std::string shownText() const { return {}; }
    virtual std::string shownPicture() const { return {}; }
    virtual void addNativeUse(NativeUse& /*use*/) const {}

    // The tree. Adding a child that has a parent moves it.
    virtual void addChild(Node* child);
    void addChild(Node* child, int z);
    // Cleaning up ends the timers and actions; without it they wait until the node is on stage again.
    void removeFromParent(bool clean_up = true);
    virtual void removeAllChildren();
    Node* getParent() const { return m_parent; }
    const std::vector<RefPtr<Node>>& getChildren() const;  // by z, then age
    virtual Node* getChildByTag(int tag) const;

    // The stage. An override calls its base.
    bool isRunning() const { return m_running; }
    // Unlike a node that is not running because it is still being built.
    bool hasLeftStage() const { return m_left_stage; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Follows onExit when the node is dropped for good; a scene that never ran gets only this.
    virtual void cleanup();

    // Timers and actions run while the node is on stage, hidden or not. Scheduling a name again restarts it.
    // An interval of 0 is every frame. The callback is given the seconds that have passed.
    void schedule(const std::string& name, float interval, Callback<float> callback);
    void scheduleOnce(const std::string& name, float delay, Callback<float> callback);
    // A repeating timer that pumps a client. It also fires between frames, given 0 seconds, each time a worker has
    // brought news for the main thread (wakeup.h), so that a reply waits for no frame.
    void schedulePump(const std::string& name, float interval, Callback<float> callback);
    void unschedule(const std::string& name);
    void unscheduleAll();
    bool isScheduled(const std::string& name) const;
    Action* runAction(Action* action);  // see action.h
    void stopAction(Action* action);
    void stopAllActions();
    std::size_t runningActionCount() const;

    // Drawing
    void visit(Renderer& renderer, const Transform& parent);
    virtual bool clipsChildren() const { return false; }

protected:
    // Sets the size without going through an override of setSize.
    void resize(Size size);
    virtual void onSizeChanged() {}
    // Children count from the anchor instead of the lower-left corner.
    void setOriginAtAnchor(bool at_anchor) { m_origin_at_anchor = at_anchor; }
    // A part is drawn with the node and shares its opacity, but is not among its children.
    void addPart(Node* part);

    virtual void draw(Renderer&, const Transform&) {}
    virtual void drawTree(Renderer& renderer, const Transform& transform);

private:
    friend class Scheduler;
    struct Activity;

    Activity& activity();
    template <class Visit>
    void forEachChildAndPart(Visit visit);

    Point m_position, m_anchor = anchor::centre, m_scale{1, 1};
    Size m_size;
    float m_rotation = 0;
    int m_z = 0, m_tag = -1;
    Color m_color;
    std::uint8_t m_opacity = 255;
    bool m_visible = true, m_running = false, m_left_stage = false, m_arrived = false, m_origin_at_anchor = false;
    mutable bool m_children_sorted = true;
    std::uint64_t m_age = 0;
    Node* m_parent = nullptr;
    mutable std::vector<RefPtr<Node>> m_children;
    std::vector<RefPtr<Node>> m_parts;
    std::unique_ptr<Activity> m_activity;
};

}  // namespace engine
