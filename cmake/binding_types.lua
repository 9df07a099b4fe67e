-- Run by the tolua++ generator. These types cross by value, as plain Lua values: see engine/script/binding.h.
for name in ([[
    string FileName Point Size Rect Color ScriptFunction Strings Actions Nodes NodeMember EditBoxMember LabelMembers
    Ease HorizontalAlignment VerticalAlignment ScrollDirection InputMode InputFlag
]]):gmatch("%S+") do
    local kind = "_as<" .. name .. ">"
    _basic[name] = kind
    _basic_ctype[kind] = name
end
