#include "Common/Tree.h"

#include <algorithm>

#include "runtime/Loger.h"

namespace Quillmead::Util {

Node::Node(Node* parent, const std::string& name, const std::string& text, void* data)
    : m_name(name), m_text(text), m_data(data), m_parent(parent) {
    if (m_parent) m_parent->m_children.push_back(this);
}

Node::~Node() {
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        child->m_parent = nullptr;  // already out of this list
        delete child;
    }
    if (m_parent) m_parent->RemoveChild(this);
}

void Node::RemoveChild(Node* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

bool Node::IsAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->m_parent : nullptr; p; p = p->m_parent)
        if (p == this) return true;
    return false;
}

bool Node::SetParent(Node* parent) {
    if (!parent || !m_parent || parent == this || IsAncestorOf(parent)) {
        LOG_WARN(VPOS, "abnormal return: node \"" + m_name + "\" cannot move there");
        return false;
    }
    m_parent->RemoveChild(this);
    m_parent = parent;
    parent->m_children.push_back(this);
    return true;
}

bool Node::MoveBefore(Node* sibling) {
    if (!m_parent || !sibling || sibling == this || sibling->m_parent != m_parent) return false;
    auto& list = m_parent->m_children;
    m_parent->RemoveChild(this);
    list.insert(std::find(list.begin(), list.end(), sibling), this);
    return true;
}

Tree::Tree() : m_root(new Node(nullptr, "root", "root", nullptr)) {}

Tree::~Tree() {
    delete m_root;
}

bool Tree::DeleteNode(Node* node) {
    if (!node || node == m_root) {
        LOG_WARN(VPOS, "abnormal return: the root or no node given");
        return false;
    }
    delete node;  // the node leaves its parent's list in its destructor
    return true;
}

}  // namespace Quillmead::Util
