#include "Frame/VisitorChat/ChatDisplayRules.h"

#include <QString>
#include <QUrl>
#include <boost/regex.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Common/Constants.h"
#include "Common/EncodingUtil.h"
#include "Common/HtmlSanitizer.h"
#include "Common/PageJson.h"
#include "Common/language/AppLanguage.h"
#include "Frame/ChatRecordPage.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Loger.h"
#include "session/Operator.h"
#include "session/RightIndex.h"

namespace Quillmead::Vostrel::ChatDisplay {

namespace {

// The service's wall clock is UTC+8.
constexpr int64_t kServiceZoneMs = 8LL * 3600 * 1000;

const char* Flag(bool on) {
    return on ? "true" : "false";
}

std::string Handler(const std::string& call) {
    return "window.messageHandler." + call;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool ReadNumber(const std::string& text, size_t& pos, int digits, int& value) {
    if (pos + static_cast<size_t>(digits) > text.size()) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<size_t>(digits);
    return true;
}

bool Expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    if (what.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), with);
        pos += with.size();
    }
    return text;
}

bool WithdrawChannel(const Visitor& v) {
    return v.channelType == "web" || v.channelType == "webphone" || v.IsWechatKf() || v.IsDouyin() ||
           v.IsXiaohongshu() || v.IsWeCom() || Visitor::IsNewSdkVisitor(&v);
}

bool WithdrawState(int state) {
    using namespace VisitorState;
    return state == Chatting || state == TransferPending || state == TakingPart || state == ChattingShared ||
           state == Monitored;
}

}  // namespace

std::string ChatRecordPageUrl(const RecordPageParams& p) {
    const std::string lang = GetWebLanguageCode(p.uiLanguage);
    std::string url = ChatRecordPageAddress(p.local, p.jspDebug, p.serverBase, p.programDir);
    url += "?lang=" + lang + "&scene=0&operatorId=" + p.operatorId + "&ai=" + (p.aiRight ? "1" : "0") +
           "&salesRobot=" + (p.salesRobot ? "1" : "0") +
           "&from=chat&operatorName=" + EncodeHelper::URLEncode(p.operatorName);
    return url;
}

std::string FontSizeText(float size) {
    const float scaled = std::fabs(size) * 1.2307693f;
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(scaled),
                                 std::chars_format::general, 15);
    return std::string(buffer, r.ptr);
}

std::string Quoted(const std::string& text) {
    return "\"" + EscapeJsString(text) + "\"";
}

std::string ShowKnowledgeTagCall(const std::string& msgId) {
    return Handler("showKnowledgeTag(" + Quoted(msgId) + ")");
}

std::string ScrollToItemCall(const std::string& msgId) {
    return Handler("scrollToItem(" + Quoted(msgId) + ")");
}

std::string ViewHistoryCall(const std::string& chatId, int flag) {
    return Handler("renderViewHistory(" + Quoted(chatId) + ", " + std::to_string(flag) + ");");
}

std::string FunControlCall(const char* name, bool on) {
    return Handler(std::string("funControl({\"") + name + "\":" + Flag(on) + "});");
}

std::string ChangeFontCall(const std::string& fontName) {
    return Handler("changeFont(" + Quoted(fontName) + ")");
}

std::string ChangeFontSizeCall(float size) {
    return Handler("changeFontSize(" + FontSizeText(size) + ")");
}

std::string WatermarkCall(const std::string& companyId, const std::string& userName) {
    return Handler("renderWatermasks({companyId:" + Quoted(companyId) + ", userName:" + Quoted(userName) +
                   "})");
}

std::string OperatorInfoCall(const std::string& operatorName) {
    return "messageHandler.updateOperatorInfo({operatorName:" + Quoted(operatorName) + "})";
}

std::string ChangeStatusCall(const std::string& msgId, int status) {
    return Handler("changeMsgStatus({\"msgId\":" + Quoted(msgId) + ", \"status\":" + std::to_string(status) +
                   "})");
}

std::string ImAckStatusCall(const std::string& msgId, bool delivered, const std::string& errorText) {
    if (delivered) return Handler("changeMsgStatus({\"msgId\":" + Quoted(msgId) + ", \"status\":\"1\"})");
    return Handler("changeMsgStatus({\"msgId\":" + Quoted(msgId) +
                   ", \"status\":\"0\" ,\"errMsg\":" + Quoted(errorText) + "})");
}

