// Tables of Lua for the tests of what scripts can do. An unexpected script error also fails the test's Player.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace test {

class Player;

void run_lua(const std::string& source);
// The expression's values through tostring, joined by commas.
std::string lua_values(const std::string& expression);

using LuaCases = std::initializer_list<std::pair<std::string, std::string>>;
// Each expression has these lua_values.
void expect_lua_values(LuaCases cases);
// Each statement raises an error that contains this text.
void expect_lua_errors(LuaCases cases);

// Calls every function of every class table, many times over, with arguments and objects of every kind, and adds what
// it makes to the global `host`.
void misuse_lua_classes(Player& player);

}  // namespace test
