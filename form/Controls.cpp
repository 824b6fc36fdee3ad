/*
 * Turns a control's enumerator into its form name through a table indexed by the enumerator's
 * value; a value outside the table gives an empty string.
 */
#include "form/Controls.h"

namespace FORM {

const char* ControlName(TControl Control)
{
    // In the order of TControl: a control inserted there without its name at the same place here
    // would shift the later names.
    static const char* const names[ControlCount] = {
        "GroupBox1", "GroupBox2",  "GroupBox3",  "GroupBox4", "GroupBox5", "Panel1",     "btnStkAdd",
        "edStkAdd",  "chbStkRand", "btnStkRead", "edStkRead", "edStkLen",  "ScrollBox1", "imgStk",
        "chbAuto",   "Label5",     "Label6",     "Label7",    "edMaxCol",  "tbInOut",    "tbTime",
        "prbarMem",  "edMem",      "tbActive",   "edActive",  "edReloc",   "prbarReloc", "Bevel3",
        "imgNStks",  "chbAuto2",   "rbStack",    "rbQueue",   "rbNStacks", "rbReloc0",   "rbReloc1",
        "rbReloc2",  "rbReloc3",   "Timer1",     "Timer2",
    };
    const int index = static_cast<int>(Control);
    return index >= 0 && index < ControlCount ? names[index] : "";
}

} // namespace FORM