std::string ReplaceMaterialCall(const std::string& msgId, const std::string& materialId,
                                const std::string& url, const std::string& mediaTime, int width, int height,
                                const std::string& thumbUrl) {
    return Handler("replaceMaterial({\"msgId\": " + Quoted(msgId) + ", \"materialId\": " +
                   Quoted(materialId) + ", \"url\": " + Quoted(url) + ", \"tm\": " + Quoted(mediaTime) +
                   ", \"text\": \"\", \"width\": " + Quoted(std::to_string(width)) + ", \"height\": " +
                   Quoted(std::to_string(height)) + ", \"thumbUrl\": " + Quoted(thumbUrl) + "})");
}

std::string ReplaceAiSummaryCall(const std::string& msgId, const std::string& type, const std::string& des,
                                 const std::string& summaryStatus) {
    // Outside JSON goes into the script only when it is strict JSON, with its strings made safe.
    const std::string json = !des.empty() && PageJson::Parse(des) ? PageJson::SanitizeStrings(des) : "[]";
    return Handler("replaceMsgContent({\"msgId\": " + Quoted(msgId) + ", \"type\": " + Quoted(type) +
                   ", \"des\": " + json + ", \"summaryStatus\": " + Quoted(summaryStatus) + "})");
}

std::string MsgIdCall(const char* function, const std::string& msgId) {
    return Handler(std::string(function) + "(" + Quoted(msgId) + ")");
}

std::string WithdrawnCall(const std::string& msgId, const std::string& name, const std::string& time,
                          const std::string& channelType) {
    return Handler("withdrawMsg(" + Quoted(msgId) + "," + Quoted(name) + "," + Quoted(time) + "," +
                   Quoted(channelType) + ")");
}

std::string AssistantStateCall(const std::string& status, const std::string& reason) {
    if (reason.empty()) return Handler("resiveAIInfo(" + Quoted(status) + ");");
    return Handler("resiveAIInfo(" + Quoted(status) + ", " + Quoted(reason) + ");");
}

std::string AttentionCall(const std::string& kindName, const std::string& chatMsgId,
                          const std::string& content) {
    // The page shows the content as markup, as in the chat's records.
    return Handler("showTipButtons({\"type\":" + Quoted(kindName) + ",\"chatMsgId\":" + Quoted(chatMsgId) +
                   ",\"content\":" + Quoted(AttentionContentMarkup(content)) + "});");
}

std::string HideRetractCall(const std::string& chatMsgId) {
    return Handler("showTipButtons({\"type\":\"hideRetractButton\",\"chatMsgId\":" + Quoted(chatMsgId) +
                   "});");
}

std::string CouponCall(const std::string& couponId, const std::string& deadline) {
    return "window.updateCouponInfo({ id:" + Quoted(couponId) + ",deadline:" + Quoted(deadline) + "})";
}

std::vector<std::string> SplitReport(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t i = 0;
    const size_t n = text.size();
    while (true) {
        std::string part;
        if (i < n && text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        part += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                part += text[i++];
            }
            // Characters after the closing quote up to the delimiter belong to the part.
            while (i < n && text[i] != ',') part += text[i++];
        } else {
            while (i < n && text[i] != ',') part += text[i++];
        }
        parts.push_back(std::move(part));
        if (i >= n) break;
        ++i;  // the comma
        if (i == n) {
            parts.emplace_back();
            break;
        }
    }
    return parts;
}

std::optional<int64_t> ParseServiceTime(const std::string& raw, int64_t serverNowMs) {
    const std::string text = Trimmed(raw);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    size_t pos = 0;
    if (text.find('-') != std::string::npos) {
        if (!ReadNumber(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, mo) ||
            !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, d) || !Expect(text, pos, ' '))
            return std::nullopt;
        if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
    } else {
        // Today on the service's clock.
        const int64_t days = (serverNowMs + kServiceZoneMs) / 86'400'000 -
                             ((serverNowMs + kServiceZoneMs) % 86'400'000 < 0 ? 1 : 0);
        const int64_t dayMs = days * 86'400'000;
        if (!ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, mi) ||
            !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, s) || pos != text.size())
            return std::nullopt;
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
        return dayMs + ((h * 60LL + mi) * 60 + s) * 1000 - kServiceZoneMs;
    }
    if (!ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, s) || pos != text.size())
        return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    return days * 86'400'000 + ((h * 60LL + mi) * 60 + s) * 1000 - kServiceZoneMs;
}

bool WithinWithdrawLimit(int64_t itemMs, int64_t serverNowMs, int limitSeconds) {
    const int64_t elapsed = std::llabs(serverNowMs - itemMs) / 1000;
    return static_cast<int64_t>(limitSeconds) >= elapsed;
}

