/*
 * Reads and writes cabinets through libgcab, either between strings in memory or from a package
 * file on disk. Calls that need the library go through Gcab() first, which loads it once and sets
 * Lib; the helpers and LoadedCabinet then use Lib without a test. A package file is handled in two
 * steps: ListCabinetFile gives the stored names, and ExtractCabinetFile takes one target name for
 * each of them in that same order. GLib errors end in Fail, which turns them into text and frees
 * them.
 */
#include "platform/cab/CabArchive.h"

#include <dlfcn.h>
#include <gio/gio.h>
#include <libgcab.h>

#include <map>
#include <string_view>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel::Cab {

namespace {

// libgcab (with GIO and GObject under it) is loaded when a cabinet is first read or written, not
// at program start: only update packages need it. GLib itself is the toolkit's and linked.
struct GcabLibrary {
    // The pointers are filled by a cast from dlsym, which checks no types, so each signature here
    // has to agree with the library's header.
    GCabCabinet* (*cabinet_new)() = nullptr;
    gboolean (*cabinet_add_folder)(GCabCabinet*, GCabFolder*, GError**) = nullptr;
    gboolean (*cabinet_write_simple)(GCabCabinet*, GOutputStream*, GFileProgressCallback, gpointer,
                                     GCancellable*, GError**) = nullptr;
    gboolean (*cabinet_load)(GCabCabinet*, GInputStream*, GCancellable*, GError**) = nullptr;
    GPtrArray* (*cabinet_get_folders)(GCabCabinet*) = nullptr;
    gboolean (*cabinet_extract)(GCabCabinet*, GFile*, GCabFileCallback, GFileProgressCallback, gpointer,
                                GCancellable*, GError**) = nullptr;
    GCabFolder* (*folder_new)(gint) = nullptr;
    gboolean (*folder_add_file)(GCabFolder*, GCabFile*, gboolean, GCancellable*, GError**) = nullptr;
    GSList* (*folder_get_files)(GCabFolder*) = nullptr;
    GCabFile* (*file_new_with_bytes)(const gchar*, GBytes*) = nullptr;
    const gchar* (*file_get_name)(GCabFile*) = nullptr;
    GBytes* (*file_get_bytes)(GCabFile*) = nullptr;
    void (*file_set_extract_name)(GCabFile*, const gchar*) = nullptr;
    guint32 (*file_get_size)(GCabFile*) = nullptr;
    void (*object_unref)(gpointer) = nullptr;
    GOutputStream* (*memory_output_stream_new_resizable)() = nullptr;
    gpointer (*memory_output_stream_get_data)(GMemoryOutputStream*) = nullptr;
    gsize (*memory_output_stream_get_data_size)(GMemoryOutputStream*) = nullptr;
    GInputStream* (*memory_input_stream_new_from_data)(const void*, gssize, GDestroyNotify) = nullptr;
    gboolean (*output_stream_close)(GOutputStream*, GCancellable*, GError**) = nullptr;
    GFile* (*file_new_for_path)(const char*) = nullptr;
    GFileInputStream* (*file_read)(GFile*, GCancellable*, GError**) = nullptr;
};

// Set once the library is loaded; the functions below use it only after Gcab() gave it.
const GcabLibrary* Lib = nullptr;

template <typename F>
bool Resolve(void* library, const char* name, F& slot, std::string& missing) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (!slot) missing = name;
    return slot != nullptr;
}

