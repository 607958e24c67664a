#pragma once
// Log settings of the global file: the cipher of the log lines and the bound of a day's file.

namespace LogSettings {
// The largest bound of a day's file that the settings may set, in MiB.
inline constexpr int kMaxDayFileMiB = 4096;
// Reads [Security] "LogKey" and "LogIV" of Config/Config.ini (16 characters each; the built-in
// values when absent or of the wrong length) and [Log] "DayFileMiB", the most MiB of one day's
// file of each log (1 to kMaxDayFileMiB; 32 when absent or out of range), and hands them to the
// main and the call log.
void Apply();
}  // namespace LogSettings
