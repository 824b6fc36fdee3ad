#include <bit>
#include <cstdio>

#include "form/Shown.h"
#include "web/Batch.h"

// Prints the constants of the text a step's changes travel to the page in, by their C++ names and
// as C++ defines them, for the build to write into the page's scripts (WriteWire.cmake): the bits
// of a control's changed fields and of the panels' lists.
namespace {

using namespace FORM;
using namespace WEB;

struct TConstant {
    const char* Name;
    unsigned Value;
};

// The name is the constant's own: the page's scripts name a bit as the C++ does.
#define WIRE_CONSTANT(Name)                                                                                  \
    TConstant { #Name, Name }

constexpr TConstant Fields[] = {
    WIRE_CONSTANT(sfText),        WIRE_CONSTANT(sfEnabled),  WIRE_CONSTANT(sfChecked),
    WIRE_CONSTANT(sfVisible),     WIRE_CONSTANT(sfReadOnly), WIRE_CONSTANT(sfTabStop),
    WIRE_CONSTANT(sfValue),       WIRE_CONSTANT(sfRange),    WIRE_CONSTANT(sfRect),
    WIRE_CONSTANT(sfDescription),
};
constexpr TConstant Panels[] = {WIRE_CONSTANT(PanelsHistory), WIRE_CONSTANT(PanelsRepacking)};

// A record's bits say which values follow: each must be one bit of its own.
template <std::size_t N>
constexpr bool OneBitEach(const TConstant (&Constants)[N])
{
    unsigned seen = 0;
    for (const TConstant& constant : Constants) {
        if (!std::has_single_bit(constant.Value) || (seen & constant.Value) != 0)
            return false;
        seen |= constant.Value;
    }
    return true;
}

static_assert(OneBitEach(Fields), "the fields of a control's record share a bit");
static_assert(OneBitEach(Panels), "the panels' lists share a bit");

} // namespace

int main()
{
    const char* separator = "{";
    const auto print = [&](const auto& Constants) {
        for (const TConstant& constant : Constants) {
            std::printf("%s\"%s\": %u", separator, constant.Name, constant.Value);
            separator = ", ";
        }
    };
    print(Fields);
    print(Panels);
    std::printf("}\n");
    return 0;
}