const GcabLibrary* LoadGcab() {
    // RTLD_NOW binds all functions at once, so a library with unresolved functions fails here and
    // not in the middle of reading a package. RTLD_LOCAL keeps its symbols out of the global
    // scope.
    void* library = dlopen("libgcab-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        LOG_ERROR("Cab", std::string("libgcab-1.0.so.0 cannot be loaded: ") + (why ? why : "?"));
        return nullptr;
    }
    static GcabLibrary api;
    std::string missing;
    // dlsym on the library's handle also finds the functions of GIO and GObject under it.
    const bool complete =
        Resolve(library, "gcab_cabinet_new", api.cabinet_new, missing) &&
        Resolve(library, "gcab_cabinet_add_folder", api.cabinet_add_folder, missing) &&
        Resolve(library, "gcab_cabinet_write_simple", api.cabinet_write_simple, missing) &&
        Resolve(library, "gcab_cabinet_load", api.cabinet_load, missing) &&
        Resolve(library, "gcab_cabinet_get_folders", api.cabinet_get_folders, missing) &&
        Resolve(library, "gcab_cabinet_extract", api.cabinet_extract, missing) &&
        Resolve(library, "gcab_folder_new", api.folder_new, missing) &&
        Resolve(library, "gcab_folder_add_file", api.folder_add_file, missing) &&
        Resolve(library, "gcab_folder_get_files", api.folder_get_files, missing) &&
        Resolve(library, "gcab_file_new_with_bytes", api.file_new_with_bytes, missing) &&
        Resolve(library, "gcab_file_get_name", api.file_get_name, missing) &&
        Resolve(library, "gcab_file_get_bytes", api.file_get_bytes, missing) &&
        Resolve(library, "gcab_file_set_extract_name", api.file_set_extract_name, missing) &&
        Resolve(library, "gcab_file_get_size", api.file_get_size, missing) &&
        Resolve(library, "g_object_unref", api.object_unref, missing) &&
        Resolve(library, "g_memory_output_stream_new_resizable", api.memory_output_stream_new_resizable,
                missing) &&
        Resolve(library, "g_memory_output_stream_get_data", api.memory_output_stream_get_data, missing) &&
        Resolve(library, "g_memory_output_stream_get_data_size", api.memory_output_stream_get_data_size,
                missing) &&
        Resolve(library, "g_memory_input_stream_new_from_data", api.memory_input_stream_new_from_data,
                missing) &&
        Resolve(library, "g_output_stream_close", api.output_stream_close, missing) &&
        Resolve(library, "g_file_new_for_path", api.file_new_for_path, missing) &&
        Resolve(library, "g_file_read", api.file_read, missing);
    if (!complete) {
        LOG_ERROR("Cab", "libgcab-1.0.so.0 lacks " + missing);
        return nullptr;
    }
    // Set only with a complete table, and inside the one-time initialisation in Gcab(), so a
    // thread that got a non-null result from there also sees Lib.
    Lib = &api;
    return &api;
}

// The library, loaded once; null (logged) when it cannot be.
const GcabLibrary* Gcab(std::string* error) {
    // The load is tried once and a failure is kept. It is logged that one time, but the error text
    // is given to every caller that asks for it.
    static const GcabLibrary* loaded = LoadGcab();
    if (!loaded && error) *error = "the cabinet library cannot be loaded";
    return loaded;
}

std::string Slashes(std::string name) {
    // Turns "sub\a.txt" into "sub/a.txt", so that the name checks have one separator to deal with.
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

// Takes over gerror and frees it, even when the caller wants no text, so the pointer must not be
// used afterwards. With "cabinet write" as what and a GLib message "disk full", the text is
// "cabinet write: disk full".
void Fail(std::string* error, GError* gerror, const std::string& what) {
    const std::string text =
        what + (gerror && gerror->message ? std::string(": ") + gerror->message : std::string());
    if (error) *error = text;
    if (gerror) g_error_free(gerror);
}

}  // namespace

