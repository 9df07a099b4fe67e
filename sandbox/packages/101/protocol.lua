-- What the game and its server say to each other, and the records that the hall hands out.
local protocol = {
    chair_count = 3,
    ask = {draw = 1, stand = 2, gift = 3},
    tell = {hand = 100, result = 101, private_round = 102, private_totals = 103, gift = 110},
    status = {seated = 2, ready = 3, playing = 5, offline = 6},
}

local endings = {"stood", "bust", "gave_up"}

-- Little-endian, as every number on the wire.
local function int32(data, at)
    local a, b, c, d = data:byte(at, at + 3)
    return bit.bor(a, bit.lshift(b, 8), bit.lshift(c, 16), bit.lshift(d, 24))
end

-- Whose turn it is (255: the hand is over) and the seconds left; then for each chair how its turn ended, its points,
-- the number of its cards and those cards. A card is 1 to 52; hidden cards and points are 0.
function protocol.read_hand(data)
    local hand = {turn = data:byte(1), seconds = data:byte(2)}
    local at = 3
    for chair = 0, protocol.chair_count - 1 do
        local ending, points, count = data:byte(at, at + 2)
        hand[chair] = {ending = endings[ending], points = points, cards = {data:byte(at + 3, at + 2 + count)}}
        at = at + 3 + count
    end
    return hand
end

-- The stake, and the hand if one is being played.
function protocol.read_scene(data)
    return int32(data, 1), #data > 4 and protocol.read_hand(data:sub(5)) or nil
end

-- What one chair has won or lost.
function protocol.read_result(data, chair)
    return int32(data, 4 * chair + 1)
end

-- A private room's code, the round being played and how many were paid for.
function protocol.read_private_round(data)
    return data:sub(9), int32(data, 1), int32(data, 5)
end

function protocol.write_gift(user_id, gift, count)
    local function byte(shift) return bit.band(bit.rshift(user_id, shift), 255) end
    return string.char(byte(0), byte(8), byte(16), byte(24), gift, count)
end

-- The hall's records are flat JSON objects with one member to a line.
function protocol.read_record(json)
    local record = {}
    for key, value in json:gmatch('"([%w_]+)" : ([^\n]-),?\n') do
        record[key] = tonumber(value) or value:sub(2, -2):gsub("\\(.)", "%1")
    end
    return record
end

return protocol
