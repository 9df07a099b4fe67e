-- The luck wheel: one free spin a day. The server draws the prize and books it; the wheel only turns to it.
local kit = require("kit")

local disc, spin_button, close_button, note, prizes, closed

local function show_spins_left(left)
    kit.enable(spin_button, left > 0)
    note:setText(left > 0 and "今日还可免费抽奖" .. left .. "次" or "今日机会已用完，明天再来吧")
end

local function sector_angle(index)
    return (index - 1) * 360 / #prizes
end

local function show_prizes(state)
    if closed then return end
    if not state then return note:setText("转盘暂时无法使用") end
    prizes = state.prizes
    for index, prize in ipairs(prizes) do
        local sector = kit.add(disc, Widget:create(), 0, 0)
        sector:setRotation(sector_angle(index))
        kit.label(sector, prize.amount .. prize.name, 22, Color(150, 50, 20), 0, 178)
        kit.image(sector, prize.icon, 0, 128):setScale(0.7)
    end
    show_spins_left(state.left)
end

local function come_to_rest(spins_left)
    close_button:setVisible(true)
    show_spins_left(spins_left)
end

local function turn_to_prize(reply)
    if not reply then return come_to_rest(1) end
    disc:runAction(Action:sequence {
        Action:ease(Ease.quad_out, Action:rotateBy(4, 6 * 360 - sector_angle(reply.index))),
        Action:call(function()
            kit.celebrate(prizes[reply.index])
            come_to_rest(0)
        end),
    })
end

local function spin()
    spin_button:setTouchEnabled(false)
    close_button:setVisible(false)
    kit.call("wheel/take", turn_to_prize)
end

-- From here on the wheel's pictures can no longer be found, so a late reply must draw none.
local function close()
    closed = true
    close_game()
end

function init(layout)
    local stage = kit.stage(layout)
    -- The layout lies a little lower than the screen, so the shade is made higher.
    local shade = kit.add(stage, Layout:create(), -visible_size().width / 2, -360)
    shade:setSize(Size(visible_size().width, 720))
    shade:setBackgroundColor(Color(0, 0, 0), 185)

    local wheel = kit.add(stage, Widget:create(), 0, 6)
    kit.image(wheel, "rays", 0, 0):runAction(Action:forever(Action:rotateBy(24, 360)))
    kit.image(wheel, "rim", 0, 0)
    disc = kit.image(wheel, "disc", 0, 0)
    kit.image(wheel, "pointer", 0, 62)
    spin_button = kit.button(wheel, "btn_spin", 0, 0, spin)
    kit.enable(spin_button, false)

    kit.image(stage, "title", 0, 284)
    note = kit.label(kit.image(stage, "note", 0, -272), "", 22, Color(255, 240, 180), 0, 0)
    close_button = kit.button(stage, "btn_close", 300, 230, close)
    kit.call("wheel/state", show_prizes)
end
