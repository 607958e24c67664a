/*
 * Keeps two subject documents, one for the company and one for all groups, under fixed keys in the
 * world's published store, and lists, replaces and exports them. Reads go through CompanyDocument
 * and GroupDocument, which fall back to the built-in sets while nothing is stored, so the list, a
 * group upload and an export see the same text. An upload is parsed and measured before a set is
 * touched, then put back as one complete document. Register must run after the commands it takes
 * over, because it wraps the workbook handler it finds in the table.
 */
#include "SubjectManagerCommands.h"

#include <tinyxml2.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CrmCommands.h"
#include "UploadCommands.h"
#include "World.h"

namespace testservice {

namespace {

constexpr const char* kSubjectHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> <content>";
constexpr const char* kCompanyKey = "subject-sets/1";
constexpr const char* kGroupKey = "subject-sets/2";

// A stored file counts even when its content is empty; the fallback is used just when the key is
// absent.
std::string Stored(World& world, const char* key, const std::string& fallback) {
    const auto file = world.Published().Get(key);
    return file ? file->content : fallback;
}

// The part after the document type: TinyXML-2 does not read internal entity declarations.
std::string Body(const std::string& document) {
    // A document without "<content>" is returned whole, and the parse that follows in the caller
    // decides whether it can be used.
    const auto at = document.find("<content>");
    return at == std::string::npos ? document : document.substr(at);
}

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx): "目录" is six bytes
// and counts as 2. A null text counts as 0, which TextsFit relies on, since GetText gives null for
// an element without text.
std::size_t CodePoints(const char* text) {
    std::size_t n = 0;
    for (const char* p = text; p && *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
    return n;
}

// Whether every subject under the element is short enough.
bool TextsFit(const tinyxml2::XMLElement* element) {
    // Walks the tree depth first, so a subject in a nested directory is measured too. A text of
    // exactly 100 characters fits, one of 101 does not, and the first that is too long ends the
    // walk.
    for (const auto* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) == "subject" &&
            CodePoints(e->GetText()) > static_cast<std::size_t>(SubjectManagerCommands::kMaxSubjectText))
            return false;
        if (!TextsFit(e)) return false;
    }
    return true;
}

// The second printer argument asks for compact output, so no line breaks or indents get into the
// stored document and a set does not grow with each upload.
std::string Print(const tinyxml2::XMLNode* node) {
    tinyxml2::XMLPrinter printer(nullptr, true);
    node->Accept(&printer);
    return printer.CStr();
}

void ListSubjects(CommandContext& ctx) {
    const std::string type = ctx.Param("type");
    if (type == "1") {
        ctx.ReplyXml(SubjectManagerCommands::CompanyDocument(ctx.world));
    } else if (type == "2") {
        ctx.ReplyXml(SubjectManagerCommands::GroupDocument(ctx.world));
    } else {
        ctx.log.Warn("subject list of type '" + type + "'");
        ctx.ReplyText("0");
    }
}

