/*
 * Checks the text form in which int and bool arrays are kept in the preferences: a block of bytes
 * whose first byte tells the kind, written as Base64. The tests climb from the Base64 layer to the
 * exact bytes of each block, then to refused blocks, the current store and the fitting of a stored
 * array to a wanted length. A refused text gives an empty array and one error line naming the key,
 * so the tests hold a LogCapture while they decode.
 */
#include "game/PrefsArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

using Bytes = std::vector<uint8_t>;

TEST(PrefsArray, Base64MatchesTheStandardVectors) {
    const struct {
        std::string raw;
        std::string encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\x3e\x3f", "//4+Pw=="},
    };
    for (const auto& c : cases) {
        // Going through the iterators turns each char into a uint8_t, so '\xff' becomes 255 even
        // where char is signed. The last case needs both '/' (63) and '+' (62).
        const Bytes raw(c.raw.begin(), c.raw.end());
        EXPECT_EQ(PrefsArray::base64Encode(raw), c.encoded);
        // A failed decode differs from a decoded empty array, so the "" case also proves that
        // empty text is accepted.
        EXPECT_EQ(PrefsArray::base64Decode(c.encoded), raw) << c.encoded;
    }
}

TEST(PrefsArray, InvalidBase64IsCorruptForBothKinds) {
    // For "Zh==", 'h' is 33 (100001) and its low four bits fall outside the one decoded byte, so
    // they must be zero, as in "Zg==" where 'g' is 32 (100000).
    const char* texts[] = {
        "Zg=",       // length not a multiple of 4
        "Zm9vY",     // ditto
        "Zm9v!A==",  // character outside the alphabet
        "Zm 9",      // space
        "Zm9-",      // URL-safe alphabet is not this one
        "Z===",      // too much padding
        "====",      // padding only
        "Zg==Zm8=",  // padding before the end
        "Z=g=",      // padding inside a group
        "Zh==",      // bits under the padding not zero
        "Zm9=",      // ditto
    };
    for (const char* text : texts) {
        EXPECT_FALSE(PrefsArray::base64Decode(text).has_value()) << text;
        // A new capture for each text keeps indexes 0 and 1 below on this text's own two lines.
        gs::LogCapture cap;
        EXPECT_TRUE(PrefsArray::decodeIntArray("Items", text).empty());
        EXPECT_TRUE(PrefsArray::decodeBoolArray("Waepons", text).empty());
        ASSERT_EQ(cap.lines().size(), 2u) << text;
        EXPECT_EQ(cap.lines()[0].text, "Corrupt preference file for Items");
        EXPECT_EQ(cap.lines()[1].text, "Corrupt preference file for Waepons");
        EXPECT_EQ(cap.lines()[0].level, gs::LogLevel::Error);
    }
}

TEST(PrefsArray, BoolArrayLayout) {
    const std::vector<bool> values = {true, false, true, true, false, false, false, false, true, true};
    const std::string text = PrefsArray::encodeBoolArray(values);
    // Kind 2, the count 10 as four bytes with the lowest first, then the bits from the lowest up:
    // items 0, 2 and 3 give 1 + 4 + 8 = 0x0D, and items 8 and 9 give 0x03.
    EXPECT_EQ(PrefsArray::base64Decode(text), (Bytes{2, 10, 0, 0, 0, 0x0D, 0x03}));
    EXPECT_EQ(text, "AgoAAAANAw==");
    EXPECT_EQ(PrefsArray::decodeBoolArray("k", text), values);
    EXPECT_EQ(PrefsArray::base64Decode(PrefsArray::encodeBoolArray({})), (Bytes{2, 0, 0, 0, 0}));
}

TEST(PrefsArray, IntArrayLayout) {
    const std::string text = PrefsArray::encodeIntArray({1, -1, 256});
    // Kind 1, then four bytes per value with the lowest first. No count is stored: 13 bytes less
    // the kind byte make three values.
    EXPECT_EQ(PrefsArray::base64Decode(text), (Bytes{1, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 0, 0}));
    EXPECT_EQ(text, "AQEAAAD/////AAEAAA==");
    const std::vector<int> extremes = {INT_MIN, -2, 0, INT_MAX, -123456789};
    EXPECT_EQ(PrefsArray::decodeIntArray("k", PrefsArray::encodeIntArray(extremes)), extremes);
}

