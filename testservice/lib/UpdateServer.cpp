#include "UpdateServer.h"

#include <mutex>

#include "Common/Md5.h"
#include "platform/cab/CabArchive.h"
#include "platform/cab/PackageSignature.h"
#include "platform/cab/UpdateDescription.h"

namespace testservice {

namespace {

std::mutex g_lock;
UpdateOffer g_offer;

// Only for the stand-in: a client trusts it only when configured to.
const char* kTestKey =
    "-----BEGIN PRIVATE KEY-----\n"
    "MC4CAQAwBQYDK2VwBCIEIKqE0fL8+9ngMLYTxP2ZBoYpOgzZAlrxJX9bqbBIScq4\n"
    "-----END PRIVATE KEY-----\n";
const char* kOtherKey =
    "-----BEGIN PRIVATE KEY-----\n"
    "MC4CAQAwBQYDK2VwBCIEICNbvnnq1DY+BIUb8AjcodeOphBu8sVAvZWBviOvlp6M\n"
    "-----END PRIVATE KEY-----\n";

struct Built {
    std::string package;
    std::string description;
};

Built Build(const UpdateOffer& offer, const std::string& base) {
    Built b;
    Quillmead::Vostrel::Cab::WriteCabinet(offer.files, b.package);
    Quillmead::Vostrel::UpdateDescription d;
    d.version = offer.version;
    d.md5 = GetMd5HexOfBytes(b.package.data(), b.package.size());
    const bool signedAsRollback = offer.rollbackMark && !offer.markUnsigned;
    d.signature = Quillmead::Vostrel::SignUpdate(
        offer.badSignature ? kOtherKey : kTestKey,
        Quillmead::Vostrel::UpdateSignedText(d.version, d.md5, b.package, signedAsRollback));
    d.whatsNew = offer.whatsNew;
    d.rollback = offer.rollbackMark;
    d.files.push_back({base + "/update/Vostrel.cab", "20990101000000", "CefVersion"});
    b.description = Quillmead::Vostrel::WriteUpdateDescription(d);
    if (offer.badPackage && !b.package.empty()) b.package.back() = static_cast<char>(b.package.back() ^ 0x5A);
    return b;
}

void ServeUpdate(CommandContext& ctx) {
    const std::string name = ctx.request.path.substr(std::string("/update/").size());
    UpdateOffer offer = UpdateServer::GetOffer();
    // The package address stays relative to the client's server ("###").
    const Built built = Build(offer, "###");
    if (name == "VostrelUpdate.inf" || name == "VostrelUpdateEx.inf") {
        ctx.ReplyText(built.description);
    } else if (name == "Vostrel.cab") {
        const std::string type = "application/vnd.ms-cab-compressed";
        if (offer.streamedPackageBytes > 0) {
            ctx.ReplyStreamed({"", offer.streamedPackageBytes, 0, true}, type);
        } else if (offer.packageLengthLie != 0) {
            const uint64_t size = built.package.size();
            ctx.ReplyStreamed(
                {built.package, size, static_cast<uint64_t>(int64_t(size) + offer.packageLengthLie), false},
                type);
        } else {
            ctx.Reply(200, built.package, type);
        }
    } else {
        ctx.Reply(404, "not found");
    }
}

uint64_t Number(const CommandContext& ctx, const std::string& name, uint64_t fallback) {
    const std::string text = ctx.Param(name);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 15)
        return fallback;
    return std::stoull(text);
}

void ServeDownload(CommandContext& ctx) {
    StreamedBody body;
    body.sent = Number(ctx, "size", 0);
    body.announced = Number(ctx, "announced", body.sent);
    body.chunked = ctx.Param("chunked") == "1";
    ctx.ReplyStreamed(body);
}

}  // namespace

void UpdateServer::Register(CommandTable& table) {
    table.AddPath("/update/", "update", false, ServeUpdate);
    table.AddPath("/download/", "download", false, ServeDownload);
}

void UpdateServer::SetOffer(const UpdateOffer& offer) {
    std::lock_guard<std::mutex> g(g_lock);
    g_offer = offer;
}

UpdateOffer UpdateServer::GetOffer() {
    std::lock_guard<std::mutex> g(g_lock);
    return g_offer;
}

const char* UpdateServer::TestPrivateKey() {
    return kTestKey;
}

std::string UpdateServer::TestPublicKey() {
    return Quillmead::Vostrel::PublicKeyBodyOf(kTestKey);
}

}  // namespace testservice
