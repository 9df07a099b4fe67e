-- The hall does the chatting. The game gives it a button, the quick phrases and a place beside each seat.
local ui = require("ui")

local chat = {}

local phrases = [=[[
    "大家好，很高兴见到各位！", "快点吧，等得花儿都谢了", "再要一张，就一张！", "见好就收，我停牌了",
    "哎呀，又爆牌了", "你的手气也太好了吧", "不要走，决战到天亮", "不好意思，我要离开一会", "再见了，下次再玩"
]]=]

local left_top, left_bottom, right_top = 0, 1, 2

-- `x` and `y` are where the bubble's tail is, from the middle of the seat's plate.
local function place(seat, x, y, direction)
    local text, emotion = seat.plate:convertToWorldSpace(Point(x, y)), seat.plate:convertToWorldSpace(Point(0, 28))
    return string.format('{"text_x": %d, "text_y": %d, "em_x": %d, "em_y": %d, "direction": %d}',
        text.x, text.y, emotion.x, emotion.y, direction)
end

function chat.init(layout, width, seats)
    ui.button(layout, "btn_chat.png", width - 50, 50, show_game_chat)
    init_game_chat(phrases)
    init_chat_play("[" .. place(seats[0], 68, 44, left_top) .. "," .. place(seats[1], 68, 60, left_bottom) .. ","
        .. place(seats[2], -68, 44, right_top) .. "]")
    set_chat_play_zorder(10)
end

return chat
