#include "FavouriteCommands.h"

#include <tinyxml2.h>

#include <map>
#include <mutex>
#include <vector>

#include "CommandContext.h"
#include "LoginHash.h"
#include "World.h"

namespace testservice {

namespace {

constexpr int kFavourites = 834;

// Uploaded lists by world and operator; the base address tells a world from a later one at the
// same place.
struct UploadedFavourites {
    std::mutex lock;
    std::map<std::tuple<const World*, std::string, std::string>, std::string> lists;
};

UploadedFavourites& FavouriteLists() {
    static UploadedFavourites lists;
    return lists;
}

std::tuple<const World*, std::string, std::string> FavouriteKey(const World& world,
                                                                const std::string& operatorId) {
    return {&world, world.BaseUrl(), operatorId};
}

// True when the text is favor and dir elements back to back, dirs holding the same.
bool IsFavouriteList(const std::string& text) {
    tinyxml2::XMLDocument doc;
    const std::string wrapped = "<r>" + text + "</r>";
    if (doc.Parse(wrapped.c_str(), wrapped.size()) != tinyxml2::XML_SUCCESS) return false;
    std::vector<const tinyxml2::XMLElement*> open{doc.RootElement()};
    while (!open.empty()) {
        const tinyxml2::XMLElement* at = open.back();
        open.pop_back();
        for (const tinyxml2::XMLElement* e = at->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string name = e->Name();
            if (name == "dir") {
                open.push_back(e);
            } else if (name != "favor" || e->FirstChildElement()) {
                return false;
            }
        }
    }
    return true;
}

void UploadFavourites(CommandContext& ctx) {
    const std::string list = LoginHash::UrlDecode(ctx.Param("msgContent"));
    if (!ctx.session || !ctx.HasParam("msgContent") || !IsFavouriteList(list)) {
        ctx.log.Warn("410 without a session or with favourites that are no list of favor and dir elements");
        ctx.ReplyText("0");
        return;
    }
    {
        std::lock_guard<std::mutex> guard(FavouriteLists().lock);
        FavouriteLists().lists[FavouriteKey(ctx.world, ctx.session->operatorId)] = list;
    }
    MsgElement msg(kFavourites);
    msg.InnerXml(list);
    ctx.world.Sessions().QueueToOperator(ctx.session->operatorId, msg);
    ctx.ReplyText("1");
}

}  // namespace

std::optional<MsgElement> FavouriteCommands::StartMessage(const World& world, const std::string& operatorId) {
    std::string list;
    bool uploaded = false;
    {
        std::lock_guard<std::mutex> guard(FavouriteLists().lock);
        auto it = FavouriteLists().lists.find(FavouriteKey(world, operatorId));
        if (it != FavouriteLists().lists.end()) {
            list = it->second;
            uploaded = true;
        }
    }
    if (!uploaded) {
        const CannedContent canned = world.Canned();
        if (canned.favourites.empty()) return std::nullopt;
        list = canned.FavouritesXml();
    }
    MsgElement msg(kFavourites);
    msg.InnerXml(list);
    return msg;
}

void FavouriteCommands::Register(CommandTable& table) {
    table.Add(410, "favourites upload", true, UploadFavourites);
}

}  // namespace testservice
