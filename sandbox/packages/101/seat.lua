-- One place at the table: its player, the cards and whose turn it is.
local protocol = require("protocol")
local ui = require("ui")

local Seat = {}
Seat.__index = Seat

local white, gold = Color(255, 255, 255), Color(255, 222, 110)
local card_step = 36
local status_marks = {[protocol.status.ready] = "mark_ready.png", [protocol.status.offline] = "mark_offline.png"}

local function amount_text(amount)
    if amount >= 1e8 then return string.format("%.2f亿", math.floor(amount / 1e6) / 100) end
    if amount >= 1e6 then return string.format("%d万", amount / 1e4) end
    return string.format("%d", amount)
end

-- `at` is the middle of the player's plate, `cards_at` that of the cards, and `deck_at` where these come from.
function Seat.new(stage, at, cards_at, deck_at)
    local self = setmetatable({stage = stage, cards_at = cards_at, deck_at = deck_at, cards = {}}, Seat)
    self.empty = ui.image(stage, "seat_empty.png", at.x, at.y)
    self.plate = ui.image(stage, "seat.png", at.x, at.y)
    self.head = ui.place(self.plate, UICustomImage:create(), 0, 28)
    self.name = ui.label(self.plate, 20, white, 0, -35)
    self.money_icon = ui.image(self.plate, "coin.png", -46, -62)
    self.gold = ui.label(self.plate, 20, gold, 12, -62)
    self.mark = ui.image(self.plate, nil, 0, 92)
    self.turn = ui.image(self.plate, "turn.png", 0, 0)
    self.seconds = ui.label(ui.image(self.turn, "clock.png", 58, 76), 26, white, 0, 1)
    self.points_plate = ui.image(stage, "points.png", cards_at.x, cards_at.y - 84)
    self.points = ui.label(self.points_plate, 22, gold, 0, 0)
    self.change = ui.place(stage, BitmapLabel:create(), cards_at.x, cards_at.y + 88)
    self:show_user(nil)
    self:clear_hand()
    return self
end

function Seat:show_user(user)
    self.user = user
    self.empty:setVisible(user == nil)
    self.plate:setVisible(user ~= nil)
    if not user then return end
    self.head:set_head(86, 86, user.user_id, user.face_id, user.sex)
    self.name:setTextEx(gbk_to_utf8(user.nickname), 120, 2)
    self.gold:setText(amount_text(user.gold))
    self:show_mark()
end

function Seat:play_for_beans()
    ui.show(self.money_icon, "bean.png")
end

function Seat:show_mark()
    local status_mark = self.user and status_marks[self.user.user_status]
    ui.show(self.mark, status_mark or self.ending and "mark_" .. self.ending .. ".png")
end

function Seat:clear_hand()
    for _, card in ipairs(self.cards) do card:removeFromParent() end
    self.cards, self.ending = {}, nil
    self.points_plate:setVisible(false)
    self.change:setVisible(false)
    self:show_turn(nil)
    self:show_mark()
end

-- New cards fly in from the deck, and the others move over.
function Seat:show_hand(hand)
    if #hand.cards > #self.cards then ui.sound("card.mp3") end
    for index, number in ipairs(hand.cards) do
        local card = self.cards[index] or ui.image(self.stage, nil, self.deck_at.x, self.deck_at.y)
        local place = Point(self.cards_at.x + (index - (#hand.cards + 1) / 2) * card_step, self.cards_at.y)
        self.cards[index] = card
        ui.show(card, "card_" .. number .. ".png")
        card:stopAllActions()
        card:runAction(Action:ease(Ease.quad_out, Action:moveTo(0.2 + 0.05 * index, place)))
    end
    self.points_plate:setVisible(hand.points > 0)
    self.points:setText(hand.points .. "点")
    self.ending = hand.ending
    self:show_mark()
end

-- Counts the seconds down; nil when the turn is somebody else's.
function Seat:show_turn(seconds)
    self.turn:setVisible(seconds ~= nil)
    self.turn:unschedule("tick")
    if not seconds then return end
    self.seconds:setText(tostring(seconds))
    self.turn:schedule("tick", 1, function()
        seconds = math.max(seconds - 1, 0)
        self.seconds:setText(tostring(seconds))
    end)
end

function Seat:show_change(amount)
    self.change:setFntFile(ui.file(amount < 0 and "lost.fnt" or "won.fnt"))
    self.change:setText(string.format("%+d", amount))
    ui.pop_up(self.change)
end

return Seat
