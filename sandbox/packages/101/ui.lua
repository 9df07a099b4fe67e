-- Placing things, a line each.
local ui = {}

-- The hall's own resources are searched first, so the game keeps its files in a folder of its own.
function ui.file(name)
    return "twenty_one/" .. name
end

function ui.place(parent, node, x, y)
    node:setPosition(Point(x, y))
    parent:addChild(node)
    return node
end

function ui.image(parent, name, x, y)
    return ui.place(parent, ImageView:create(name and ui.file(name) or ""), x, y)
end

function ui.label(parent, size, color, x, y)
    local label = ui.place(parent, UILabelEx:create(), x, y)
    label:setFontSize(size)
    label:setColor(color)
    return label
end

function ui.on_tap(widget, action)
    widget:setTouchEnabled(true)
    widget:setTouchListener(function(_, event)
        if event == TouchEvent.ended then action() end
    end)
    return widget
end

function ui.button(parent, name, x, y, action)
    local button = ui.place(parent, UIButtonExSmall:create(), x, y)
    button:loadTextures(ui.file(name))
    return ui.on_tap(button, action)
end

-- Shows the picture, or hides the image when there is none.
function ui.show(image, name)
    image:setVisible(name ~= nil)
    if name then image:loadTexture(ui.file(name)) end
end

function ui.pop_up(node)
    node:setVisible(true)
    node:setScale(0.3)
    node:runAction(Action:ease(Ease.back_out, Action:scaleTo(0.3, 1)))
end

function ui.sound(name)
    Audio.playEffect(ui.file(name))
end

return ui
