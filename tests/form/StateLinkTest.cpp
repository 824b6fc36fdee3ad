#include <gtest/gtest.h>

#include <random>
#include <string>

#include "form/StateLink.h"
#include "tests/form/DocExample.h"

using FORM::PackStateLink;
using FORM::TLanguage;
using FORM::UnpackStateLink;
using T = I18N::TText;

namespace {

std::string RandomBytes(std::mt19937& Random, std::size_t Size, int Alphabet)
{
    std::string bytes(Size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(Random() % static_cast<unsigned>(Alphabet));
    return bytes;
}

std::string Bytes(std::initializer_list<int> Values)
{
    std::string bytes;
    for (const int value : Values)
        bytes += static_cast<char>(value);
    return bytes;
}

} // namespace

// Texts that try the coder's edges: nothing, a byte, runs longer than one literal or one copy can
// hold, copies that overlap what they write, copies from the farthest distance, bytes of every
// value.
TEST(StateLink, TheCoderUnpacksTheTextPackedByteForByte)
{
    std::mt19937 random(7);
    const std::string far = RandomBytes(random, 70000, 256);
    const std::string texts[] = {
        "",
        "a",
        std::string(1000, 'x'),
        RandomBytes(random, 300, 256),
        RandomBytes(random, 5000, 4),
        far.substr(0, 60000) + far.substr(0, 200),
        std::string(FORM::StateLinkUnpackedLimit, '{'),
    };
    for (const std::string& text : texts) {
        const FORM::TStateLinkRead read =
            FORM::Decompress(FORM::Compress(text), FORM::StateLinkUnpackedLimit);
        ASSERT_TRUE(read) << text.size() << ": " << read.Error.Message(TLanguage::English);
        EXPECT_EQ(*read.Text, text) << text.size();
    }
}

// A written state is what a link carries: it must pack to well under the link's limit and its
// own size, and the link may be a whole address.
TEST(StateLink, AWrittenStatePacksSmallAndReadsFromAWholeLink)
{
    const std::string state = DocExample(DS_STATE_DOC);
    ASSERT_FALSE(state.empty());
    const std::string packed = PackStateLink(state);
    EXPECT_LT(packed.size(), state.size());
    EXPECT_LT(packed.size(), FORM::StateLinkLimit / 4);
    EXPECT_EQ(packed.find_first_not_of("0123456789.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_"),
              std::string::npos);
    const FORM::TStateLinkRead read = UnpackStateLink("https://example.org/dstructs/index.html?lang=en#" +
                                                      std::string(FORM::StateLinkKey) + packed);
    ASSERT_TRUE(read) << read.Error.Message(TLanguage::English);
    EXPECT_EQ(*read.Text, state);
    // Too large for a link: one that is over its limit unpacked, or packed.
    EXPECT_TRUE(PackStateLink(std::string(FORM::StateLinkUnpackedLimit + 1, ' ')).empty());
    std::mt19937 random(7);
    EXPECT_TRUE(PackStateLink(RandomBytes(random, FORM::StateLinkLimit, 256)).empty());
}

TEST(StateLink, ADamagedTooLongOrOtherLinkIsRefusedWithWhy)
{
    const std::string good = PackStateLink(DocExample(DS_STATE_DOC));
    const std::size_t middle = good.size() / 2;
    // "a" packs to 7 bytes, whose last character carries 4 bits that must be zero.
    std::string trailing = PackStateLink("a");
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    ASSERT_TRUE(UnpackStateLink(trailing));
    trailing.back() = Alphabet[Alphabet.find(trailing.back()) + 1];
    std::string changed = good;
    changed[middle] = changed[middle] == 'A' ? 'B' : 'A';
    const struct {
        const char* Name;
        std::string Link;
        T Reason;
    } links[] = {
        {"cut short", good.substr(0, good.size() - 3), T::LinkDamaged},
        {"a character changed", changed, T::LinkDamaged},
        {"not of the alphabet", good.substr(0, middle) + "+" + good.substr(middle + 1), T::LinkDamaged},
        {"padded", good + "==", T::LinkDamaged},
        {"its last bits not zero", trailing, T::LinkDamaged},
        {"no version", good.substr(2), T::LinkDamaged},
        {"empty", "", T::LinkDamaged},
        {"another version", "2" + good.substr(1), T::LinkOtherVersion},
        {"longer than the limit", "1." + std::string(FORM::StateLinkLimit, 'A'), T::LinkTooLong},
    };
    for (const auto& link : links) {
        const FORM::TStateLinkRead read = UnpackStateLink(link.Link);
        ASSERT_FALSE(read) << link.Name;
        EXPECT_EQ(read.Error.Reason, link.Reason) << link.Name;
        const std::string english = read.Error.Message(TLanguage::English);
        EXPECT_NE(english, read.Error.Message(TLanguage::Russian)) << link.Name;
        EXPECT_EQ(english.find('%'), std::string::npos) << english;
    }
}

// The coder's bytes themselves: the size said first is checked before a byte is unpacked, and a
// copy may reach neither before the text's start nor past the size said.
TEST(StateLink, TheCoderRefusesBytesThatReachOutsideTheText)
{
    const std::string big(FORM::StateLinkUnpackedLimit + 1, 'a');
    const FORM::TStateLinkRead tooLarge = FORM::Decompress(FORM::Compress(big), FORM::StateLinkUnpackedLimit);
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.Error.Reason, T::LinkTooLarge);

