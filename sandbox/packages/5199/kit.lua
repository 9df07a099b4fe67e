-- What the luck wheel and the activity share: both are "based_on" this folder.
local kit = {}

function kit.file(name)
    return "event/" .. name .. ".png"
end

function kit.add(parent, node, x, y)
    parent:addChild(node)
    node:setPosition(Point(x, y))
    return node
end

function kit.image(parent, name, x, y)
    return kit.add(parent, ImageView:create(kit.file(name)), x, y)
end

function kit.label(parent, text, size, color, x, y)
    local label = kit.add(parent, Label:create(text, size), x, y)
    label:setColor(color)
    return label
end

function kit.button(parent, name, x, y, action)
    local button = kit.add(parent, UIButtonExSmall:create(), x, y)
    button:loadTextures(kit.file(name))
    button:setTouchListener(function(_, event)
        if event ~= TouchEvent.ended then return end
        Audio.playEffect("common/sound/click.mp3")
        action()
    end)
    return button
end

function kit.enable(button, on)
    button:setBright(on)
    button:setTouchEnabled(on)
end

-- The middle of the host's layout. It is retained because a reply may come after the popup has closed.
function kit.stage(layout)
    local size = layout:getSize()
    local stage = kit.add(layout, Widget:create(), size.width / 2, size.height / 2)
    stage:retain()
    return stage
end

-- Enough for these services: the plain members of the text, at whatever depth.
local function members(json)
    local record = {}
    for key, value in json:gmatch('"([%w_]+)"%s*:%s*"?([^",{}%[%]]+)') do record[key] = tonumber(value) or value end
    return record
end

-- Calls a service of the operator's site. `done` gets the reply, or nil once a failure has been hinted.
function kit.call(service, done)
    local site = get_share_address():match("^%a+://[^/]+") or ""
    local address = make_url(site .. "/event/" .. service .. "?userid={USERID}&session={SESSION}")
    http_request_get(0, address, function(_, _, body)
        local reply = members(body)
        if reply.rescode ~= 1 then
            show_hinting(reply.resmsg or "网络异常，请稍后再试")
            return done(nil)
        end
        reply.prizes = {}
        for prize in (body:match("%b[]") or ""):gmatch("%b{}") do table.insert(reply.prizes, members(prize)) end
        done(reply)
    end)
end

function kit.celebrate(prize)
    G_request_user_data()
    Audio.playEffect("common/sound/award.mp3")
    show_gold_rain()
    show_hinting("恭喜获得" .. prize.amount .. prize.name)
end

return kit
