/*
 * Turns a text into a short link and back: the text is compressed, written in URL-safe Base64 and
 * put after a version number and a dot. Reading undoes these steps in reverse order and answers
 * with a reason and its arguments when one fails. The packed form begins with the text's size and
 * checksum, which let the reader refuse an oversized text before unpacking it and a damaged one
 * after. Encoder and decoder share the constants below, so a change to the run format must be made
 * in both.
 */
#include "form/StateLink.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace FORM {

namespace {

using T = I18N::TText;

// A run's first byte: below LiteralRuns, that many bytes less one follow as they are; from it on,
// a copy of the byte less LiteralRuns plus MinCopy bytes from a distance that the next two bytes
// give (least significant first).
constexpr unsigned LiteralRuns = 0x80;
// A copy takes three bytes, so four is the shortest length that saves anything.
constexpr std::size_t MinCopy = 4;
// The first byte leaves seven bits for the length: 0x80 copies 4 bytes, 0xFF copies 131.
constexpr std::size_t MaxCopy = MinCopy + 0x7F;
constexpr std::size_t MaxLiteral = LiteralRuns;
constexpr std::size_t MaxDistance = 0xFFFF;
// The encoder's search: a hash of MinCopy bytes, and how many earlier places with the same hash it
// tries.
constexpr int HashBits = 12;
// Bounds the time spent on repetitive text; it affects how small the result is, not whether it can
// be read.
constexpr int ChainTries = 64;
constexpr std::uint32_t AdlerModulus = 65521;

constexpr char Base64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::uint32_t Adler32(std::string_view Text)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : Text) {
        a = (a + static_cast<unsigned char>(c)) % AdlerModulus;
        b = (b + a) % AdlerModulus;
    }
    return b << 16 | a;
}

// The caller makes sure that MinCopy bytes remain from At. The four bytes fill the word exactly,
// and the top HashBits bits of the product give an index below 4096, the size of the head table.
std::uint32_t HashAt(std::string_view Text, std::size_t At)
{
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < MinCopy; ++k)
        word = word << 8 | static_cast<unsigned char>(Text[At + k]);
    return (word * 2654435761u) >> (32 - HashBits);
}

TStateLinkRead Refused(T Reason, std::string A = {}, std::string B = {})
{
    TStateLinkRead read;
    read.Error.Reason = Reason;
    read.Error.Args[0] = std::move(A);
    read.Error.Args[1] = std::move(B);
    return read;
}

std::string EncodeBase64Url(std::string_view Bytes)
{
    std::string out;
    out.reserve((Bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : Bytes) {
        bits = bits << 8 | static_cast<unsigned char>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += Base64Url[bits >> held & 0x3F];
        }
    }
    // The last bits are filled up with zeros on the right: the single byte 0x4D gives "T" from its
    // first six bits and "Q" from the remaining 01 followed by 0000.
    if (held > 0)
        out += Base64Url[bits << (6 - held) & 0x3F];
    return out;
}

// Strict: only the alphabet, no padding, and the bits left over at the end zero, so that one
// packed state has one text.
std::optional<std::string> DecodeBase64Url(std::string_view Text)
{
    // One character beyond full groups of four carries six bits, too few for a byte.
    if (Text.size() % 4 == 1)
        return std::nullopt;
    std::string out;
    out.reserve(Text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : Text) {
        const char* at = std::find(Base64Url, Base64Url + 64, c);
        if (at == Base64Url + 64)
            return std::nullopt;
        // At most 12 bits are pending here, so the mask drops only bits already written out.
        bits = (bits << 6 | static_cast<std::uint32_t>(at - Base64Url)) & 0xFFFFFF;
        held += 6;
        if (held >= 8) {
            held -= 8;
            out += static_cast<char>(bits >> held & 0xFF);
        }
    }
    // "TQ" leaves four zero bits and passes; "TR" would give the same byte but leaves 0001 and is
    // refused.
    if ((bits & ((1u << held) - 1)) != 0)
        return std::nullopt;
    return out;
}

} // namespace

