/*
 * Holds a text in one word, bits_, that is either 0, the address of an owned heap string, or the
 * address of a shared constant with its low bit set. Reading goes through str(), which turns each
 * of the three into a std::string reference. Text is written through Set and Edit, which never
 * alter a shared constant and put bits_ back to 0 when the text ends empty. Because of that rule
 * empty() needs to look at bits_ alone. A reference got from str() should not be kept across a
 * write.
 */
#pragma once
// A text field that costs one pointer while empty. A visitor's record holds about a hundred
// texts of which an arriving visitor fills a dozen; as std::string each takes 32 bytes even
// when empty. SparseText keeps the text in a std::string made on the first non-empty write and
// dropped again when the text is emptied, and reads as that std::string (an empty one while
// there is none), so fields can change type without their readers changing. A field whose
// usual value is one fixed text (a default, a derived icon markup) can point at a shared
// constant instead (Shared); the first change makes it a text of its own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Quillmead::Vostrel {

class SparseText {
public:
    using size_type = std::string::size_type;
    using value_type = char;
    using const_iterator = std::string::const_iterator;
    static constexpr size_type npos = std::string::npos;

    SparseText() noexcept = default;
    // Explicit, so that a choice between a SparseText and a std::string reads as the string.
    explicit SparseText(const std::string& text) { Set(text); }
    explicit SparseText(std::string&& text) { Set(std::move(text)); }
    // A null pointer counts as an empty text instead of reaching string_view, which would read
    // through it.
    explicit SparseText(const char* text) { Set(std::string_view(text ? text : "")); }
    explicit SparseText(std::string_view text) { Set(text); }
    SparseText(const SparseText& other) { CopyFrom(other); }
    // Takes over the word, owned or shared, and leaves other empty; nothing is allocated.
    SparseText(SparseText&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    SparseText& operator=(const SparseText& other) {
        // CopyFrom releases this text before it reads a shared other.bits_, so a shared text
        // assigned to itself would come out empty.
        if (this != &other) CopyFrom(other);
        return *this;
    }
    SparseText& operator=(SparseText&& other) noexcept {
        // Without the test a self-move would delete its own string and end empty.
        if (this != &other) {
            Release();
            bits_ = std::exchange(other.bits_, 0);
        }
        return *this;
    }
    ~SparseText() { Release(); }

    // A text reading as `constant` without a copy of its own; `constant` must outlive every
    // text made from it (a function-local static).
    static SparseText Shared(const std::string& constant) noexcept {
        SparseText text;
        // An empty constant leaves bits_ at 0, like any other empty text. The low bit is free for
        // the tag because a std::string is aligned to more than one byte.
        if (!constant.empty()) text.bits_ = reinterpret_cast<std::uintptr_t>(&constant) | kShared;
        return text;
    }
    SparseText& operator=(const std::string& text) {
        Set(text);
        return *this;
    }
    SparseText& operator=(std::string&& text) {
        Set(std::move(text));
        return *this;
    }
    SparseText& operator=(const char* text) {
        Set(std::string_view(text ? text : ""));
        return *this;
    }
    SparseText& operator=(std::string_view text) {
        Set(text);
        return *this;
    }

    // ---- reading: as the std::string it holds
    const std::string& str() const noexcept {
        // The tag is masked off before the address is used; on an owned text the mask changes
        // nothing.
        return bits_ ? *reinterpret_cast<const std::string*>(bits_ & ~kShared) : Empty();
    }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }
    bool empty() const noexcept { return bits_ == 0; }
    size_type size() const noexcept { return str().size(); }
    size_type length() const noexcept { return str().size(); }
    const char* c_str() const noexcept { return str().c_str(); }
    const char* data() const noexcept { return str().data(); }
    const_iterator begin() const noexcept { return str().begin(); }
    const_iterator end() const noexcept { return str().end(); }
    const_iterator cbegin() const noexcept { return str().cbegin(); }
    const_iterator cend() const noexcept { return str().cend(); }
    char operator[](size_type i) const { return str()[i]; }
    char at(size_type i) const { return str().at(i); }
    char front() const { return str().front(); }
    char back() const { return str().back(); }
    std::string substr(size_type pos = 0, size_type n = npos) const { return str().substr(pos, n); }
    template <typename... A>
    size_type find(A&&... a) const {
        return str().find(std::forward<A>(a)...);
    }
    template <typename... A>
    size_type rfind(A&&... a) const {
        return str().rfind(std::forward<A>(a)...);
    }
    template <typename... A>
    size_type find_first_of(A&&... a) const {
        return str().find_first_of(std::forward<A>(a)...);
    }
    template <typename... A>
    size_type find_last_of(A&&... a) const {
        return str().find_last_of(std::forward<A>(a)...);
    }
    template <typename... A>
    size_type find_first_not_of(A&&... a) const {
        return str().find_first_not_of(std::forward<A>(a)...);
    }
    template <typename... A>
    size_type find_last_not_of(A&&... a) const {
        return str().find_last_not_of(std::forward<A>(a)...);
    }
    template <typename... A>
    int compare(A&&... a) const {
        return str().compare(std::forward<A>(a)...);
    }
    bool starts_with(std::string_view prefix) const noexcept { return str().starts_with(prefix); }
    bool ends_with(std::string_view suffix) const noexcept { return str().ends_with(suffix); }

