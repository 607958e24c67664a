#pragma once
// The update checks of the start-up: copies of one program folder never update at once; the
// update window offers another version; the other copies are asked to quit when the operator
// agrees; the first start after an update migrates the settings files.

#include <string>

namespace Quillmead::Vostrel {

// False: another copy of this folder shows its update window (brought forward); end now.
bool CanStartUpdateCheck();
// True: start-up must end now (an update is being installed, or the operator declined).
bool CheckAndRunUpdate(bool otherInstance, const std::string& firstArgument);
// CR LF and "<br/>" become "@@@###!!!", remaining LF "@#!@#!@#!".
std::string ConvertAutoAnswerText(const std::string& text);
// The settings migration after an update; runs once per file (a marker keeps the files from
// being converted a second time).
void DoSepcialWork();

}  // namespace Quillmead::Vostrel
