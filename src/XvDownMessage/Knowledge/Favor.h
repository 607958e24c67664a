#pragma once
// Favourites (834): web addresses in folders, for the title bar's menu and the favourites
// manager. A tree whose nodes carry a directory or a favourite tag; not cached, no version.
//   <dir na='NAME' >children</dir>                      (every directory, also unnamed ones)
//   <favor id='ID' na='NAME' url='ADDRESS' oid='OWNER' ></favor>

#include <memory>
#include <string>

#include "Common/Tree.h"
#include "session/XvDownMessage.h"

class Favor : public Quillmead::Vostrel::XvDownMessage {
public:
    struct NodeTag {
        explicit NodeTag(int t) : type(t) {}
        virtual ~NodeTag() = default;
        int type;  // 0 directory, 1 favourite
    };
    struct DirTag : NodeTag {
        DirTag() : NodeTag(0) {}
        std::string name;
    };
    struct FavorTag : NodeTag {
        FavorTag() : NodeTag(1) {}
        std::string id, na, url, oid;
    };

    Favor();
    ~Favor() override;

    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;
    std::string GetXmlText() const override;
    std::string GetItemsXml() const;
    // Replaces the agent's favourites (event 89).
    void ProcessMsg() override;

    // A new node under `parent` carrying the tag, which the list owns from then on.
    Quillmead::Util::Node* AddNode(Quillmead::Util::Node* parent, std::unique_ptr<NodeTag> tag);
    Quillmead::Util::Tree& GetTree() { return *tree; }
    const Quillmead::Util::Tree& GetTree() const { return *tree; }

private:
    void ReadChildren(Quillmead::Util::Node* parent, const Quillmead::Xml::XmlNode& element);
    static void WriteNode(const Quillmead::Util::Node* node, std::string& out);
    static void FreeTags(Quillmead::Util::Node* node);

    std::unique_ptr<Quillmead::Util::Tree> tree;
};
