/*
 * Draws round emoticon faces, packs them as PNG files and publishes them with the XML lists that
 * name them. Parse reads the sets from JSON and checks them; Publish then relies on those checks,
 * draws each face through FacePng and puts pictures and lists into PublishedFiles. The two hostile
 * functions skip the drawing: they list pictures whose declared dimensions and byte counts the
 * caller chooses, streamed behind a head from PngHead. Publish and PublishHostile write to the
 * same list paths, so they are alternatives for one PublishedFiles.
 */
#include "EmoticonSets.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "PublishedFiles.h"

namespace testservice {

namespace {

// The own set's list goes out under each of these names with the same content.
constexpr const char* kOwnSetFiles[] = {"emotion_2019_0.xml", "emotion_2019_1.xml", "emotion_2019_2.xml",
                                        "emotion_2019.xml"};

// Colour parts run from 0 to 255 but a from 0 to 1, so that a can serve as a weight when samples
// are averaged.
struct FaceColour {
    double r = 0, g = 0, b = 0, a = 0;
};

constexpr FaceColour kFaceNone{};
constexpr FaceColour kFaceFill{0xFF, 0xD2, 0x4A, 1};
constexpr FaceColour kFaceRim{0xB7, 0x79, 0x1F, 1};
constexpr FaceColour kFaceFeature{0x5A, 0x3A, 0x12, 1};
constexpr FaceColour kFaceMouth{0xB0, 0x3A, 0x2E, 1};
constexpr FaceColour kFaceCheek{0xF4, 0xA3, 0x8C, 1};

double FaceDist(double x, double y, double cx, double cy) {
    return std::hypot(x - cx, y - cy);
}
// True within halfWidth on either side of the circle line. FaceAt cuts such rings with a limit on
// y to get arcs for mouths and the winking eye.
bool FaceRing(double x, double y, double cx, double cy, double radius, double halfWidth) {
    return std::abs(FaceDist(x, y, cx, cy) - radius) <= halfWidth;
}

// The colour of the face at a point of the unit square.
FaceColour FaceAt(const std::string& look, double x, double y) {
    // The first match wins, so the tests run from the outside in and details come before the fill.
    // y grows downwards. The face has radius 0.46 around the centre, of which the outer 0.05 is
    // rim; at 32 pixels that rim is 1.6 pixels wide.
    const double d = FaceDist(x, y, 0.5, 0.5);
    if (d > 0.46) return kFaceNone;
    if (d > 0.41) return kFaceRim;
    // Eyes.
    const bool leftEye = FaceDist(x, y, 0.36, 0.40) <= 0.055;
    // The closed eye is the top of a ring: its centre is at 0.44 and its radius 0.07, so the part
    // above 0.43 is an arch peaking near 0.37.
    const bool rightEye = look == "wink" ? FaceRing(x, y, 0.64, 0.44, 0.07, 0.022) && y < 0.43
                                         : FaceDist(x, y, 0.64, 0.40) <= 0.055;
    // Surprise has open rings for eyes; the discs computed above are not used for it.
    if (look == "surprise") {
        if (FaceRing(x, y, 0.36, 0.40, 0.07, 0.02) || FaceRing(x, y, 0.64, 0.40, 0.07, 0.02))
            return kFaceFeature;
    } else if (leftEye || rightEye) {
        return kFaceFeature;
    }
    // Mouths.
    if (look == "laugh") {
        // The lower half of a disc, reaching from 0.56 down to 0.78, with a lighter patch at its
        // bottom.
        if (y >= 0.56 && FaceDist(x, y, 0.5, 0.56) <= 0.22)
            return y > 0.70 && FaceDist(x, y, 0.5, 0.78) < 0.1 ? kFaceCheek : kFaceMouth;
    } else if (look == "sad") {
        // The ring's centre lies below the mouth, so its top, near 0.68, is what remains above
        // 0.77: an arc bent downwards at the ends.
        if (FaceRing(x, y, 0.5, 0.88, 0.2, 0.028) && y < 0.77) return kFaceFeature;
    } else if (look == "surprise") {
        if (FaceDist(x, y, 0.5, 0.68) <= 0.085) return kFaceMouth;
    } else {
        // Smile, wink and blush share this mouth, the bottom of a ring around the face's centre,
        // lowest near 0.74.
        if (FaceRing(x, y, 0.5, 0.5, 0.24, 0.028) && y > 0.60) return kFaceFeature;
    }
    // Tested after the mouth, because the cheeks overlap the ends of the smile and the mouth line
    // has to stay on top.
    if (look == "blush" && (FaceDist(x, y, 0.27, 0.58) <= 0.07 || FaceDist(x, y, 0.73, 0.58) <= 0.07))
        return kFaceCheek;
    return kFaceFill;
}

// PNG stores its numbers with the highest byte first: 1024 becomes 00 00 04 00.
void PngPut32(std::string& out, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers type and data, which is why the two
// are joined first. type must have four characters. An empty chunk such as IEND still gets a
// length of 0 and a checksum.
void PngChunk(std::string& png, const char* type, const std::string& data) {
    PngPut32(png, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    PngPut32(png, static_cast<uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Packs a square picture; rgba must hold size * size * 4 bytes, row by row from the top. Returns
// an empty string when zlib fails.
std::string FacePicture(int size, const std::vector<uint8_t>& rgba) {
    std::string raw;  // each row: filter byte 0, then the pixels
    raw.reserve(static_cast<size_t>(size) * (size * 4 + 1));
    for (int y = 0; y < size; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(&rgba[static_cast<size_t>(y) * size * 4]),
                   static_cast<size_t>(size) * 4);
    }
    // compressBound gives the worst case for the buffer. compress then overwrites packedSize with
    // the length really used, and the resize below cuts off the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                 reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size())) != Z_OK)
        return {};
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PngPut32(header, static_cast<uint32_t>(size));
    PngPut32(header, static_cast<uint32_t>(size));
    // The explicit length keeps the three zero bytes; built from the bare literal, the string
    // would end at the first of them.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, deflate, no filter, no interlace
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", "");
    return png;
}

// Works character by character, so an ampersand it has written is not escaped again. Apostrophes
// pass unchanged, so the result belongs between double quotes.
std::string EmoticonXmlAttr(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A set name goes unescaped into both XML and a path, so it may hold no quote, slash or dot and
// must have 1 to 40 characters.
bool IsPlainSetName(const std::string& s) {
    return !s.empty() && s.size() <= 40 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// A missing member and one of another type both read as empty, so the callers' checks for empty
// text cover both. v must be an object.
std::string MemberText(const Json::Value& v, const char* name) {
    return v[name].isString() ? v[name].asString() : "";
}

// Appends to out as it goes, so after a failure out still holds the faces before the bad one. The
// error names the place, such as emoticons.own[2] for the third face.
bool ParseEmoticonFaces(const Json::Value& list, const std::string& where, bool own,
                        std::vector<EmoticonFace>& out, std::string& error) {
    if (!list.isArray()) {
        error = where + " must be a list";
        return false;
    }
    const auto& looks = EmoticonSets::Looks();
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& f = list[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!f.isObject()) {
            error = at + " is not an object";
            return false;
        }
        EmoticonFace face;
        face.look = MemberText(f, "look");
        face.code = MemberText(f, "code");
        face.altCode = MemberText(f, "altCode");
        face.title = MemberText(f, "title");
        // The look becomes a file name and is written into the XML unescaped, and FacePng draws
        // nothing for an unknown one.
        if (std::find(looks.begin(), looks.end(), face.look) == looks.end()) {
            error = at + " needs a \"look\" the stand-in draws";
            return false;
        }
        // The own set's list has no place for a separate title, so only channel faces must bring
        // one.
        if (face.code.empty() || (!own && face.title.empty())) {
            error = at + (own ? " needs a \"code\"" : " needs a \"code\" and a \"title\"");
            return false;
        }
        out.push_back(face);
    }
    return true;
}

}  // namespace

// Both the check in ParseEmoticonFaces and the drawing go by this list. A look added here without
// a branch in FaceAt is drawn with the plain smile.
const std::vector<std::string>& EmoticonSets::Looks() {
    static const std::vector<std::string> looks = {"smile", "laugh", "wink", "sad", "surprise", "blush"};
    return looks;
}

// Returns an empty string for an unknown look or a size outside 1..256. Each pixel is the average
// of 4 x 4 samples.
std::string EmoticonSets::FacePng(const std::string& look, int size) {
    const auto& looks = Looks();
    if (size <= 0 || size > 256 || std::find(looks.begin(), looks.end(), look) == looks.end()) return {};
    constexpr int kSamples = 4;  // per axis: the edges are smoothed
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            FaceColour sum;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their cells: at size 32 the first is at 0.125 /
                    // 32, about 0.004 of the width.
                    const FaceColour c = FaceAt(look, (px + (sx + 0.5) / kSamples) / size,
                                                (py + (sy + 0.5) / kSamples) / size);
                    // Weighted by opacity so that transparent samples do not darken the edge. With
                    // 8 of 16 samples on the rim, red sums to 8 * 183 and is divided by 8 again,
                    // giving 183, while the opacity becomes 128 of 255.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            // A pixel fully outside the face has a sum of 0; skipping it avoids the division and
            // leaves its colour at the initial zeros.
            if (sum.a > 0) {
                out[0] = static_cast<uint8_t>(std::lround(sum.r / sum.a));
                out[1] = static_cast<uint8_t>(std::lround(sum.g / sum.a));
                out[2] = static_cast<uint8_t>(std::lround(sum.b / sum.a));
            }
            out[3] = static_cast<uint8_t>(std::lround(255.0 * sum.a / (kSamples * kSamples)));
        }
    }
    return FacePicture(size, rgba);
}

// Clears out first, so a null value is a success with no emoticons. "own" and "channels" may each
// be absent. After a failure out can hold the parts read up to then.
bool EmoticonSets::Parse(const Json::Value& v, Emoticons& out, std::string& error) {
    out = Emoticons{};
    if (v.isNull()) return true;
    if (!v.isObject()) {
        error = "\"emoticons\" must be an object";
        return false;
    }
    if (!v["own"].isNull() && !ParseEmoticonFaces(v["own"], "emoticons.own", true, out.own, error))
        return false;
    const Json::Value& channels = v["channels"];
    if (channels.isNull()) return true;
    if (!channels.isArray()) {
        error = "emoticons.channels must be a list";
        return false;
    }
    for (Json::ArrayIndex i = 0; i < channels.size(); ++i) {
        const std::string at = "emoticons.channels[" + std::to_string(i) + "]";
        if (!channels[i].isObject() || !IsPlainSetName(MemberText(channels[i], "name"))) {
            error = at + " needs a plain \"name\"";
            return false;
        }
        EmoticonSet set;
        set.name = MemberText(channels[i], "name");
        // Unlike the lists above it, "faces" is required: a missing one is null and fails as not
        // being a list. An empty list passes.
        if (!ParseEmoticonFaces(channels[i]["faces"], at + ".faces", false, set.faces, error)) return false;
        out.channels.push_back(std::move(set));
    }
    return true;
}

// Expects sets that Parse has accepted. A part without entries publishes nothing, not even an
// empty list. Faces that share a look within one set share one picture path.
void EmoticonSets::Publish(const Emoticons& emoticons, PublishedFiles& files) {
    const std::string root = "/chatClient/emotion/";
    if (!emoticons.own.empty()) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>";
        for (size_t i = 0; i < emoticons.own.size(); ++i) {
            const EmoticonFace& f = emoticons.own[i];
            // Faces are numbered from 1, and the title attribute carries the code, not the face's
            // title.
            xml += "<face name=\"" + std::to_string(i + 1) + "\" title=\"" + EmoticonXmlAttr(f.code) +
                   "\"><normal>" + f.look + ".png</normal></face>";
            files.Put(root + "images2019/" + f.look + ".png", FacePng(f.look), "image/png");
        }
        xml += "</root>";
        for (const char* name : kOwnSetFiles) files.Put(root + name, xml, "text/xml");
    }
    if (!emoticons.channels.empty()) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sets version=\"1\">";
        for (const EmoticonSet& set : emoticons.channels) {
            const std::string folder = root + set.name + "/";
            xml += "<set name=\"" + set.name + "\" folder=\"" + folder + "\">";
            for (const EmoticonFace& f : set.faces) {
                // Channel lists differ from the own list: name is the picture's file name, flag
                // the code and flag1 the second code, which may be empty.
                xml += "<e name=\"" + f.look + ".png\" flag=\"" + EmoticonXmlAttr(f.code) + "\" flag1=\"" +
                       EmoticonXmlAttr(f.altCode) + "\" title=\"" + EmoticonXmlAttr(f.title) + "\"/>";
                files.Put(folder + f.look + ".png", FacePng(f.look), "image/png");
            }
            xml += "</set>";
        }
        xml += "</sets>";
        // One list holds the sets of all channels, so it is put once, after the loop.
        files.Put(root + "emotion_other.xml", xml, "text/xml");
    }
}

// Ends right after the data chunk's type, 41 bytes in. dataBytes is only declared there; neither
// data nor a checksum follows, so the result is the start of a file and not a whole picture.
std::string EmoticonSets::PngHead(int width, int height, uint32_t dataBytes) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PngPut32(header, static_cast<uint32_t>(width));
    PngPut32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);
    PngChunk(png, "IHDR", header);
    PngPut32(png, dataBytes);
    png += "IDAT";
    return png;
}

