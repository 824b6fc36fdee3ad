#pragma once

namespace WEB {

// The memory maps' width in the companion panels: the window's memory map at the form's own width.
constexpr int PanelMapWidth = 345;

} // namespace WEB
