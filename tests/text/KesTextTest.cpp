/*
 * Checks the three text tools that the server envelope is built from: Base64, MD5 and a keyed
 * cipher whose output is Base64. Expected values are written out, so a change that breaks
 * compatibility fails even if encoding and decoding still agree with each other. Undecodable input
 * has to give none, not a partial result.
 */
#include <gtest/gtest.h>

#include "core/KesText.h"

namespace {

using namespace std::string_literals;

// The text is a std::string because one case contains a zero byte, which would end a C string
// early. The s suffix on that literal keeps all three bytes.
struct Base64Case {
  std::string text;
  const char* encoded;
};

TEST(KesTextBase64, EncodesAndDecodesPublishedVectors) {
  const Base64Case cases[] = {
      {"", ""},           {"f", "Zg=="},          {"fo", "Zm8="},
      {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},   {"foobar", "Zm9vYmFy"},
      {"abc", "YWJj"},    {"골드", "6rOo65Oc"},   {"\xff\x00z"s, "/wB6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KesText::Base64Encode(c.text), c.encoded) << c.encoded;
    EXPECT_EQ(KesText::Base64Decode(std::string_view(c.encoded)), c.text) << c.encoded;
  }
}

TEST(KesTextBase64, DecodeOfNoneIsNone) {
  EXPECT_EQ(KesText::Base64Decode(std::nullopt), std::nullopt);
}

TEST(KesTextBase64, RejectsTextThatIsNotBase64) {
  const char* damaged[] = {
      "Zg=",        // not whole quads
      "Z=g=",       // padding inside a quad
      "Zg==Zg==",   // padding before the end
      "====",       // padding only
      "A===",       // three padding characters
      "Zm9*",       // outside the alphabet
      "Zm9v\n",     // line break
      "Zm 9v",      // space
      "Zm9v-_==",   // URL-safe alphabet
  };
  for (const char* text : damaged) {
    EXPECT_EQ(KesText::Base64Decode(std::string_view(text)), std::nullopt) << text;
  }
}

TEST(KesTextMD5, DigestsAsLowerCaseHex) {
  EXPECT_EQ(KesText::getMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(KesText::getMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // "YWJj" is the Base64 form of "abc", and its digest is the key in the cipher example below.
  EXPECT_EQ(KesText::getMD5("YWJj"), "f4c0128178a6a21b7a3dd76729725d91");
  EXPECT_EQ(KesText::getMD5("골드"), "91632542f1b75e9ccc0373c2fed96c13");
}

TEST(KesTextCipher, MatchesTheEnvelopeExample) {
  // Text and key are XORed byte by byte and the result is written as Base64: Y ^ f is 0x59 ^ 0x66
  // = 0x3F and W ^ 4 is 0x57 ^ 0x34 = 0x63, which begin the bytes 3F 63 29 5A behind "P2MpWg==".
  EXPECT_EQ(KesText::myEncrypt("YWJj", "f4c0128178a6a21b7a3dd76729725d91"), "P2MpWg==");
  EXPECT_EQ(KesText::myDescrypt("P2MpWg==", "f4c0128178a6a21b7a3dd76729725d91"), "YWJj");
}

TEST(KesTextCipher, RoundTripsAsciiWithKeysShorterAndLongerThanTheText) {
  // With a text equal to its key the XOR gives zero bytes throughout, so this pair also shows that
  // they do not cut the text short.
  const std::pair<const char*, const char*> cases[] = {
      {"", "key"},
      {"a", "f4c0128178a6a21b7a3dd76729725d91"},
      {"eyJVU0VSSUQiOiIxMjMiLCJTQVZFREFUQSI6Inh5eiJ9", "0f"},
      {"the same letters as the key", "the same letters as the key"},
      {"~!@#$%^&*()_+{}|:<>?", "k"},
  };
  for (const auto& [text, key] : cases) {
    const std::string sealed = KesText::myEncrypt(text, key);
    EXPECT_EQ(KesText::myDescrypt(sealed, key), text) << text;
  }
}

TEST(KesTextCipher, NonAsciiCharactersBecomeQuestionMarks) {
  // The cipher works on the single-byte ASCII form: one "?" per character, also for a
  // stray byte that is not UTF-8 at all.
  const std::string key = "k";
  EXPECT_EQ(KesText::myDescrypt(KesText::myEncrypt("a골b", key), key), "a?b");
  EXPECT_EQ(KesText::myDescrypt(KesText::myEncrypt("x\xffy", key), key), "x?y");
}

// With no key bytes there is nothing to XOR, and just the Base64 step remains.
TEST(KesTextCipher, EmptyKeyLeavesTheTextAsItIs) {
  EXPECT_EQ(KesText::myEncrypt("abc", ""), "YWJj");
  EXPECT_EQ(KesText::myDescrypt("YWJj", ""), "abc");
}

TEST(KesTextCipher, DescryptOfDamagedBase64IsNone) {
  // Seven characters are not whole quads, so decoding fails before the key matters.
  EXPECT_EQ(KesText::myDescrypt("P2MpWg=", "f4c0"), std::nullopt);
}

}  // namespace
