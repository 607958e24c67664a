#pragma once
// Log settings of the global file: the cipher of the log lines.

namespace LogSettings {
// Reads [Security] "LogKey" and "LogIV" of Config/Config.ini (16 characters each; the built-in
// values when absent or of the wrong length) and hands them to the main and the call log.
void Apply();
}  // namespace LogSettings
