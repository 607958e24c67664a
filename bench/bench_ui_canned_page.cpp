// Opening the company canned-reply page with 5,000 replies in 300 folders (working copy,
// snapshot, tree shown) against parsing the same list document with TinyXML-2 and filling a
// plain QStandardItemModel shown in a QTreeView. The goal: within 2 times the baseline.
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <memory>
#include <string>

#include "BenchAgentWorld.h"
#include "BenchRatio.h"
#include "Frame/CannedContent/UnitCompanyFaqManageFrame.h"
#include "XvDownMessage/Knowledge/FAQ.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kFolders = 300;
constexpr int kReplies = 5000;

struct World : benchagent::AgentWorld {
    std::string document;

    World() : AgentWorld("bench_canned_page") {
        auto list = std::make_shared<FAQ>();
        list->roots.push_back(std::make_unique<FAQDirItem>());
        std::vector<FAQDirItem*> folders;
        // Every tenth folder hangs under the root and the others each go inside the one before,
        // giving 30 chains ten deep: folder 10 is directly under the root, 19 is nine levels below
        // 10.
        for (int f = 0; f < kFolders; ++f) {
            FAQDirItem* d =
                (f % 10 == 0 || folders.empty() ? list->roots.front().get() : folders.back())->AddDir();
            d->na = "目录 " + std::to_string(f);
            folders.push_back(d);
        }
        // Replies are dealt round the folders in turn; 5,000 is 16 * 300 + 200, so folders 0 to
        // 199 hold 17 and the rest 16.
        for (int r = 0; r < kReplies; ++r) {
            FAQItem* item = folders[static_cast<size_t>(r % kFolders)]->AddItem();
            item->ft = "标题 " + std::to_string(r);
            item->text = "您好，这是第 " + std::to_string(r) + " 条常用语 & <内容>";
        }
        // The baseline's text is written from the very list the agent gets, so both sides show the
        // same content.
        document = list->GetXmlText();
        agent->FaqMsg = list;
    }
};

World& TheWorld() {
    // Never deleted, so its destructor does not run at exit, when main's QApplication is already
    // gone.
    static World* world = new World;
    return *world;
}

void BM_OpenCompanyPage(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) {
        // The page dies at the end of each turn, so its destruction is timed too, as the model's
        // and view's are in the baseline.
        auto page = std::make_unique<TCompanyFaqManageFrame>();
        page->resize(815, 553);
        page->show();
        QCoreApplication::processEvents();
    }
}

void AddFolder(const tinyxml2::XMLElement* element, QStandardItem* parent) {
    for (auto* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
        const bool dir = std::string(c->Name()) == "dir";
        auto* row = new QStandardItem(QString::fromUtf8(c->Attribute(dir ? "na" : "ft")));
        // GetText is null for an element without text, hence the fallback.
        if (!dir) row->setData(QString::fromUtf8(c->GetText() ? c->GetText() : ""), Qt::UserRole);
        parent->appendRow(row);
        if (dir) AddFolder(c, row);
    }
}

void BM_PlainParseAndModel(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        tinyxml2::XMLDocument doc;
        // A fresh copy each turn, as the replacement below edits it; both entity spellings are six
        // characters, so nothing after them shifts.
        std::string text = w.document;
        // TinyXML-2 knows no DTD entities: the one the document declares goes first.
        for (size_t at = text.find("&nbsp;"); at != std::string::npos; at = text.find("&nbsp;", at))
            text.replace(at, 6, "&#160;");
        const size_t start = text.find("<content");
        doc.Parse(text.c_str() + (start == std::string::npos ? 0 : start));
        QStandardItemModel model;
        // Declared after the model, so the view is destroyed first.
        QTreeView view;
        view.setModel(&model);
        // A failed parse can leave no root; the model then stays empty.
        if (auto* msg = doc.RootElement() ? doc.RootElement()->FirstChildElement() : nullptr)
            AddFolder(msg, model.invisibleRootItem());
        view.resize(300, 500);
        view.expandAll();
        view.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenCompanyPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParseAndModel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TheWorld();
    return benchratio::Run(
        argc, argv, "BM_OpenCompanyPage", "BM_PlainParseAndModel",
        "TinyXML-2 and a plain item model in a tree view",
        [] { return "company canned-reply page opened with 5,000 replies in 300 folders"; }, 2.0);
}
