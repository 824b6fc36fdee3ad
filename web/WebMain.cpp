#include <emscripten/bind.h>

#include <memory>
#include <string>

#include "vcl/web/Animate.h"
#include "vcl/web/ImageView.h"
#include "web/WebView.h"

// The web edition's entry. The page loads the module, puts the logo clip into its current
// directory and calls start(); every event of its controls then comes in through dispatch(),
// which hands it to the handler given to WEB::TWebView::OnEvent. The window's behaviour plugs in
// at Start: it takes the view for its controls, the two image views for its pictures (their
// Image() is the VCL::TImage that Print and PrintMemMap draw on), VCL::TTimer for its timers,
// and runs its start-up where ShowStartState stands now.
namespace {

const char* const ClipFileName = "##_Resource_Tarsellogo-vl.avi";
constexpr int ClipStopFrame = 51;

// The picture-carrying controls of the window; the others live in the page.
struct TWebForm {
    VCL::TImageView imgStk{"imgStk", 0, 0};
    VCL::TImageView imgNStks{"imgNStks", 0, 0};
    VCL::TAnimate Animate1{"Animate1"};
};

std::unique_ptr<TWebForm> Form;

// Stands in for the window's start-up until its behaviour is wired in: the window as start-up
// leaves it, before anything is added: both pictures bare background, the height for the stack.
void ShowStartState(TWebForm& form, WEB::TWebView& view)
{
    for (auto [image, place] :
         {std::pair{&form.imgStk, "ScrollBox1"}, std::pair{&form.imgNStks, "imgNStks"}}) {
        const WEB::TBounds size = view.Bounds(place);
        image->NewBitmap(size.Width, size.Height);
        VCL::TCanvas& canvas = image->Image().Canvas();
        canvas.Brush.SetColor(VCL::clPaleMint);
        canvas.Pen.Color = VCL::clPaleMint;
        canvas.Rectangle(0, 0, image->Image().Width(), image->Image().Height());
    }
    form.imgStk.Image().Canvas().Font.Size = 16;
    form.imgNStks.Image().Canvas().Font.Size = 8;
    const WEB::TBounds lower = view.Bounds("GroupBox1");
    WEB::TBounds window = view.Bounds("TForm1");
    window.Height = lower.Top + lower.Height + 30;
    view.SetBounds("TForm1", window);
}

// Returns the message to show instead of the window, or an empty text.
std::string Start()
{
    auto form = std::make_unique<TWebForm>();
    if (!form->Animate1.Open(ClipFileName))
        return "Cannot open AVI";
    form->Animate1.SetStopFrame(ClipStopFrame);
    form->Animate1.SetActive(true);
    WEB::TWebView view;
    ShowStartState(*form, view);
    Form = std::move(form);
    return {};
}

} // namespace

EMSCRIPTEN_BINDINGS(dstructs)
{
    emscripten::function("start", &Start);
    emscripten::function("dispatch", &WEB::Dispatch);
}
