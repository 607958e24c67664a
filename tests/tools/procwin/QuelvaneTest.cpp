#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "XvfbServer.h"
#include "tools/ToolProcess.h"
#include "tools/procwin/Quelvane.h"

namespace fs = std::filesystem;

namespace {

// The library as an outside program uses it: loaded at run time, functions looked up by name.
struct Library {
    void* handle = dlopen(QUELVANE_LIB, RTLD_NOW | RTLD_LOCAL);
    template <typename F>
    F* Get(const char* name) const {
        return handle ? reinterpret_cast<F*>(dlsym(handle, name)) : nullptr;
    }
    decltype(&SetWindowCaption) setWindowCaption = Get<int(unsigned long, const char*)>("SetWindowCaption");
    decltype(&SetThumbnail) setThumbnail = Get<int(unsigned long, int)>("SetThumbnail");
    decltype(&FindProcess) findProcess = Get<int(const char*)>("FindProcess");
    decltype(&EndProcess) endProcess = Get<int(const char*)>("EndProcess");
    decltype(&GetFileMajorVersion) getFileMajorVersion = Get<int(const char*)>("GetFileMajorVersion");
};

const Library& Lib() {
    static Library lib;
    return lib;
}

// Started as a uniquely named copy of this test program with QUELVANE_SELF_PROBE set, the copy
// asks the library to end every process of its own name and reports the answer by exit code.
const int kSelfProbe = [] {
    if (!std::getenv("QUELVANE_SELF_PROBE")) return 0;
    std::error_code ec;
    std::string self = fs::read_symlink("/proc/self/exe", ec).filename().string();
    const Library& lib = Lib();
    std::_Exit(lib.endProcess ? 10 + lib.endProcess(self.c_str()) : 2);
}();

std::string Unique(const char* stem) {
    std::random_device rd;
    return std::string(stem) + std::to_string(::getpid()) + "_" + std::to_string(rd() % 100000);
}

fs::path CopyProgram(const fs::path& from, const fs::path& dir, const std::string& name) {
    fs::path to = dir / name;
    fs::copy_file(from, to);
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                            fs::perms::group_read | fs::perms::others_read);
    return to;
}

bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(Quelvane, ExportsExactlyItsFiveFunctions) {
    ASSERT_NE(Lib().handle, nullptr) << dlerror();
    FILE* nm = ::popen(("nm -D --defined-only " + std::string(QUELVANE_LIB)).c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, nm)) {
        char addr[64], kind[8], name[256];
        if (std::sscanf(line, "%63s %7s %255s", addr, kind, name) == 3) names.insert(name);
    }
    EXPECT_EQ(::pclose(nm), 0);
    EXPECT_EQ(names, (std::set<std::string>{"SetWindowCaption", "SetThumbnail", "FindProcess", "EndProcess",
                                            "GetFileMajorVersion"}));
    EXPECT_TRUE(Lib().setWindowCaption && Lib().setThumbnail && Lib().findProcess && Lib().endProcess &&
                Lib().getFileMajorVersion);
}

TEST(Quelvane, FindsAndEndsUniquelyNamedProcesses) {
    const Library& lib = Lib();
    ASSERT_TRUE(lib.findProcess && lib.endProcess);
    ToolTest::TempDir dir("quelvane");
    const std::string name = Unique("qvprobe_");
    const fs::path sleeper = CopyProgram("/bin/sleep", dir.path, name);
    pid_t a = ToolTest::Spawn({sleeper.string(), "60"}), b = ToolTest::Spawn({sleeper.string(), "60"});
    ASSERT_TRUE(WaitFor([&] {
        std::error_code ec;
        return fs::read_symlink("/proc/" + std::to_string(a) + "/exe", ec) == sleeper &&
               fs::read_symlink("/proc/" + std::to_string(b) + "/exe", ec) == sleeper;
    }));

    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const struct {
        std::string name;
        int found;
    } finds[] = {{upper, 1}, {name, 1}, {"qvprobe_", 0}, {name + ".exe", 0}, {name.substr(1), 0}};
    for (const auto& f : finds) EXPECT_EQ(lib.findProcess(f.name.c_str()), f.found) << f.name;
    EXPECT_EQ(lib.findProcess(nullptr), 0);

    EXPECT_EQ(lib.endProcess("no_such_program_quelvane"), 0);
    EXPECT_EQ(lib.endProcess(nullptr), 0);
    EXPECT_EQ(lib.endProcess(upper.c_str()), 1);
    for (pid_t pid : {a, b}) {
        ToolTest::Outcome out = ToolTest::Wait(pid, std::chrono::seconds(5));
        EXPECT_FALSE(out.exited);
        EXPECT_EQ(out.signal, SIGKILL);
    }
    EXPECT_EQ(lib.findProcess(name.c_str()), 0);
    EXPECT_EQ(lib.endProcess(name.c_str()), 0);
}

