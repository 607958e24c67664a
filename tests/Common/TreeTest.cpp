#include <gtest/gtest.h>

#include "Common/Tree.h"

using Quillmead::Util::Node;
using Quillmead::Util::Tree;

namespace {

std::string Names(const Node* n) {
    std::string s;
    for (const Node* c : n->GetChildren()) s += c->GetName();
    return s;
}

TEST(Tree, NewTreeHasRootOnly) {
    Tree t;
    EXPECT_EQ(t.GetRoot()->GetName(), "root");
    EXPECT_EQ(t.GetRoot()->GetText(), "root");
    EXPECT_EQ(t.GetRoot()->GetParent(), nullptr);
    EXPECT_EQ(t.GetRoot()->GetData(), nullptr);
    EXPECT_TRUE(t.GetRoot()->GetChildren().empty());
}

TEST(Tree, MovesKeepOrderAndSubtrees) {
    Tree t;
    Node* root = t.GetRoot();
    Node* a = new Node(root, "a", "", nullptr);
    Node* b = new Node(root, "b", "", nullptr);
    Node* c = new Node(root, "c", "", nullptr);
    new Node(a, "a1", "", nullptr);
    EXPECT_EQ(Names(root), "abc");

    EXPECT_TRUE(c->MoveBefore(a));
    EXPECT_EQ(Names(root), "cab");

    EXPECT_TRUE(a->SetParent(b));  // with its child
    EXPECT_EQ(Names(root), "cb");
    EXPECT_EQ(Names(b), "a");
    EXPECT_EQ(Names(a), "a1");
    EXPECT_EQ(a->GetParent(), b);

    // refused moves change nothing
    EXPECT_FALSE(c->MoveBefore(a));  // a is no sibling of c any more
    EXPECT_FALSE(c->MoveBefore(c));
    EXPECT_EQ(Names(root), "cb");
    EXPECT_FALSE(b->SetParent(a->GetChildren()[0]));  // into its own subtree
    EXPECT_FALSE(b->SetParent(b));
    EXPECT_FALSE(root->SetParent(c));
    EXPECT_FALSE(c->SetParent(nullptr));
    EXPECT_EQ(Names(root), "cb");
}

TEST(Tree, DeletingNodesLeavesNoDanglingEntries) {
    int payload = 42;
    {
        Tree t;
        Node* root = t.GetRoot();
        Node* a = new Node(root, "a", "", &payload);
        Node* b = new Node(root, "b", "", &payload);
        new Node(a, "a1", "", &payload);
        new Node(b, "b1", "", &payload);
        EXPECT_TRUE(t.DeleteNode(a));
        EXPECT_EQ(Names(root), "b");
        delete b->GetChildren()[0];  // a node deleted directly leaves its parent's list too
        EXPECT_TRUE(b->GetChildren().empty());
        EXPECT_FALSE(t.DeleteNode(root));
        EXPECT_FALSE(t.DeleteNode(nullptr));
    }  // the rest goes with the tree, each node once (checked under the sanitizers)
    EXPECT_EQ(payload, 42);
}

}  // namespace
