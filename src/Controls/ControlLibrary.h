#pragma once
// What the start-up code does for the control library once the application object exists and
// before the first window: the display probes of the language service, the stand-ins for the
// interface font faces and the style hooks; and undoes after the event loop ended.

void InstallControlLibrary();
void UninstallControlLibrary();
