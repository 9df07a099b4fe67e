-- The activity: a check-in with a prize for each of seven days, and a page on how red packets are redeemed.
local kit = require("kit")

local brown = Color(140, 80, 35)
local tabs = {}
local days, check_in_button, week

local function select_tab(chosen)
    for name, tab in pairs(tabs) do
        tab.button:loadTextures(kit.file("tab_" .. name .. (name == chosen and "_on" or "")))
        tab.page:setVisible(name == chosen)
    end
end

local function add_tab(stage, name, y)
    local page = kit.add(stage, Widget:create(), 82, 0)
    kit.image(page, "banner_" .. name, 0, 168)
    tabs[name] = {page = page, button = kit.button(stage, "tab_" .. name, -298, y, function() select_tab(name) end)}
    return page
end

-- The week that has just been completed stays on show until the next day.
local function show_week()
    local done = week.taken % #week.prizes
    if done == 0 and week.left == 0 then done = #week.prizes end

    days:removeAllChildren()
    for day, prize in ipairs(week.prizes) do
        local last = day == #week.prizes
        local x, y = (day - 1) % 4 * 146 - 219 + (last and 73 or 0), day <= 4 and 42 or -98
        local due = day == done + 1 and week.left > 0
        local card = kit.image(days, (last and "last_day" or "day") .. (due and "_due" or ""), x, y)
        kit.label(card, "第" .. day .. "天", 18, Color(255, 255, 255), 0, 51)
        kit.image(card, prize.icon, 0, 2):setScale(0.75)
        kit.label(card, prize.amount .. prize.name, 20, brown, 0, -46)
        if day <= done then kit.image(card, "taken", 0, 2) end
    end
    kit.enable(check_in_button, week.left > 0)
end

local function check_in()
    kit.enable(check_in_button, false)
    kit.call("check_in/take", function(reply)
        if reply then
            week.taken, week.left = week.taken + 1, 0
            kit.celebrate(week.prizes[reply.index])
        end
        if days:isRunning() then show_week() end
    end)
end

local function add_check_in(page)
    days = kit.add(page, Widget:create(), 0, 0)
    check_in_button = kit.button(page, "btn_check_in", 0, -205, check_in)
    kit.enable(check_in_button, false)
    kit.call("check_in/state", function(state)
        week = state
        if week and days:isRunning() then show_week() end
    end)
end

local function add_red_packet_guide(page)
    for step = 1, 3 do kit.image(page, "step_" .. step, 0, 156 - step * 92) end
    kit.button(page, "btn_service", 0, -205, function() open_url(get_feedback_address()) end)
end

function init(layout)
    local stage = kit.stage(layout)
    kit.image(stage, "side", -298, -6)
    add_check_in(add_tab(stage, "check_in", 182))
    add_red_packet_guide(add_tab(stage, "red_packet", 110))
end

function on_activity_string(text)
    select_tab(text == "show_item:RedPacket" and "red_packet" or "check_in")
end

function destroy() end
