#include <gtest/gtest.h>

#include <string>

#include "form/Pictures.h"
#include "form/StateLink.h"
#include "form/StateShare.h"
#include "tests/form/DocExample.h"
#include "tests/form/FormFixture.h"
#include "tests/form/ShownState.h"

using FORM::TLanguage;

namespace {

constexpr const char* Page = "https://example.org/dstructs/index.html?lang=en";

std::string Base64Url(const std::string& Bytes)
{
    constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned bits = 0;
    int held = 0;
    for (const char c : Bytes) {
        bits = bits << 8 | static_cast<unsigned char>(c);
        for (held += 8; held >= 6; held -= 6)
            out += Alphabet[bits >> (held - 6) & 0x3F];
    }
    if (held > 0)
        out += Alphabet[bits << (6 - held) & 0x3F];
    return out;
}

// A window a student has worked in: the system, its fourth method, a few adds on two stacks.
class StateShare : public FormTest {
protected:
    StateShare()
    {
        Choose(C::rbNStacks);
        Choose(C::rbReloc3);
        Add(3);
        Slide(C::tbActive, 4);
        Add(2);
    }
    std::string Written() const { return FORM::WriteStateText(core.Model(), core.Model().Language); }
};

} // namespace

// The link starts with the page's address as it is, without a fragment it had, and opened in
// another window it gives exactly the state shared, as a link, as its packed text alone and as
// the file's bytes.
TEST_F(StateShare, TheLinkAndTheFileOpenTheSameStateInAnotherWindow)
{
    const std::string link = FORM::ShareLink(std::string(Page) + "#state=1.old", core.Model());
    ASSERT_TRUE(link.starts_with(std::string(Page) + "#state=1.")) << link;
    const std::string packed = link.substr(link.find('#') + 1 + std::string_view(FORM::StateLinkKey).size());
    for (const std::string& given : {link, packed, Written(), "\xEF\xBB\xBF\r\n" + Written() + "\n\n"}) {
        Window other;
        EXPECT_EQ(FORM::OpenGivenState(other.core, given), "") << given.substr(0, 80);
        EXPECT_EQ(FORM::WriteStateText(other.core.Model(), other.core.Model().Language), Written());
        EXPECT_TRUE(other.core.Model() == core.Model());
    }
}