    // Twenty "a" said as their size and Adler-32, then the runs: one literal and a copy of it that
    // overlaps what it writes. The text is longer than a string keeps in itself, so that a read
    // before its start is one the address sanitizer sees.
    const std::string header = Bytes({20, 0x4F, 0xA6, 0x07, 0x95});
    const FORM::TStateLinkRead good = FORM::Decompress(header + Bytes({0x00, 'a', 0x8F, 0x01, 0x00}), 20);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good.Text, std::string(20, 'a'));
    const std::string broken[] = {
        header + Bytes({0x80, 0x01, 0x00}), // a copy before any text
        header + Bytes({0x00, 'a', 0x8F, 0x02, 0x00}), // from farther back than the text
        header + Bytes({0x00, 'a', 0x80, 0x00, 0x00}), // from no distance
        header + Bytes({0x00, 'a', 0x80, 0x01}), // its distance cut short
        header + Bytes({0x00, 'a', 0x90, 0x01, 0x00}), // past the size said
        header + Bytes({0x00, 'a', 0x8F, 0x01, 0x00, 0x00, 'a'}), // literals past the size
        header + Bytes({0x04, 'a', 'a', 'a'}), // literals cut short
        header + Bytes({0x00, 'a'}), // short of the size
        header + Bytes({0x00, 'b', 0x8F, 0x01, 0x00}), // another text than the sum says
        Bytes({0x84, 0x80, 0x80, 0x80, 0x80, 0x01}), // a size of too many bytes
    };
    for (const std::string& bytes : broken) {
        const FORM::TStateLinkRead read = FORM::Decompress(bytes, FORM::StateLinkUnpackedLimit);
        EXPECT_FALSE(read) << testing::PrintToString(bytes);
        EXPECT_EQ(read.Error.Reason, T::LinkDamaged);
    }
}

// The link's bytes as docs/state.md gives them, which a page script decodes on its own: the size
// 12, the Adler-32 0x1DE00499, a literal run of "abc" and a copy of 9 bytes from 3 back.
TEST(StateLink, TheFormatIsTheOneDocumented)
{
    EXPECT_EQ(FORM::Compress("abcabcabcabc"),
              Bytes({0x0C, 0x1D, 0xE0, 0x04, 0x99, 0x02, 'a', 'b', 'c', 0x85, 0x03, 0x00}));
    EXPECT_EQ(PackStateLink("abcabcabcabc"), "1.DB3gBJkCYWJjhQMA");
}
