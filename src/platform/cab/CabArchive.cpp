#include "platform/cab/CabArchive.h"

#include <gio/gio.h>
#include <libgcab.h>

#include <map>
#include <string_view>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel::Cab {

namespace {

std::string Slashes(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

void Fail(std::string* error, GError* gerror, const std::string& what) {
    const std::string text =
        what + (gerror && gerror->message ? std::string(": ") + gerror->message : std::string());
    if (error) *error = text;
    if (gerror) g_error_free(gerror);
}

}  // namespace

std::string EntryNameProblem(const std::string& raw) {
    const std::string name = Slashes(raw);
    if (name.empty()) return "an empty name";
    if (name.size() > kMaxNameBytes) return "a name longer than " + std::to_string(kMaxNameBytes) + " bytes";
    if (name.front() == '/') return "an absolute name";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == ':') return "a name with a control character or ':'";
    size_t start = 0;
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
    GCabCabinet* cab = gcab_cabinet_new();
    GCabFolder* folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
    GError* gerror = nullptr;
    bool ok = true;
    for (const auto& [name, bytes] : files) {
        GBytes* data = g_bytes_new(bytes.data(), bytes.size());
        GCabFile* file = gcab_file_new_with_bytes(name.c_str(), data);
        g_bytes_unref(data);
        // A name given twice is refused by the folder: the cabinet would lack that file.
        ok = gcab_folder_add_file(folder, file, FALSE, nullptr, &gerror);
        g_object_unref(file);
        if (!ok) {
            Fail(error, gerror, "cabinet file " + name);
            break;
        }
    }
    if (ok) {
        ok = gcab_cabinet_add_folder(cab, folder, &gerror);
        if (!ok) Fail(error, gerror, "cabinet folder");
    }
    g_object_unref(folder);
    if (!ok) {
        g_object_unref(cab);
        return false;
    }
    GOutputStream* out = g_memory_output_stream_new_resizable();
    ok = gcab_cabinet_write_simple(cab, out, nullptr, nullptr, nullptr, &gerror);
    if (ok) ok = g_output_stream_close(out, nullptr, &gerror);
    if (ok) {
        auto* memory = G_MEMORY_OUTPUT_STREAM(out);
        cabinet.assign(static_cast<const char*>(g_memory_output_stream_get_data(memory)),
                       g_memory_output_stream_get_data_size(memory));
    } else {
        Fail(error, gerror, "cabinet write");
    }
    g_object_unref(out);
    g_object_unref(cab);
    return ok;
}

bool ReadCabinet(const std::string& cabinet, Entries& files, std::string* error) {
    files.clear();
    GInputStream* in =
        g_memory_input_stream_new_from_data(cabinet.data(), static_cast<gssize>(cabinet.size()), nullptr);
    GCabCabinet* cab = gcab_cabinet_new();
    GError* gerror = nullptr;
    bool ok = gcab_cabinet_load(cab, in, nullptr, &gerror);
    if (!ok) Fail(error, gerror, "no cabinet");
    if (ok) {
        // Names are checked before anything is decompressed.
        GPtrArray* folders = gcab_cabinet_get_folders(cab);
        for (guint i = 0; ok && i < folders->len; ++i) {
            GSList* list = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
            for (GSList* it = list; it && ok; it = it->next) {
                const char* name = gcab_file_get_name(GCAB_FILE(it->data));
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
        ok = gcab_cabinet_extract(cab, nullptr, nullptr, nullptr, nullptr, nullptr, &gerror);
        if (!ok) Fail(error, gerror, "cabinet extract");
    }
    if (ok) {
        GPtrArray* folders = gcab_cabinet_get_folders(cab);
        for (guint i = 0; i < folders->len; ++i) {
            GSList* list = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
            for (GSList* it = list; it; it = it->next) {
                GCabFile* file = GCAB_FILE(it->data);
                GBytes* bytes = gcab_file_get_bytes(file);
                gsize size = 0;
                const char* data = bytes ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
                files.emplace_back(Slashes(gcab_file_get_name(file)),
                                   data ? std::string(data, size) : std::string());
            }
            g_slist_free(list);
        }
    }
    g_object_unref(cab);
    g_object_unref(in);
    return ok;
}

namespace {

// A cabinet loaded from a package file; the stream stays open for the extraction.
struct LoadedCabinet {
    GFile* file = nullptr;
    GFileInputStream* in = nullptr;
    GCabCabinet* cab = nullptr;
    ~LoadedCabinet() {
        if (cab) g_object_unref(cab);
        if (in) g_object_unref(in);
        if (file) g_object_unref(file);
    }
    bool Load(const std::string& path, std::string* error) {
        GError* gerror = nullptr;
        file = g_file_new_for_path(path.c_str());
        in = g_file_read(file, nullptr, &gerror);
        if (!in) {
            Fail(error, gerror, "package unreadable");
            return false;
        }
        cab = gcab_cabinet_new();
        if (!gcab_cabinet_load(cab, G_INPUT_STREAM(in), nullptr, &gerror)) {
            Fail(error, gerror, "no cabinet");
            return false;
        }
        return true;
    }
    // Every file in stored order (folders in order, files in order within each).
    std::vector<GCabFile*> Files() const {
        std::vector<GCabFile*> out;
        GPtrArray* folders = gcab_cabinet_get_folders(cab);
        for (guint i = 0; i < folders->len; ++i) {
            GSList* list = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
            for (GSList* it = list; it; it = it->next) out.push_back(GCAB_FILE(it->data));
            g_slist_free(list);
        }
        return out;
    }
};

struct ExtractNames {
    std::map<GCabFile*, std::string> targets;
};

gboolean NameForExtraction(GCabFile* file, gpointer user) {
    auto* names = static_cast<ExtractNames*>(user);
    const auto it = names->targets.find(file);
    if (it == names->targets.end()) return FALSE;
    gcab_file_set_extract_name(file, it->second.c_str());
    return TRUE;
}

}  // namespace

bool ListCabinetFile(const std::string& path, std::vector<EntryInfo>& entries, std::string* error) {
    entries.clear();
    LoadedCabinet loaded;
    if (!loaded.Load(path, error)) return false;
    for (GCabFile* file : loaded.Files()) {
        const char* name = gcab_file_get_name(file);
        entries.push_back({Slashes(name ? name : ""), gcab_file_get_size(file)});
    }
    return true;
}

bool ExtractCabinetFile(const std::string& path, const std::string& folder,
                        const std::vector<std::string>& targets, std::string* error) {
    LoadedCabinet loaded;
    if (!loaded.Load(path, error)) return false;
    const std::vector<GCabFile*> files = loaded.Files();
    if (files.size() != targets.size()) {
        if (error) *error = "the package changed since it was listed";
        return false;
    }
    ExtractNames names;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!IsSafeEntryName(targets[i]) || targets[i].find('/') != std::string::npos) {
            if (error) *error = "extraction name is no plain file name";
            return false;
        }
        names.targets[files[i]] = targets[i];
    }
    GFile* dir = g_file_new_for_path(folder.c_str());
    GError* gerror = nullptr;
    const bool ok =
        gcab_cabinet_extract(loaded.cab, dir, &NameForExtraction, nullptr, &names, nullptr, &gerror);
    if (!ok) Fail(error, gerror, "cabinet extract");
    g_object_unref(dir);
    return ok;
}

}  // namespace Quillmead::Vostrel::Cab
