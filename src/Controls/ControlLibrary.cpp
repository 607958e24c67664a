#include "Controls/ControlLibrary.h"

#include "Controls/ControlFonts.h"
#include "Controls/ScrollBarsStyleHook.h"
#include "Controls/UnitSystemScaleInfoForm.h"

void InstallControlLibrary() {
    InstallDisplayProbes();
    GetControlFontName();
    RegisterStyleHooks();
}

void UninstallControlLibrary() {
    UnregisterStyleHooks();
}