std::string EntryNameProblem(const std::string& raw) {
    // The result is empty for an acceptable name, otherwise a phrase to be put into a message. The
    // checks run on the form with '/', so "..\x" is caught like "../x".
    const std::string name = Slashes(raw);
    if (name.empty()) return "an empty name";
    if (name.size() > kMaxNameBytes) return "a name longer than " + std::to_string(kMaxNameBytes) + " bytes";
    if (name.front() == '/') return "an absolute name";
    // Unsigned, so the bytes of UTF-8 letters, 0x80 and up, do not compare as less than 0x20 and
    // non-ASCII names pass. The colon test also refuses drive names such as "C:/x".
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == ':') return "a name with a control character or ':'";
    size_t start = 0;
    // The <= matters for a trailing slash: in "a/" the second round starts at 2, equal to the
    // size, finds an empty part and refuses the name. With < the loop would end and accept it.
    while (start <= name.size()) {
        const size_t end = name.find('/', start);
        const size_t length = (end == std::string::npos ? name.size() : end) - start;
        const std::string_view part(name.data() + start, length);
        if (part.empty() || part == "." || part == "..") return "a name that leaves its folder";
        if (part.size() > kMaxNamePartBytes)
            return "a name part longer than " + std::to_string(kMaxNamePartBytes) + " bytes";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

bool IsSafeEntryName(const std::string& raw) {
    return EntryNameProblem(raw).empty();
}

bool WriteCabinet(const Entries& files, std::string& cabinet, std::string* error) {
    if (!Gcab(error)) return false;
    GCabCabinet* cab = Lib->cabinet_new();
    GCabFolder* folder = Lib->folder_new(GCAB_COMPRESSION_MSZIP);
    GError* gerror = nullptr;
    bool ok = true;
    for (const auto& [name, bytes] : files) {
        GBytes* data = g_bytes_new(bytes.data(), bytes.size());
        GCabFile* file = Lib->file_new_with_bytes(name.c_str(), data);
        // The file holds its own reference to the bytes, so this one is dropped at once. The file
        // and the folder are let go in the same way further down, once the next object holds them.
        g_bytes_unref(data);
        // A name given twice is refused by the folder: the cabinet would lack that file.
        ok = Lib->folder_add_file(folder, file, FALSE, nullptr, &gerror);
        Lib->object_unref(file);
        if (!ok) {
            Fail(error, gerror, "cabinet file " + name);
            break;
        }
    }
    if (ok) {
        ok = Lib->cabinet_add_folder(cab, folder, &gerror);
        if (!ok) Fail(error, gerror, "cabinet folder");
    }
    Lib->object_unref(folder);
    if (!ok) {
        Lib->object_unref(cab);
        return false;
    }
    GOutputStream* out = Lib->memory_output_stream_new_resizable();
    ok = Lib->cabinet_write_simple(cab, out, nullptr, nullptr, nullptr, &gerror);
    // Run only after a good write: otherwise gerror already holds an error, and GLib does not
    // allow a second one to be stored over it.
    if (ok) ok = Lib->output_stream_close(out, nullptr, &gerror);
    if (ok) {
        auto* memory = reinterpret_cast<GMemoryOutputStream*>(out);
        // Copied before the stream is released, since the stream owns that memory. On failure
        // cabinet keeps its old content.
        cabinet.assign(static_cast<const char*>(Lib->memory_output_stream_get_data(memory)),
                       Lib->memory_output_stream_get_data_size(memory));
    } else {
        Fail(error, gerror, "cabinet write");
    }
    Lib->object_unref(out);
    Lib->object_unref(cab);
    return ok;
}

bool ReadCabinet(const std::string& cabinet, Entries& files, std::string* error) {
    // Cleared before anything can fail, and filled only after the whole cabinet is extracted, so a
    // false return leaves it empty.
    files.clear();
    if (!Gcab(error)) return false;
    // No copy is made and no destroy function given: the stream reads straight from cabinet, whose
    // content must stay unchanged until the stream is released at the end.
    GInputStream* in =
        Lib->memory_input_stream_new_from_data(cabinet.data(), static_cast<gssize>(cabinet.size()), nullptr);
    GCabCabinet* cab = Lib->cabinet_new();
    GError* gerror = nullptr;
    bool ok = Lib->cabinet_load(cab, in, nullptr, &gerror);
    if (!ok) Fail(error, gerror, "no cabinet");
    if (ok) {
        // Names are checked before anything is decompressed.
        GPtrArray* folders = Lib->cabinet_get_folders(cab);
        // The tests of ok stop both loops at the first bad name, while the list of the current
        // folder is still freed. One bad name refuses the whole cabinet.
        for (guint i = 0; ok && i < folders->len; ++i) {
            GSList* list = Lib->folder_get_files(static_cast<GCabFolder*>(g_ptr_array_index(folders, i)));
            for (GSList* it = list; it && ok; it = it->next) {
                const char* name = Lib->file_get_name(static_cast<GCabFile*>(it->data));
                // Refusing a null name here is what lets the last loop pass the name to Slashes
                // without a test.
                const std::string problem = name ? EntryNameProblem(name) : "a file without a name";
                if (!problem.empty()) {
                    ok = false;
                    if (error) *error = "unsafe file name in the cabinet: " + problem;
                }
            }
            g_slist_free(list);
        }
    }
    if (ok) {
        // A null folder keeps the decompressed contents in memory, on each file.
        ok = Lib->cabinet_extract(cab, nullptr, nullptr, nullptr, nullptr, nullptr, &gerror);
        if (!ok) Fail(error, gerror, "cabinet extract");
    }
    if (ok) {
        GPtrArray* folders = Lib->cabinet_get_folders(cab);
        for (guint i = 0; i < folders->len; ++i) {
            GSList* list = Lib->folder_get_files(static_cast<GCabFolder*>(g_ptr_array_index(folders, i)));
            for (GSList* it = list; it; it = it->next) {
                GCabFile* file = static_cast<GCabFile*>(it->data);
                GBytes* bytes = Lib->file_get_bytes(file);
                gsize size = 0;
                // GLib gives null data for a file of no bytes, which is stored as an empty string.
                const char* data = bytes ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
                files.emplace_back(Slashes(Lib->file_get_name(file)),
                                   data ? std::string(data, size) : std::string());
            }
            g_slist_free(list);
        }
    }
    Lib->object_unref(cab);
    Lib->object_unref(in);
    return ok;
}

namespace {

// A cabinet loaded from a package file; the stream stays open for the extraction.
struct LoadedCabinet {
    GFile* file = nullptr;
    GFileInputStream* in = nullptr;
    GCabCabinet* cab = nullptr;
    // Load can stop half way: for an unreadable package only file is set, so each pointer is
    // tested. The cabinet goes before the stream it reads from.
    ~LoadedCabinet() {
        if (cab) Lib->object_unref(cab);
        if (in) Lib->object_unref(in);
        if (file) Lib->object_unref(file);
    }
    // To be called once per object and only after Gcab() succeeded: the pointers are overwritten
    // without a release, and Lib is used untested.
    bool Load(const std::string& path, std::string* error) {
        GError* gerror = nullptr;
        file = Lib->file_new_for_path(path.c_str());
        in = Lib->file_read(file, nullptr, &gerror);
        if (!in) {
            Fail(error, gerror, "package unreadable");
            return false;
        }
        cab = Lib->cabinet_new();
        if (!Lib->cabinet_load(cab, reinterpret_cast<GInputStream*>(in), nullptr, &gerror)) {
            Fail(error, gerror, "no cabinet");
            return false;
        }
        return true;
    }
    // Every file in stored order (folders in order, files in order within each).
    std::vector<GCabFile*> Files() const {
        // The pointers are borrowed from the cabinet and must not be used once this object is
        // gone.
        std::vector<GCabFile*> out;
        GPtrArray* folders = Lib->cabinet_get_folders(cab);
        for (guint i = 0; i < folders->len; ++i) {
            GSList* list = Lib->folder_get_files(static_cast<GCabFolder*>(g_ptr_array_index(folders, i)));
            for (GSList* it = list; it; it = it->next) out.push_back(static_cast<GCabFile*>(it->data));
            g_slist_free(list);
        }
        return out;
    }
};

// Pairs a file object with the name it is to get on disk. Keys are the pointers from Files(),
// which works because extraction passes the same objects to the callback.
struct ExtractNames {
    std::map<GCabFile*, std::string> targets;
};

gboolean NameForExtraction(GCabFile* file, gpointer user) {
    auto* names = static_cast<ExtractNames*>(user);
    const auto it = names->targets.find(file);
    // FALSE makes libgcab skip the file.
    if (it == names->targets.end()) return FALSE;
    // Replaces the stored name for the extraction: a file stored as "sub/a.dll" with the target
    // "1.bin" is written as "1.bin" in the folder.
    Lib->file_set_extract_name(file, it->second.c_str());
    return TRUE;
}

}  // namespace

bool ListCabinetFile(const std::string& path, std::vector<EntryInfo>& entries, std::string* error) {
    entries.clear();
    if (!Gcab(error)) return false;
    LoadedCabinet loaded;
    if (!loaded.Load(path, error)) return false;
    for (GCabFile* file : loaded.Files()) {
        const char* name = Lib->file_get_name(file);
        // A file without a name is still listed, with an empty one, so that positions agree with
        // what ExtractCabinetFile expects. Nothing is decompressed for the listing.
        entries.push_back({Slashes(name ? name : ""), Lib->file_get_size(file)});
    }
    return true;
}

bool ExtractCabinetFile(const std::string& path, const std::string& folder,
                        const std::vector<std::string>& targets, std::string* error) {
    if (!Gcab(error)) return false;
    LoadedCabinet loaded;
    if (!loaded.Load(path, error)) return false;
    const std::vector<GCabFile*> files = loaded.Files();
    // Targets are matched by position, so a package listed with three files and now holding four
    // cannot be paired and is refused.
    if (files.size() != targets.size()) {
        if (error) *error = "the package changed since it was listed";
        return false;
    }
    ExtractNames names;
    // All targets are looked at before the extraction starts, so a refused name leaves the folder
    // untouched.
    for (size_t i = 0; i < files.size(); ++i) {
        if (!IsSafeEntryName(targets[i]) || targets[i].find('/') != std::string::npos) {
            if (error) *error = "extraction name is no plain file name";
            return false;
        }
        names.targets[files[i]] = targets[i];
    }
    GFile* dir = Lib->file_new_for_path(folder.c_str());
    GError* gerror = nullptr;
    // The callback runs only during this call, so passing the address of the local names is
    // enough.
    const bool ok =
        Lib->cabinet_extract(loaded.cab, dir, &NameForExtraction, nullptr, &names, nullptr, &gerror);
    if (!ok) Fail(error, gerror, "cabinet extract");
    Lib->object_unref(dir);
    return ok;
}

}  // namespace Quillmead::Vostrel::Cab