// 411: the uploaded file holds the dir and subject elements of the company set (type 1) or
// of one group (type 2 with skillId and skillType).
void UploadSubjects(CommandContext& ctx) {
    if (ctx.request.files.empty()) {
        ctx.log.Warn("subject upload without a file part");
        ctx.ReplyText("0");
        return;
    }
    // Just the first file part is used; further parts of the same request are ignored.
    const UploadedPart& part = ctx.request.files.front();
    StoredFile file;
    file.name = part.fileName;
    file.contentType = part.contentType;
    file.content = part.content;
    file.cmd = ctx.request.cmd;
    file.operatorId = ctx.session ? ctx.session->operatorId : std::string();
    // The file is stored before its content is looked at, so an upload that is refused below still
    // shows up among the uploaded files. The move empties file, not part, whose content is parsed
    // next.
    ctx.world.Files().Put(std::move(file));

    const std::string type = ctx.Param("type");
    if (type.empty()) {
        // A bare file upload on the command, as the transport tests send: stored and taken.
        ctx.log.Warn("subject upload without a set type: stored, the sets unchanged");
        ctx.ReplyText("1");
        return;
    }
    tinyxml2::XMLDocument upload;
    // The upload is a run of dir and subject elements without a common root. The wrapper gives
    // them one, so RootElement exists even for an empty file, which then empties the chosen set.
    const std::string wrapped = "<x>" + part.content + "</x>";
    if (upload.Parse(wrapped.c_str(), wrapped.size()) != tinyxml2::XML_SUCCESS) {
        ctx.log.Warn("subject upload that is not XML: " + std::string(upload.ErrorStr()));
        ctx.ReplyText("0");
        return;
    }
    // Checked before either set is changed: one overlong subject refuses the whole upload and
    // leaves the stored documents as they were.
    if (!TextsFit(upload.RootElement())) {
        ctx.log.Info("subject upload refused: a subject text is longer than " +
                     std::to_string(SubjectManagerCommands::kMaxSubjectText));
        ctx.ReplyText("-2");
        return;
    }
    if (type == "1") {
        // The company set is built around the uploaded text as it came, not reprinted from the
        // parsed tree; the parse above has shown that it is XML.
        std::string doc = std::string(kSubjectHeader) + "<msg tp='836' tm='0' type='1'>" + part.content +
                          "</msg></content>";
        ctx.world.Published().Put(kCompanyKey, std::move(doc), "text/xml");
        ctx.log.Info("company subjects replaced (" + std::to_string(part.content.size()) + " bytes)");
        ctx.ReplyText("1");
        return;
    }
    if (type != "2") {
        ctx.log.Warn("subject upload of type '" + type + "'");
        ctx.ReplyText("0");
        return;
    }
    tinyxml2::XMLDocument groups;
    // The group document holds every group, so one group's upload has to read it all, swap one
    // skill element and write it all back.
    const std::string stored = Body(SubjectManagerCommands::GroupDocument(ctx.world));
    if (groups.Parse(stored.c_str(), stored.size()) != tinyxml2::XML_SUCCESS || !groups.RootElement() ||
        !groups.RootElement()->FirstChildElement("msg")) {
        ctx.log.Warn("the stored group subjects do not read");
        ctx.ReplyText("0");
        return;
    }
    tinyxml2::XMLElement* msg = groups.RootElement()->FirstChildElement("msg");
    tinyxml2::XMLElement* skill = msg->FirstChildElement("skill");
    // Leaves skill at the matching element, or at null when the loop runs out. Both the id and the
    // type must agree, so the same id with another skillType is another group.
    for (; skill; skill = skill->NextSiblingElement("skill")) {
        const char* id = skill->Attribute("id");
        const char* skillType = skill->Attribute("skillType");
        if (id && skillType && ctx.Param("skillId") == id && ctx.Param("skillType") == skillType) break;
    }
    if (!skill) {
        ctx.log.Warn("subject upload for unknown group " + ctx.Param("skillId") + "/" +
                     ctx.Param("skillType"));
        ctx.ReplyText("0");
        return;
    }
    // The new content replaces the old, it is not merged. The skill element itself stays with its
    // attributes, which later uploads need to find it again.
    skill->DeleteChildren();
    // A TinyXML-2 node belongs to the document that made it, so each element is cloned into
    // groups; a node of upload could not be inserted there.
    for (const auto* e = upload.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        skill->InsertEndChild(e->DeepClone(&groups));
    // Body cut off the XML declaration and document type before the parse, and Print starts at
    // msg, so the header and the closing content tag are put around it again.
    std::string doc = std::string(kSubjectHeader) + Print(msg) + "</content>";
    ctx.world.Published().Put(kGroupKey, std::move(doc), "text/xml");
    ctx.log.Info("subjects of group " + ctx.Param("skillId") + " replaced");
    ctx.ReplyText("1");
}

// The rows of a workbook export: directory path and subject text, depth first.
void CollectRows(const tinyxml2::XMLElement* element, const std::string& path,
                 std::vector<std::pair<std::string, std::string>>& rows) {
    // A subject directly in dir "B" inside dir "A" of skill "Sales" gives the row ("Sales/A/B",
    // text). A skill starts a new path from its own name, and a dir without "na" adds an empty
    // part.
    for (const auto* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string name = e->Name();
        if (name == "subject") rows.emplace_back(path, e->GetText() ? e->GetText() : "");
        if (name == "dir") {
            const char* na = e->Attribute("na");
            CollectRows(e, path.empty() ? std::string(na ? na : "") : path + "/" + (na ? na : ""), rows);
        }
        if (name == "skill") {
            const char* group = e->Attribute("name");
            CollectRows(e, group ? group : "", rows);
        }
    }
}

// Returns the bytes of the .xlsx file, or an empty string with the reason in error.
std::string SubjectWorkbook(const std::string& document, std::string& error) {
    tinyxml2::XMLDocument doc;
    const std::string body = Body(document);
    if (doc.Parse(body.c_str(), body.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement() ||
        !doc.RootElement()->FirstChildElement("msg")) {
        error = "the stored subjects do not read";
        return {};
    }
    std::vector<std::pair<std::string, std::string>> rows;
    CollectRows(doc.RootElement()->FirstChildElement("msg"), "", rows);
    // The library writes to a named file, so the name must differ between exports running at once:
    // the process id separates processes, and the address of the local rows separates calls on
    // different threads.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("vostrel-subjects-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(reinterpret_cast<std::uintptr_t>(&rows)) + ".xlsx");
    lxw_workbook* book = workbook_new(path.string().c_str());
    if (!book) {
        error = "the workbook could not be made";
        return {};
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 0, "目录", nullptr);
    worksheet_write_string(sheet, 0, 1, "业务主题", nullptr);
    // Row 0 holds the two headings, so the data starts at row 1.
    lxw_row_t r = 1;
    for (const auto& [dir, subject] : rows) {
        worksheet_write_string(sheet, r, 0, dir.c_str(), nullptr);
        worksheet_write_string(sheet, r, 1, subject.c_str(), nullptr);
        ++r;
    }
    // workbook_close is what writes the file, and it frees the book even when it fails, so book
    // must not be used after it. The file can be read only from here on.
    if (workbook_close(book) != LXW_NO_ERROR) {
        error = "the workbook could not be written";
        std::filesystem::remove(path);
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return bytes.str();
}

// 3027 for subjects; other Excel types go to the canned-reply handler registered before.
CommandHandler SubjectWorkbooks(CommandHandler others) {
    return [others = std::move(others)](CommandContext& ctx) {
        const std::string excelType = ctx.Param("excelType");
        // Only an export of subjects is handled here. A request with another Excel type, with an
        // attached file or with processType "2" goes on to the earlier handler, if there was one.
        if ((excelType != "2" && excelType != "4") || !ctx.request.files.empty() ||
            ctx.Param("processType") == "2") {
            if (others) others(ctx);
            return;
        }
        std::string error;
        const std::string bytes =
            SubjectWorkbook(excelType == "2" ? SubjectManagerCommands::CompanyDocument(ctx.world)
                                             : SubjectManagerCommands::GroupDocument(ctx.world),
                            error);
        if (bytes.empty()) {
            ctx.log.Warn("subject export failed: " + error);
            ctx.ReplyText("0");
            return;
        }
        // The path depends on the type alone, so excelType "4" is published as
        // /media/export/subjects4.xlsx each time, and the answer carries its full URL.
        const std::string path = "/media/export/subjects" + excelType + ".xlsx";
        ctx.world.Published().Put(path, bytes,
                                  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        ctx.ReplyXml("<r><content>" + ctx.world.BaseUrl() + path + "</content></r>");
    };
}

}  // namespace

std::string SubjectManagerCommands::CompanyDocument(World& world) {
    return Stored(world, kCompanyKey, CrmCommands::CompanySubjects());
}

std::string SubjectManagerCommands::GroupDocument(World& world) {
    return Stored(world, kGroupKey, CrmCommands::GroupSubjects());
}

void SubjectManagerCommands::SetDocuments(World& world, const std::string& company,
                                          const std::string& groups) {
    // The texts are stored as given, without a parse; one that does not read shows up later, when
    // a group upload or an export answers "0".
    if (!company.empty()) world.Published().Put(kCompanyKey, company, "text/xml");
    if (!groups.empty()) world.Published().Put(kGroupKey, groups, "text/xml");
}

void SubjectManagerCommands::Register(CommandTable& table) {
    // The earlier handler is copied out before 3027 is added again, so that SubjectWorkbooks wraps
    // that one and not itself. Without an entry an empty handler is passed, which the wrapper
    // tests before calling.
    const CommandEntry* workbook = table.Find(3027);
    CommandHandler others = workbook ? workbook->handler : CommandHandler();
    table.Add(337, "business subjects", true, ListSubjects);
    table.Add(411, "upload chat subject", true, UploadSubjects);
    table.Add(3027, "workbook import or export", true, SubjectWorkbooks(std::move(others)));
}

}  // namespace testservice
