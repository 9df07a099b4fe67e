-- The hall's player card, with the gifts sent from it, and its card guess after a hand.
local protocol = require("protocol")
local ui = require("ui")

local extras = {}

local private_room, red_packet_room = 4, 8
local guess_started = 2

local stage, guess_button

local function open_card(user_id)
    show_game_user_info(1, user_id, function(gift, count)
        send_data(protocol.ask.gift, protocol.write_gift(user_id, gift, count))
    end, 0)
end

function extras.init(layout, table_stage, seats)
    stage = table_stage
    for _, seat in pairs(seats) do
        ui.on_tap(seat.plate, function() open_card(seat.user.user_id) end)
    end
    guess_button = ui.button(layout, "btn_guess.png", 62, 58, start_mini_guess)
    guess_button:setVisible(false)
    Notifications.addObserver("MSG_GUESS_TYPE", function()
        if get_mini_guess_type() == guess_started then guess_button:setVisible(false) end
    end)
end

-- Only a win or a loss of gold can be staked.
function extras.offer_guess(change)
    local mode = protocol.read_record(get_room_data()).room_mode
    guess_button:setVisible(change ~= 0 and mode ~= private_room and mode ~= red_packet_room)
end

function extras.show_gift(data, seat_of)
    local from, to, gift, count = data:byte(1, 4)
    local start, goal = seat_of(from).plate:getPosition(), seat_of(to).plate:getPosition()
    for index = 1, count do
        local picture = ui.place(stage, ImageView:create("gift/" .. gift .. "/icon.png"), start.x, start.y + 28)
        picture:runAction(Action:sequence({
            Action:delay(0.12 * (index - 1)),
            Action:ease(Ease.quad_out, Action:moveTo(0.6, Point(goal.x, goal.y + 28))),
            Action:spawn({Action:scaleTo(0.4, 1.8), Action:fadeOut(0.4)}),
            Action:removeSelf(),
        }))
    end
    Audio.playEffect("gift/" .. gift .. "/sound.mp3")
    if from == get_self_chair_id() then G_request_user_data() end -- some may have come from the bag
end

return extras
