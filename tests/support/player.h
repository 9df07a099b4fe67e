// Plays the application as a person would, without a display and on a clock of its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/director.h"

namespace test {

// A thing is named by a picture's file ("scene_logon/btn_login.png") or by a text. A whole text is preferred, else a
// part of one will do; of several matches the topmost counts. What is waited for must be whole.
class Player {
public:
    // Takes over the clock and the log. At its end it shuts the engine down, and fails the test for every logged
    // error (a missing file, a script error) that was not expected.
    Player();
    ~Player();

    // For tests without the application: opens an offscreen display on the built resources, 640 points high, and runs
    // an empty scene.
    engine::Scene* opens_stage(int width = 1280, int height = 720);

    // Seeing: on stage, visible, not faded out, and not scrolled or moved out of view.
    engine::Node* find(const std::string& what) const;
    std::vector<engine::Node*> find_all(const std::string& what) const;  // topmost first
    testing::AssertionResult sees(const std::string& what) const;        // a failure lists what is on screen
    std::string screen_contents() const;
    // Lets half a second pass, and writes build/screens/NAME.png with what is shown then.
    engine::Image saves_screen(const std::string& name);

    // Waiting runs frames, and gives sockets and web calls the real time that they need. What is waited for is a
    // whole text or picture: "修改密码失败...(0)" is not "修改密码失败...".
    testing::AssertionResult waits_for(const std::string& what);
    // For a text whose end the test cannot know, such as a number the server chose.
    testing::AssertionResult waits_for_start(const std::string& start);
    testing::AssertionResult waits_until_gone(const std::string& what);
    testing::AssertionResult waits_until(const std::function<bool()>& condition);
    // Lets this much of the application's time pass, as fast as can be.
    void waits(double seconds);
    // Moves the clock and the date with no frames in between, as while the application is away.
    void skips(double seconds);
    void sets_date(std::int64_t epoch_seconds);
    // Until the clock second changes, so that what follows starts at the beginning of one.
    void waits_for_a_new_second();

    // Waits until the thing is there, at rest and not covered, and taps its middle through the real dispatch.
    // When that never happens the test fails. `index` picks among equal things, in reading order.
    void tap(const std::string& what, int index = -1);
    void tap(engine::Node* node);
    void tap_at(engine::Point point);
    void drag(engine::Point from, engine::Point to, double seconds = 0.3);
    // Taps the edit box that shows `what`, and replaces its text.
    void type(const std::string& what, const std::string& text);
    void type(const std::string& text);
    void presses_back();

    // From now on every step draws its frame, in parts as the hall does, and also whole; the test fails at the first
    // frame whose two pictures differ by a pixel, and leaves both in build/screens/.
    void compares_every_frame();
    // Frames compared so far, and those of them that were drawn in parts rather than whole or not at all.
    int compared_frames() const;
    int frames_drawn_in_parts() const;

    // Allows logged errors that contain `part`.
    void expects_error(const std::string& part);
    int logged(const std::string& part) const;  // how many lines contain it
    std::string log() const;

private:
    testing::AssertionResult waits_for_any(const std::string& what,
                                           bool (*shows)(const engine::Node&, const std::string&));
    void taps_when_ready(const std::string& what, const std::function<engine::Node*()>& choose);

    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace test