bool MayWithdraw(const Operator& me, bool mine, bool aiAuthor) {
    const bool admin = me.type == OperatorType::Administrator;
    if (mine || aiAuthor) {
        if (admin || me.rights.Has(kRightWithdrawOwn)) return true;
    }
    if (!mine) return admin || me.rights.Has(kRightWithdrawOthers);
    return false;
}

bool EvaluateRightClick(const std::string& report, const RightClickFacts& facts, RightClickState& st) {
    st.canWithdraw = false;
    st.canDownload = false;
    st.hasPicUrl = false;
    st.showReply = false;
    st.picUrl.clear();
    st.replyData.clear();
    if (report.empty()) return false;
    std::vector<std::string> parts;
    {
        // The report is split at every comma (strict), quotes are ordinary here.
        size_t start = 0;
        while (true) {
            const size_t comma = report.find(',', start);
            parts.push_back(
                report.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (parts.size() > 1) st.msgId = parts[1];
    if (parts.size() == 6 && !Trimmed(parts[5]).empty()) {
        st.canDownload = true;
        st.fileUrl = Trimmed(parts[5]);
    } else if (parts.size() == 5 && !Trimmed(parts[0]).empty()) {
        st.hasPicUrl = true;
        st.picUrl = Trimmed(parts[0]);
    } else if (parts.size() == 2 && parts[0] == "showMenu") {
        if (facts.visitor && facts.visitor->IsChatting()) {
            st.showReply = true;
            st.replyData = DecodeHelper::Decode2URLParamValue(ReplaceAll(report, "showMenu,", ""));
        }
        return false;
    }
    if (parts.size() < 4) return false;
    const Visitor* v = facts.visitor;
    if (!v || !WithdrawState(v->state) || !WithdrawChannel(*v)) return false;
    st.msgId = parts[1];
    if (st.msgId.empty()) return false;
    const std::string& role = parts[3];
    if (role != "operator" && role != "AI") return false;
    const bool mine = parts[2] == "my";
    if (!facts.me || !MayWithdraw(*facts.me, mine, role == "AI") || !v->supRevoke) return false;
    if (parts.size() < 5) return true;
    // The page writes the time on the service's clock; a time that does not parse cannot be
    // judged, so the message is not offered for withdrawing.
    const auto at = ParseServiceTime(parts[4], facts.serverNowMs);
    if (!at) {
        LOG_WARN("DealWithMessageWithdraw", "send time not readable; not offered for withdrawing");
        return false;
    }
    st.msgTimeMs = *at;
    st.canWithdraw = WithinWithdrawLimit(*at, facts.serverNowMs, v->revokeLimitSeconds);
    return true;
}

std::string ReplacePictureTags(const std::string& content, const std::string& materialId,
                               const std::string& thumbUrl, const std::string& mediaUrl, int width,
                               int height) {
    try {
        static const boost::regex tag("<img[^>]+/>");
        // The id (any characters but quotes: the input's picture ids hold "_") and the name come
        // first, before any source; a picture still waiting for its upload has no source yet.
        static const boost::regex parts(
            "<img(?:(?!src=)[^>])* id=([\"'])([^\"']*)\\1 name=([\"'])([^\"']*)\\3"
            "(?: src=([\"'])[^\"']*\\5)?[^>]*/>");
        std::string out;
        auto begin = content.cbegin();
        boost::smatch m;
        while (boost::regex_search(begin, content.cend(), m, tag)) {
            out.append(begin, m[0].first);
            const std::string found = m.str(0);
            boost::smatch f;
            const bool named = boost::regex_match(found, f, parts);
            const std::string id = named ? f.str(2) : std::string();
            const std::string name = named ? f.str(4) : std::string();
            if (named && id == materialId) {
                const std::string src = thumbUrl.empty() ? mediaUrl : thumbUrl;
                using Use = HtmlSanitizer::AddressUse;
                out += "<img id='" + HtmlSanitizer::EscapeAttribute(materialId) + "' name='" +
                       HtmlSanitizer::EscapeAttribute(name) + "' src='" +
                       HtmlSanitizer::EscapeAttribute(HtmlSanitizer::PageAddress(src, Use::Picture)) +
                       "' actualsize='" + std::to_string(width) + "," + std::to_string(height) +
                       "' data-src='" +
                       HtmlSanitizer::EscapeAttribute(HtmlSanitizer::PageAddress(mediaUrl, Use::Picture)) +
                       "'/>";
            } else {
                out += found;
            }
            begin = m[0].second;
        }
        out.append(begin, content.cend());
        return out;
    } catch (const std::exception& e) {
        LOG_ERROR("ReplaceUrl", std::string("picture tags left as they were: ") + e.what());
        return content;
    }
}

}  // namespace Quillmead::Vostrel::ChatDisplay