TEST(Quelvane, EndProcessSparesTheCallerItself) {
    ToolTest::TempDir dir("quelvane_self");
    const fs::path copy = CopyProgram("/proc/self/exe", dir.path, Unique("qvself_"));
    ToolTest::Outcome out = ToolTest::Run({copy.string()}, {{"QUELVANE_SELF_PROBE", "1"}});
    EXPECT_TRUE(out.exited) << "signal " << out.signal;
    EXPECT_EQ(out.code, 10);  // alive, and nothing else of its name was there to end
}

TEST(Quelvane, EndProcessSparesOtherUsersProcesses) {
    if (::geteuid() != 0) GTEST_SKIP() << "starting a process as another user needs root";
    const Library& lib = Lib();
    ToolTest::TempDir dir("quelvane_user");
    fs::permissions(dir.path, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    const std::string name = Unique("qvother_");
    const fs::path sleeper = CopyProgram("/bin/sleep", dir.path, name);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
        char* argv[] = {const_cast<char*>(sleeper.c_str()), const_cast<char*>("60"), nullptr};
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    ASSERT_TRUE(WaitFor([&] { return lib.findProcess(name.c_str()) == 1; }));
    EXPECT_EQ(lib.endProcess(name.c_str()), 0);
    EXPECT_EQ(::kill(pid, 0), 0);  // still running
    ::kill(pid, SIGKILL);
    ToolTest::Wait(pid);
}

// A minimal Windows image with one .rsrc section holding a version resource of 21.8.8.23.
struct PeImage {
    std::string bytes;
    bool plus;
    size_t rsrc = 0x200;       // file offset of the resource section (virtual address 0x1000)
    size_t dataEntry = 0x248;  // the resource data entry
    size_t fixedInfo = 0x280;  // VS_FIXEDFILEINFO
    size_t optionalHeader = 0x58;

    void Put16(size_t off, uint32_t v) {
        bytes[off] = static_cast<char>(v);
        bytes[off + 1] = static_cast<char>(v >> 8);
    }
    void Put32(size_t off, uint32_t v) {
        Put16(off, v & 0xFFFF);
        Put16(off + 2, v >> 16);
    }
    size_t ResourceDirectorySlot() const { return optionalHeader + (plus ? 112 : 96) + 16; }

    explicit PeImage(bool pe32Plus) : bytes(0x400, '\0'), plus(pe32Plus) {
        Put16(0, 0x5A4D);
        Put32(0x3C, 0x40);
        Put32(0x40, 0x00004550);
        const uint32_t optSize = plus ? 240 : 224;
        Put16(0x44, plus ? 0x8664 : 0x14C);
        Put16(0x46, 1);  // sections
        Put16(0x54, optSize);
        Put16(optionalHeader, plus ? 0x20B : 0x10B);
        Put32(optionalHeader + (plus ? 108 : 92), 16);
        Put32(ResourceDirectorySlot(), 0x1000);
        Put32(ResourceDirectorySlot() + 4, 0xB4);
        const size_t section = optionalHeader + optSize;
        bytes.replace(section, 5, ".rsrc");
        Put32(section + 8, 0xB4);
        Put32(section + 12, 0x1000);
        Put32(section + 16, 0x200);
        Put32(section + 20, static_cast<uint32_t>(rsrc));
        // type 16 -> name 1 -> language 0x409 -> data
        Put16(rsrc + 14, 1);
        Put32(rsrc + 16, 16);
        Put32(rsrc + 20, 0x80000018);
        Put16(rsrc + 0x18 + 14, 1);
        Put32(rsrc + 0x18 + 16, 1);
        Put32(rsrc + 0x18 + 20, 0x80000030);
        Put16(rsrc + 0x30 + 14, 1);
        Put32(rsrc + 0x30 + 16, 0x409);
        Put32(rsrc + 0x30 + 20, 0x48);
        Put32(dataEntry, 0x1058);
        Put32(dataEntry + 4, 92);
        const size_t info = rsrc + 0x58;
        Put16(info, 92);
        Put16(info + 2, 52);
        const char key[] = "VS_VERSION_INFO";
        for (size_t i = 0; i < sizeof key; ++i) Put16(info + 6 + 2 * i, static_cast<unsigned char>(key[i]));
        Put32(fixedInfo, 0xFEEF04BD);
        Put32(fixedInfo + 4, 0x10000);
        Put32(fixedInfo + 8, (21u << 16) | 8);
        Put32(fixedInfo + 12, (8u << 16) | 23);
    }
};

TEST(Quelvane, MajorVersionFromTheVersionResource) {
    const Library& lib = Lib();
    ASSERT_TRUE(lib.getFileMajorVersion);
    ToolTest::TempDir dir("quelvane_pe");
    const struct {
        const char* what;
        bool plus;
        std::function<void(PeImage&)> change;
        int major;
    } cases[] = {
        {"PE32+", true, [](PeImage&) {}, 21},
        {"PE32", false, [](PeImage&) {}, 21},
        {"version 300", true, [](PeImage& p) { p.Put32(p.fixedInfo + 8, 300u << 16); }, 300},
        {"text file", true, [](PeImage& p) { p.bytes = "just some text\n"; }, -1},
        {"empty file", true, [](PeImage& p) { p.bytes.clear(); }, -1},
        {"truncated in the headers", true, [](PeImage& p) { p.bytes.resize(0x50); }, -1},
        {"truncated in the resources", true, [](PeImage& p) { p.bytes.resize(0x260); }, -1},
        {"no resources", true, [](PeImage& p) { p.Put32(p.ResourceDirectorySlot(), 0); }, -1},
        {"no version resource", true, [](PeImage& p) { p.Put32(p.rsrc + 16, 3); }, -1},
        {"bad fixed-info signature", true, [](PeImage& p) { p.Put32(p.fixedInfo, 0x12345678); }, -1},
        {"data outside the file", true, [](PeImage& p) { p.Put32(p.dataEntry, 0x7FFFFFF0); }, -1},
        {"data size beyond the section", true, [](PeImage& p) { p.Put32(p.dataEntry + 4, 0xFFFFFFFF); }, -1},
        {"subdirectory offset beyond the file", true, [](PeImage& p) { p.Put32(p.rsrc + 20, 0x8FFFFFFF); },
         -1},
        {"header offset beyond the file", true, [](PeImage& p) { p.Put32(0x3C, 0xFFFFFFF0); }, -1},
    };
    for (const auto& c : cases) {
        PeImage image(c.plus);
        c.change(image);
        const fs::path file = dir.path / "image.exe";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << image.bytes;
        EXPECT_EQ(lib.getFileMajorVersion(file.c_str()), c.major) << c.what;
    }
    EXPECT_EQ(lib.getFileMajorVersion(nullptr), -1);
    EXPECT_EQ(lib.getFileMajorVersion((dir.path / "missing.exe").c_str()), -1);
    EXPECT_EQ(lib.getFileMajorVersion(dir.path.c_str()), -1);
}

std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string value;
    if (r)
        value.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return value;
}