TEST(PrefsArray, BlocksInABadFormGiveTheirErrorLine) {
    enum Kind { Int, Bool };
    // The order of the checks shows in the short blocks: an int read of {2} reports the wrong
    // kind, while a bool read of {1, 0, 0, 0} is corrupt because its five-byte header is
    // incomplete. Nine bits need two bytes, so a count of 9 with one byte is refused.
    const struct {
        Kind kind;
        const char* key;
        Bytes block;
        std::vector<int> values;  // bools as 0/1
        const char* line;         // nullptr: no line
    } cases[] = {
        {Int, "Items", {1}, {}, nullptr},
        {Int, "Items", {}, {}, "Corrupt preference file for Items"},
        {Int, "Items", {1, 0, 0, 0, 0, 0}, {}, "Corrupt preference file for Items"},
        {Int, "Items", {1, 5, 0, 0}, {}, "Corrupt preference file for Items"},
        {Int, "NivelMaximo", {2, 0, 0, 0, 0}, {}, "NivelMaximo is not a Int32 array"},
        {Int, "NivelMaximo", {2}, {}, "NivelMaximo is not a Int32 array"},
        {Bool, "Waepons", {2, 0, 0, 0, 0}, {}, nullptr},
        {Bool, "Waepons", {}, {}, "Corrupt preference file for Waepons"},
        {Bool, "Waepons", {2, 0, 0, 0}, {}, "Corrupt preference file for Waepons"},
        {Bool, "ItemUsed", {1, 0, 0, 0, 0}, {}, "ItemUsed is not a boolean array"},
        {Bool, "ItemUsed", {1, 0, 0, 0}, {}, "Corrupt preference file for ItemUsed"},
        // A count the stored bits cannot cover, or below zero, is corrupt.
        {Bool, "Waepons", {2, 9, 0, 0, 0, 0xFF}, {}, "Corrupt preference file for Waepons"},
        {Bool, "Waepons", {2, 1, 0, 0, 0}, {}, "Corrupt preference file for Waepons"},
        {Bool, "Waepons", {2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {}, "Corrupt preference file for Waepons"},
        {Bool, "Waepons", {2, 0xFF, 0xFF, 0xFF, 0x7F}, {}, "Corrupt preference file for Waepons"},
        // Bits past the count and bytes past the bits are ignored.
        {Bool, "Waepons", {2, 3, 0, 0, 0, 0xFD, 0xFF}, {1, 0, 1}, nullptr},
        {Bool, "Waepons", {2, 8, 0, 0, 0, 0x80}, {0, 0, 0, 0, 0, 0, 0, 1}, nullptr},
    };
    for (const auto& c : cases) {
        const std::string text = PrefsArray::base64Encode(c.block);
        SCOPED_TRACE(text);
        gs::LogCapture cap;
        std::vector<int> got;
        if (c.kind == Int) {
            got = PrefsArray::decodeIntArray(c.key, text);
        } else {
            // Bools become 0 or 1 here, so one comparison serves both kinds.
            for (const bool b : PrefsArray::decodeBoolArray(c.key, text)) got.push_back(b);
        }
        EXPECT_EQ(got, c.values);
        if (c.line == nullptr) {
            EXPECT_TRUE(cap.lines().empty());
        } else {
            ASSERT_EQ(cap.lines().size(), 1u);
            EXPECT_EQ(cap.lines()[0].text, c.line);
            EXPECT_EQ(cap.lines()[0].level, gs::LogLevel::Error);
        }
    }
}

TEST(PrefsArray, ArraysInTheCurrentStore) {
    gs::PreferenceStore store;
    gs::setPrefs(&store);
    gs::LogCapture cap;
    // A key that was never set is a normal empty array and logs nothing, unlike empty text handed
    // to the decoder.
    EXPECT_TRUE(PrefsArray::getIntArray("Items").empty());
    EXPECT_TRUE(PrefsArray::getBoolArray("Waepons").empty());
    EXPECT_TRUE(cap.lines().empty());

    PrefsArray::setIntArray("Items", {4, -7, 9});
    PrefsArray::setBoolArray("Waepons", {true, false, true});
    EXPECT_EQ(store.getString("Items"), PrefsArray::encodeIntArray({4, -7, 9}));
    EXPECT_EQ(PrefsArray::getIntArray("Items"), (std::vector<int>{4, -7, 9}));
    EXPECT_EQ(PrefsArray::getBoolArray("Waepons"), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(cap.lines().empty());

    // An integer under an array's key is no array.
    store.setInt("Items", 3);
    EXPECT_TRUE(PrefsArray::getIntArray("Items").empty());
    EXPECT_TRUE(cap.contains("Corrupt preference file for Items"));
    // The store is a local, so the global pointer must let go of it before the test returns.
    gs::setPrefs(nullptr);
}

TEST(PrefsArray, FitToLength) {
    const std::vector<int> defaults = {0, 9, 9};
    // A missing item takes the default at its own index, so {4} becomes {4, 9, 9}; items past the
    // length are dropped.
    const struct {
        std::vector<int> stored;
        std::vector<int> fitted;
    } cases[] = {
        {{}, {0, 9, 9}},
        {{4}, {4, 9, 9}},
        {{4, 5, 6}, {4, 5, 6}},
        {{4, 5, 6, 7, 8}, {4, 5, 6}},
    };
    for (const auto& c : cases) EXPECT_EQ(PrefsArray::fitToLength(c.stored, 3, defaults), c.fitted);
    // Braced lists give no element type to deduce, hence the explicit int. Where the defaults run
    // out too, zeros fill the rest.
    EXPECT_EQ(PrefsArray::fitToLength<int>({1}, 3, {}), (std::vector<int>{1, 0, 0}));
}
