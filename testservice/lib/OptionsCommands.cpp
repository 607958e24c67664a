/*
 * Keeps a ledger of phone numbers verified per operator and lets two commands share it. Command
 * 3108 adds a number after a correct code, and 3110 accepts a normal phone only if that pair is in
 * the ledger. So verification has to come first, under the same company and operator.
 */
#include "OptionsCommands.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "CommandContext.h"
#include "ServiceConfig.h"
#include "World.h"

namespace testservice {

namespace {

// Numbers each operator has verified or bound, by "company/operator".
struct PhoneLedger {
    std::mutex lock;
    std::set<std::pair<std::string, std::string>> verified;
};

// Company and operator together keep equal operator ids in different companies apart, as in "c1/7"
// and "c2/7".
std::string OperatorKey(const CommandContext& ctx) {
    return ctx.session ? ctx.session->companyId + "/" + ctx.session->operatorId : std::string();
}

// Empty text is refused explicitly, since the loop alone would pass it.
bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

void OptionsCommands::Register(CommandTable& table) {
    // Both handlers hold the shared pointer, so the ledger lives as long as either of them. Each
    // Register call starts an empty one.
    auto ledger = std::make_shared<PhoneLedger>();
    table.Add(3108, "bind telephone", true, [ledger](CommandContext& ctx) {
        const std::string type = ctx.Param("type");
        const std::string number = ctx.Param("clientTel");
        if (!AllDigits(number)) {
            ctx.ReplyCode("400", "clientTel must be digits");
            return;
        }
        std::lock_guard<std::mutex> guard(ledger->lock);
        const auto entry = std::make_pair(OperatorKey(ctx), number);
        if (type == "0") {
            // Type "0" changes nothing in the ledger; it just refuses a number this operator has
            // already verified.
            if (ledger->verified.count(entry)) {
                ctx.ReplyCode("400", "该号码已经认证，无需再次校验");
                return;
            }
            ctx.ReplyCode("200");
            return;
        }
        if (type != "1") {
            ctx.ReplyCode("400", "unknown type");
            return;
        }
        if (ctx.Param("verifyCode") != ctx.world.Config().verificationCode) {
            ctx.ReplyCode("400", "验证码错误");
            return;
        }
        // A set, so verifying the same number again with the right code succeeds and adds no
        // second entry.
        ledger->verified.insert(entry);
        ctx.ReplyCode("200");
    });
    table.Add(3110, "call-center settings", true, [ledger](CommandContext& ctx) {
        const std::string useNormal = ctx.Param("useNormalTel");
        if (useNormal != "true" && useNormal != "false") {
            ctx.ReplyCode("400", "useNormalTel must be true or false");
            return;
        }
        // With "false" no number is looked at, so bindTel may be missing.
        if (useNormal == "true") {
            const std::string number = ctx.Param("bindTel");
            std::lock_guard<std::mutex> guard(ledger->lock);
            if (!ledger->verified.count({OperatorKey(ctx), number})) {
                ctx.ReplyCode("400", "号码未经语音验证，不能绑定");
                return;
            }
        }
        ctx.ReplyCode("200");
    });
}

}  // namespace testservice
