#include "platform/cab/CabArchive.h"

#include <gio/gio.h>
#include <libgcab.h>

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

bool IsSafeEntryName(const std::string& raw) {
    const std::string name = Slashes(raw);
    if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = name.find('/', start);
        const std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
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
                if (!name || !IsSafeEntryName(name)) {
                    ok = false;
                    if (error) *error = "unsafe file name in the cabinet";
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

}  // namespace Quillmead::Vostrel::Cab