TEST(Quelvane, SetsTheCaptionOfAnX11Window) {
    const Library& lib = Lib();
    ASSERT_TRUE(lib.setWindowCaption && lib.setThumbnail);
    TestX::XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "no Xvfb";
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    xcb_connection_t* c = xcb_connect(server.Display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(c), 0);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_window_t gone = xcb_generate_id(c);  // never created
    xcb_flush(c);
    xcb_intern_atom_reply_t* net =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_NET_WM_NAME"), nullptr);
    ASSERT_NE(net, nullptr);

    const std::string caption = "Vostrel – 客服 1";
    EXPECT_EQ(lib.setWindowCaption(w, caption.c_str()), 1);
    EXPECT_EQ(Property(c, w, XCB_ATOM_WM_NAME), caption);
    EXPECT_EQ(Property(c, w, net->atom), caption);
    // A second call on the same window simply replaces the caption.
    EXPECT_EQ(lib.setWindowCaption(w, nullptr), 1);
    EXPECT_EQ(Property(c, w, net->atom), "");

    EXPECT_EQ(lib.setWindowCaption(0, "x"), -1);
    EXPECT_EQ(lib.setWindowCaption(gone, "x"), 0);
    EXPECT_EQ(lib.setWindowCaption(0x1FFFFFFFFul, "x"), 0);
    EXPECT_EQ(lib.setThumbnail(w, 0), QUELVANE_E_NOTIMPL);
    std::free(net);
    xcb_disconnect(c);

    ::setenv("DISPLAY", ":999", 1);  // no server there
    EXPECT_EQ(lib.setWindowCaption(w, "x"), 0);
    ::unsetenv("DISPLAY");
}

}  // namespace