    // ---- writing
    void clear() noexcept { Release(); }
    // Ownership goes along with the word, so no text is copied and neither string moves in memory.
    void swap(SparseText& other) noexcept { std::swap(bits_, other.bits_); }
    template <typename T>
    SparseText& operator+=(T&& more) {
        // On a shared constant, Edit first makes a private copy, so "ab" plus "c" gives an owned
        // "abc" and the constant stays "ab".
        Edit([&](std::string& s) { s += std::forward<T>(more); });
        return *this;
    }
    template <typename... A>
    SparseText& append(A&&... a) {
        Edit([&](std::string& s) { s.append(std::forward<A>(a)...); });
        return *this;
    }
    template <typename... A>
    SparseText& assign(A&&... a) {
        // Edit copies a shared constant before the assign overwrites it; operator= goes to Set,
        // which skips that copy.
        Edit([&](std::string& s) { s.assign(std::forward<A>(a)...); });
        return *this;
    }
    void push_back(char c) {
        Edit([&](std::string& s) { s.push_back(c); });
    }
    template <typename... A>
    SparseText& erase(A&&... a) {
        Edit([&](std::string& s) { s.erase(std::forward<A>(a)...); });
        return *this;
    }
    template <typename... A>
    SparseText& replace(A&&... a) {
        Edit([&](std::string& s) { s.replace(std::forward<A>(a)...); });
        return *this;
    }
    template <typename... A>
    SparseText& insert(A&&... a) {
        Edit([&](std::string& s) { s.insert(std::forward<A>(a)...); });
        return *this;
    }
    void resize(size_type n, char c = '\0') {
        // A resize to 0 frees the string; a resize of an empty text to 3 makes one of three c
        // characters.
        Edit([&](std::string& s) { s.resize(n, c); });
    }

    // ---- comparing and joining
    friend bool operator==(const SparseText& a, const SparseText& b) noexcept { return a.str() == b.str(); }
    friend bool operator==(const SparseText& a, std::string_view b) noexcept { return a.str() == b; }
    friend bool operator==(const SparseText& a, const std::string& b) noexcept { return a.str() == b; }
    // A literal converts equally well to std::string and to string_view, so without an overload of
    // its own the comparison would be ambiguous.
    friend bool operator==(const SparseText& a, const char* b) noexcept { return a.str() == b; }
    friend auto operator<=>(const SparseText& a, const SparseText& b) noexcept { return a.str() <=> b.str(); }
    friend auto operator<=>(const SparseText& a, std::string_view b) noexcept {
        return std::string_view(a.str()) <=> b;
    }
    friend auto operator<=>(const SparseText& a, const std::string& b) noexcept { return a.str() <=> b; }
    friend auto operator<=>(const SparseText& a, const char* b) noexcept { return a.str() <=> b; }

