// Installing update packages into a program folder: modes of new and replaced files, entries
// that fail a check (nothing written), the expansion bound and a swap that fails half-way.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/cab/CabArchive.h"
#include "platform/cab/PackageInstall.h"

namespace Quillmead::Vostrel::Cab {
namespace {

namespace fs = std::filesystem;

// The literal is split because E is a hexadecimal digit and would otherwise be read as part of the
// escape before it. The 64 zero bytes make the file longer than its mark.
const std::string kElf = std::string(
                             "\x7f"
                             "ELF\x02\x01\x01",
                             7) +
                         std::string(64, '\0');

// Packages are written to home, beside the program folder and not in it, so they do not appear in
// a snapshot of what an install changed.
class PackageInstall : public ::testing::Test {
protected:
    void SetUp() override {
        home = MakeTempDir("vostrel-install-");
        program = (home / "program").string();
        fs::create_directories(program);
    }
    void TearDown() override { fs::remove_all(home); }

    std::string Package(const Entries& entries) {
        std::string cab, error;
        EXPECT_TRUE(WriteCabinet(entries, cab, &error)) << error;
        // The counter gives each package its own name, p1.cab, p2.cab and so on, so a test can
        // build several without overwriting one.
        const std::string path = (home / ("p" + std::to_string(++packages) + ".cab")).string();
        std::ofstream(path, std::ios::binary) << cab;
        return path;
    }
    // The mode is set by a separate chmod after the stream has closed, as the mode at creation
    // would depend on the umask.
    void Put(const std::string& name, const std::string& text, unsigned mode = 0644) {
        const fs::path path = fs::path(program) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        ::chmod(path.c_str(), mode);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(fs::path(program) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Returns 0 for a missing file. The mask keeps the set-id and sticky bits, so an unexpected
    // one shows up too.
    unsigned Mode(const std::string& name) const {
        struct stat st {};
        return ::stat((fs::path(program) / name).c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
    // Every path below the program folder with its content: what a failed install must keep.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> out;
        // The iterator does not descend into linked folders. One test links back to home, where a
        // new package appears for each case, and following that link would make equal snapshots
        // impossible.
        for (const auto& e : fs::recursive_directory_iterator(program)) {
            const std::string rel = fs::relative(e.path(), program).string();
            // The mode is part of the value, in decimal: a file "old a" with mode 0644 becomes
            // "old a#420". Folders are listed too, so an empty one left behind counts as a change.
            out[rel] = e.is_regular_file() ? Read(rel) + "#" + std::to_string(Mode(rel)) : "<dir>";
        }
        return out;
    }

    fs::path home;
    std::string program;
    int packages = 0;
};

TEST_F(PackageInstall, NewProgramsStartReplacedFilesKeepTheirMode) {
    // The modes 0750 and 0600 differ from the 0755 and 0644 that new files get below, so keeping
    // them can't be mistaken for a default.
    Put("Vostrel", "old program", 0750);
    Put("Config/keep.ini", "private", 0600);
    const std::string package = Package({{"Vostrel", kElf + "new"},
                                         {"Morwen", kElf},
                                         {"tools/clean.sh", "#!/bin/sh\nexit 0\n"},
                                         {"Language/en.ini", "[x]\n"},
                                         {"Config/keep.ini", "new private"}});
    const InstallResult r = InstallPackage(package, program, InstallLimits{});
    ASSERT_TRUE(r.ok()) << r.reason;
    EXPECT_EQ(r.files, 5u);
    EXPECT_EQ(Read("Vostrel"), kElf + "new");
    EXPECT_EQ(Mode("Vostrel"), 0750u);
    EXPECT_EQ(Mode("Morwen"), 0755u);
    EXPECT_EQ(Mode("tools/clean.sh"), 0755u);
    EXPECT_EQ(Mode("Language/en.ini"), 0644u);
    EXPECT_EQ(Mode("Config/keep.ini"), 0600u);
    EXPECT_EQ(Read("Config/keep.ini"), "new private");
    // A search backwards from position 0 can match only at the start, so this asks whether a name
    // begins with the staging prefix; no such folder may remain.
    for (const auto& e : fs::directory_iterator(program))
        EXPECT_EQ(e.path().filename().string().rfind(".update-staging", 0), std::string::npos) << e.path();
    // A single "#" is too short for the "#!" of a script, and an empty text has no start at all;
    // both get the plain mode.
    EXPECT_EQ(ModeForNewFile("#"), 0644u);
    EXPECT_EQ(ModeForNewFile(""), 0644u);
}

TEST_F(PackageInstall, APackageWhoseLaterEntryFailsWritesNothing) {
    // These entries and the link below are the obstacles for the cases: a folder named like a
    // file, a file used as a folder, and a link on the way.
    Put("a.txt", "old a");
    Put("data/x", "in a folder");
    Put("plain", "a file");
    fs::create_symlink(home, fs::path(program) / "away");
    struct Case {
        std::string bad;
        const char* reason;
    };
    const Case cases[] = {
        {"lib/" + std::string(256, 'n'), "longer than 255"},
        {"../escape.txt", "leaves its folder"},
        {"a/./b", "leaves its folder"},
        {"tab\tname", "control character"},
        {"data", "replace a folder"},
        {"plain/inner", "which is a file"},
        {"away/inside", "passes through the link"},
        {"a.txt/inner", "both a file and the folder"},
    };
    const auto before = Snapshot();
    for (const Case& c : cases) {
        // The bad entry comes third, after two good ones, so an installer that wrote while
        // checking would leave b.txt behind. The last case clashes with the package's own a.txt.
        const std::string package = Package({{"a.txt", "new a"}, {"b.txt", "new b"}, {c.bad, "bad"}});
        const InstallResult r = InstallPackage(package, program, InstallLimits{});
        EXPECT_EQ(r.failure, InstallFailure::Refused) << c.bad;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_NE(r.reason.find("entry 3"), std::string::npos) << r.reason;
        EXPECT_EQ(Snapshot(), before) << c.bad;
    }
    // Names given twice (a cabinet written by another tool) and no files at all.
    std::vector<PlannedFile> plan;
    std::string reason;
    // The plan needs only names and sizes, so duplicates can be tried without building a cabinet.
    EXPECT_FALSE(PlanInstall({{"a.txt", 1}, {"b", 1}, {"a.txt", 1}}, program, {}, plan, reason));
    EXPECT_NE(reason.find("named twice"), std::string::npos) << reason;
    EXPECT_FALSE(PlanInstall({}, program, {}, plan, reason));
    EXPECT_TRUE(plan.empty());
    const InstallResult none = InstallPackage((home / "none.cab").string(), program, {});
    EXPECT_EQ(none.failure, InstallFailure::Unreadable);
}

TEST_F(PackageInstall, FilesMayNotExpandPastTheBound) {
    // Zeros compress to almost nothing: the declared sizes decide, before anything expands.
    const std::string package = Package({{"small.txt", "x"}, {"big.bin", std::string(3 << 20, '\0')}});
    // Shows that the size of the package says nothing: over 3 MiB of content fit into less than 64
    // KiB.
    EXPECT_LT(fs::file_size(package), 64u * 1024u);
    InstallLimits limits;
    limits.maxExpandedBytes = 2 << 20;
    const InstallResult r = InstallPackage(package, program, limits);
    EXPECT_EQ(r.failure, InstallFailure::Refused);
    EXPECT_NE(r.reason.find("expands past the bound of 2097152 bytes"), std::string::npos) << r.reason;
    EXPECT_TRUE(fs::is_empty(program));
    // Exactly the sum of both files, 3145728 + 1, so the bound itself is still allowed.
    limits.maxExpandedBytes = (3 << 20) + 1;
    EXPECT_TRUE(InstallPackage(package, program, limits).ok());
    EXPECT_EQ(fs::file_size(fs::path(program) / "big.bin"), 3u << 20);

    std::vector<PlannedFile> plan;
    std::string reason;
    limits.maxExpandedBytes = ~0ull;  // the sum may not wrap around
    // In 64 bits the sum of these sizes wraps around to 1, which would pass under any bound; the
    // plan must refuse it instead.
    EXPECT_FALSE(PlanInstall({{"a", ~0ull}, {"b", 2}}, program, limits, plan, reason));
    limits.maxEntries = 2;
    EXPECT_FALSE(PlanInstall({{"a", 1}, {"b", 1}, {"c", 1}}, program, limits, plan, reason));
    EXPECT_NE(reason.find("more than the bound of 2"), std::string::npos) << reason;
}

TEST_F(PackageInstall, AFailedSwapPutsBackWhatItReplaced) {
    Put("Vostrel", "old program", 0755);
    Put("sub/b.txt", "old b", 0640);
    const auto before = Snapshot();
    // The order matters: three files are swapped in before c.txt fails, one of them in a new
    // folder, and e.txt is never reached.
    const std::string package = Package(
        {{"Vostrel", kElf}, {"new/d.txt", "d"}, {"sub/b.txt", "new b"}, {"c.txt", "c"}, {"e.txt", "e"}});
    std::vector<std::string> seen;
    // Another process makes a folder where the fourth file goes, after the checks passed.
    const InstallResult r = InstallPackage(package, program, {}, [&](const std::string& name) {
        seen.push_back(name);
        // The folder is not empty, so a file can't simply be renamed over it.
        if (name == "c.txt") fs::create_directories(fs::path(program) / "c.txt" / "inner");
    });
    EXPECT_EQ(r.failure, InstallFailure::Swap);
    EXPECT_NE(r.reason.find("c.txt"), std::string::npos) << r.reason;
    EXPECT_NE(r.reason.find("the replaced files are back"), std::string::npos) << r.reason;
    EXPECT_EQ(seen, (std::vector<std::string>{"Vostrel", "new/d.txt", "sub/b.txt", "c.txt"}));
    // This folder is the test's own doing and not part of the snapshot. Everything else, including
    // the folder "new", must have been undone by the install itself.
    fs::remove_all(fs::path(program) / "c.txt");
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace Quillmead::Vostrel::Cab
