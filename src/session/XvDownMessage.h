#pragma once
// Base of every server message: the common header ("tp", "tm"), reading a message from a text,
// an element or a cache file, and writing it back to a file.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/xml/NativeXml.h"

namespace Quillmead::Vostrel {

class XvDownMessage {
public:
    XvDownMessage() = default;
    virtual ~XvDownMessage() = default;
    XvDownMessage(const XvDownMessage&) = delete;
    XvDownMessage& operator=(const XvDownMessage&) = delete;

    // Reads the class's own attributes from its message element.
    virtual void ContinueRestore(const Xml::XmlNode& element) = 0;
    // The whole message as an XML document text, for the cache files; empty in the base.
    virtual std::string GetXmlText() const;
    // Applies the message on the user-interface thread; nothing in the base.
    virtual void ProcessMsg();

    // Parses a document whose root holds the message element (ReadServerText); on failure the
    // object keeps its values.
    void Restore(const std::string& text);
    // Reads "tp" and "tm", then ContinueRestore, also when the header did not read.
    void Restore(const Xml::XmlNode& element);
    // The same for a caller that has read "tp" already (TryReadAttributeInt): its value, or
    // (`tpError` not null) why it did not read. With `tmError`, why "tm" did not read goes there
    // (empty when it read) instead of to the log: the receiver logs that once per answer.
    void Restore(const Xml::XmlNode& element, int readTp, const std::string* tpError,
                 std::string* tmError = nullptr);
    bool LoadXmlFromFile(const std::string& path);
    bool SaveXmlToFile(const std::string& path);

    int GetTp() const { return tp; }
    int64_t GetTm() const { return tm; }
    // A message whose handling is long (a line of a chat: its item, the chat notice and its
    // sound) begins a slice of the delivery's work on the user-interface thread rather than
    // ending one that other messages have used. False in the base.
    virtual bool BeginsASlice() const { return false; }
    // True: the delivery waits for ProcessMsg on the user-interface thread; false: it posts it.
    bool IsSynchronous() const { return synchronous; }
    void SetSynchronous(bool on) { synchronous = on; }
    // The server answer the receiver read it from (numbered from 1; 0: none) and whether it is
    // the last message of that answer: the delivery gives each answer one share of the log.
    uint64_t Answer() const { return answer; }
    bool LastOfAnswer() const { return lastOfAnswer; }
    void SetAnswer(uint64_t number, bool last) {
        answer = number;
        lastOfAnswer = last;
    }

    // The repair for message text whose UTF-8 bytes were decoded with the Windows code page:
    // back to that code page's bytes, read as UTF-8, then HTML entities decoded. Text that is not
    // valid UTF-8 was sent in the code page (GBK) itself and is converted from it instead. Both are
    // decided for each tag with the text after it, so one message in the code page leaves the
    // UTF-8 messages beside it as they are. The result is valid UTF-8. Linear in the text's size;
    // `stopped`, when given, is asked on the way, and once it says true the repair ends with an
    // empty text.
    using StopCheck = std::function<bool()>;
    static std::string RepairText(const std::string& text, const StopCheck& stopped = {});
    // Reads server text into `doc`. Text that is not valid UTF-8 is converted from GBK first where
    // it is not UTF-8 (the parser would take its bytes as they are); UTF-8 that does not parse is
    // repaired once and read again. `readText`, when given, gets the text last read when that is
    // a conversion or repair of `text` (it is left as it is when `text` itself read). False also
    // when `stopped` said true on the way (the caller asks it again to tell).
    static bool ReadServerText(Xml::NativeXml& doc, const std::string& text, std::string* readText = nullptr,
                               const StopCheck& stopped = {});
    // The same into a document read in pieces (Xml::PiecedXml): a stop ends the reading of a
    // large text too, whatever its size, within one piece.
    static bool ReadServerText(Xml::PiecedXml& doc, const std::string& text, std::string* readText,
                               const StopCheck& stopped);

protected:
    int tp = 0;
    int64_t tm = 0;
    bool synchronous = true;
    uint64_t answer = 0;
    bool lastOfAnswer = false;
};

}  // namespace Quillmead::Vostrel