void EmoticonSets::PublishHostile(const HostileEmoticons& hostile, PublishedFiles& files) {
    const std::string root = "/chatClient/emotion/";
    const std::string folder = root + hostile.set + "/";
    // Signature 8, header chunk 25, the data chunk's length and type 8, its check 4.
    const uint64_t bytes = std::max<uint64_t>(hostile.bytes, 64);
    // With the minimum of 64 bytes this declares 19 bytes of data: 41 for the head, 19, and 4 for
    // the check. The minimum also keeps the subtraction from going below zero.
    const std::string head = PngHead(hostile.width, hostile.height, static_cast<uint32_t>(bytes - 45));
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sets version=\"1\"><set name=\"" +
                      hostile.set + "\" folder=\"" + folder + "\">";
    // A list may name more pictures than exist: with 3 faces and 5 listed, f3.png and f4.png
    // appear in the XML but are not published. It never names fewer than are published.
    const int listed = std::max(hostile.listed, hostile.faces);
    for (int i = 0; i < listed; ++i) {
        const std::string name = "f" + std::to_string(i) + ".png";
        xml += "<e name=\"" + name + "\" flag=\"/:" + std::to_string(i) + "\" flag1=\"\" title=\"t\"/>";
        if (i < hostile.faces) files.PutStreamed(folder + name, head, bytes, "image/png");
    }
    xml += "</set></sets>";
    files.Put(root + "emotion_other.xml", xml, "text/xml");
    // Leaves the own set without faces, so the channel set is the one with entries.
    for (const char* name : kOwnSetFiles) files.Put(root + name, "<root></root>", "text/xml");
}

