/*
 * Lines passed to Warn and Error go straight to the log unless a MessageScope is open on the
 * calling thread, in which case they are tallied by category. The outermost scope's constructor or
 * destructor decides when the tally is written and cleared. The record is per thread, so it needs
 * no lock, but a scope must close on the thread that opened it.
 */
#include "runtime/AnswerLog.h"

#include <utility>
#include <vector>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel::AnswerLog {

namespace {

constexpr size_t kCategoriesNamed = 6;
constexpr size_t kFirstTextBytes = 200;

struct Held {
    int depth = 0;
    uint64_t answer = 0;  // of the messages counted
    size_t total = 0;
    size_t others = 0;  // of categories beyond the named ones
    std::vector<std::pair<std::string, size_t>> categories;
    std::string first;
};

Held& State() {
    thread_local Held held;
    return held;
}

std::string Clipped(const std::string& text) {
    if (text.size() <= kFirstTextBytes) return text;
    // Steps back over UTF-8 continuation bytes: if a three-byte character starts at 198, byte 200
    // is its last, so the cut falls at 198.
    size_t end = kFirstTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // whole characters
    return text.substr(0, end) + "...";
}

// The answer's summary line, when it held any lines.
void EndAnswer() {
    Held& held = State();
    if (held.total == 0) return;
    std::string counts;
    for (const auto& [name, count] : held.categories) {
        if (!counts.empty()) counts += ", ";
        counts += name + " x" + std::to_string(count);
    }
    if (held.others > 0) counts += " and " + std::to_string(held.others) + " of other places";
    LOG_WARN("CMsgRecvDeliver::Deliver", std::to_string(held.total) +
                                             " lines about its messages held back in one "
                                             "answer (" +
                                             counts + "), the first: " + held.first);
    const int depth = held.depth;
    const uint64_t answer = held.answer;
    // Clearing the total makes a repeated call write nothing.
    held = Held();
    held.depth = depth;
    held.answer = answer;
}

}  // namespace

MessageScope::MessageScope(uint64_t answer, bool last) : m_ends(answer == 0 || last) {
    Held& held = State();
    // If answer 7 never had its last message, opening answer 8 writes 7's lines before any of 8's
    // are counted. A nested scope never flushes here.
    if (held.depth == 0 && (answer == 0 || answer != held.answer)) EndAnswer();
    held.answer = answer;
    ++held.depth;
}

MessageScope::~MessageScope() {
    Held& held = State();
    --held.depth;
    // A nested scope marked last leaves depth above 0, so the outermost scope's own flag decides.
    if (m_ends && held.depth == 0) EndAnswer();
}

namespace {

// Counts the line within a message's scope; false outside one.
bool CountHeld(const std::string& category, const std::string& text) {
    Held& held = State();
    if (held.depth == 0) return false;
    if (held.total++ == 0) held.first = category + ": " + Clipped(text);
    for (auto& [name, count] : held.categories)
        if (name == category) {
            ++count;
            return true;
        }
    // A seventh category's name is not kept, so its repeats also land in others.
    if (held.categories.size() < kCategoriesNamed)
        held.categories.emplace_back(category, 1);
    else
        ++held.others;
    return true;
}

}  // namespace

void Warn(const std::string& category, const std::string& text) {
    if (!CountHeld(category, text)) LOG_WARN(category, text);
}

void Error(const std::string& category, const std::string& text) {
    // Within a scope the error level is lost, as the line joins the Warn summary.
    if (!CountHeld(category, text)) LOG_ERROR(category, text);
}

}  // namespace Quillmead::Vostrel::AnswerLog
