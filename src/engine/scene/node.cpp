/*
 * Keeps the scene tree: links between nodes, their transforms, their way on and off stage, and the
 * timers and actions that the Scheduler later advances. Children are held by reference and point
 * back with a plain pointer, which is cleared on removal. Hooks may change the tree while a stage
 * change walks it, so such walks copy the child list and check each node again. Timers and actions
 * are marked stopped as well as erased, because the Scheduler works through copies of those lists.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/renderer.h"
#include "engine/scene/scheduler.h"

namespace engine {

namespace {

std::uint64_t g_next_age = 0;

}  // namespace

Node::Node() = default;

Node::~Node() {
    for (const auto& child : m_children) child->m_parent = nullptr;
    for (const auto& part : m_parts) part->m_parent = nullptr;
}

void Node::setAnchorPoint(Point anchor) { m_anchor = anchor; }

void Node::resize(Size size) {
    size = {std::max(0.f, size.width), std::max(0.f, size.height)};
    // Stored before the hook runs, so onSizeChanged reads the new size; an unchanged size does not
    // call it.
    if (std::exchange(m_size, size) != size) onSizeChanged();
}

void Node::setZOrder(int z) {
    m_z = z;
    if (m_parent) m_parent->m_children_sorted = false;
}

Rect Node::getLocalBounds() const {
    if (!m_origin_at_anchor) return {{}, m_size};
    return {{-m_anchor.x * m_size.width, -m_anchor.y * m_size.height}, m_size};
}

Transform Node::toParent() const {
    Transform transform{m_scale.x, 0, 0, m_scale.y, m_position.x, m_position.y};
    if (m_rotation != 0) {
        // Rotation is clockwise and the matrix turns the other way, so 90 becomes minus pi/2 and
        // the x axis points down.
        const float angle = -m_rotation * std::numbers::pi_v<float> / 180;
        const float cos = std::cos(angle), sin = std::sin(angle);
        transform = {cos * m_scale.x, sin * m_scale.x, -sin * m_scale.y, cos * m_scale.y, m_position.x, m_position.y};
    }
    if (!m_origin_at_anchor) {
        // Puts the anchor at the position: size 100 by 40, a centre anchor and position (200,
        // 100), unscaled and unrotated, move the corner to (150, 80).
        const Point corner = transform.apply(Point{-m_anchor.x * m_size.width, -m_anchor.y * m_size.height});
        transform.tx = corner.x;
        transform.ty = corner.y;
    }
    return transform;
}

Transform Node::toWorld() const { return m_parent ? m_parent->toWorld() * toParent() : toParent(); }

bool Node::isShown() const { return m_running && m_visible && (!m_parent || m_parent->isShown()); }

void Node::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    for (const auto& part : m_parts) part->setOpacity(opacity);
}

void Node::addChild(Node* child) {
    if (!child) return;
    // A node under itself or its own descendant would close a loop, and walks such as toWorld
    // would not end.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child) return;
    }
    // Leaving the old parent and entering here run hooks that may drop other references to either
    // node.
    const RefPtr<Node> kept = child, self = this;
    child->removeFromParent(false);
    child->m_parent = this;
    child->m_age = ++g_next_age;
    // The new child has the highest age, so the order breaks only on z: after 0 and 5, another 5
    // fits but a 3 forces a sort.
    if (!m_children.empty() && m_children.back()->m_z > child->m_z) m_children_sorted = false;
    m_children.push_back(kept);
    if (m_running) child->onEnter();
    // onEnter may have taken the child away again, hence the second look at its state.
    if (m_arrived && child->m_running && !child->m_arrived) child->onEnterTransitionDidFinish();
}

void Node::addChild(Node* child, int z) {
    if (!child) return;
    child->setZOrder(z);
    addChild(child);
}

void Node::addPart(Node* part) {
    part->m_parent = this;
    m_parts.emplace_back(part);
    if (m_running) part->onEnter();
}

void Node::removeFromParent(bool clean_up) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    const auto place = std::ranges::find(siblings, this, &RefPtr<Node>::get);
    // A part has a parent but stands in no child list, so it cannot be removed this way.
    if (place == siblings.end()) return;
    // The caller is often the node's own code, or holds a plain pointer and adds it elsewhere: it lives out the frame.
    retain();
    autorelease();
    siblings.erase(place);
    // Unlinked before the hooks, so a nested call to remove this node returns at once.
    m_parent = nullptr;
    if (m_running) onExit();
    if (clean_up) cleanup();
}

void Node::removeAllChildren() {
    for (const auto& child : std::vector(m_children)) {
        if (child->m_parent == this) child->removeFromParent();
    }
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    // Sorts late, on the first read after a change, so a batch of adds and z changes costs one
    // sort.
    if (!std::exchange(m_children_sorted, true)) {
        std::ranges::sort(m_children, {},
                          [](const RefPtr<Node>& child) { return std::pair(child->m_z, child->m_age); });
    }
    return m_children;
}

Node* Node::getChildByTag(int tag) const {
    const auto found = std::ranges::find(m_children, tag, [](const RefPtr<Node>& child) { return child->m_tag; });
    return found == m_children.end() ? nullptr : found->get();
}

// A visit may add and remove nodes anywhere, so it goes over a copy.
template <class Visit>
void Node::forEachChildAndPart(Visit visit) {
    for (const auto& part : m_parts) visit(*part);
    for (const auto& child : std::vector(getChildren())) {
        if (child->m_parent == this) visit(*child);
    }
}

void Node::onEnter() {
    m_running = true;
    m_left_stage = false;
    // Follows m_running, as watch ignores a node off stage; this lists timers and actions that
    // were set up before entering.
    Scheduler::instance().watch(*this);
    forEachChildAndPart([this](Node& node) {
        if (m_running && !node.m_running) node.onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    m_arrived = m_running;
    forEachChildAndPart([](Node& node) {
        if (node.m_running && !node.m_arrived) node.onEnterTransitionDidFinish();
    });
}

void Node::onExit() {
    m_running = m_arrived = false;
    m_left_stage = true;
    forEachChildAndPart([](Node& node) {
        if (node.m_running) node.onExit();
    });
}

void Node::cleanup() {
    // A node that never ran counts as having left from here on.
    m_left_stage = !m_running;
    stopAllActions();
    unscheduleAll();
    forEachChildAndPart([](Node& node) { node.cleanup(); });
}

Node::Activity& Node::activity() {
    if (!m_activity) m_activity = std::make_unique<Activity>();
    // Asked each time, because the Scheduler delists a node whose timers and actions have run out.
    Scheduler::instance().watch(*this);
    return *m_activity;
}

void Node::schedule(const std::string& name, float interval, Callback<float> callback) {
    unschedule(name);
    activity().timers.push_back(std::make_shared<Timer>(Timer{.name = name,
                                                              .callback = std::move(callback),
                                                              .interval = interval,
                                                              .repeats = true,
                                                              .started_in_tick = Scheduler::instance().currentTick()}));
}

void Node::scheduleOnce(const std::string& name, float delay, Callback<float> callback) {
    schedule(name, delay, std::move(callback));
    m_activity->timers.back()->repeats = false;
}

void Node::schedulePump(const std::string& name, float interval, Callback<float> callback) {
    schedule(name, interval, std::move(callback));
    m_activity->timers.back()->pump = interval > 0;
}

void Node::unschedule(const std::string& name) {
    if (!m_activity) return;
    const auto found = std::ranges::find(m_activity->timers, name, &Timer::name);
    if (found == m_activity->timers.end()) return;
    const auto timer = *found;
    // A tick in progress holds its own copy of the list; the flag keeps the timer from firing from
    // there.
    timer->stopped = true;
    m_activity->timers.erase(found);
}

void Node::unscheduleAll() {
    if (!m_activity) return;
    for (const auto& timer : std::exchange(m_activity->timers, {})) timer->stopped = true;
}

bool Node::isScheduled(const std::string& name) const {
    return m_activity && std::ranges::count(m_activity->timers, name, &Timer::name) > 0;
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    action->restart();
    activity().actions.push_back(
        std::make_shared<RunningAction>(RunningAction{action, {*this}, Scheduler::instance().currentTick()}));
    return action;
}

void Node::stopAction(Action* action) {
    if (!m_activity) return;
    // The same action may be running more than once; each run is stopped.
    for (const auto& running : std::vector(m_activity->actions)) {
        if (running->action != action) continue;
        running->run.stopped = true;
        std::erase(m_activity->actions, running);
    }
}

void Node::stopAllActions() {
    if (!m_activity) return;
    for (const auto& running : std::exchange(m_activity->actions, {})) running->run.stopped = true;
}

std::size_t Node::runningActionCount() const { return m_activity ? m_activity->actions.size() : 0; }

void Node::visit(Renderer& renderer, const Transform& parent) {
    if (!m_visible || m_scale.x == 0 || m_scale.y == 0) return;
    const Transform transform = parent * toParent();
    if (!clipsChildren()) return drawTree(renderer, transform);
    renderer.drawClipped(transform.apply(getLocalBounds()), [&] { drawTree(renderer, transform); });
}

void Node::drawTree(Renderer& renderer, const Transform& transform) {
    const auto& children = getChildren();
    auto child = children.begin();
    // Children below zero go behind the node's own picture, the rest in front of it and its parts.
    // This walks the live list, so drawing must not add or remove children.
    for (; child != children.end() && (*child)->m_z < 0; ++child) (*child)->visit(renderer, transform);
    draw(renderer, transform);
    for (const auto& part : m_parts) part->visit(renderer, transform);
    for (; child != children.end(); ++child) (*child)->visit(renderer, transform);
}

}  // namespace engine
