/*
 * Checks the wire format from the fields of a payload up to whole packets. Payloads are written
 * with packet_writer and read back with packet_reader, then client and server codecs built from
 * the same development cipher code packets for each other and against recorded bytes. A codec
 * carries state from packet to packet, so both ends must see the same packets in the same order.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <sstream>

#include "core/net/packet_codec.h"
#include "core/net/packet_reader.h"
#include "core/net/packet_writer.h"
#include "support/paths.h"

namespace {

using namespace hall;
using namespace std::string_literals;
using side = packet_codec::side;
using result = packet_codec::result;

Json::Value read_json(const std::string& path) {
    Json::Value value;
    std::istringstream(test::read_file(test::source_path(path))) >> value;
    return value;
}

// Takes two digits a byte, so "0aff" becomes 0x0A and 0xFF. A pair that does not start with a hex
// digit makes stoi throw.
std::string from_hex(const Json::Value& value) {
    const auto digits = value.asString();
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) bytes += char(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

cipher_settings development_cipher() {
    const auto values = read_json("resources/operator.json")["cipher"];
    cipher_settings cipher{{},
                           {},
                           values["packet_key"].asUInt(),
                           values["multiplier"].asUInt(),
                           values["increment"].asUInt(),
                           std::uint8_t(values["offset_step"].asUInt()),
                           std::uint16_t(values["key_seed"].asUInt()),
                           values["initial_key"].asUInt()};
    // copy does not check the target's size, so the hex text may hold no more bytes than the map.
    std::ranges::copy(from_hex(values["send_map"]), cipher.send_map.begin());
    std::ranges::copy(from_hex(values["receive_map"]), cipher.receive_map.begin());
    return cipher;
}

TEST(Wire, FieldsAreLittleEndianAndTextsFitWithTheirNul) {
    // A text field always ends in a NUL: "abcdef" in 4 bytes is cut to "abc", and "a" in 3 is
    // padded. The last text takes only what it needs, 4 bytes of its 9, which makes 17 in all.
    const auto payload = packet_writer().u16(0x0102).i32(-2).text("abcdef", 4).text("a", 3).last_text("xyz", 9).data();
    EXPECT_EQ(payload,
              "\2\1\xfe\xff\xff\xff"
              "abc\0a\0\0xyz\0"s);

    packet_reader reader(payload);
    EXPECT_EQ(reader.u16(), 0x0102);
    EXPECT_EQ(reader.i32(), -2);
    EXPECT_EQ(reader.text(4), "abc");
    EXPECT_EQ(reader.text(3), "a");
    // Fifteen bytes are read now and two are left. The u32 needs four, so it gives 0 and marks the
    // reader as failed; the u8 then gives 0 too, although a byte for it exists.
    EXPECT_EQ(reader.text(2), "xy");
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.u32(), 0u);
    EXPECT_EQ(reader.u8(), 0) << "nothing is read after a short field";
    EXPECT_FALSE(reader.ok());
}

TEST(PacketCodec, ReproducesTheRecordedConnectionFromBothEnds) {
    packet_codec client(development_cipher(), side::client), server(development_cipher(), side::server);
    const auto recorded = read_json("tests/data/cipher-vectors.json")["packets"];
    ASSERT_FALSE(recorded.empty());
    for (const auto& entry : recorded) {
        auto& sender = entry["from"] == "client" ? client : server;
        auto& receiver = entry["from"] == "client" ? server : client;
        auto wire = from_hex(entry["wire"]);
        EXPECT_EQ(sender.encode(entry["main"].asInt(), entry["sub"].asInt(), from_hex(entry["payload"])), wire);

        packet decoded;
        ASSERT_EQ(receiver.decode(wire, decoded), result::packet);
        EXPECT_EQ(decoded.main, entry["main"].asInt());
        EXPECT_EQ(decoded.sub, entry["sub"].asInt());
        EXPECT_EQ(decoded.payload, from_hex(entry["payload"]));
        // decode takes the packet it has read off the front of the buffer.
        EXPECT_EQ(wire, "");
    }
}

TEST(PacketCodec, RefusesOversizedPacketsWithoutLosingStep) {
    auto cipher = development_cipher();
    std::ranges::reverse(cipher.receive_map);  // the two directions need not share a table
    packet_codec client(cipher, side::client), server(cipher, side::server);
    const auto passes = [](packet_codec& from, packet_codec& to, std::size_t size) {
        auto wire = from.encode(1, 2, std::string(size, 'x'));
        packet decoded;
        return wire && to.decode(*wire, decoded) == result::packet && decoded.payload == std::string(size, 'x');
    };
    // The client's first packet has room for 2036 bytes, four fewer than later ones. The refusal
    // of 2037 must leave the codec as it was, or the 2036 that follows would no longer decode. The
    // server's first packet has the full 2040.
    EXPECT_FALSE(client.encode(1, 2, std::string(2037, 'x')));
    EXPECT_TRUE(passes(client, server, 2036));
    EXPECT_FALSE(client.encode(1, 2, std::string(2041, 'x')));
    EXPECT_TRUE(passes(client, server, 2040));
    EXPECT_TRUE(passes(server, client, 2040));
}

TEST(PacketCodec, TellsBrokenFramesApart) {
    // The head starts with the total length, low byte first, and has 'D' as its fourth byte.
    // Length 8 with 7 bytes present is incomplete; 0x0801 is 2049, one more than the largest
    // packet of 2040 + 8, and is a bad head. Lengths 7 and 0, below the head's own size, count as
    // a failed check.
    const std::pair<std::string, result> cases[] = {
        {"\x08\0\0D123"s, result::incomplete},    {"\x09\0\0D1234"s, result::incomplete},
        {"\x08\0\0E1234"s, result::bad_head},     {"\x01\x08\0D1234"s, result::bad_head},
        {"\x07\0\0D1234"s, result::failed_check}, {"\0\0\0D1234"s, result::failed_check},
    };
    // Copied, not referenced, because decode changes the buffer it is given.
    for (auto [wire, expected] : cases) {
        packet decoded;
        EXPECT_EQ(packet_codec(development_cipher(), side::client).decode(wire, decoded), expected);
    }
}

}  // namespace