std::string TStateLinkError::Message(TLanguage Language) const
{
    // Args[0] serves two placeholders: the size refusals put their limit there, the version
    // refusal the link's version, with ours in Args[1].
    return I18N::Text(Reason, Language, {{"limit", Args[0]}, {"version", Args[0]}, {"ours", Args[1]}});
}

// Writes the size, the checksum and then the runs, taking at each place the longest earlier match
// found. Bytes without a match wait between literalFrom and the current place until a copy or the
// end of the text writes them out.
std::string Compress(std::string_view Text)
{
    std::string out;
    // Seven bits per byte, lowest first, the high bit meaning that more follow: 300 becomes 0xAC
    // 0x02. Testing after the write gives an empty text its one size byte.
    for (std::size_t size = Text.size();; size >>= 7) {
        out += static_cast<char>((size & 0x7F) | (size >= 0x80 ? 0x80 : 0));
        if (size < 0x80)
            break;
    }
    const std::uint32_t adler = Adler32(Text);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(adler >> shift & 0xFF);

    // head has the latest place for each hash and previous links every place to the one before it
    // with the same hash; −1 ends a chain.
    std::vector<std::int64_t> head(std::size_t{1} << HashBits, -1);
    std::vector<std::int64_t> previous(Text.size(), -1);
    std::size_t literalFrom = 0;
    const auto literals = [&](std::size_t Until) {
        while (literalFrom < Until) {
            // A longer stretch is split: 300 bytes become runs of 128, 128 and 44.
            const std::size_t run = std::min(MaxLiteral, Until - literalFrom);
            out += static_cast<char>(run - 1);
            out.append(Text.substr(literalFrom, run));
            literalFrom += run;
        }
    };
    const auto remember = [&](std::size_t At) {
        if (At + MinCopy > Text.size())
            return;
        const std::uint32_t hash = HashAt(Text, At);
        previous[At] = head[hash];
        head[hash] = static_cast<std::int64_t>(At);
    };
    std::size_t at = 0;
    while (at + MinCopy <= Text.size()) {
        std::size_t best = 0;
        std::size_t bestFrom = 0;
        std::int64_t from = head[HashAt(Text, at)];
        for (int tries = 0; from >= 0 && tries < ChainTries;
             ++tries, from = previous[static_cast<std::size_t>(from)]) {
            const auto start = static_cast<std::size_t>(from);
            // A chain leads from near to far, so the places after this one are out of reach too.
            if (at - start > MaxDistance)
                break;
            std::size_t length = 0;
            // The match may run on past the current place into the bytes it will itself produce:
            // eight equal letters become one literal and a copy of 7 from distance 1.
            while (length < MaxCopy && at + length < Text.size() && Text[start + length] == Text[at + length])
                ++length;
            if (length > best) {
                best = length;
                bestFrom = start;
            }
        }
        // Places with the same hash can still differ, so a match may be too short or have no
        // length at all; the byte then stays pending as a literal.
        if (best < MinCopy) {
            remember(at++);
            continue;
        }
        // The pending literals must come before the copy, whose distance counts back from the end
        // of the text unpacked so far.
        literals(at);
        out += static_cast<char>(LiteralRuns + (best - MinCopy));
        const std::size_t distance = at - bestFrom;
        out += static_cast<char>(distance & 0xFF);
        out += static_cast<char>(distance >> 8);
        // Copied places are remembered too, in rising order, so that later matches can start
        // inside them and the chains stay sorted.
        for (std::size_t k = 0; k < best; ++k)
            remember(at + k);
        at += best;
        literalFrom = at;
    }
    literals(Text.size());
    return out;
}

