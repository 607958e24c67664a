// XML history replies read by the direct reader against the document. Input: the reply. Oracle:
// when the direct reader takes the reply, the document reads it too, with the same elements,
// attributes and texts, and the restore gives the same chats both ways.
#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzAgent.h"
#include "model/ChatItems.h"
#include "model/ChatModelHooks.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "platform/xml/NativeXml.h"
#include "platform/xml/PlainXml.h"

using namespace Quillmead;
using namespace Quillmead::Vostrel;

namespace {
LocalMainLoop* g_loop = nullptr;
BusinessAgent* g_agent = nullptr;

// The element and everything in it as the restore reads it: attributes in order, child
// elements, texts in order and the first child's text.
void ExpectSameTree(const Xml::XmlNode& doc, const Xml::PlainNode& plain) {
    FUZZ_CHECK(doc.Name() == plain.Name(), "name " + doc.Name() + " / " + std::string(plain.Name()));
    FUZZ_CHECK(doc.Value() == plain.Value(), "first text of " + doc.Name());
    const auto attributes = doc.Attributes();
    FUZZ_CHECK(attributes.size() == static_cast<size_t>(plain.AttributesEnd() - plain.AttributesBegin()),
               "attribute count of " + doc.Name());
    const Xml::PlainNode::Attribute* a = plain.AttributesBegin();
    for (const auto& [name, value] : attributes) {
        FUZZ_CHECK(name == a->name && value == a->value, "attribute " + name + "=" + value);
        ++a;
    }
    std::string docTexts, plainTexts;
    for (const tinyxml2::XMLNode* n = doc.Raw()->FirstChild(); n; n = n->NextSibling()) {
        const tinyxml2::XMLText* t = n->ToText();
        FUZZ_CHECK(t || n->ToElement(), "a node that is neither text nor element in " + doc.Name());
        if (t)
            docTexts += std::string(t->CData() ? "C" : "T") + std::to_string(std::strlen(t->Value())) + ":" +
                        t->Value();
    }
    plain.ForEachText([&](std::string_view value, bool characterData) {
        plainTexts += std::string(characterData ? "C" : "T") + std::to_string(value.size()) + ":";
        plainTexts += value;
        return true;
    });
    FUZZ_CHECK(docTexts == plainTexts, "texts of " + doc.Name() + ": " + docTexts + " / " + plainTexts);
    Xml::PlainNode p = plain.FirstElement();
    for (Xml::XmlNode d = doc.FirstElement(); d; d = d.NextSibling(), p = p.NextSibling()) {
        FUZZ_CHECK(static_cast<bool>(p), "fewer elements in " + doc.Name());
        ExpectSameTree(d, p);
    }
    FUZZ_CHECK(!p, "more elements in " + doc.Name());
}

// Picture tags of a text are numbered by the clock's second.
std::string WithoutClock(std::string json) {
    const std::string tag = "HISTORYIMAGE";
    for (size_t at = json.find(tag); at != std::string::npos; at = json.find(tag, at + tag.size())) {
        size_t end = at + tag.size();
        while (end < json.size() && json[end] >= '0' && json[end] <= '9') ++end;
        json.erase(at + tag.size(), end - at - tag.size());
    }
    return json;
}

std::string Restored(const std::string& reply, bool direct) {
    g_agent->readHistoryDirectly = direct;
    Visitor visitor("v1");
    visitor.channelType = "wechat";
    const int64_t now = ModelServerTimestamp();
    std::string chatId;
    g_agent->RestoreHistory(&visitor, reply, "xml", chatId);
    g_loop->ProcessPending();
    g_agent->readHistoryDirectly = true;
    std::string out = chatId + (visitor.hasMoreHistory ? " more\n" : "\n");
    for (VChatItems* chat : visitor.pastChats) {
        // A record without an id or a time gets a new one each time.
        for (auto& item : chat->items) {
            if (item->chatMsgId.rfind("M_8001_", 0) == 0) item->chatMsgId = "new";
            if (item->time >= now) item->time = 0;
        }
        out += chat->mid + "|" + chat->operatorId + "|" + chat->operatorName + "|" +
               std::to_string(chat->items.size()) + "\n[" + WithoutClock(GetChatItemsJson(*chat, true)) +
               "]\n";
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    const fuzzing::AgentWorld world = fuzzing::StartAgent();
    g_loop = world.loop;
    g_agent = world.agent;
    g_agent->DownloadFileUrl = "http://files.example/download";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    Xml::PlainXml plain;
    if (!BusinessAgent::ReadHistoryDirectly(reply, plain)) return 0;
    Xml::NativeXml doc;
    FUZZ_CHECK(doc.ReadFromString(reply), "the document refuses what the direct reader took");
    ExpectSameTree(doc.Root(), plain.Root());
    const std::string direct = Restored(reply, true);
    const std::string document = Restored(reply, false);
    FUZZ_CHECK(direct == document, "restored chats differ:\n" + direct + "\n---\n" + document);
    return 0;
}
