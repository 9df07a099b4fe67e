-- Twenty-one for three: the sample game. The server deals and settles; the game shows what it is told and sends the
-- player's choices. docs/scripting.md describes the callbacks and functions used here.
local chat = require("chat")
local extras = require("extras")
local protocol = require("protocol")
local Seat = require("seat")
local ui = require("ui")

local shop_module = 0x400 -- the operator can switch the shop off
local red_packet_mode = 8

local seats = {} -- by view: 0 is on the left, 1 is the player, 2 is on the right
local caption, result, ready_button, turn_buttons, private_note

local function seat_of(chair)
    return seats[switch_to_view_id(chair)]
end

local function own_status()
    return protocol.read_record(get_self_user_data()).user_status
end

-- What the player does

local function leave()
    if own_status() == protocol.status.playing then
        show_hinting("本局结束后才能离开")
    else
        leave_game()
    end
end

local function choose(command)
    turn_buttons:setVisible(false)
    send_data(command, "")
end

-- Building the screen

local function add_table(stage)
    ui.image(stage, "table.png", 0, 10)
    ui.image(stage, "chips.png", 62, 158)
    local deck = ui.image(stage, "deck.png", -52, 158):getPosition()
    caption = ui.label(ui.image(stage, "caption.png", 0, 72), 19, Color(205, 240, 210), 0, 0)
    result = ui.image(stage, nil, 0, 46)

    seats[0] = Seat.new(stage, Point(-420, 60), Point(-236, 50), deck)
    seats[1] = Seat.new(stage, Point(-310, -208), Point(0, -118), deck)
    seats[2] = Seat.new(stage, Point(420, 60), Point(236, 50), deck)
end

local function add_choices(stage)
    ready_button = ui.button(stage, "btn_ready.png", 0, -270, send_ready_data)
    ready_button:setVisible(false)

    turn_buttons = ui.place(stage, Widget:create(), 0, -270)
    ui.button(turn_buttons, "btn_draw.png", -110, 0, function() choose(protocol.ask.draw) end)
    ui.button(turn_buttons, "btn_stand.png", 110, 0, function() choose(protocol.ask.stand) end)
    turn_buttons:setVisible(false)
end

local function add_corner_buttons(layout, width)
    ui.button(layout, "btn_leave.png", 50, 566, leave)
    ui.button(layout, "btn_settings.png", width - 50, 566, show_setting)
    if bit.band(get_module_mask(), shop_module) ~= 0 then
        ui.button(layout, "btn_shop.png", width - 126, 566, show_shop)
    end
end

local function add_room_notes(layout)
    private_note = ui.label(ui.image(layout, "caption.png", 220, 566), 19, Color(255, 222, 110), 0, 0)
    private_note:getParent():setVisible(false)
    if protocol.read_record(get_room_data()).room_mode == red_packet_mode then
        set_game_redpacket_info(190, 566, 1, 1)
        for _, seat in pairs(seats) do seat:play_for_beans() end
    end
end

-- The screen is 640 high and as wide as the device makes it. The table counts from its middle, and shrinks to fit.
function init(layout)
    local width = visible_size().width
    local background = ui.image(layout, "background.jpg", width / 2, 320)
    background:setScale(math.max(width / background:getSize().width, 1))

    local stage = ui.place(layout, Widget:create(), width / 2, 320)
    stage:setScale(math.min(width / 1136, 1))
    add_table(stage)
    add_choices(stage)
    add_room_notes(layout)
    add_corner_buttons(layout, width)
    chat.init(layout, width, seats)
    extras.init(layout, stage, seats)
    Audio.playMusic("common/sound/music.mp3", true)
end

function destroy()
    Audio.stopMusic()
end

-- What the server tells

local function clear_table()
    for _, seat in pairs(seats) do seat:clear_hand() end
    result:setVisible(false)
    extras.offer_guess(0)
    caption:getParent():setVisible(true)
end

local function show_hand(hand)
    for chair = 0, protocol.chair_count - 1 do
        seat_of(chair):show_hand(hand[chair])
        seat_of(chair):show_turn(chair == hand.turn and hand.seconds or nil)
    end
    local own_turn = hand.turn == get_self_chair_id()
    turn_buttons:setVisible(own_turn)
    if own_turn then ui.sound("turn.mp3") end
end

local function show_result(data)
    for chair = 0, protocol.chair_count - 1 do
        seat_of(chair):show_change(protocol.read_result(data, chair))
    end
    local change = protocol.read_result(data, get_self_chair_id())
    caption:getParent():setVisible(false)
    ui.show(result, change > 0 and "result_win.png" or change < 0 and "result_lose.png" or "result_draw.png")
    ui.pop_up(result)
    extras.offer_guess(change)
    ui.sound(change < 0 and "lose.mp3" or "win.mp3")
end

-- Comes at the start, also when the player returns to a hand after a lost connection.
function on_game_scene_message(status, look, data)
    local stake, hand = protocol.read_scene(data)
    caption:setText(protocol.read_record(get_room_data()).room_name .. "  底注 " .. stake)
    if hand then show_hand(hand) end
end

function on_game_message(sub, data)
    if sub == protocol.tell.hand then
        show_hand(protocol.read_hand(data))
    elseif sub == protocol.tell.result then
        show_result(data)
    elseif sub == protocol.tell.private_round then
        private_note:setText(string.format("房间号 %s   %d/%d局", protocol.read_private_round(data)))
        private_note:getParent():setVisible(true)
    elseif sub == protocol.tell.private_totals then
        show_game_grade(data)
    elseif sub == protocol.tell.gift then
        extras.show_gift(data, seat_of)
    end
end

-- What the hall tells

local function show_user(user_id, chair)
    local user = protocol.read_record(get_user_data(chair))
    seat_of(chair):show_user(user)
    if chair ~= get_self_chair_id() then return end
    ready_button:setVisible(user.user_status == protocol.status.seated)
    if user.user_status == protocol.status.ready then clear_table() end
end

on_game_user_enter = show_user
on_game_user_status = show_user
on_game_user_data = show_user

function on_game_user_left(user_id, chair)
    seat_of(chair):show_user(nil)
    seat_of(chair):clear_hand()
end

function on_system_message(type, text)
    show_hinting(gbk_to_utf8(text))
end

function on_game_user_chat(user_id, chair, text)
    local user = protocol.read_record(get_user_data_by_user_id(user_id))
    play_user_chat(switch_to_view_id(chair), gbk_to_utf8(text), gbk_to_utf8(user.nickname))
end

on_click_back = leave
on_click_menu = show_setting

function on_game_user_score() end
function on_enter_background() end
function on_enter_foreground() end
