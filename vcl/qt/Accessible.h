#pragma once

class QString;
class QWidget;

namespace VCL {

// The platform layer's own controls as a screen reader knows the platform's: the progress bar
// with its value and range, the pictures as graphics, the logo as an animation. Installed once,
// before any window is shown.
void InstallAccessibility();

// Has a screen reader say Text at once, unasked, as coming from Window.
void Announce(QWidget* Window, const QString& Text);

} // namespace VCL
