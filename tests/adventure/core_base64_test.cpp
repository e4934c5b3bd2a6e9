/*
 * Checks the base64 pair in both directions, then the decoder alone on untidy and on incomplete
 * text. The decoder answers an optional, which keeps an empty result apart from a refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "adventure/base64.h"

using adventure::base64Decode;
using adventure::base64Encode;

namespace {

struct Vector {
    const char* plain;
    const char* encoded;
};

// The test vectors of RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(CoreBase64, EncodesAndDecodesTheRfcVectors) {
    for (const auto& v : kRfcVectors) {
        EXPECT_EQ(base64Encode(v.plain), v.encoded) << v.plain;
        auto back = base64Decode(v.encoded);
        ASSERT_TRUE(back) << v.encoded;
        EXPECT_EQ(*back, v.plain);
    }
}

TEST(CoreBase64, UsesTheStandardAlphabetForHighBytes) {
    // The 24 bits split into 62, 63, 62, 63, the last two symbols of the alphabet; a signed char
    // that is not masked before shifting would spoil them.
    std::string bytes = {char(0xfb), char(0xff), char(0xbf)};
    EXPECT_EQ(base64Encode(bytes), "+/+/");
    EXPECT_EQ(*base64Decode("+/+/"), bytes);
}

TEST(CoreBase64, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // These lengths leave 0, 1 and 2 bytes after the groups of three, so both paddings and none
    // occur.
    for (size_t len : {0u, 1u, 2u, 3u, 100u, 255u, 256u}) {
        std::string part = all.substr(0, len);
        EXPECT_EQ(*base64Decode(base64Encode(part)), part) << len;
    }
}

TEST(CoreBase64, DecodingSkipsCharactersOutsideTheAlphabet) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9v\nYmFy", "foobar"},  // line break
        {"Zm9vYg", "foob"},        // padding left out
        {" Zm9v YmE= ", "fooba"},  // spaces around and inside
        {"Zm9v==YmFy", "foobar"},  // stray padding counts as nothing
        {"-_Zm9v!", "foo"},        // URL-safe symbols are not this alphabet
    };
    for (auto [text, plain] : cases) {
        auto out = base64Decode(text);
        ASSERT_TRUE(out) << text;
        EXPECT_EQ(*out, plain) << text;
    }
}

// One symbol carries six bits, too few for a byte. The whole text is refused, so the "foo" before
// the odd "Y" is not handed out.
TEST(CoreBase64, RefusesALoneTrailingSymbol) {
    EXPECT_FALSE(base64Decode("Zm9vY"));
    EXPECT_FALSE(base64Decode("A"));
}

}  // namespace
