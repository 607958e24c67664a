#pragma once
// A world's emoticon sets: the company's own set (the definition files emotion_2019*.xml with
// their pictures under images2019/) and the channels' sets (emotion_other.xml, one folder of
// pictures per set), served under /chatClient/emotion/ as the service's web servers do. The
// pictures are simple faces the stand-in draws itself, named by their look.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testservice {

class PublishedFiles;

struct EmoticonFace {
    std::string look;     // the drawn face: one of EmoticonSets::Looks()
    std::string code;     // own set: the face's code; channel set: "flag"
    std::string altCode;  // channel set: "flag1"
    std::string title;    // channel set: the tip
};

struct EmoticonSet {
    std::string name;  // a channel's set name ("wechat", "line", ...)
    std::vector<EmoticonFace> faces;
};

struct Emoticons {
    std::vector<EmoticonFace> own;
    std::vector<EmoticonSet> channels;
    bool Empty() const { return own.empty() && channels.empty(); }
};

// What a hostile service serves as the emoticons: `faces` faces in the channel set `set`, each
// picture `bytes` long (a PNG's signature and header naming width x height, then zero bytes made
// while they are sent), in a definition file that lists `listed` faces (at least `faces`; the
// ones beyond name pictures that are not there). The own set is left empty.
struct HostileEmoticons {
    std::string set = "wechat";
    int faces = 100;
    uint64_t bytes = 10 * 1024 * 1024;
    int width = 48;
    int height = 48;
    int listed = 0;
};

// What a hostile service serves as a company's custom emoticons: `groups` groups (named `name`
// and the group's number) of `faces` faces each, every picture `bytes` long as above, in one
// definition file with the timestamp `timestamp`. Another `name` gives other groups and faces.
struct HostileCustomEmoticons {
    std::string name = "big";
    int groups = 1;
    int faces = 100;
    uint64_t bytes = 10 * 1024 * 1024;
    std::string timestamp = "1";
};

class EmoticonSets {
public:
    static void PublishHostile(const HostileEmoticons& hostile, PublishedFiles& files);
    // Publishes the file under /media/define/<name>.xml and the pictures under
    // /media/define/<company>/<name><group>/; the file's path.
    static std::string PublishHostileCustom(const HostileCustomEmoticons& hostile, const std::string& company,
                                            PublishedFiles& files);
    // A PNG's signature, its header chunk naming the size and the start of a data chunk of
    // `dataBytes` bytes, which are not there: a reader learns the size, a decoder fails.
    static std::string PngHead(int width, int height, uint32_t dataBytes);
    // The "emoticons" member of a world: {"own": [faces], "channels": [{"name", "faces"}]}, a face
    // {"look", "code", "altCode", "title"}. A missing member is no emoticons; a malformed one an
    // error naming the place.
    static bool Parse(const Json::Value& v, Emoticons& out, std::string& error);
    // The definition files and the pictures, at the paths the client asks for.
    static void Publish(const Emoticons& emoticons, PublishedFiles& files);
    // The looks the stand-in draws.
    static const std::vector<std::string>& Looks();
    // A look's picture, size x size pixels, as PNG; empty for an unknown look.
    static std::string FacePng(const std::string& look, int size = 48);
};

}  // namespace testservice