// Publishes groups * faces pictures and returns the path of the list that names them, which the
// caller needs because it depends on hostile.name. With name "g" and company "c1" the first
// picture is /media/define/c1/g0/g0_0.png and the list is /media/define/g.xml.
std::string EmoticonSets::PublishHostileCustom(const HostileCustomEmoticons& hostile,
                                               const std::string& company, PublishedFiles& files) {
    const uint64_t bytes = std::max<uint64_t>(hostile.bytes, 64);
    // The declared dimensions are fixed at 48 x 48 here; only the byte count varies.
    const std::string head = PngHead(48, 48, static_cast<uint32_t>(bytes - 45));
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><timestamp>" +
                      EmoticonXmlAttr(hostile.timestamp) + "</timestamp><emotiontype name=\"define\">";
    for (int g = 0; g < hostile.groups; ++g) {
        const std::string group = hostile.name + std::to_string(g);
        const std::string folder = "media/define/" + company + "/" + group + "/";
        xml += "<group id=\"" + group + "\" name=\"" + group + "\" folder=\"" + folder + "\">";
        for (int i = 0; i < hostile.faces; ++i) {
            const std::string id = group + "_" + std::to_string(i);
            xml += "<face id=\"" + id + "\" name=\"" + id + "\" title=\"t\" fmt=\"png\" pic=\"" + id +
                   ".png\"/>";
            // The folder in the XML has no leading slash, but the published path needs one, so it
            // is added here.
            files.PutStreamed("/" + folder + id + ".png", head, bytes, "image/png");
        }
        xml += "</group>";
    }
    xml += "</emotiontype></root>";
    const std::string path = "/media/define/" + hostile.name + ".xml";
    files.Put(path, xml, "text/xml");
    return path;
}

}  // namespace testservice
