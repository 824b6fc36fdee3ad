/*
 * Reads XML text with expat into a flat list of elements that tests can search by attribute.
 * ParseSvg lets expat's callbacks fill one shared State: a start tag appends an element and marks
 * it open, text goes to the innermost open element, and an end tag closes it. Nesting is not kept
 * in the result. A failed parse sets Error and leaves the elements read so far.
 */
#pragma once

#include <expat.h>

#include <map>
#include <string>
#include <vector>

// An SVG document as a real XML parser reads it: every element in document order with its
// attributes and its text.
struct SvgElement {
    std::string Name;
    std::map<std::string, std::string> Attributes;
    std::string Text;

    std::string Attr(const std::string& name) const
    {
        const auto it = Attributes.find(name);
        return it == Attributes.end() ? std::string() : it->second;
    }
    // A missing attribute comes back from Attr as an empty string, on which std::stod throws.
    double Num(const std::string& name) const { return std::stod(Attr(name)); }
};

struct SvgDocument {
    bool WellFormed = false;
    std::string Error;
    std::vector<SvgElement> Elements;
};

inline SvgDocument ParseSvg(const std::string& Text)
{
    struct State {
        SvgDocument doc;
        std::vector<std::size_t> open; // indices of the open elements
    } state;

    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& s = *static_cast<State*>(data);
            SvgElement e;
            e.Name = name;
            for (int i = 0; attributes[i]; i += 2)
                e.Attributes[attributes[i]] = attributes[i + 1];
            // Taken before the push_back, the size is the new element's index; unlike a pointer,
            // it stays valid when Elements reallocates.
            s.open.push_back(s.doc.Elements.size());
            s.doc.Elements.push_back(std::move(e));
        },
        [](void* data, const XML_Char*) { static_cast<State*>(data)->open.pop_back(); });
    // expat may deliver one run of text in several pieces, hence the append.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        auto& s = *static_cast<State*>(data);
        if (!s.open.empty())
            s.doc.Elements[s.open.back()].Text.append(text, static_cast<std::size_t>(length));
    });
    // The final 1 marks the text as complete, so an element left open is an error too.
    const bool ok = XML_Parse(parser, Text.data(), static_cast<int>(Text.size()), 1) == XML_STATUS_OK;
    state.doc.WellFormed = ok;
    // The message and line number live in the parser, so they are read before it is freed.
    if (!ok)
        state.doc.Error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                          std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return state.doc;
}
