#pragma once
// A small ordered tree of named nodes with a free data pointer per node (favourites with their
// folders and similar folder-like lists). The tree owns its nodes, a node owns its children;
// the data pointers belong to the users and are never freed here. One thread at a time.

#include <string>
#include <vector>

namespace Quillmead::Util {

class Node {
public:
    // Appended at the end of the parent's children when a parent is given.
    Node(Node* parent, const std::string& name, const std::string& text, void* data);
    // Deletes the children (each its own first) and leaves the parent's list, so a node deleted
    // directly never stays behind there as a dangling entry.
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::string GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    void* GetData() const { return m_data; }
    void SetData(void* data) { m_data = data; }
    Node* GetParent() const { return m_parent; }
    const std::vector<Node*>& GetChildren() const { return m_children; }

    // Moves the node with its subtree to the end of the new parent's children. Refused (false,
    // Warn line) for a null parent, for a node without parent (the root) and for a new parent
    // inside the node's own subtree, which would cut the subtree off the tree.
    bool SetParent(Node* parent);
    // Moves the node to the place just before `sibling` among its parent's children. Refused
    // (false, order unchanged) when the sibling is the node itself or not a child of the same
    // parent.
    bool MoveBefore(Node* sibling);

    bool IsAncestorOf(const Node* node) const;

private:
    friend class Tree;
    void RemoveChild(Node* child);

    std::string m_name;
    std::string m_text;
    void* m_data;
    Node* m_parent;
    std::vector<Node*> m_children;
};

class Tree {
public:
    Tree();  // the root: name "root", text "root", no parent, no data
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    Node* GetRoot() const { return m_root; }
    // Takes the node out of its parent's children and deletes it with its subtree. The root and
    // null are refused (false).
    bool DeleteNode(Node* node);

private:
    Node* m_root;
};

}  // namespace Quillmead::Util
