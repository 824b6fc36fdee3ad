#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "avi/AviClip.h"
#include "form/FormCore.h"
#include "form/FormView.h"
#include "i18n/Catalogue.h"
#include "vcl/web/CanvasPixel.h"
#include "vcl/web/RgbaImage.h"
#include "web/Batch.h"
#include "web/LaidOutForm.h"

// Prints the window as the page's program starts it, in each language, as a JavaScript object for
// the build to write into the page: on a slow network the module comes seconds after the page and
// its fonts, and the page shows this meanwhile (web/page/view.js, preview). It is the program's own
// start, run here with the same laid-out form, and the logo clip's first frame as the clip reader
// reads it, so the window shown before the module and the one the module starts cannot differ.
//   start_state <logo clip> prints
//   { "languages": { "ru": { "batches": [the start's changes as TBatch writes them, …],
//                            "pictures": { "imgStk": PICTURE, … } }, … },
//     "logo": PICTURE }
// where a PICTURE is [width, height, [count, pixel, count, pixel, …]]: runs of equal pixels, each
// as the 32 bits of a browser's ImageData on a little-endian machine (TRgbaImage's layout).
namespace {

using FORM::TControl;

const TControl Pictures[] = {TControl::imgStk, TControl::imgNStks};

// The browser lays out and rasterises text; a build has no browser. The pictures of the start
// draw none, and a change that made one draw text must not go unnoticed.
VCL::TTextRun NoText(int, const std::string& Text)
{
    std::fprintf(stderr,
                 "start_state: a picture of the start draws the text \"%s\", which needs the browser\n",
                 Text.c_str());
    std::exit(EXIT_FAILURE);
}

class TStartView : public FORM::TFormView {
public:
    void Show(const FORM::TShownState& State, const FORM::TShownChanges& Changes) override
    {
        const std::u16string& batch = batch_.Encode(State, Changes);
        if (!batch.empty())
            batches.push_back(batch);
    }

    VCL::TImage& Image(TControl Control) override { return Picture(Control); }
    VCL::TRgbaImage& Picture(TControl Control) { return Control == TControl::imgStk ? stack : memory; }

    std::vector<std::u16string> batches;
    VCL::TRgbaImage stack{0, 0, NoText};
    VCL::TRgbaImage memory{0, 0, NoText};

private:
    WEB::TBatch batch_;
};

// A JSON string: every unit outside printable ASCII escaped, so that the separators survive.
std::string Quoted(const std::u16string& Text)
{
    std::string quoted = "\"";
    for (const char16_t unit : Text) {
        if (unit == u'"' || unit == u'\\') {
            quoted += '\\';
            quoted += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            quoted += static_cast<char>(unit);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
            quoted += escaped;
        }
    }
    return quoted + '"';
}

// Width × Height pixels as [width, height, [count, pixel, count, pixel, …]].
std::string Picture(int Width, int Height, const std::uint32_t* Pixels)
{
    std::string runs = "[" + std::to_string(Width) + ',' + std::to_string(Height) + ",[";
    const long count = static_cast<long>(Width) * Height;
    for (long at = 0; at < count;) {
        long next = at + 1;
        while (next < count && Pixels[next] == Pixels[at])
            ++next;
        runs += (at == 0 ? "" : ",") + std::to_string(next - at) + ',' + std::to_string(Pixels[at]);
        at = next;
    }
    return runs + "]]";
}

std::string StartIn(I18N::TLanguage Language)
{
    I18N::SetLanguage(Language);
    TStartView view;
    FORM::TFormCore core(view);
    core.FormCreate(WEB::LaidOutForm());
    std::string start = "{\"batches\":[";
    for (std::size_t k = 0; k < view.batches.size(); ++k)
        start += (k == 0 ? "" : ",") + Quoted(view.batches[k]);
    start += "],\"pictures\":{";
    for (const TControl picture : Pictures) {
        const VCL::TRgbaImage& image = view.Picture(picture);
        start += std::string(picture == Pictures[0] ? "" : ",") + '"' + FORM::ControlName(picture) +
                 "\":" + Picture(image.Width(), image.Height(), image.Pixels());
    }
    return start + "}}";
}

// The logo's first frame, which the window shows first, as a canvas takes it.
std::string LogoFrame(const std::string& Path)
{
    const AVI::TReadResult clip = AVI::LoadClip(Path);
    if (!clip || clip->Frames.empty()) {
        std::fprintf(stderr, "start_state: the logo clip %s cannot be read\n", Path.c_str());
        std::exit(EXIT_FAILURE);
    }
    std::vector<std::uint32_t> pixels = clip->Frames.front().Pixels;
    std::transform(pixels.begin(), pixels.end(), pixels.begin(), VCL::ToCanvasPixel);
    return Picture(clip->Width, clip->Height, pixels.data());
}

} // namespace

int main(int Count, char** Arguments)
{
    if (Count != 2) {
        std::fprintf(stderr, "usage: start_state <logo clip>\n");
        return EXIT_FAILURE;
    }
    std::string all = "{\"languages\":{";
    for (const I18N::TLanguage language : {I18N::TLanguage::Russian, I18N::TLanguage::English})
        all += std::string(language == I18N::TLanguage::Russian ? "" : ",") + '"' +
               I18N::LanguageCode(language) + "\":" + StartIn(language);
    all += "},\"logo\":" + LogoFrame(Arguments[1]);
    std::printf("%s}\n", all.c_str());
    return EXIT_SUCCESS;
}