TStateLinkRead Decompress(std::string_view Packed, std::size_t Limit)
{
    const auto damaged = [] { return Refused(T::LinkDamaged); };
    // The size first, so that nothing is unpacked past the limit.
    std::size_t size = 0;
    std::size_t at = 0;
    for (int shift = 0;; shift += 7) {
        // A size may take five bytes at most; a sixth, or an input that ends within the size, is
        // refused.
        if (at >= Packed.size() || shift > 28)
            return damaged();
        const auto byte = static_cast<unsigned char>(Packed[at++]);
        size |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    if (size > Limit)
        return Refused(T::LinkTooLarge, std::to_string(Limit));
    if (Packed.size() - at < 4)
        return damaged();
    std::uint32_t adler = 0;
    for (int k = 0; k < 4; ++k)
        adler = adler << 8 | static_cast<unsigned char>(Packed[at++]);

    std::string text;
    text.reserve(size);
    while (at < Packed.size()) {
        const auto run = static_cast<unsigned char>(Packed[at++]);
        if (run < LiteralRuns) {
            const std::size_t length = run + std::size_t{1};
            // Both lengths are compared with what is left, by subtractions that cannot wrap, since
            // at and text.size() never pass their bounds.
            if (length > Packed.size() - at || length > size - text.size())
                return damaged();
            text.append(Packed.substr(at, length));
            at += length;
        } else {
            const std::size_t length = run - LiteralRuns + MinCopy;
            if (Packed.size() - at < 2)
                return damaged();
            const std::size_t distance = static_cast<unsigned char>(Packed[at]) |
                                         static_cast<std::size_t>(static_cast<unsigned char>(Packed[at + 1]))
                                             << 8;
            at += 2;
            // A distance of 0 or one beyond the text so far would point at no byte already
            // unpacked.
            if (distance == 0 || distance > text.size() || length > size - text.size())
                return damaged();
            // Byte by byte: a copy may overlap what it writes, as a run of one byte repeated does.
            for (std::size_t k = 0; k < length; ++k)
                text += text[text.size() - distance];
        }
    }
    // Runs that end early leave the text short of its announced size; the checksum finds changed
    // bytes that still form valid runs.
    if (text.size() != size || Adler32(text) != adler)
        return damaged();
    TStateLinkRead read;
    read.Text = std::move(text);
    return read;
}

// An empty result means that the text or its finished link is over the limit; a successful link
// has at least its version and dot. The link is measured separately because Base64 makes the
// packed bytes a third longer.
std::string PackStateLink(std::string_view Text)
{
    if (Text.size() > StateLinkUnpackedLimit)
        return {};
    std::string link = std::to_string(StateLinkVersion) + "." + EncodeBase64Url(Compress(Text));
    if (link.size() > StateLinkLimit)
        return {};
    return link;
}

TStateLinkRead UnpackStateLink(std::string_view Link)
{
    // Takes a whole address as well as a bare link: what precedes the first '#' goes, and then the
    // key if it follows. Without a '#' no key is removed.
    if (const std::size_t hash = Link.find('#'); hash != std::string_view::npos) {
        Link.remove_prefix(hash + 1);
        if (Link.starts_with(StateLinkKey))
            Link.remove_prefix(std::string_view(StateLinkKey).size());
    }
    if (Link.size() > StateLinkLimit)
        return Refused(T::LinkTooLong, std::to_string(StateLinkLimit));
    const std::size_t dot = Link.find('.');
    // With no dot this is the whole text, and the check below refuses it before dot + 1 is used.
    const std::string_view version = Link.substr(0, dot);
    int number = 0;
    const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
    if (dot == std::string_view::npos || error != std::errc{} || end != version.data() + version.size())
        return Refused(T::LinkDamaged);
    // Checked before the rest is decoded, so that a link of another version is reported as such
    // and not as damaged.
    if (number != StateLinkVersion)
        return Refused(T::LinkOtherVersion, std::string(version), std::to_string(StateLinkVersion));
    const std::optional<std::string> packed = DecodeBase64Url(Link.substr(dot + 1));
    if (!packed)
        return Refused(T::LinkDamaged);
    return Decompress(*packed, StateLinkUnpackedLimit);
}

} // namespace FORM