// A link shared while a lesson is open leaves the lesson out: loaded, it would start again from
// its own first state over the one shared. The address's other parameters stay.
TEST_F(StateShare, TheLinkLeavesOutALessonTheAddressAskedFor)
{
    const struct {
        const char* name;
        const char* address;
        const char* start;
    } cases[] = {
        {"a lesson alone", "https://site.example/dstructs/?lesson=ten-stacks",
         "https://site.example/dstructs/#state=1."},
        {"a lesson and a language", "https://site.example/?lesson=a.json&lang=en#state=1.old",
         "https://site.example/?lang=en#state=1."},
        {"a language before the lesson", "https://site.example/?lang=ru&lesson=x",
         "https://site.example/?lang=ru#state=1."},
        {"no query", "https://site.example/", "https://site.example/#state=1."},
        {"a parameter only named like it", "https://site.example/?lessons=2",
         "https://site.example/?lessons=2#state=1."},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(FORM::ShareLink(c.address, core.Model()).starts_with(c.start))
            << c.name << ": " << FORM::ShareLink(c.address, core.Model()).substr(0, 60);
}

TEST_F(StateShare, TheStatesFileIsNamedAsTheOtherSavedFilesAre)
{
    EXPECT_EQ(FORM::SuggestedFileName(core.Model(), FORM::TSaved::State), "состояние");
    core.ChangeLanguage(TLanguage::English);
    const std::string english = FORM::SuggestedFileName(core.Model(), FORM::TSaved::State);
    core.ChangeLanguage(TLanguage::Russian);
    EXPECT_EQ(english, "state");
}

namespace {

struct THostile {
    const char* Name;
    std::string Given;
    // What the English message says of why.
    const char* Says;
};

std::vector<THostile> HostileInputs()
{
    const std::string document = DocExample(DS_STATE_DOC);
    const std::string good = FORM::PackStateLink(document);
    std::string packed = FORM::Compress(document);
    // The document's size takes two bytes of LEB128; the Adler-32 follows.
    packed[3] = static_cast<char>(packed[3] ^ 0x01);
    std::string deep = "{\"format\": ";
    for (int i = 0; i < 100; ++i)
        deep += "[";
    std::string other = document;
    other.replace(other.find("\"version\": 1"), 12, "\"version\": 2");
    // Said to unpack to a megabyte: refused before a byte of it is unpacked.
    const std::string huge = std::string("\x80\x80\x40") + "\0\0\0\0" + "\x7F";
    return {
        {"ALinkLongerThanALinkMayBe",
         std::string(Page) + "#state=1." + std::string(FORM::StateLinkLimit, 'A'),
         "longer than 8192 characters"},
        {"AHugeFileIsRefusedUnread", "{" + std::string(FORM::StateGivenLimit, ' ') + "}", "over 65536 bytes"},
        {"AHugeLinkIsRefusedUnread",
         std::string(Page) + "#state=1." + std::string(FORM::StateGivenLimit, 'A'), "over 65536 bytes"},
        {"DamagedBase64", good.substr(0, 40) + "+/" + good.substr(42), "the link is damaged"},
        {"ALinkCutShort", good.substr(0, good.size() - 5), "the link is damaged"},
        {"AWrongAdlerSum", "1." + Base64Url(packed), "the link is damaged"},
        {"ALinkOfAnotherVersion", "7" + good.substr(1), "of version 7; the program reads version 1"},
        {"ALinkThatUnpacksPastTheLimit", "1." + Base64Url(huge), "unpacks to more than 65536 bytes"},
        {"ALinkToATextThatIsNoJson", FORM::PackStateLink("stacks 2-10 hold two each"), "not JSON"},
        {"ADocumentOfAnotherVersion", other, "version"},
        {"AJsonThatIsNoState", R"({"format": "lesson", "version": 1})", "not a state of the program"},
        {"ADocumentNestedDeep", deep, "nests deeper than 8 levels"},
        {"ADocumentCutShort", document.substr(0, document.size() / 2), "not JSON"},
        {"ALinkWithoutAState", std::string(Page) + "#top", "the link is damaged"},
        {"AnAddressWithNoFragment", Page, "neither a link to a state"},
        {"NothingAtAll", "  \n", "neither a link to a state"},
        {"AnotherFilesBytes", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", "neither a link to a state"},
    };
}

void PrintTo(const THostile& Hostile, std::ostream* Out) { *Out << Hostile.Name; }

class Refused : public FormTest, public testing::WithParamInterface<THostile> {};

} // namespace

// Whatever is refused, the window stays exactly as it was, and the message says why in the
// window's language.
TEST_P(Refused, LeavesTheWindowAsItWasAndSaysWhy)
{
    Choose(C::rbQueue);
    Add(4);
    core.ChangeLanguage(TLanguage::English);
    const FORM::TModel before = core.Model();
    const int entries = core.History().Count();
    const std::string message = FORM::OpenGivenState(core, GetParam().Given);
    EXPECT_TRUE(message.starts_with("The state was not opened: ")) << message;
    EXPECT_NE(message.find(GetParam().Says), std::string::npos) << message;
    EXPECT_TRUE(core.Model() == before);
    EXPECT_EQ(core.History().Count(), entries);

    core.ChangeLanguage(TLanguage::Russian);
    EXPECT_TRUE(FORM::OpenGivenState(core, GetParam().Given).starts_with("Состояние не открыто: "));
}

INSTANTIATE_TEST_SUITE_P(, Refused, testing::ValuesIn(HostileInputs()),
                         [](const testing::TestParamInfo<THostile>& info) {
                             return std::string(info.param.Name);
                         });
