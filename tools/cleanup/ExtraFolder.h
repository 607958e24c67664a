#pragma once
// Removal of the per-run folders that earlier runs of the program left behind ("Temp/Temp_<stamp>",
// "NewCef/Cache_<stamp>"): given this run's folder, its siblings that are other runs' folders of
// the same kind go. Only real folders below the program folder are touched, never through a
// symbolic link, and never one that a running instance holds (a shared lock on the folder).

#include <string>

namespace Tidewell {

struct FolderSplit {
    std::string parent;    // the folder holding the run folders, without a trailing '/'
    std::string fragment;  // the name part before the first underscore ("Temp", "Cache")
};

// "/app/Temp/Temp_2021_..." -> {"/app/Temp", "Temp"}. '\' counts as '/'. No separator, a
// separator first, no underscore in the name or one first give two empty texts.
FolderSplit SplitFolderArgument(const std::string& folder);

// True for fragment + "_" + a run stamp: "yyyy_mm_dd_hh_nn_ss_<n>", optionally "_<process id>".
// Case-sensitive.
bool IsRunFolderName(const std::string& name, const std::string& fragment);

// Removes the siblings of `folder` (absolute) that are run folders of its fragment; `folder`
// itself stays. Refused when the parent is not below `programFolder` or is reached through a
// symbolic link.
void CleanExtraFolder(const std::string& folder, const std::string& programFolder);

}  // namespace Tidewell
