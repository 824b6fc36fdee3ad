#pragma once

namespace FORM {

// The controls of the window that its behaviour reads or changes, named as the form names them.
// Timer1 and Timer2 are the form's two timers.
enum class TControl {
    GroupBox1,
    GroupBox2,
    GroupBox3,
    GroupBox4,
    GroupBox5,
    Panel1,
    btnStkAdd,
    edStkAdd,
    chbStkRand,
    btnStkRead,
    edStkRead,
    edStkLen,
    ScrollBox1,
    imgStk,
    chbAuto,
    Label5,
    Label6,
    Label7,
    edMaxCol,
    tbInOut,
    tbTime,
    prbarMem,
    edMem,
    tbActive,
    edActive,
    edReloc,
    prbarReloc,
    Bevel3,
    imgNStks,
    chbAuto2,
    rbStack,
    rbQueue,
    rbNStacks,
    rbReloc0,
    rbReloc1,
    rbReloc2,
    rbReloc3,
    Timer1,
    Timer2,
};

constexpr int ControlCount = static_cast<int>(TControl::Timer2) + 1;

// The window's two radio groups: the structure shown, and the system's repacking methods in the
// order of their numbers.
constexpr TControl StructureRadios[] = {TControl::rbStack, TControl::rbQueue, TControl::rbNStacks};
constexpr TControl MethodRadios[] = {TControl::rbReloc0, TControl::rbReloc1, TControl::rbReloc2,
                                     TControl::rbReloc3};

// The form's object name of a control, as the form description spells it.
const char* ControlName(TControl Control);

} // namespace FORM
