-- A first game: twenty-one at the sandbox's tables. The server deals and settles; the game shows what it is told and
-- sends the player's choices. The buttons are the hall's own pictures; the tile, logo_new.png, is the game's.
local chairs = 3
local seated = 2                       -- a user_status
local ask = {draw = 1, stand = 2}      -- what the game sends with send_data()
local tell = {hand = 100, result = 101} -- what on_game_message() gets

-- By view: 0 on the left, 1 the player, 2 on the right.
local seats, names, points = {}, {}, {}
local ready, draw, stand, result, caption

-- The hall's JSON has one member to a line, and scripts have no JSON reader: a pattern reads a member.
local function member(json, name)
    local value = json:match('"' .. name .. '" : ([^\n]-),?\n')
    return value and (tonumber(value) or value:sub(2, -2))
end

-- Numbers on the wire are little-endian.
local function int32(data, at)
    local a, b, c, d = data:byte(at, at + 3)
    return bit.bor(a, bit.lshift(b, 8), bit.lshift(c, 16), bit.lshift(d, 24))
end

local function add_label(parent, x, y)
    local label = Label:create("", 26)
    label:setPosition(Point(x, y))
    parent:addChild(label)
    return label
end

local function add_button(parent, title, x, y, on_tap)
    local button = Button:create("common_new/btn/btn_green_noimage.png")
    button:setTitleText(title)
    button:setTitleFontSize(28)
    button:setPosition(Point(x, y))
    button:setTouchListener(function(_, event)
        if event == TouchEvent.ended then on_tap() end
    end)
    parent:addChild(button)
    return button
end

local function show_seat(view)
    seats[view]:setText((names[view] or "") .. (points[view] and "\n" .. points[view] .. "点" or ""))
end

local function clear_points()
    for view = 0, chairs - 1 do
        points[view] = nil
        show_seat(view)
    end
end

local function show_turn(own_turn)
    draw:setVisible(own_turn)
    stand:setVisible(own_turn)
end

function init(layout)
    local size = visible_size()
    layout:setBackgroundColor(Color(24, 96, 64))
    seats[0] = add_label(layout, 200, size.height / 2)
    seats[1] = add_label(layout, size.width / 2, 180)
    seats[2] = add_label(layout, size.width - 200, size.height / 2)
    result = add_label(layout, size.width / 2, size.height / 2)
    caption = add_label(layout, size.width / 2, size.height - 50)

    ready = add_button(layout, "准备", size.width / 2, 80, function()
        ready:setVisible(false)
        result:setText("")
        clear_points()
        send_ready_data()
    end)
    draw = add_button(layout, "要牌", size.width / 2 - 100, 80, function() send_data(ask.draw, "") end)
    stand = add_button(layout, "停牌", size.width / 2 + 100, 80, function() send_data(ask.stand, "") end)
    add_button(layout, "离开", 100, size.height - 50, leave_game)
    add_button(layout, "聊天", size.width - 100, size.height - 50, show_game_chat)
    init_game_chat('["你好", "再来一局"]')
    ready:setVisible(false)
    show_turn(false)
end

function destroy() end

-- The users at the table. Chairs are the server's; views are places on the screen.

local function show_user(user_id, chair)
    local user, view = get_user_data(chair), switch_to_view_id(chair)
    names[view] = gbk_to_utf8(member(user, "nickname"))
    show_seat(view)
    if chair == get_self_chair_id() then ready:setVisible(member(user, "user_status") == seated) end
end

on_game_user_enter = show_user
on_game_user_status = show_user
on_game_user_data = show_user

function on_game_user_left(user_id, chair)
    local view = switch_to_view_id(chair)
    names[view], points[view] = nil, nil
    show_seat(view)
end

-- A chat line comes as the table sent it, in GBK.
function on_game_user_chat(user_id, chair, text)
    local name = gbk_to_utf8(member(get_user_data_by_user_id(user_id), "nickname"))
    show_hinting(name .. "：" .. gbk_to_utf8(text))
end

-- What the server tells

-- Whose turn it is and the seconds left; then for each chair how its turn ended, its points, the number of its cards
-- and those cards, a byte each. Others' hidden points are 0.
local function show_hand(data)
    local at = 3
    for chair = 0, chairs - 1 do
        local shown, count = data:byte(at + 1, at + 2)
        local view = switch_to_view_id(chair)
        points[view] = shown > 0 and shown or nil
        show_seat(view)
        at = at + 3 + count
    end
    show_turn(data:byte(1) == get_self_chair_id())
end

-- What each chair has won or lost.
local function show_result(data)
    local change = int32(data, 4 * get_self_chair_id() + 1)
    result:setText(change > 0 and "赢了 " .. change or change < 0 and "输了 " .. -change or "平局")
    show_turn(false)
end

-- The stake, and the hand if one is being played: also when the player returns to it after a lost connection.
function on_game_scene_message(status, look, data)
    caption:setText(member(get_room_data(), "room_name") .. "  底注 " .. int32(data, 1))
    if #data > 4 then show_hand(data:sub(5)) end
end

function on_game_message(sub, data)
    if sub == tell.hand then
        show_hand(data)
    elseif sub == tell.result then
        show_result(data)
    end
end

function on_system_message(type, text)
    show_hinting(gbk_to_utf8(text))
end

function on_click_back()
    leave_game()
end

function on_click_menu() end
function on_game_user_score() end
function on_enter_background() end
function on_enter_foreground() end
