#pragma once
// What the operator tree's last full refresh built its rows from, and the operator rows it made.
// A later refresh that finds the same shape (the same operators listed under the same groups,
// the same groups, filter, search and rights) only brings the rows of operators that look
// different up to date; anything else rebuilds the tree in place as before.

#include <QString>
#include <string>
#include <vector>

class QStandardItem;

namespace Quillmead::Vostrel {

class Operator;

// What an operator row shows and sorts by, from the operator record.
struct OperatorRowLook {
    std::string name;
    int status = 0;
    int chatCount = 0;
    int callCount = 0;
    int statusSeconds = 0;
    int lot = 0;
    int type = 0;
    bool operator==(const OperatorRowLook&) const = default;
};

struct OperatorTreeShape {
    struct Member {
        std::string id;  // the agent's key
        const Operator* op = nullptr;
        bool listed = false;  // shown by the filter and search, not removed
        // The chat groups or departments it is listed under, in order: side by side, as every
        // refresh compares them.
        std::vector<std::string> groups;
        OperatorRowLook look;
        std::vector<QStandardItem*> rows;  // its rows, one per group it is listed under
    };
    // A group row whose expansion the refresh keeps as wanted.
    struct Expansion {
        QStandardItem* item = nullptr;
        std::string id;
        bool department = false;  // wanted as its department's own flag says
    };

    bool valid = false;  // cleared by any row coming or going
    bool departments = false;
    int filter = -1;
    QString search;
    bool admin = false;
    unsigned customVersion = 0;
    // The groups in order: chat group id and name, or each department's id, name and depth in
    // pre-order.
    std::vector<std::string> groups;
    std::vector<Member> members;  // in the agent's operator order
    std::vector<Expansion> expansion;
};

}  // namespace Quillmead::Vostrel