    friend std::string operator+(const SparseText& a, const SparseText& b) { return a.str() + b.str(); }
    friend std::string operator+(const SparseText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const SparseText& b) { return a + b.str(); }
    friend std::string operator+(std::string&& a, const SparseText& b) { return std::move(a) + b.str(); }
    friend std::string operator+(const SparseText& a, std::string&& b) { return a.str() + std::move(b); }
    friend std::string operator+(const SparseText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const char* a, const SparseText& b) { return a + b.str(); }
    friend std::string operator+(const SparseText& a, char b) { return a.str() + b; }
    friend std::string operator+(char a, const SparseText& b) { return a + b.str(); }
    // std::string has no operator+ for a string_view in C++20, hence the copy and +=.
    friend std::string operator+(const SparseText& a, std::string_view b) {
        std::string s = a.str();
        s += b;
        return s;
    }
    friend std::string operator+(std::string_view a, const SparseText& b) {
        std::string s(a);
        s += b.str();
        return s;
    }

    friend std::ostream& operator<<(std::ostream& out, const SparseText& text) { return out << text.str(); }

private:
    // One empty string serves all empty texts in the process, so str() can return a reference
    // without allocating.
    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
    }
    static constexpr std::uintptr_t kShared = 1;  // the low bit: a shared constant, not owned

    // Null for an empty text as well as a shared one, so callers treat both as having nothing of
    // their own to change or delete.
    std::string* Own() const noexcept {
        return bits_ & kShared ? nullptr : reinterpret_cast<std::string*>(bits_);
    }
    void Release() noexcept {
        delete Own();
        bits_ = 0;
    }
    // A shared text is copied as an address, with no allocation; an owned one is copied in full,
    // into this text's own string when it has one.
    void CopyFrom(const SparseText& other) {
        if (other.bits_ & kShared) {
            Release();
            bits_ = other.bits_;
        } else {
            Set(other.str());
        }
    }
    template <typename T>
    void Set(T&& text) {
        // Looking at the text through a view moves nothing, so an rvalue is still whole for the
        // branches below.
        if (std::string_view(text).empty()) {
            Release();
        } else if (std::string* own = Own()) {
            *own = std::forward<T>(text);
        } else {
            // Reached with bits_ at 0 or shared, so nothing old needs deleting. If the allocation
            // throws, bits_ is unchanged and the former text stays.
            auto made = std::make_unique<std::string>(std::forward<T>(text));
            bits_ = reinterpret_cast<std::uintptr_t>(made.release());
        }
    }
    template <typename Fn>
    void Edit(Fn&& fn) {
        std::string* own = Own();
        if (!own) {
            // The edit works on a private copy of what the text reads as; iterators taken earlier
            // from a shared or empty text belong to the other string, not to this copy.
            auto made = std::make_unique<std::string>(str());
            own = made.get();
            bits_ = reinterpret_cast<std::uintptr_t>(made.release());
        }
        fn(*own);
        // Keeps the rule that an empty text has bits_ at 0, on which empty() depends.
        if (own->empty()) Release();
    }

    std::uintptr_t bits_ = 0;  // the owned std::string, or a shared one tagged kShared; 0 while empty
};

}  // namespace Quillmead::Vostrel

// Hashes the text and not the word, so a shared and an owned text that compare equal get the same
// hash, which is also that of the plain std::string.
template <>
struct std::hash<Quillmead::Vostrel::SparseText> {
    size_t operator()(const Quillmead::Vostrel::SparseText& text) const noexcept {
        return std::hash<std::string>()(text.str());
    }
};
