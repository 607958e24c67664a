#include "LoginCommands.h"

#include <sys/stat.h>

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "LoginHash.h"
#include "VerificationPicture.h"

namespace testservice {

namespace {

constexpr int kLoginReceipt = 808;

bool IsDecimal(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 19) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Names safe to appear as they are in a file name and a URL.
bool IsPlainName(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (unsigned char c : text) {
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return text.find("..") == std::string::npos;
}

void ReplyReceipt(CommandContext& ctx, const MsgElement& receipt) {
    ctx.ReplyXml(MsgElement::Document({receipt.ToXml(ctx.world.Sessions().NextTm())}, "r"));
}

void Refuse(CommandContext& ctx, const std::string& reason, const std::string& text, bool needCode) {
    ctx.log.Warn("login of " + ctx.request.Param("companyID") + "/" + ctx.request.Param("operatorID") +
                 " refused: " + reason);
    MsgElement receipt(kLoginReceipt);
    receipt.Attr("rtp", 0).Attr("vers", needCode ? "1" : "0").Text(text);
    ReplyReceipt(ctx, receipt);
}

// The account's settings file, offered through "downloadUrl" when the data folder has one.
void AddSettingsDownload(CommandContext& ctx, const Account& account, MsgElement& receipt) {
    const ServiceConfig config = ctx.world.Config();
    if (config.dataDir.empty() || !IsPlainName(account.companyId) || !IsPlainName(account.account)) {
        return;
    }
    const std::string name = "Config" + account.companyId + "_" + account.account + ".ini";
    const std::string path = config.dataDir + "/files/settings/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    const long long version =
        static_cast<long long>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    // The client appends "&urlFrom=..." to it, so it already has a query.
    receipt.Attr("downloadUrl",
                 ctx.world.BaseUrl() + "/files/settings/" + name + "?v=" + std::to_string(version));
    receipt.Attr("version", version);
}

std::string CommandDomains(CommandContext& ctx) {
    const ServiceConfig config = ctx.world.Config();
    std::string base = ctx.world.BaseUrl();
    const size_t scheme = base.find("://");
    std::string domains = scheme == std::string::npos ? base : base.substr(scheme + 3);
    for (const auto& extra : config.extraCmdDomains) {
        domains += "," + extra;
    }
    return domains;
}

void Login(CommandContext& ctx) {
    const RecordedRequest& req = ctx.request;
    const std::string company = req.Param("companyID");
    const std::string accountName = req.Param("operatorID");
    const std::string timestamp = req.Param("timestamp");
    const bool statusQuery = req.Param("getStatus") == "1";
    const ServiceConfig config = ctx.world.Config();

    if (!config.loginRedirect.empty()) {
        ctx.log.Info("login of " + company + "/" + accountName + " redirected to " + config.loginRedirect);
        MsgElement receipt(kLoginReceipt);
        receipt.Attr("rtp", 2).Attr("server", config.loginRedirect).Text("please sign in at another server");
        ReplyReceipt(ctx, receipt);
        return;
    }

    const auto account = ctx.world.Accounts().Find(company, accountName);
    if (!account) {
        Refuse(ctx, "no such account", "wrong company, account or password", false);
        return;
    }
    if (!account->enabled) {
        Refuse(ctx, "account disabled", "this account is disabled", false);
        return;
    }
    long long stamp = 0;
    if (!IsDecimal(timestamp, stamp)) {
        Refuse(ctx, "timestamp is not a number", "wrong company, account or password", false);
        return;
    }
    if (config.loginMaxSkewMs > 0 && std::llabs(SessionStore::NowMs() - stamp) > config.loginMaxSkewMs) {
        Refuse(ctx, "timestamp too far from the service clock", "the computer's clock is wrong", false);
        return;
    }
    // The hash is checked over the texts as sent: the client hashes what it puts in the URL.
    const std::string expected =
        LoginHash::HashCode(company, accountName, account->passwordHash, timestamp, config.loginSalt);
    if (ctx.wrongPasswordFault || req.Param("hashcode") != expected) {
        Refuse(ctx, ctx.wrongPasswordFault ? "wrong password (injected)" : "hash code does not match",
               "wrong company, account or password", false);
        return;
    }

    if (statusQuery) {
        MsgElement receipt(kLoginReceipt);
        receipt.Attr("rtp", 1)
            .Attr("vers", account->needVerifyCode ? "1" : "0")
            .Attr("accountTypes", account->accountTypes)
            .Attr("isAdmin", account->isAdmin ? "1" : "0");
        ReplyReceipt(ctx, receipt);
        return;
    }

    if (account->needVerifyCode) {
        const std::string key = req.Param("verKey");
        if (key.empty()) {
            Refuse(ctx, "verification code required", "please enter the verification code", true);
            return;
        }
        if (!ctx.world.TakeVerification(key, req.Param("verCode"))) {
            Refuse(ctx, "wrong verification code", "the verification code is wrong", true);
            return;
        }
    }

    long long status = 1;
    if (req.HasParam("status") && !IsDecimal(req.Param("status"), status)) {
        ctx.log.Warn("login status \"" + req.Param("status") + "\" is not a number; 1 taken");
        status = 1;
    }
    const std::string sessionId = ctx.world.OpenSession(*account, static_cast<int>(status));
    const auto session = ctx.world.Sessions().Find(sessionId);

    MsgElement receipt(kLoginReceipt);
    receipt.Attr("rtp", 1)
        .Attr("oid", account->operatorId)
        .Attr("ptp", account->ptp)
        .Attr("sta", static_cast<int>(status))
        .Attr("role", account->role)
        .Attr("rm", ctx.world.NextRandomId())
        .Attr("token", "T" + ctx.world.Sessions().NewId(15))
        .Attr("helpUrl", account->helpUrl)
        .Attr("server", ctx.world.BaseUrl())
        .Attr("cmdDomains", CommandDomains(ctx))
        .Attr("appKey", session ? session->appKey : "")
        .Attr("connectTimeout", account->connectTimeout)
        .Attr("plg", account->plg)
        .Attr("fun", account->fun)
        .Attr("nav", account->nav)
        .Attr("wosm", account->wosm)
        .Attr("wosi", account->wosi)
        .Attr("wosn", account->wosn)
        .Attr("newFeatures", account->newFeatures)
        .Attr("shopRecommend", account->shopRecommend)
        .Attr("orderHistory", account->orderHistory)
        .Attr("showAI", account->offersAi ? "1" : "0")
        .Attr("openAI", account->aiOpen ? "1" : "0")
        .Attr("processType", "0")
        .Attr("cats", "0")
        .Attr("acco", account->billing ? "1" : "0")
        .Attr("vers", "0")
        .Attr("old", "0");
    if (!account->ccNo.empty()) {
        receipt.Attr("ccNo", account->ccNo)
            .Attr("ccBindType", "1")
            .Attr("ccTel", account->ccTel)
            .Attr("ccPd", LoginHash::EncryptLoginField(account->ccPassword))
            .Attr("ccCid", account->ccCid)
            .Attr("ccStatus", "0");
    }
    AddSettingsDownload(ctx, *account, receipt);
    receipt.Text("welcome, " + account->name);
    ctx.SetHeader("Set-Cookie", "JSESSIONID=" + sessionId + "; Path=/; HttpOnly");
    ReplyReceipt(ctx, receipt);
}

void VerificationCode(CommandContext& ctx) {
    if (ctx.request.HasParam("verKey")) {
        ctx.world.TakeVerification(ctx.request.Param("verKey"), "");  // the old picture is void
    }
    const std::string key = ctx.world.NewVerificationKey();
    const std::string png = VerificationPicture::Png(ctx.world.Config().verificationCode);
    Json::Value value(Json::objectValue);
    value["code"] = "200";
    value["data"]["image"] = "data:image/png;base64," + LoginHash::Base64(png);
    value["data"]["verKey"] = key;
    ctx.ReplyJson(value);
}

}  // namespace

void LoginCommands::Register(CommandTable& table) {
    table.Add(301, "login", false, Login);
    table.Add(3100, "verification picture", false, VerificationCode);
}

}  // namespace testservice
